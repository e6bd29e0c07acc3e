// Reader of the solver input file: a hand-written input with every section
// the calculation program writes, and the values the model holds after
// reading it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "fe_input.h"

namespace {

// Two elements of 2.5 m, second order, all sections present. Header lines
// start in column 1, data lines with a blank; a tab and surplus blanks
// separate words as well.
const char* const input_text =
    "\n"
    "STEUER\n"
    "BERECHNUNG=3\n"
    "LAST_SCHRITTE=2\n"
    "BALANCE_SCHRITTE=150\n"
    "ITERATION_SCHRITTE=0\n"
    "EIGENGEWICHT-LF=1\n"
    "\n"
    "RANDB TYP=12\n"
    "\n"
    "SYSKNOTEN\n"
    " 1 0.000000 0.000000 0.000000\n"
    " 2 2.500000 0.000000 0.000000\n"
    " 3 5.000000 0.000000 -0.500000\n"
    "\n"
    "IMPERFECTION\n"
    " 1 0.000000 0.000000 0.000000\n"
    " 2 0.000000 0.012500 0.008000\n"
    " 3 0.000000 0.000000 0.000000\n"
    "\n"
    "REFKNOTEN\n"
    " 1 0.000000 1.000000 0.000000\n"
    " 2 2.500000 1.000000 0.000000\n"
    " 3 1.000000 0.000000 0.000000\n"
    " 4 0.000000 0.000000 1.000000\n"
    " 5 5.000000 0.000000 0.500000\n"
    "\n"
    "STAHLBALKEN\n"
    " 1 1 2 1 1 1 0 100\n"
    " 2 2 3 1 2 2 1001 0\n"
    "\n"
    "STBALKEXC\n"
    " 2 0.000000 0.020000 0.050000 0.000000 0.020000 0.050000\n"
    "\n"
    "STBALKAUSW\n"
    " 1 1 1 1 L M\n"
    "KOORDLIST\n"
    "  0.750000\n"
    "  1.800000\n"
    "ENDLIST\n"
    " 2 1 2 1 L M\n"
    "\n"
    "MATERIAL\n"
    " 1 190909 0.3 78.5 1.2e-05\n"
    "\n"
    "PROPERTY\n"
    " 1 0.00538 8.356e-05 6.038e-06 2.007e-07 1.259e-07 0 0 1 12\n"
    " 2 0.00538 8.356e-05 6.038e-06 2.007e-07 0 0 0.01 2 8 0.02 -0.003\n"
    "\n"
    "AUFLAGER KNOTEN=1\n"
    " T 1 3 1e+15\n"
    " R 2 3 1e+15\n"
    " T 3 4 25000.000000\n"
    "\n"
    "AUFLAGER KNOTEN=3\n"
    " W 1 5 500.000000\n"
    "\n"
    "STBALKLAST\n"
    " 1 1 SWL 7.500000 0.000000 7.500000 2.500000\n"
    " 2 2 PV\t-6.000000   0.400000 0.000000 0.000000\n"
    " 2 3 MU 2.500000 0.200000 0.000000 0.000000\n"
    "\n"
    "TEMPERATUR\n"
    " T 1 2 Z 0.300000 10.000000 25.000000 5.000000\n";

// Ids in the input count from 1 and the vectors of the model from 0, so the row with id 2 is
// looked up at index 1 throughout. The expected values are the literals of input_text, and a
// changed row there needs its checks changed here.
TEST(FeInput, EverySectionIntoTheModel) {
  const kernels::FeModel m = kernels::read_fe_input(input_text);
  EXPECT_EQ(m.order, 3);
  EXPECT_EQ(m.load_steps, 2);
  EXPECT_EQ(m.balance_steps, 150);
  EXPECT_EQ(m.iteration_steps, 0);
  EXPECT_EQ(m.self_weight_case, 1);
  EXPECT_EQ(m.boundary_type, 12);
  EXPECT_TRUE(m.has_imperfection);
  EXPECT_TRUE(m.has_output_block);

  // The size checks are ASSERTs because the lines after them index into the vector: a short vector
  // ends the test there instead of being read past its end.
  ASSERT_EQ(m.nodes.size(), 3u);
  EXPECT_DOUBLE_EQ(m.nodes[1].xyz[0], 2.5);
  EXPECT_DOUBLE_EQ(m.nodes[2].xyz[2], -0.5);
  EXPECT_DOUBLE_EQ(m.nodes[1].imperfection_offset[1], 0.0125);
  EXPECT_DOUBLE_EQ(m.nodes[1].imperfection_offset[2], 0.008);
  ASSERT_EQ(m.ref_nodes.size(), 5u);
  EXPECT_DOUBLE_EQ(m.ref_nodes[4].xyz[0], 5.0);
  EXPECT_DOUBLE_EQ(m.ref_nodes[4].xyz[2], 0.5);

  ASSERT_EQ(m.beams.size(), 2u);
  const kernels::FeBeam& b1 = m.beams[0];
  EXPECT_EQ(b1.node_a, 1);
  EXPECT_EQ(b1.node_e, 2);
  EXPECT_EQ(b1.property, 1);
  EXPECT_EQ(b1.ref_node, 1);
  EXPECT_EQ(b1.release_start, 0);
  // The last two columns of a STAHLBALKEN row are the releases at start and end. Beam 1 has 0 and
  // 100, and 100 must arrive as release_z alone.
  EXPECT_EQ(b1.release_end, kernels::release_z);
  ASSERT_EQ(b1.output_points.size(), 2u);
  EXPECT_DOUBLE_EQ(b1.output_points[0], 0.75);
  EXPECT_DOUBLE_EQ(b1.output_points[1], 1.8);
  const kernels::FeBeam& b2 = m.beams[1];
  // The column holds 1001, expected as the sum of two release constants, so one number can carry
  // several releases.
  EXPECT_EQ(b2.release_start, kernels::release_torsion + kernels::release_warping);
  // Only the first STBALKAUSW row is followed by a KOORDLIST block. The row of beam 2 has none,
  // and the points of beam 1 must not carry over to it.
  EXPECT_TRUE(b2.output_points.empty());
  // STBALKEXC has a row for beam 2 only; a beam without a row keeps zero eccentricities.
  EXPECT_DOUBLE_EQ(b1.ecc_start[1], 0.0);
  EXPECT_DOUBLE_EQ(b2.ecc_start[1], 0.02);
  EXPECT_DOUBLE_EQ(b2.ecc_end[2], 0.05);
  // Beam 2 runs from (2.5, 0, 0) to (5, 0, -0.5), so its length is the root of 2.5² + 0.5², about
  // 2.5495. Neither the imperfection offset of node 2 nor the eccentricities of the beam enter it.
  EXPECT_NEAR(kernels::element_length(m, 2), std::hypot(2.5, 0.5), 1e-15);

  ASSERT_EQ(m.materials.size(), 1u);
  EXPECT_DOUBLE_EQ(m.materials[0].E, 190909);
  EXPECT_DOUBLE_EQ(m.materials[0].nu, 0.3);
  EXPECT_DOUBLE_EQ(m.materials[0].gamma, 78.5);
  EXPECT_DOUBLE_EQ(m.materials[0].alpha_T, 1.2e-5);

  ASSERT_EQ(m.properties.size(), 2u);
  const kernels::FeProperty& p1 = m.properties[0];
  EXPECT_DOUBLE_EQ(p1.A, 0.00538);
  EXPECT_DOUBLE_EQ(p1.Iy, 8.356e-5);
  EXPECT_DOUBLE_EQ(p1.Iz, 6.038e-6);
  EXPECT_DOUBLE_EQ(p1.It, 2.007e-7);
  EXPECT_DOUBLE_EQ(p1.Iw, 1.259e-7);
  EXPECT_EQ(p1.type, 1);
  EXPECT_EQ(p1.dof_count, 12);
  EXPECT_EQ(p1.ry, 0.0);  // ten values: no asymmetry constants
  const kernels::FeProperty& p2 = m.properties[1];
  // Here the two values after Iw differ, 0 and 0.01, so this check shows that zm is the second of
  // them. In property 1 both are zero and a swap would pass unnoticed.
  EXPECT_DOUBLE_EQ(p2.zm, 0.01);
  EXPECT_EQ(p2.type, 2);
  EXPECT_EQ(p2.dof_count, 8);
  EXPECT_DOUBLE_EQ(p2.ry, 0.02);
  EXPECT_DOUBLE_EQ(p2.rz, -0.003);

  ASSERT_EQ(m.supports.size(), 4u);
  // One expected support, with the fields in the order of a data row (kind, number, reference
  // node, spring) and the node in front, which the rows take from the AUFLAGER KNOTEN= header
  // above them.
  struct Restraint {
    int node;
    char kind;
    int number, ref_node;
    double spring;
  };
  const Restraint restraints[] = {
      {1, 'T', 1, 3, 1e15}, {1, 'R', 2, 3, 1e15}, {1, 'T', 3, 4, 25000}, {3, 'W', 1, 5, 500}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m.supports[i].node, restraints[i].node) << i;
    EXPECT_EQ(m.supports[i].kind, restraints[i].kind) << i;
    EXPECT_EQ(m.supports[i].number, restraints[i].number) << i;
    EXPECT_EQ(m.supports[i].ref_node, restraints[i].ref_node) << i;
    EXPECT_DOUBLE_EQ(m.supports[i].spring, restraints[i].spring) << i;
  }

