// The result file "arb8": the size and field offsets of every record, the
// list references (Offpatch), the disk-full record (Dskvoll) through the
// write hook, the file of a calculation that failed in the input checks and
// the file of an earlier candidate that must not survive.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_file.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/result_bytes.h"

namespace {

using namespace kavo2;
using namespace result_test;
using kernel_test::fixture;
using kernel_test::KernelFolder;
using kernel_test::Lines;

Lines shipped_messages() { return kernel_test::read_lines(std::string(QUENDRA_SOURCE_DIR) + "/data/kavo.err"); }

Fehlersatz record(std::int32_t code2, std::int32_t code3) {
  Fehlersatz f;
  set_error(f, code2, code3);
  return f;
}

Fehlersatz error_record_at(const std::string& b, std::size_t at) {
  return Fehlersatz{i32_at(b, at),      i32_at(b, at + 4),  i32_at(b, at + 8), i32_at(b, at + 12),
                    i32_at(b, at + 16), i32_at(b, at + 20), i32_at(b, at + 24)};
}

// The hook goes with the test that set it.
struct HookGuard {
  explicit HookGuard(ResultWriteHook hook) { set_result_write_hook(std::move(hook)); }
  ~HookGuard() { set_result_write_hook({}); }
};

// Every record has the size of its table; the fields stand at their
// offsets (a section's part count at 218 behind the 27th real).
TEST(ResultRecords, SizesAndOffsets) {
  Fehlersatz f{20, 3, 6, 7, 8, 4, 9};
  Knoten joint;
  joint.kind = 3;
  joint.translational = -1.0;
  joint.rotational = 2.5;
  joint.third = 0.75;
  joint.columns.resize(2);
  Qswert q;
  q.typ = -4;
  q.Win = 12.5;
  q.SigRd_raised = 240000.0;
  q.parts.resize(3);
  Teilsatz part;
  part.t = -0.0107;
  part.corners.resize(6);
  Ecksatz corner{0, 0, 0.075, -0.15, 0.01125, 1e-4, 2e-4, 3e-6};
  Lastkombination k{2, {1.35F, 0.0F, 1.5F}, {1.0F, 0.0F, 1.0F}};

  const struct {
    const char* what;
    std::string bytes;
    std::size_t size;
  } cases[] = {
      {"error record", error_record_bytes(f), arb8::Error::size},
      {"joint", joint_record_bytes(joint), arb8::Joint::size},
      {"section", section_record_bytes(q), arb8::Section::size},
      {"part", part_record_bytes(part), arb8::Part::size},
      {"corner", corner_record_bytes(corner), arb8::Corner::size},
      {"combination", combination_record_bytes(k, 2, 3, 4, 11), arb8::Combination::size},
  };
  Lastfall lf;
  lf.kind = 'Q';
  lf.action = 1;
  lf.group = -1;
  lf.direction = 'Z';
  lf.factors = {1.5, 0.9, 1.0, 0.8};
  lf.reaktionen[reaction_x].resize(1);
  lf.reaktionen[reaction_z].resize(2);
  lf.stationen.resize(11);
  const Reaktion reaction{3.0, 77.4F, -12.5F, 0.25F};
  Station station;
  station.qs = 2;
  station.x = 3.0;
  station.Wx = 0.001F;
  station.Fixd = 0.5F;
  station.Nx = -800.0F;
  station.Ms = 0.404F;
  const Erstordnung row{2.0, 0.0, -0.01333};
  const struct {
    const char* what;
    std::string bytes;
    std::size_t size;
  } more[] = {
      {"load case", load_case_record_bytes(lf), arb8::LoadCase::size},
      {"reaction", reaction_record_bytes(reaction), arb8::Reaction::size},
      {"station", station_record_bytes(station), arb8::Station::size},
      {"first-order deflection", deflection_record_bytes(row), arb8::Deflection::size},
  };
  Auswertungssatz a;
  a.code_shape = 750;
  a.code_comparison = 749;
  a.width_thickness = 13;
  a.x = 2.47;
  a.combination = 3;
  a.section = 1;
  a.lines.resize(5);
  Spannungszeile line;
  line.part = 2;
  line.corner = 7;
  for (std::size_t i = 0; i < 13; ++i) line.values[i] = static_cast<float>(i + 1) * 1000.0F;
  Nachweissumme kind;
  kind.nicht_erfuellt = 2;
  kind.combination = 1;
  kind.station = 5;
  kind.line = 4;
  kind.value_code = 12;
  kind.ratios.resize(11);
  kind.governing = a;
  const struct {
    const char* what;
    std::string bytes;
    std::size_t size;
  } checks[] = {
      {"evaluation point", evaluation_point_record_bytes(a), arb8::EvaluationPoint::size},
      {"stress line", stress_line_bytes(line), arb8::StressLine::size},
      {"check kind", check_kind_record_bytes(kind), arb8::CheckKind::size},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bytes.size(), c.size) << c.what;
  for (const auto& c : more) EXPECT_EQ(c.bytes.size(), c.size) << c.what;
  for (const auto& c : checks) EXPECT_EQ(c.bytes.size(), c.size) << c.what;
  const std::string ev = evaluation_point_record_bytes(a);
  EXPECT_EQ(i16_at(ev, 0), 750);
  EXPECT_EQ(i16_at(ev, 2), 749);
  EXPECT_EQ(i16_at(ev, 4), 13);
  EXPECT_EQ(r8_at(ev, 6), 2.47);
  EXPECT_EQ(i16_at(ev, 14), 3);
  EXPECT_EQ(i16_at(ev, 16), 1);
  EXPECT_EQ(u16_at(ev, 18), 5);
  const std::string sl = stress_line_bytes(line);
  EXPECT_EQ(u16_at(sl, 0), 2);
  EXPECT_EQ(u16_at(sl, 2), 7);
  EXPECT_EQ(f32_at(sl, 4 + 4 * 4), 5000.0F);    // sigma total, value code 4
  EXPECT_EQ(f32_at(sl, 4 + 4 * 12), 13000.0F);  // sigma-v, value code 12
  const std::string nk = check_kind_record_bytes(kind);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(i16_at(nk, 2 * i), (std::array<std::int16_t, 5>{2, 1, 5, 4, 12}[i])) << i;
  EXPECT_EQ(u16_at(nk, 10), 11);
  EXPECT_EQ(i32_at(nk, arb8::CheckKind::ratios.offset), 0);
  EXPECT_EQ(nk.substr(16), ev);
  const std::string l = load_case_record_bytes(lf);
  EXPECT_EQ(l[0], 'Q');
  EXPECT_EQ(i16_at(l, 1), 1);
  EXPECT_EQ(i16_at(l, 3), -1);
  EXPECT_EQ(l[5], 'Z');
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(r8_at(l, 6 + 8 * i), lf.factors[i]) << i;
  EXPECT_EQ(u16_at(l, 38), 1);
  EXPECT_EQ(u16_at(l, 44), 0);
  EXPECT_EQ(u16_at(l, 50), 2);
  EXPECT_EQ(u16_at(l, 56), 11);
  const std::string r = reaction_record_bytes(reaction);
  EXPECT_EQ(r8_at(r, 0), 3.0);
  EXPECT_EQ(f32_at(r, 8), 77.4F);
  EXPECT_EQ(f32_at(r, 12), -12.5F);
  EXPECT_EQ(f32_at(r, 16), 0.25F);
  const std::string st = station_record_bytes(station);
  EXPECT_EQ(u16_at(st, 0), 2);
  EXPECT_EQ(r8_at(st, 2), 3.0);
  EXPECT_EQ(f32_at(st, 10), 0.001F);       // Wx, first deformation
  EXPECT_EQ(f32_at(st, 10 + 24), 0.5F);    // Fix', seventh
  EXPECT_EQ(f32_at(st, 38), -800.0F);      // Nx, first internal force
  EXPECT_EQ(f32_at(st, 38 + 32), 0.404F);  // Ms, ninth
  const std::string d = deflection_record_bytes(row);
  EXPECT_EQ(r8_at(d, 16), -0.01333);
  EXPECT_EQ(arb8::General::size, 40 + 7 * arb8::CheckKind::size);

  const std::string e = error_record_bytes(f);
  EXPECT_EQ(error_record_at(e, 0), f);
  const std::string j = joint_record_bytes(joint);
  EXPECT_EQ(u16_at(j, 0), 3);
  EXPECT_EQ(j.substr(2, 6), std::string(6, '\0'));
  EXPECT_EQ(r8_at(j, 8), -1.0);
  EXPECT_EQ(r8_at(j, 16), 2.5);
  EXPECT_EQ(r8_at(j, 24), 0.75);
  EXPECT_NE(i32_at(j, 32), 0);
  const std::string s = section_record_bytes(q);
  EXPECT_EQ(i16_at(s, 0), -4);
  EXPECT_EQ(r8_at(s, 2), 12.5);
  EXPECT_EQ(r8_at(s, 210), 240000.0);
  EXPECT_EQ(u16_at(s, 218), 3);
  EXPECT_EQ(i32_at(s, arb8::Section::parts.offset), 0);
  const std::string p = part_record_bytes(part);
  EXPECT_EQ(r8_at(p, 0), -0.0107);
  EXPECT_EQ(u16_at(p, 8), 6);
  EXPECT_EQ(i32_at(p, arb8::Part::corners.offset), 0);
  const std::string c = corner_record_bytes(corner);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(r8_at(c, 8 * i), (std::array<double, 8>{0, 0, 0.075, -0.15, 0.01125, 1e-4, 2e-4, 3e-6}[i])) << i;
  const std::string m = combination_record_bytes(k, 2, 3, 4, 11);
  EXPECT_EQ(u16_at(m, 0), 2);
  EXPECT_EQ(u16_at(m, 2), 3);
  EXPECT_EQ(u16_at(m, 12), 2);
  EXPECT_EQ(u16_at(m, 18), 3);
  EXPECT_EQ(u16_at(m, 24), 4);
  EXPECT_EQ(u16_at(m, 30), 11);
  for (std::size_t slot : {std::size_t{4}, std::size_t{8}, std::size_t{14}, std::size_t{20}, std::size_t{26}, std::size_t{32}})
    EXPECT_EQ(i32_at(m, slot), 0) << slot;
}

// The lists of a kernel with results, in their write order behind the
// general block: sections with parts and corners, first-order deflections,
// load cases with their reactions and stations; every reference points to
// its list and the file ends behind the last one.
TEST(Arb8schr, ListsInTheirWriteOrder) {
  KernelFolder folder;
  Rechkern kern;
  kern.eingabe.richtung[direction_y].knoten.resize(2);
  kern.eingabe.richtung[direction_z].knoten.resize(3);
  kern.ergebnis.section_records.resize(2);
  kern.ergebnis.section_records[1].parts.resize(2);
  kern.ergebnis.section_records[1].parts[1].corners.resize(4);
  kern.ergebnis.erstordnung.resize(5);
  kern.ergebnis.lastfaelle.resize(2);
  for (Lastfall& lf : kern.ergebnis.lastfaelle) {
    lf.reaktionen[reaction_x].resize(1);
    lf.reaktionen[reaction_z].resize(3);
    lf.stationen.resize(7);
  }
  kern.ergebnis.lastfaelle[1].stationen[6].x = 12.0;
  kern.ergebnis.evaluation_records.resize(2);
  kern.ergebnis.evaluation_records[0].lines.resize(3);
  Nachweissumme& sigma = kern.ergebnis.nachweise[kind_sigma];
  sigma.ratios.assign(7, 0.5F);
  sigma.governing.lines.resize(4);
  kern.ergebnis.nachweise[kind_tau].ratios.assign(7, 0.25F);
  kern.ergebnis.nachweise[kind_deflection_z].governing.lines.resize(1);
  ASSERT_EQ(kern.Arb8schr(result_file), 0);
  const std::string b = folder.dir.read("arb8");

  std::size_t at = 12 + arb8::Error::size;
  EXPECT_EQ(pos_at(b, 4), at);
  at += 5 * arb8::Joint::size;
  const std::size_t G = pos_at(b, 8);
  EXPECT_EQ(G, at);
  at += arb8::General::size;
  EXPECT_EQ(u16_at(b, G), 2);
  EXPECT_EQ(pos_at(b, G + 6), at);
  const std::size_t sections = at;
  at += 2 * arb8::Section::size;
  EXPECT_EQ(i32_at(b, sections + 220), 0);  // a section without parts
  EXPECT_EQ(pos_at(b, sections + 224 + 220), at);
  const std::size_t parts = at;
  at += 2 * arb8::Part::size;
  EXPECT_EQ(i32_at(b, parts + 10), 0);  // a part without corners
  EXPECT_EQ(u16_at(b, parts + 14 + 8), 4);
  EXPECT_EQ(pos_at(b, parts + 14 + 10), at);
  at += 4 * arb8::Corner::size;
  EXPECT_EQ(u16_at(b, G + 10), 5);
  EXPECT_EQ(pos_at(b, G + 12), at);
  at += 5 * arb8::Deflection::size;
  EXPECT_EQ(u16_at(b, G + 16), 2);
  EXPECT_EQ(pos_at(b, G + 18), at);
  const std::size_t cases = at;
  at += 2 * arb8::LoadCase::size;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::size_t lf = cases + i * arb8::LoadCase::size;
    EXPECT_EQ(pos_at(b, lf + 40), at) << i;  // X
    at += arb8::Reaction::size;
    EXPECT_EQ(u16_at(b, lf + 44), 0) << i;  // no Y reactions
    EXPECT_EQ(i32_at(b, lf + 46), 0) << i;
    EXPECT_EQ(pos_at(b, lf + 52), at) << i;  // Z
    at += 3 * arb8::Reaction::size;
    EXPECT_EQ(u16_at(b, lf + 56), 7) << i;
    EXPECT_EQ(pos_at(b, lf + 58), at) << i;
    at += 7 * arb8::Station::size;
  }
  EXPECT_EQ(r8_at(b, at - arb8::Station::size + 2), 12.0);
  // no combination data in a fresh file
  EXPECT_EQ(b.substr(G + 22, 6), std::string(6, '\0'));
  EXPECT_EQ(u16_at(b, G + 28), 2);
  EXPECT_EQ(pos_at(b, G + 30), at);
  const std::size_t points = at;
  at += 2 * arb8::EvaluationPoint::size;
  EXPECT_EQ(u16_at(b, points + 18), 3);
  EXPECT_EQ(pos_at(b, points + 20), at);
  at += 3 * arb8::StressLine::size;
  EXPECT_EQ(i32_at(b, points + 24 + 20), 0);             // a record without lines
  EXPECT_EQ(b.substr(G + 34, 6), std::string(6, '\0'));  // no end plates
  // Sigma: the ratios, then the governing lines; Tau: its ratios; the
  // deflection in z: its governing line
  const std::size_t kinds = G + 40;
  EXPECT_EQ(u16_at(b, kinds + 10), 7);
  EXPECT_EQ(pos_at(b, kinds + 12), at);
  EXPECT_EQ(f32_at(b, at + 24), 0.5F);
  at += 7 * 4;
  EXPECT_EQ(u16_at(b, kinds + 16 + 18), 4);
  EXPECT_EQ(pos_at(b, kinds + 16 + 20), at);
  at += 4 * arb8::StressLine::size;
  EXPECT_EQ(pos_at(b, kinds + 3 * 40 + 12), at);
  EXPECT_EQ(f32_at(b, at), 0.25F);
  at += 7 * 4;
  EXPECT_EQ(i32_at(b, kinds + 3 * 40 + 36), 0);
  EXPECT_EQ(pos_at(b, kinds + 6 * 40 + 36), at);
  at += arb8::StressLine::size;
  EXPECT_EQ(b.size(), at + arb8::Tail::size);
}

