// The kernel's output for kavo3: the result file "arb8" read back with a
// reader of its own that follows the record layout (little-endian, packed;
// head of three positions, the error record, the joint lists, the 320-byte
// general block, four zero words), and the protocol "arb9" with the texts
// of the shipped message file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "beam/calc/combinations.h"
#include "beam/calc/end_plate_step.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_input_writer.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/section_step.h"
#include "platform/system/codepage.h"
#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::find_line;
using kernel_test::fixture;
using kernel_test::KernelFolder;
using kernel_test::Lines;

// The shipped message file, as the program directory holds it.
Lines shipped_messages() { return kernel_test::read_lines(std::string(QUENDRA_SOURCE_DIR) + "/data/kavo.err"); }

std::int32_t i32_at(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
  return static_cast<std::int32_t>(v);
}
std::int16_t i16_at(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(b.at(at)) |
                                   (static_cast<unsigned char>(b.at(at + 1)) << 8));
}
double r8_at(const std::string& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
  double d = 0.0;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

// The error record through head word 0.
Fehlersatz error_record_of(const std::string& b) {
  const std::size_t at = static_cast<std::size_t>(i32_at(b, 0));
  return Fehlersatz{i32_at(b, at),      i32_at(b, at + 4),  i32_at(b, at + 8), i32_at(b, at + 12),
                    i32_at(b, at + 16), i32_at(b, at + 20), i32_at(b, at + 24)};
}

Fehlersatz record(std::int32_t code2, std::int32_t code3) {
  Fehlersatz f;
  set_error(f, code2, code3);
  return f;
}

std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A result file of a candidate that never reached the stress step: the
// error record at 12, the joint lists at 40 (Y then Z, fields + 1 each),
// the general block behind them with every list reference 0, the tail.
TEST(Arb8schr, HeadErrorRecordAndJointsBeforeTheStressStep) {
  KernelFolder folder;
  Lines beam = fixture("simple.arb2");
  // the end joint in z becomes a spring of 5000.5 kN/m with a rotational
  // spring of 12.25 kNm
  const std::size_t z_end = find_line(beam, "#Z-Richtung") + 4;
  beam[z_end] = "  0       5000.50000000         12.25000000          0.00000000";
  folder.write(kernel_input_file, beam);
  folder.write(message_file, shipped_messages());
  // The fixture's section values are not those of its plates, so the
  // cross-section step refuses the candidate: it never reaches the stress
  // step.
  const KernelTrace trace = Kernlauf(built_steps(), built_output());
  ASSERT_EQ(trace.fehler, record(step_sections, section_dimension));

  const std::string b = folder.dir.read("arb8");
  ASSERT_EQ(i32_at(b, 0), 12);
  EXPECT_EQ(error_record_of(b), record(step_sections, section_dimension));
  ASSERT_EQ(i32_at(b, 4), 40);
  constexpr std::size_t joint = 36;
  // Y: two rigid supports; Z: rigid at the start, the springs at the end
  const double expected[4][3] = {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {5000.5, 12.25, 0}};
  for (std::size_t j = 0; j < 4; ++j) {
    const std::size_t at = 40 + j * joint;
    EXPECT_EQ(i16_at(b, at), 0) << j;
    for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(r8_at(b, at + 8 + 8 * v), expected[j][v]) << j << " " << v;
    EXPECT_EQ(i32_at(b, at + 32), 0) << j;
  }
  const std::size_t general = 40 + 4 * joint;
  ASSERT_EQ(i32_at(b, 8), static_cast<std::int32_t>(general));
  ASSERT_EQ(b.size(), general + 320 + 16);
  // no sections, deflections, load cases, combinations, evaluation points
  // or end plates; the check kinds unset
  EXPECT_EQ(b.substr(general), std::string(320 + 16, '\0'));
}

// Missing input: 20/0/1 in the result file (the error record right behind
// the head, the empty joint lists, the general block) and in the protocol
// with its text from the message file; a message file without the code,
// and none at all.
TEST(Arb9prot, ErrorBlockWithTheMessageText) {
  struct Case {
    const char* what;
    bool messages;
    Fehlersatz fehler;
    const char* text;
  };
  const Case cases[] = {
      {"missing input file", true, record(step_files, error_file_open),
       " Eine Datei der Berechnung kann nicht geöffnet oder nicht geschlossen werden\n"},
      {"families differ", true, record(step_input_checks, 24),
       " Automatische Profilwahl: die Querschnitte gehören zu verschiedenen Profilreihen\n"},
      {"code missing from the file", true, record(step_fe, 77), " Unbekante Fehlercode !"},
      {"no message file", false, record(step_files, error_file_open), " Ich kann Datei \"kavo.err\" nicht finden !"},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    if (c.messages) folder.write(message_file, shipped_messages());
    Rechkern kern;
    kern.fehler = c.fehler;
    ASSERT_EQ(kern.Arb8schr(result_file), 0) << c.what;
    ASSERT_EQ(kern.Arb9prot(protocol_file, message_file), 0) << c.what;
    const std::string b = folder.dir.read("arb8");
    EXPECT_EQ(i32_at(b, 0), 12) << c.what;
    EXPECT_EQ(error_record_of(b), c.fehler) << c.what;
    EXPECT_EQ(i32_at(b, 4), 40) << c.what;
    EXPECT_EQ(i32_at(b, 8), 40) << c.what;
    EXPECT_EQ(b.size(), 40u + 320 + 16) << c.what;

    const std::string bang(69, '!');
    char head[200];
    std::snprintf(head, sizeof head, " Fehler :   Code1 = 20, Code2 = %d, Code3 = %d, Code4 = 0, Warnung = 0",
                  c.fehler.Code2, c.fehler.Code3);
    const std::string expected = "\n" + bang + "\n" + head + "\n" + c.text + " \n" + bang +
                                 "\n\n\nAUSGABE : \n\n\n\nENDE : \n\n\\   2   0   1  \n";
    EXPECT_EQ(without_cr(folder.dir.read("arb9")), expected) << c.what;
  }
}

// The scratch file is moved into the protocol; without an error or a
// warning no error block follows the echo. Warnings: each set bit gives
// its line, in bit order.
TEST(Arb9prot, EchoMovedAndWarningTexts) {
  struct Case {
    const char* what;
    std::int32_t warning;
    std::string block;  // the error block's text lines after the error line
  };
  const std::string w1 =
      " Warnung: geschlossener Querschnitt; Torsionsschub der geschlossenen Wände aus den Schubflüssen der Zellen\n";
  const std::string w4 =
      " Warnung: Theorie II. Ordnung vergrößert die Schnittgrößen um weniger als 10 %; die Berechnung nach Theorie "
      "I. Ordnung genügt\n";
  const std::string w32 =
      " Warnung: der Stirnplattenstoß 2 liegt an einem Querschnitt ohne Höhe oder mit gedrehten Hauptachsen; er ist "
      "nicht bemessen\n";
  const Case cases[] = {
      {"no error", 0, ""},
      {"warning 4", 4, w4},
      {"warnings 1 and 4", 1 | 4, w1 + w4},
      // an end-plate joint's bit (4 + i): the joints' line with the number
      {"warnings 1, 4 and 32", 1 | 4 | 32, w1 + w4 + w32},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.write(message_file, shipped_messages());
    folder.write(scratch_file, {"#Berechnung", "  0", "", "ZWISCHENAUSGABE : ", ""});
    Rechkern kern;
    if (c.warning != 0) add_warning(kern.fehler, c.warning);
    ASSERT_EQ(kern.Arb9prot(protocol_file, message_file), 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(folder.dir.path / scratch_file)) << c.what;
    std::string expected = "#Berechnung\n  0\n\nZWISCHENAUSGABE : \n\n";
    if (c.warning != 0) {
      const std::string bang(69, '!');
      expected += "\n" + bang +
                  "\n Fehler :   Code1 = 20, Code2 = 0, Code3 = 0, Code4 = 0, Warnung = " + std::to_string(c.warning) +
                  "\n" + c.block + " \n" + bang + "\n\n";
    }
    expected += "\nAUSGABE : \n\n\n\nENDE : \n\n\\   2   0   1  \n";
    EXPECT_EQ(without_cr(folder.dir.read("arb9")), expected) << c.what;
  }
}

// The result tables at their edges, on a kernel holding one load case with
// one station, two combinations and two end-plate joints, no sections:
// no section table (nor its title); a combination of an unknown type has
// nothing behind its number; of the check kinds, flag 2 says the check was
// not made and flag 3 says nothing; the width-to-thickness block names the
// table exceeded, or that the plates were not checked (-1); a joint names
// its files, or its run's two codes.
TEST(Arb9prot, ResultTablesAtTheirEdges) {
  KernelFolder folder;
  folder.write(message_file, shipped_messages());
  Rechkern kern;
  Lastfall lf;
  lf.kind = 'G';
  lf.reaktionen[reaction_z].push_back({0.0, -12.5f, 0.0f, 0.0f});
  Station st;
  st.x = 1.5;
  st.My = 7.25f;
  lf.stationen.push_back(st);
  kern.ergebnis.lastfaelle.push_back(lf);
  kern.ergebnis.kombinationen.push_back({0, {1.35f}, {1.0f}});
  kern.ergebnis.kombinationen.push_back({combination_accidental, {1.0f}, {1.0f}});
  const std::int16_t flags[7] = {0, 2, 3, 1, 0, 0, 0};
  for (std::size_t k = 0; k < 7; ++k) kern.ergebnis.nachweise[k].nicht_erfuellt = flags[k];
  kern.ergebnis.stirnplatten.push_back({0, 0, 1, 4, 0, "sp000000.000", "sp000000.001"});
  kern.ergebnis.stirnplatten.push_back({32, 1, 0, 3, 0, "sp000001.000", "sp000001.001"});
  struct Case {
    std::int16_t width_thickness;
    std::string line;
  };
  for (const Case& c : {Case{13, "  Nachweis erfuellt nicht nach Tab. 13 ! "},
                        Case{-1, platform::utf8_to_oem("  Nachweis nicht geführt ")}}) {
    kern.ergebnis.nachweise[kind_sigma].governing.width_thickness = c.width_thickness;
    ASSERT_EQ(kern.Arb9prot(protocol_file, message_file), 0);
    Lines lines;
    std::istringstream in(without_cr(folder.dir.read("arb9")));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_FALSE(has(" Querschnitte "));
    EXPECT_TRUE(has("   0      +00.0000 -012.500 +000.000  +000.000 "));
    EXPECT_TRUE(has("   0      +01.5000 +000.000 +007.250 +000.000 "));
    EXPECT_TRUE(has(" Lastkombination 0   "));
    EXPECT_TRUE(has(" Lastkombination 1    Aussergewoehnliche Kombination "));
    EXPECT_TRUE(has("   0       G          +1.35000   +1.00000 "));
    EXPECT_TRUE(has("    0    0       0       0    Nachweis erfuellt "));
    EXPECT_TRUE(has("    0    0       0       0   " + platform::utf8_to_oem(" Nachweis nicht geführt ")));
    EXPECT_TRUE(has("    0    0       0       0   "));
    EXPECT_TRUE(has("    0    0       0       0    Nachweis nicht erfuellt ! "));
    EXPECT_TRUE(has(c.line)) << c.width_thickness;
    EXPECT_TRUE(has("     0     1    4     0      sp000000.000 - sp000000.001 "));
    EXPECT_TRUE(has("     1     0    3     0       Fehler Kode1 = 32, Kode2 = 1 "));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Stirnplattenbemessung "), 2);
  }
}

// An error that comes with warnings keeps its own text, followed by the
// text of each set bit in bit order; a clear bit ends nothing.
TEST(Fehltext, ErrorWithWarnings) {
  KernelFolder folder;
  folder.write(message_file, shipped_messages());
  const std::string e51 = " Nachweise: die Ergebnisdatei kann nicht angelegt werden oder der Speicher reicht nicht\n";
  const std::string w1 =
      " Warnung: geschlossener Querschnitt; Torsionsschub der geschlossenen Wände aus den Schubflüssen der Zellen\n";
  const std::string w4 =
      " Warnung: Theorie II. Ordnung vergrößert die Schnittgrößen um weniger als 10 %; die Berechnung nach Theorie "
      "I. Ordnung genügt\n";
  struct Case {
    const char* what;
    Fehlersatz fehler;
    std::int32_t warning;
    std::string text;
  };
  const Case cases[] = {
      {"20/5/1 with warnings 1 and 4", record(step_design_checks, 1), 5, "\n" + e51 + w1 + w4},
      {"20/5/1 with warning 4 only", record(step_design_checks, 1), 4, "\n" + e51 + w4},
      {"unknown code with warning 4", record(step_fe, 77), 4, "\n Unbekante Fehlercode !\n" + w4},
      {"warning 4 alone", Fehlersatz{}, 4, "\n" + w4},
  };
  for (const Case& c : cases) {
    Rechkern kern;
    kern.fehler = c.fehler;
    add_warning(kern.fehler, c.warning);
    std::string text;
    kern.Fehltext(message_file, text);
    EXPECT_EQ(text, c.text) << c.what;
  }
}

// Every code that the driver, the readers, the writer, the cross-section
// step and the input checks of this build give has its own text in the
// shipped message file: found, and not the text of another code.
TEST(Fehltext, EveryCodeOfThisBuildHasItsText) {
  KernelFolder folder;
  folder.write(message_file, shipped_messages());
  std::vector<std::pair<std::int32_t, std::int32_t>> codes = {
      {step_files, error_file_open},
      {step_files, error_line_missing},
      {step_files, error_bad_line},
      {step_files, error_no_memory},
      {step_files, error_disk_full},
      {step_input_checks, error_families_differ},
      {step_input_checks, error_column_not_computable},
      {step_combinations, combinations_no_memory},
      {step_combinations, combinations_too_many_variable},
      {step_combinations, combinations_too_many},
      {step_end_plates, plates_no_memory},
      {step_end_plates, plates_input_not_written},
      {step_end_plates, plates_kernel_not_run},
      {step_end_plates, plates_result_not_read},
      {step_end_plates, plates_result_incomplete},
  };
  for (const InputCheck c : input_check_codes) codes.emplace_back(step_input_checks, c);
  for (const SectionError c : section_error_codes) codes.emplace_back(step_sections, c);
  std::set<std::string> texts;
  for (const auto& [step, detail] : codes) {
    Rechkern kern;
    kern.fehler = record(step, detail);
    std::string text;
    kern.Fehltext(message_file, text);
    EXPECT_NE(text.find("\n "), std::string::npos) << step << "/" << detail;
    EXPECT_EQ(text.find("Unbekante"), std::string::npos) << step << "/" << detail;
    EXPECT_TRUE(texts.insert(text).second) << step << "/" << detail << " shares its text: " << text;
    // every step is built: no text says otherwise
    EXPECT_EQ(text.find("noch nicht verfügbar"), std::string::npos) << step << "/" << detail;
  }
  // Nor does any line of the file.
  for (const std::string& line : shipped_messages())
    EXPECT_EQ(line.find("noch nicht verf"), std::string::npos) << line;
}

// A result file on a full disk is a failure, never a success; when the
// head still fits, the disk-full record 20/0/5 lies at 4, pointed to by
// head word 0, in place of the calculation's own record.
TEST(Arb8schr, ShortWriteLeavesTheDiskFullRecord) {
  {
    // A link planted under the file's name is replaced by the file, never
    // written through.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
    KernelFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.dir.path / "arb8");
    Rechkern kern;
    kern.fehler = record(step_sections, section_dimension);
    EXPECT_EQ(kern.Arb8schr(result_file), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(folder.dir.path / "arb8"));
    EXPECT_EQ(error_record_of(folder.dir.read("arb8")), kern.fehler);
  }
  // The file may grow to 100 bytes: the head and the error record fit,
  // the general block does not.
  KernelFolder folder;
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  auto* const previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Rechkern kern;
  kern.fehler = record(step_sections, section_dimension);
  const int result = kern.Arb8schr(result_file);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_EQ(result, -1);
  const std::string b = folder.dir.read("arb8");
  ASSERT_GE(b.size(), 32u);
  EXPECT_EQ(i32_at(b, 0), 4);
  EXPECT_EQ(error_record_of(b), record(step_files, error_disk_full));
}

}  // namespace