  ASSERT_EQ(m.loads.size(), 3u);
  EXPECT_EQ(m.loads[0].code, "SWL");
  // A load row gives value and position in pairs, first value_a and a, then value_e and e. The row
  // " 1 1 SWL 7.5 0 7.5 2.5" therefore ends at e = 2.5, the full length of beam 1, which is still
  // accepted.
  EXPECT_DOUBLE_EQ(m.loads[0].value_e, 7.5);
  EXPECT_DOUBLE_EQ(m.loads[0].e, 2.5);
  EXPECT_EQ(m.loads[1].beam, 2);
  EXPECT_EQ(m.loads[1].load_case, 2);
  // In this row a tab follows the code and three blanks stand before 0.4, so code, value_a and a
  // together check that mixed separators neither stick to a word nor yield empty ones.
  EXPECT_EQ(m.loads[1].code, "PV");
  EXPECT_DOUBLE_EQ(m.loads[1].value_a, -6.0);
  EXPECT_DOUBLE_EQ(m.loads[1].a, 0.4);
  EXPECT_EQ(m.loads[2].code, "MU");

  ASSERT_EQ(m.temperatures.size(), 1u);
  const kernels::FeTemperature& t = m.temperatures[0];
  EXPECT_EQ(t.beam, 1);
  EXPECT_EQ(t.load_case, 2);
  EXPECT_EQ(t.direction, 'Z');
  EXPECT_DOUBLE_EQ(t.depth, 0.3);
  EXPECT_DOUBLE_EQ(t.t0, 10.0);
  EXPECT_DOUBLE_EQ(t.t_plus, 25.0);
  EXPECT_DOUBLE_EQ(t.t_minus, 5.0);
}