// Offpatch: -1 becomes the end of the file, where the list follows; a
// given value is stored as it is; a slot beyond the file is not reached.
// The file stands at its end afterwards.
TEST(Offpatch, StoresTheListPosition) {
  KernelFolder folder;
  ResultFile file;
  ASSERT_TRUE(file.create("arb8"));
  ASSERT_TRUE(file.write(std::string(12, '\0')));
  ASSERT_TRUE(file.write(std::string(30, 'x')));
  struct Case {
    std::size_t slot;
    std::int32_t value;
    int result;
    std::int32_t stored;  // the word at the slot afterwards, or -2 when none
  };
  const Case cases[] = {
      {0, -1, 1, 42},      // the end
      {4, 1234, 1, 1234},  // a value of its own
      {38, -1, 1, 42},     // the last word of the file
      {40, -1, 0, -2},     // crosses the end
      {100, 7, 0, -2},     // beyond it
  };
  for (const Case& c : cases) {
    std::int32_t value = c.value;
    EXPECT_EQ(Offpatch(file, c.slot, value), c.result) << c.slot;
    EXPECT_EQ(file.position(), file.end()) << c.slot;
    EXPECT_EQ(file.end(), 42u) << c.slot;
    if (c.stored != -2) {
      EXPECT_EQ(i32_at(file.bytes(), c.slot), c.stored) << c.slot;
    }
    if (c.value == -1) {
      EXPECT_EQ(value, 42) << c.slot;
    }
  }
  // closed, the bytes are the working copy beside the file, not the file
  const std::string bytes = file.bytes();
  ASSERT_EQ(file.close(), ResultFile::Closed::ok);
  EXPECT_EQ(folder.dir.read("arb8.tmp"), bytes);
  EXPECT_FALSE(std::filesystem::exists(folder.dir.path / "arb8"));
}

