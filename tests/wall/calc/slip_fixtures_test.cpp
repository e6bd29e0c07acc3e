// The position data of the slip-circle fixtures, written through the
// writer of the position data (Datout's, without its checks: the grid of
// one centre would not pass them): the committed files are what the writer
// makes of the variants (QUENDRA_WRITE_GOLDEN=1 writes them anew). The
// script test kuvi2kern_slip runs kuvi2kern on them and checks the scratch
// file against the hand values.
#include <gtest/gtest.h>

#include "tests/wall/calc/slip_fixture.h"

namespace {

TEST(SlipFixtures, PositionDataOfTheVariantsAsTheWriterWritesThem) {
  earth_test::expect_committed_fixtures(
      "slip", {
                  {"gleitkreis", [](Kuvicm& m) { slip_test::gleitkreis(m, 20.0f, 0.0f, 50.0f); }},
                  {"gleitkreis-reibung", [](Kuvicm& m) { slip_test::gleitkreis(m, 10.0f, 20.0f, 100.0f); }},
              });
}

}  // namespace