// Lines the reader refuses, each with the line number and what it expected.
TEST(FeInput, NumbersAsTheExactConversion) {
  // Load values written in the forms of the calculation program and of
  // hand-made files (fixed six decimals, shortest, 15 and 17 digits,
  // exponent forms, signs, leading and trailing dots) over magnitudes of
  // 1e-30 .. 1e30: each read bit for bit as strtod reads its text.
  const char* const formats[] = {"%.6f", "%lg", "%.15g", "%.17g", "%.3e", "%.16E", "%.0f.", "%.12f"};
  // The fixed seed gives the same engine sequence on every run, so a mismatch can be reproduced.
  std::mt19937_64 rng(40404);
  std::uniform_real_distribution<double> exponent(-30, 30);
  std::string text = input_text;
  // Chosen for hard rounding: 1e22 is the largest power of ten a double holds exactly and 1e23 is
  // the first it does not; 9007199254740993 is 2^53 + 1, halfway between two doubles. The others
  // include the smallest subnormal, the largest finite value and a number at the border between
  // subnormal and normal.
  std::vector<std::string> numbers = {"0", "-0", "-0.000000", ".5", "-.25", "7.", "1e22", "1e23", "9007199254740993",
                                      "123456789012345", "1234567890123456", "4.9406564584124654e-324",
                                      "1.7976931348623157e308", "2.2250738585072011e-308", "0.1e-21", "1E+5"};
  for (int i = 0; i < 4000; ++i) {
    const double x = (rng() & 1 ? -1 : 1) * std::pow(10.0, exponent(rng));
    // Large enough for the longest text: "%.12f" of a value near 1e30 takes a sign, 31 digits, the
    // point and 12 decimals, about 45 characters.
    char t[400];
    std::snprintf(t, sizeof t, formats[i % std::size(formats)], x);
    numbers.push_back(t);
  }
  // A second STBALKLAST section after the one in input_text. Its loads must be appended to the
  // three already read, hence the offset 3 in the checks below.
  text += "\nSTBALKLAST\n";
  for (const auto& n : numbers) text += " 1 1 PV " + n + " 0.000000 0.000000 0.000000\n";
  const kernels::FeModel m = kernels::read_fe_input(text);
  ASSERT_EQ(m.loads.size(), 3 + numbers.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The reference is strtod of the text, not the x it was printed from, since short forms such
    // as "%.3e" have already lost digits of x.
    const double expected = std::strtod(numbers[i].c_str(), nullptr);
    const double read = m.loads[3 + i].value_a;
    // Comparing bytes tells -0 from 0, which == would treat as equal. The count goes on after four
    // printed failures, so a broad error does not flood the log and the final check still shows
    // its extent.
    if (std::memcmp(&expected, &read, sizeof read) != 0 && ++mismatches < 5)
      ADD_FAILURE() << numbers[i] << " read as " << read;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FeInput, FaultyLinesAreNamed) {
  const std::string ok = input_text;
  // Returns a copy of the valid input with the first occurrence of old replaced. A pattern that no
  // longer occurs throws, so a later edit of input_text cannot leave a case running on unchanged
  // text.
  auto replaced = [&](const std::string& old, const std::string& replacement) {
    std::string t = ok;
    const auto p = t.find(old);
    if (p == std::string::npos) throw std::runtime_error("Muster fehlt: " + old);
    return t.replace(p, old.size(), replacement);
  };
  struct Case {
    std::string text;
    const char* message;
  };
  // Each text has a single fault. The Zeile of a message counts from 1 and includes the empty
  // first line, so BERECHNUNG is on 3. With ENDLIST and the row after it removed, the list runs
  // into MATERIAL, now on 41, and that is the line named. The last case names the node instead:
  // reference node 3 is moved onto node 1, whose supports refer to it.
  const Case cases[] = {
      {replaced("BERECHNUNG=3", "BERECHNUNG=2"), "Zeile 3: BERECHNUNG muss 1 oder 3 sein"},
      {replaced(" 2 2.500000 0.000000 0.000000", " 2 2.5x 0.0 0.0"), "Zeile 13: Zahl erwartet: \"2.5x\""},
      {replaced(" 2 2.500000 0.000000 0.000000", " 1 2.5 0.0 0.0"), "Zeile 13: Knoten doppelt"},
      {replaced(" 2 2 3 1 2 2 1001 0", " 2 2 3 1 2 2 1001"), "Zeile 30: 8 Werte erwartet, 7 gelesen"},
      {replaced(" 1 0.00538 8.356e-05 6.038e-06 2.007e-07 1.259e-07 0 0 1 12",
                " 1 0.00538 8.356e-05 6.038e-06 2.007e-07 1.259e-07 0 0 1 8"),
       "Zeile 47: Elementtyp muss 1 12 oder 2 8 sein"},
      {replaced("ENDLIST\n 2 1 2 1 L M\n", ""), "Zeile 41: ENDLIST fehlt"},
      {replaced(" W 1 5", " X 1 5"), "Zeile 56: Lagerart muss T, R oder W sein"},
      {replaced(" 2 2 PV", " 2 0 PV"), "Zeile 60: ungültiger Lastfall"},
      {replaced(" 1 1 SWL 7.500000 0.000000 7.500000 2.500000", " 1 1 SWL 7.5 0.0 7.5 2.6"),
       "Zeile 59: Lastende außerhalb des Elements"},
      {replaced(" T 1 2 Z", " T 1 2 X"), "Zeile 64: Temperaturrichtung muss Y oder Z sein"},
      {replaced(" 3 1.000000 0.000000 0.000000\n", " 3 0.000000 0.000000 0.000000\n"),
       "Auflager Knoten 1: Referenzknoten fällt mit dem Knoten zusammen"},
  };
  for (const auto& c : cases) {
    try {
      kernels::read_fe_input(c.text);
      // Reached only when the reader accepts the faulty text; without it such a case would pass
      // silently.
      ADD_FAILURE() << "no failure, expected: " << c.message;
    } catch (const kernels::FeError& e) {
      // A substring is enough, so the reader may put further text around the message. An exception
      // of another type is not caught here and ends the test with the remaining cases unchecked.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