// A calculation that failed in the input checks: the error record at 12,
// the joint lists, the general block with the section records, their parts
// and corners, every other reference 0, the four zero words.
TEST(Arb8schr, FailureInTheInputChecks) {
  KernelFolder folder;
  Lines beam = fixture("dat0011.arb2");
  // the y segment 1 m short of the beam: the y fields do not add up
  std::size_t y = 0;
  while (y < beam.size() && beam[y].rfind("#Y-Richtung", 0) != 0) ++y;
  y += 2;
  ASSERT_LT(y, beam.size());
  ASSERT_EQ(beam[y].substr(0, 20), "          6.00000000");
  beam[y] = "          5.00000000";
  folder.write(kernel_input_file, beam);
  folder.write(message_file, shipped_messages());
  const KernelTrace trace = Kernlauf(built_steps(), built_output());
  ASSERT_EQ(trace.fehler.Code2, step_input_checks);

  const std::string b = folder.dir.read("arb8");
  ASSERT_EQ(pos_at(b, 0), 12u);
  EXPECT_EQ(error_record_at(b, 12), trace.fehler);
  ASSERT_EQ(pos_at(b, 4), 40u);
  const std::size_t G = 40 + 4 * arb8::Joint::size;  // y and z: two joints each
  ASSERT_EQ(pos_at(b, 8), G);
  for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(r8_at(b, 40 + 36 * j + 8), -1.0) << j;  // pinned

  ASSERT_EQ(u16_at(b, G), 1);  // one section
  const std::size_t sections = pos_at(b, G + 6);
  ASSERT_EQ(sections, G + arb8::General::size);
  // the rolled IPE 300 in the section's values: A 53.8 cm², Iy 8356 cm⁴
  EXPECT_NEAR(r8_at(b, sections + 2 + 8 * 5), 53.8e-4, 0.01 * 53.8e-4);
  EXPECT_NEAR(r8_at(b, sections + 2 + 8 * 8), 8356e-8, 0.005 * 8356e-8);
  const std::size_t n_parts = u16_at(b, sections + 218);
  ASSERT_GE(n_parts, 3u);  // flanges and web
  std::size_t at = pos_at(b, sections + 220);
  ASSERT_EQ(at, sections + arb8::Section::size);
  const std::size_t parts = at;
  at += n_parts * arb8::Part::size;
  for (std::size_t p = 0; p < n_parts; ++p) {
    const std::size_t part = parts + p * arb8::Part::size;
    const std::size_t corners = u16_at(b, part + 8);
    if (corners == 0) {
      EXPECT_EQ(i32_at(b, part + 10), 0) << p;
      continue;
    }
    EXPECT_EQ(pos_at(b, part + 10), at) << p;
    at += corners * arb8::Corner::size;
  }
  // no deflections, load cases, combinations, evaluation points, end
  // plates; the check kinds unset
  EXPECT_EQ(b.substr(G + 10, arb8::General::size - 10), std::string(arb8::General::size - 10, '\0'));
  EXPECT_EQ(b.size(), at + arb8::Tail::size);
  EXPECT_EQ(b.substr(at), std::string(arb8::Tail::size, '\0'));
}

