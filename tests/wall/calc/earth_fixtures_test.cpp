// The position data of the earth-pressure fixtures, variants of demo walls
// 1.18 to 1.20 written through the writer of the position data (Datout's):
// the committed files are what the writer makes of the variants
// (QUENDRA_WRITE_GOLDEN=1 writes them anew). The script test
// kuvi2kern_earth runs kuvi2kern on them and checks the scratch file
// against hand values.
#include <gtest/gtest.h>

#include "tests/wall/calc/earth_fixture.h"
#include "wall/model/position_data.h"

namespace {

using namespace wall;

const std::vector<earth_test::FixtureVariant> variants = {
    {"w18-erddruck", [](Kuvicm& m) { earth_test::demo_118(m); }},
    {"w18-kohaesion",
     [](Kuvicm& m) {
       earth_test::demo_118(m);
       m.Kennw(1, 3) = 5.0f;
       m.Kennw(1, 5) = 0.0f;
     }},
    {"w18-streifenlast",
     [](Kuvicm& m) {
       earth_test::demo_118(m);
       m.Opt(4) = 1;
       m.Nlb = 1;
       m.Lbx(1, 1) = 23.0f, m.Lbx(2, 1) = 50.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 2;
     }},
    {"w18-erdruhedruck",
     [](Kuvicm& m) {
       earth_test::demo_118(m);
       m.Bv5 = 0.0f, m.Bv6 = 100.0f;
     }},
    {"w18-umlagerung",
     [](Kuvicm& m) {
       earth_test::demo_118(m);
       m.Opt(17) = 1;
       m.Nrv = 2;
       m.Rva(1) = 15.0f, m.Rvb(1) = 1.0f, m.Rva(2) = 10.0f, m.Rvb(2) = 2.0f;
     }},
    {"w18-anker",
     [](Kuvicm& m) {
       earth_test::demo_118(m);
       m.Opt(8) = 1;
       m.Opt(19) = 2;
       m.Nank = 1;
       m.Ank1(1) = 23.0f, m.Ank2(1) = 14.0f, m.Ank3(1, 1) = -10.0f, m.Ank3(2, 1) = -2.0f, m.Ank5(1) = 6.0f;
       m.Ankint(1) = 1;
     }},
    {"w20-bemessung-aus", [](Kuvicm& m) { earth_test::demo_120(m); }},
    // 1.19 with a groundwater line that ends inside the wall: the
    // calculation fails (no water level at the back face).
    {"w19-grundwasser-kurz",
     [](Kuvicm& m) {
       earth_test::demo_119(m);
       m.Ngw = m.Ngw2 = 3;
       m.Xgw(3) = 22.0f, m.Ygw(3) = 12.2f;
     }},
};

TEST(EarthFixtures, PositionDataOfTheVariantsAsTheWriterWritesThem) {
  earth_test::expect_committed_fixtures("earth", variants);
}

}  // namespace
