// Lateral-torsional buckling of the unrestrained span by second order,
// through the whole kernel from its input files to the result file and
// the protocol: the solver's critical load against the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "beam/calc/fe_results.h"
#include "beam/calc/kernel_driver.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

// Critical moment of a fork-supported span under a uniform load at the
// shear centre: Mcr = C1 π² E Iz / L² · √(Iw/Iz + L² G It / (π² E Iz)),
// C1 = 1.132, with E/1.1 and G/1.1. IPE 300 of standard dimensions:
// Iz 603.8 cm⁴, It 20.12 cm⁴, Iw 125 900 cm⁶; L = 6 m. Then
// π² E Iz / L² = 316.0 kN, √(0.02085 + 0.04688) = 0.2603 m, Mcr = 93.1 kNm
// and q_cr = 8 Mcr / L² = 20.7 kN/m.
double critical_line_load() {
  const double E = 2.1e8 / 1.1, G = 8.1e7 / 1.1;  // kN/m²
  const double Iz = 603.8e-8, It = 20.12e-8, Iw = 125900e-12, L = 6.0;
  const double pi2 = std::numbers::pi * std::numbers::pi;
  const double euler = pi2 * E * Iz / (L * L);
  const double Mcr = 1.132 * euler * std::sqrt(Iw / Iz + L * L * G * It / (pi2 * E * Iz));
  return 8.0 * Mcr / (L * L);
}

// Demo beam 1.11 (IPE 300, 6 m, fork supports) by second order without
// deflection check, E/1.1, with a lateral sine imperfection of 20 mm over
// the span, and the design line load q in z: G carries q with the factor
// 1.0 and Q stands at ψ = 0.
kernel_test::Lines laterally_imperfect_span(double q) {
  kernel_test::Lines lines = fixture("dat0011.arb2");
  lines.at(1) = "  1\r";                                        // second order
  lines.at(5) = "          0.00000000 1.0 1.0 1.1 1.1\r";       // stiffness / 1.1
  lines.at(10) = "          0.00000000          0.00000000\r";  // no deflection check
  const std::size_t y = kernel_test::find_line(lines, "#Y-Richtung\r");
  lines.at(y + 5) = "  1\r";  // one additional division in y: sine over the span, 20 mm
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(y + 6), "  0  0  0.0  6.0  0.02\r");
  const std::size_t g_load = kernel_test::find_line(lines, " q Z  0  0  0\r");
  char value[64];
  std::snprintf(value, sizeof value, " %.6f %.6f\r", q, q);
  lines.at(g_load + 2) = value;
  const std::size_t factors = kernel_test::find_line(lines, "#Beiwerte\r");
  lines.at(factors + 2) = " G  0 1.0 1.0 1.0 1.0\r";
  lines.at(factors + 3) = " Q  0 1.5 0.0 1.5 0.0\r";
  return lines;
}

// The solver's critical load within 5 % of the closed form: at 0.95 q_cr
// the second-order run follows the imperfection and every step runs; at
// 1.05 q_cr the solver refuses: 20/3/6 with its status "calculation
// failed" and its message, which the protocol prints as "Rechenkern: …".
// (The demo script runs the G-alone and the full design load of 1.11,
// 10.8 and 25.8 kN/m, through kavo2kern.)
TEST(FeBuckling, CriticalLoadOfTheUnrestrainedSpan) {
  const double q_cr = critical_line_load();
  EXPECT_NEAR(q_cr, 20.7, 0.05);
  struct Case {
    double q;
    bool fails;
  };
  for (const Case c : {Case{0.95 * q_cr, false}, Case{1.05 * q_cr, true}}) {
    SCOPED_TRACE(c.q);
    KernelFolder folder;
    folder.write(kernel_input_file, laterally_imperfect_span(c.q));
    std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/kavo.err", folder.dir.path / message_file);
    const KernelTrace trace = Kernlauf(built_steps(), built_output());
    ASSERT_EQ(trace.candidates.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder.dir.path / result_file));
    const kernel_test::Lines protocol = kernel_test::read_lines(folder.dir.file(protocol_file));
    std::size_t solver_line = protocol.size();
    for (std::size_t i = 0; i < protocol.size(); ++i)
      if (protocol[i].find("Rechenkern: ") != std::string::npos) solver_line = i;
    if (c.fails) {
      EXPECT_EQ(trace.fehler.Code1, 20);
      EXPECT_EQ(trace.fehler.Code2, 3);
      EXPECT_EQ(trace.fehler.Code3, fe_solver_failed);
      EXPECT_EQ(trace.solver_status, 3);
      EXPECT_NE(trace.solver_text.find("kritischen Last"), std::string::npos) << trace.solver_text;
      ASSERT_LT(solver_line, protocol.size());
      EXPECT_NE(protocol[solver_line].find(trace.solver_text), std::string::npos) << protocol[solver_line];
    } else {
      EXPECT_EQ(trace.fehler.Code2, 0);
      EXPECT_EQ(trace.fehler.Code3, 0) << trace.solver_text;
      EXPECT_TRUE(trace.solver_text.empty()) << trace.solver_text;
      EXPECT_EQ(solver_line, protocol.size());
    }
  }
}

}  // namespace