// Disk full, as the write hook makes it: head word 0 = 4 with 20/0/5 at
// 4 in the file; the kernel's own codes go to the protocol before.
TEST(Dskvoll, DiskFullThroughTheWriteHook) {
  struct Case {
    const char* what;
    std::size_t refused_from;  // writes from this position on are refused
  };
  const Case cases[] = {{"every write", 0}, {"in the general block", 100}, {"at the tail", 520}};
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.write(message_file, shipped_messages());
    Rechkern kern;
    kern.fehler = record(step_fe, 6);
    add_warning(kern.fehler, warning_second_order_small);
    kern.eingabe.richtung[direction_z].knoten.resize(2);
    kern.eingabe.richtung[direction_y].knoten.resize(2);
    kern.ergebnis.section_records.resize(1);
    std::vector<std::string> shown;
    set_status_display([&shown](const char* text) { shown.emplace_back(text); });
    int result = 0;
    {
      HookGuard hook([&c](std::size_t position, std::string_view) { return position < c.refused_from; });
      result = kern.Arb8schr(result_file);
    }
    set_status_display({});
    EXPECT_EQ(result, -1) << c.what;
    const std::string b = folder.dir.read("arb8");
    ASSERT_GE(b.size(), 32u) << c.what;
    EXPECT_EQ(i32_at(b, 0), 4) << c.what;
    EXPECT_EQ(error_record_at(b, 4), record(step_files, error_disk_full)) << c.what;
    ASSERT_FALSE(shown.empty()) << c.what;
    EXPECT_EQ(shown.back(), "Volle Festplatte ! ") << c.what;
    const std::string note = folder.dir.read(scratch_file);
    EXPECT_NE(note.find("Code1 = 20, Code2 = 3, Code3 = 6, Code4 = 0, Warnung = 4"), std::string::npos)
        << c.what << "\n"
        << note;
    // The protocol keeps the kernel's record and the note.
    ASSERT_EQ(kern.Arb9prot(protocol_file, message_file), 0) << c.what;
    const std::string protocol = folder.dir.read("arb9");
    EXPECT_NE(protocol.find("Festplatte voll"), std::string::npos) << c.what;
    EXPECT_NE(protocol.find("Code1 = 20, Code2 = 3, Code3 = 6"), std::string::npos) << c.what;
  }
}