// An exception inside a step does not leave the run without its record:
// the kernel files of the run are removed, and arb8 and arb9 carry 20/0/1
// (20/0/4 for a lack of memory) with the message file's text. A run that
// returns hands nothing over and leaves the kernel's own files.
TEST(RunHandingOver, ExceptionInAStepEndsInItsErrorRecord) {
  const struct {
    const char* what;
    std::function<void()> in_step;
    Fehlersatz handed;
    const char* text;
  } cases[] = {
      {"an exception", [] { throw std::runtime_error("step"); }, record(step_files, error_file_open),
       " Eine Datei der Berechnung kann nicht geöffnet oder nicht geschlossen werden"},
      {"no memory", [] { throw std::bad_alloc(); }, record(step_files, error_no_memory),
       " Zu wenig Arbeitsspeicher für die Listen des Rechenkerns"},
      {"no exception", [] {}, Fehlersatz{}, nullptr},
  };
  for (const auto& c : cases) {
    KernelFolder folder;
    folder.write(kernel_input_file, fixture("simple.arb2"));
    folder.write(message_file, shipped_messages());
    folder.write(scratch_file, {"#Berechnung", "  0"});
    auto pass = [](Rechkern&) { return 0; };
    KernelSteps steps{pass, pass, pass, pass, pass, pass};
    steps.Eingpruef = [&c](Rechkern&) {
      c.in_step();
      return 0;
    };
    const KernelOutput output = built_output();
    const Fehlersatz handed = run_handing_over([&] { Kernlauf(steps, output); }, output);
    EXPECT_EQ(handed, c.handed) << c.what;
    const std::string b = folder.dir.read("arb8");
    ASSERT_GE(b.size(), 40u) << c.what;
    EXPECT_EQ(error_record_of(b), c.handed) << c.what;
    const std::string protocol = folder.dir.read("arb9");
    EXPECT_NE(protocol.find("ENDE : "), std::string::npos) << c.what;
    if (c.text) {
      EXPECT_NE(protocol.find(c.text), std::string::npos) << c.what << "\n" << protocol;
      EXPECT_FALSE(std::filesystem::exists(kernel_input_file)) << c.what;
      EXPECT_EQ(protocol.find("#Berechnung"), std::string::npos) << c.what;
    } else {
      EXPECT_TRUE(std::filesystem::exists(kernel_input_file)) << c.what;
    }
  }
}
