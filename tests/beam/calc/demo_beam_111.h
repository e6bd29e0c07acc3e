// The demo beam 1.11 for the calculation tests: its kernel input
// (dat0011.arb2: IPE 300, one span of 6 m, fork supports, G 8 and Q 10
// kN/m) read and taken through the cross-section step, in a folder of its
// own while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/section_step.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace kernel_test {

struct DemoBeam111 {
  KernelFolder folder;
  kavo2::Rechkern kern;
  DemoBeam111() {
    folder.write(kavo2::kernel_input_file, fixture("dat0011.arb2"));
    EXPECT_EQ(kern.Arb2les(kavo2::kernel_input_file), 0);
    EXPECT_EQ(kavo2::Qsgang(kern), 0) << kern.ergebnis.section_library_text;
  }
  // The IPE 300 as the cross-section step gives it.
  const kavo2::Qswert& ipe300() const { return kern.ergebnis.section_records.at(0); }
};

}  // namespace kernel_test