// Disk full in a whole run of 1.11: during the stress step (the design
// checks end with 20/5/1, and the result writer, which then creates the
// file anew, meets the full disk as well) or only in the result writer
// (the calculation itself succeeded). Either way the file holds 20/0/5 at
// 4, and the protocol the kernel's own record and the note of the full
// disk with the kernel's words.
TEST(Dskvoll, DiskFullInARunOfTheDemoBeam) {
  struct Case {
    const char* what;
    bool from_the_start;
    std::size_t refused_from;
    Fehlersatz kernel;
    const char* note;
  };
  const Case cases[] = {
      {"in the stress step", true, 100, record(step_design_checks, 1),
       "Festplatte voll. Fehlersatz des Rechenkerns: Code1 = 20, Code2 = 5, Code3 = 1"},
      {"in the result writer", false, 3000, Fehlersatz{},
       "Festplatte voll. Fehlersatz des Rechenkerns: Code1 = 0, Code2 = 0, Code3 = 0"},
  };
  for (const Case& c : cases) {
    KernelFolder folder;
    folder.write(kernel_input_file, fixture("dat0011.arb2"));
    folder.write(message_file, shipped_messages());
    auto refuse = [&c](std::size_t position, std::string_view) { return position < c.refused_from; };
    KernelSteps steps = built_steps();
    if (!c.from_the_start) {
      // the end-plate step runs after the stress step, before the writer
      steps.Stirngang = [refuse](Rechkern& kern) {
        set_result_write_hook(refuse);
        return built_steps().Stirngang(kern);
      };
    }
    KernelTrace trace;
    {
      HookGuard guard(c.from_the_start ? ResultWriteHook(refuse) : ResultWriteHook{});
      trace = Kernlauf(steps, built_output());
    }
    EXPECT_EQ(trace.fehler, c.kernel) << c.what;
    const std::string b = folder.dir.read("arb8");
    ASSERT_GE(b.size(), 32u) << c.what;
    EXPECT_EQ(i32_at(b, 0), 4) << c.what;
    EXPECT_EQ(error_record_at(b, 4), record(step_files, error_disk_full)) << c.what;
    const std::string protocol = folder.dir.read("arb9");
    EXPECT_NE(protocol.find(c.note), std::string::npos) << c.what << "\n" << protocol;
    if (c.kernel.Code1 != 0) {
      EXPECT_NE(protocol.find("Code1 = 20, Code2 = 5, Code3 = 1, Code4 = 0"), std::string::npos) << c.what;
    }
  }
}

// A result file left by an earlier candidate's stress step (its working
// copy beside the result file) describes another section's combinations:
// unless this candidate's stress step wrote it, the file is created anew.
// The file of this candidate's stress step is kept, with the rest of the
// file behind its combination data; the finished file takes the result
// file's name and the working copy goes.
TEST(Arb8schr, StaleFileOfAnEarlierCandidate) {
  KernelFolder folder;
  // the head and one combination record with its two factors
  std::string started(12, '\0');
  started += combination_record_bytes(Lastkombination{1, {1.35F}, {1.0F}}, 0, 0, 0, 0);
  put_f32(started, 1.35F);
  put_f32(started, 1.0F);
  const std::size_t combination_end = started.size();

  for (bool this_candidate : {false, true}) {
    folder.dir.write("arb8.tmp", started + std::string(500, '\x7f'));
    Rechkern kern;
    kern.ergebnis.kombinationen.push_back(Lastkombination{1, {1.35F}, {1.0F}});
    kern.ergebnis.result_file_started = this_candidate;
    if (this_candidate) folder.dir.write("arb8.tmp", started);
    ASSERT_EQ(kern.Arb8schr(result_file), 0) << this_candidate;
    EXPECT_FALSE(std::filesystem::exists(folder.dir.path / "arb8.tmp")) << this_candidate;
    const std::string b = folder.dir.read("arb8");
    const std::size_t error_at = this_candidate ? combination_end : 12;
    EXPECT_EQ(pos_at(b, 0), error_at) << this_candidate;
    EXPECT_EQ(pos_at(b, 4), error_at + arb8::Error::size) << this_candidate;
    const std::size_t G = pos_at(b, 8);
    EXPECT_EQ(G, error_at + arb8::Error::size) << this_candidate;
    EXPECT_EQ(b.size(), G + arb8::General::size + arb8::Tail::size) << this_candidate;
    // the combination count and records only with this candidate's data
    EXPECT_EQ(u16_at(b, G + 22), this_candidate ? 1 : 0) << this_candidate;
    EXPECT_EQ(i32_at(b, G + arb8::General::combinations.offset), this_candidate ? 12 : 0) << this_candidate;
    if (this_candidate) {
      EXPECT_EQ(b.substr(12, combination_end - 12), started.substr(12)) << this_candidate;
    }
  }
}

// The automatic choice of 1.15 over two candidates: IPE 80, whose stress
// step writes its result file and fails the checks, then a candidate whose
// section values are refused. The file of the chosen (last) candidate is
// created anew: its error record at 12, no combinations, no load cases;
// nothing of IPE 80's file is left.
TEST(Arb8schr, LastCandidateWithoutStressStepAfterOneWithIt) {
  KernelFolder folder;
  folder.write(kernel_input_file, fixture("dat0015.arb2"));
  folder.write(message_file, shipped_messages());
  const Lines all = fixture("dat0015.arb4");
  Lines candidates = {"#Anzahl", " 2", "#Querschnitte"};
  candidates.insert(candidates.end(), all.begin() + 3, all.begin() + 14);  // IPE 80
  candidates.insert(candidates.end(), all.begin() + 3, all.begin() + 14);
  candidates[3 + 11 + 1] = "        0.0000000000       0.00040372057       0.00026856002";  // no area
  folder.write(candidate_file, candidates);
  const KernelTrace trace = Kernlauf(built_steps(), built_output());
  ASSERT_EQ(trace.candidates.size(), 2u);
  EXPECT_FALSE(trace.candidates[0].failed_kinds.empty());  // IPE 80 is too weak
  EXPECT_EQ(trace.fehler.Code2, step_sections);
  const std::string b = folder.dir.read("arb8");
  EXPECT_EQ(pos_at(b, 0), 12u);
  EXPECT_EQ(error_record_at(b, 12), trace.fehler);
  const std::size_t G = pos_at(b, 8);
  EXPECT_EQ(G, 40 + 4 * arb8::Joint::size);
  // no lists at all; the kernel's word names the candidate written, the
  // second
  EXPECT_EQ(i32_at(b, G + arb8::General::kernel_word.offset), 2);
  std::string general = b.substr(G, 40);
  general.replace(arb8::General::kernel_word.offset, 4, 4, '\0');
  EXPECT_EQ(general, std::string(40, '\0'));
  EXPECT_EQ(b.size(), G + arb8::General::size + arb8::Tail::size);
}

// The output status: "Ausgaben " at the start and again before the end
// plates; per evaluation-point record between them, with its number when
// there are several, for every tenth from 30 records on.
TEST(Arb8schr, StatusTexts) {
  using Texts = std::vector<std::string>;
  const struct {
    std::size_t records;
    Texts shown;
  } cases[] = {
      {0, {"Ausgaben ", "Ausgaben "}},
      {1, {"Ausgaben ", "Ausgaben ", "Ausgaben "}},
      {3, {"Ausgaben ", "Ausgaben 1/3", "Ausgaben 2/3", "Ausgaben 3/3", "Ausgaben "}},
      {40, {"Ausgaben ", "Ausgaben 10/40", "Ausgaben 20/40", "Ausgaben 30/40", "Ausgaben 40/40", "Ausgaben "}},
  };
  for (const auto& c : cases) {
    KernelFolder folder;
    Texts shown;
    set_status_display([&shown](const char* text) { shown.emplace_back(text); });
    Rechkern kern;
    kern.ergebnis.evaluation_records.resize(c.records);
    EXPECT_EQ(kern.Arb8schr(result_file), 0) << c.records;
    set_status_display({});
    EXPECT_EQ(shown, c.shown) << c.records;
  }
}

}  // namespace
