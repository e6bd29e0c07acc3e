// The kernel's writer of the result file and the output program's access
// layer agree: a kernel object with two sections (one with a part and its
// corners), two joints per direction, a warning and check-kind flags is
// written with Arb8schr and read back through the typed readers; and every
// field of every record the kernel writes, each with a value of its own,
// comes back from the reader of that record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/result_file.h"
#include "beam/calc/result_access.h"
#include "beam/calc/bilcom.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"

namespace {

// Follows the file the way the listing does: the first words give the positions of the error
// record, the joints and the general block, and from there each position read leads on from
// section to part to corner. A wrong position anywhere spoils the values checked after it.
TEST(ResultFileAgreement, WriterAndReaderMeetAtEveryField) {
  TestFolder dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  // The result file is named without a folder, both for the writer and for the open below, so the
  // working directory is moved into the test folder first; the previous one is put back at the
  // end.
  std::filesystem::current_path(dir.path);

  kavo2::Rechkern kern;
  kavo2::add_warning(kern.fehler, 4);
  for (int direction : {kavo2::direction_y, kavo2::direction_z}) {
    auto& joints = kern.eingabe.richtung[static_cast<std::size_t>(direction)].knoten;
    joints.resize(2);
    joints[0].translational = -1.0;
    joints[1].kind = 1;
    // The direction is part of the value, so a Y joint read in place of a Z joint shows up: the Z
    // joint carries 5000.5 + 2 = 5002.5.
    joints[1].translational = 5000.5 + direction;
    joints[1].rotational = 12.25;
  }
  kern.ergebnis.section_records.resize(2);
  kavo2::Qswert& q = kern.ergebnis.section_records[0];
  q.typ = 1;
  q.Ax = 53.8e-4;
  q.Iy = 8356e-8;
  q.SigRd = 218181.8;
  q.SigRd_raised = 240000.0;
  q.parts.resize(1);
  q.parts[0].t = -0.0107;
  // Only the second corner gets values, so the reader has to step over one whole corner record to
  // find them.
  q.parts[0].corners.resize(2);
  q.parts[0].corners[1].y = 0.075;
  q.parts[0].corners[1].Sy = 3.1e-4;
  // The second section keeps no parts; it covers the step from one section record to the next and
  // a part count of 0.
  kern.ergebnis.section_records[1].typ = 20;
  kern.ergebnis.section_records[1].Ax = 1.0e-3;
  // The writer's side is indexed by plain numbers and the reader's by slot names. Different
  // results in entries 3 and 1, and 0 left in the sigma slot, show that both count the check kinds
  // alike.
  kern.ergebnis.nachweise[3].nicht_erfuellt = 1;  // Tau
  kern.ergebnis.nachweise[1].nicht_erfuellt = 2;  // Sigma-Lokal y, not computed
  ASSERT_EQ(kern.Arb8schr(kavo2::result_file), 0);

  ASSERT_EQ(platform::records().open(30, kavo2::result_file, platform::Status::Old, platform::Form::Unformatted,
                                     platform::Access::Direct, 8),
            platform::ios::ok);
  // The Sl_ readers are given a position but no unit, so the unit is set here before the first of
  // them. The failure count is shared state too and starts from 0 for the check at the end.
  bilcom.unit = 30;
  bilcom.failed_reads = 0;
  using namespace kavo3;
  Fehlersatz f;
  Sl_fehl(f, Bil_i4(0));
  EXPECT_EQ(f, kern.fehler);
  JointRecord joint;
  // The Y joints come first, two of them, then the Z joints: index 3 is 2 + 1, the second Z joint.
  Sl_feder(joint, Bil_i4(4) + 3 * record_size<arb8::Joint>);  // the second Z joint
  EXPECT_EQ(joint.kind, 1);
  EXPECT_EQ(joint.translational, 5002.5);
  EXPECT_EQ(joint.rotational, 12.25);
  GeneralBlock g;
  Sl_allg(g, Bil_i4(8));
  // An ASSERT, because the section positions used below mean nothing if the count is wrong.
  ASSERT_EQ(g.section_count, 2);
  EXPECT_EQ(g.slot(slot_tau).result, 1);
  EXPECT_EQ(g.slot(slot_local_y).result, 2);
  EXPECT_EQ(g.slot(slot_sigma).result, 0);
  SectionRecord s;
  Sl_quers(s, g.section_position);
  EXPECT_EQ(s.type, 1);
  // Exact comparison is intended here and below: the doubles are stored and read back without any
  // conversion or rounding.
  EXPECT_EQ(s.values[value_Ax], 53.8e-4);
  EXPECT_EQ(s.values[value_Iy], 8356e-8);
  EXPECT_EQ(s.values[value_SigRd], 218181.8);
  EXPECT_EQ(s.values[value_SigRd_raised], 240000.0);
  ASSERT_EQ(s.part_count, 1);
  PartRecord part;
  Sl_teil(part, s.part_position);
  EXPECT_EQ(part.t, -0.0107);
  ASSERT_EQ(part.corner_count, 2);
  CornerRecord corner;
  Sl_ecke(corner, part.corner_position + record_size<arb8::Corner>);
  EXPECT_EQ(corner.values[2], 0.075);   // y
  EXPECT_EQ(corner.values[5], 3.1e-4);  // Sy
  SectionRecord second;
  Sl_quers(second, g.section_position + record_size<arb8::Section>);
  EXPECT_EQ(second.type, 20);
  EXPECT_EQ(second.values[value_Ax], 1.0e-3);
  EXPECT_EQ(second.part_count, 0);
  EXPECT_EQ(bilcom.failed_reads, 0);
  platform::records().close(30);
  std::filesystem::current_path(previous);
}

// Records one after another in a file on the layer's unit; add returns a
// record's position.
struct RecordFile {
  TestFolder dir;
  std::string bytes;
  // The position is the byte offset from the start of the file, that is the size before appending:
  // the first record is at 0, the second at the length of the first. Records can be added in any
  // order, but only before open, which writes the bytes out once.
  std::int32_t add(const std::string& record) {
    const auto at = static_cast<std::int32_t>(bytes.size());
    bytes += record;
    return at;
  }
  // Returns void because ASSERT_EQ leaves the function with a plain return.
  void open() {
    // The file is read in blocks of 8 bytes, while the records added need not end on such a
    // boundary. Data ending at byte 100 reaches into the block 96 to 103, which the 16 extra bytes
    // fill up.
    bytes += std::string(16, '\0');  // the tail, as every result file ends
    dir.write("arb8", bytes);
    ASSERT_EQ(platform::records().open(30, dir.file("arb8"), platform::Status::Old, platform::Form::Unformatted,
                                       platform::Access::Direct, 8),
              platform::ios::ok);
    bilcom.unit = 30;
    bilcom.failed_reads = 0;
  }
  // The destructor's body runs before the members are destroyed, so the unit is closed while the
  // folder still exists.
  ~RecordFile() { platform::records().close(30); }
};

// Each field gets a value no other field of its record has, and no value or
// count is zero (the list positions are, until the writer patches them): a
// field that the writer put where the reader does not look, or that a
// neighbour overwrote, reads back as another value.
TEST(ResultFileAgreement, EveryFieldOfEveryRecordComesBack) {
  using namespace kavo3;
  const kavo2::Fehlersatz error{20, 3, 6, 7, 8, 4, 9};
  kavo2::Knoten joint;
  // The two bytes differ, so a swapped byte order would read back as 0x0201.
  joint.kind = 0x0102;
  joint.translational = -1.0;
  joint.rotational = 2.5e4;
  joint.third = 0.75;
  joint.columns.resize(1);
  kavo2::Qswert q;
  q.typ = 0x0506;
  // The order is that of the reader's values array, entry by entry; a new section value needs its
  // place in both. The pointers serve twice, to fill the fields and to compare them after reading.
  double* values[] = {&q.Win, &q.ys,   &q.zs,   &q.ym,   &q.zm,   &q.Ax,    &q.Ay,    &q.Az,          &q.Iy,
                      &q.Iz,  &q.Iyz,  &q.It,   &q.Iom,  &q.lambda, &q.hw,  &q.s,     &q.b1,          &q.t1,
                      &q.b2,  &q.t2,   &q.ymin, &q.ymax, &q.zmin, &q.zmax, &q.SigRd, &q.TauRd, &q.SigRd_raised};
  // Runs from -1/7 to -27/7. Most sevenths have no exact binary form, so a value that passed
  // through a float on its way would no longer compare equal.
  for (std::size_t k = 0; k < std::size(values); ++k) *values[k] = -(1.0 + static_cast<double>(k)) / 7.0;
  // Only the number of parts goes into the section record, here 515; the empty parts themselves
  // are not added to the file. The other lists resized below serve the same purpose.
  q.parts.resize(0x0203);
  kavo2::Teilsatz part;
  part.t = -0.0107;
  part.corners.resize(0x0304);
  const kavo2::Ecksatz corner{1.5, 2.5, 0.075, -0.15, 0.01125, 1e-4, 2e-4, 3e-6};
  const kavo2::Erstordnung deflection{2.0, -0.004, -0.01333};
  kavo2::Lastfall lf;
  lf.kind = 'Q';
  lf.action = 0x0708;
  // A negative group checks that the sign survives.
  lf.group = -2;
  lf.direction = 'Z';
  lf.factors = {1.5, 0.9, 1.1, 0.8};
  lf.reaktionen[0].resize(0x0101);
  lf.reaktionen[1].resize(0x0202);
  lf.reaktionen[2].resize(0x0303);
  lf.stationen.resize(0x0404);
  const kavo2::Reaktion reaction{3.0, 77.4F, -12.5F, 0.25F};
  // In order: the section, x, seven deformations and nine forces, as the two arrays compared below
  // divide them.
  kavo2::Station station{0x0809, 3.5,   0.001F, 0.002F, 0.003F, 0.004F, 0.005F, 0.006F, 0.5F,
                         -800.0F, 1.0F, 2.0F,  3.0F,   4.0F,   5.0F,   6.0F,   7.0F,   0.404F};
  kavo2::Auswertungssatz point;
  point.code_shape = 750;
  point.code_comparison = 749;
  point.width_thickness = 13;
  point.x = 2.47;
  point.combination = 0x0A0B;
  point.section = 0x0C0D;
  point.lines.resize(0x0E0F);
  kavo2::Spannungszeile line;
  line.part = 0x1112;
  line.corner = 0x1314;
  for (std::size_t k = 0; k < line.values.size(); ++k) line.values[k] = 1000.0F + static_cast<float>(k);
  kavo2::Nachweissumme kind;
  kind.nicht_erfuellt = 1;
  kind.combination = 0x1516;
  kind.station = 0x1718;
  kind.line = 0x191A;
  kind.value_code = 12;
  kind.ratios.resize(0x1B1C);
  // Copied only now that the point is complete, since the check kind's record carries a whole
  // evaluation point of its own.
  kind.governing = point;
  // The parentheses matter: they make a list of 0x1D1E elements, whose length is the load case
  // count expected below. Braces would make a list of one element.
  const kavo2::Lastkombination combination{2, std::vector<float>(0x1D1E), {}};

  RecordFile file;
  const std::int32_t error_at = file.add(kavo2::error_record_bytes(error));
  const std::int32_t joint_at = file.add(kavo2::joint_record_bytes(joint));
  const std::int32_t section_at = file.add(kavo2::section_record_bytes(q));
  const std::int32_t part_at = file.add(kavo2::part_record_bytes(part));
  const std::int32_t corner_at = file.add(kavo2::corner_record_bytes(corner));
  const std::int32_t deflection_at = file.add(kavo2::deflection_record_bytes(deflection));
  const std::int32_t load_case_at = file.add(kavo2::load_case_record_bytes(lf));
  const std::int32_t reaction_at = file.add(kavo2::reaction_record_bytes(reaction));
  const std::int32_t station_at = file.add(kavo2::station_record_bytes(station));
  const std::int32_t point_at = file.add(kavo2::evaluation_point_record_bytes(point));
  const std::int32_t line_at = file.add(kavo2::stress_line_bytes(line));
  const std::int32_t kind_at = file.add(kavo2::check_kind_record_bytes(kind));
  // The three reaction counts and the station count are passed as arguments, not taken from the
  // combination.
  const std::int32_t combination_at = file.add(kavo2::combination_record_bytes(combination, 0x2122, 0x2324, 0x2526,
                                                                                0x2728));
  file.open();

  Fehlersatz e;
  Sl_fehl(e, error_at);
  EXPECT_EQ(e, error);
  JointRecord j;
  Sl_feder(j, joint_at);
  EXPECT_EQ(j.kind, 0x0102);
  EXPECT_EQ(j.translational, -1.0);
  EXPECT_EQ(j.rotational, 2.5e4);
  EXPECT_EQ(j.third, 0.75);
  EXPECT_NE(j.columns, 0);
  SectionRecord s;
  Sl_quers(s, section_at);
  EXPECT_EQ(s.type, 0x0506);
  for (std::size_t k = 0; k < std::size(values); ++k) EXPECT_EQ(s.values[k], *values[k]) << k;
  EXPECT_EQ(s.part_count, 0x0203);
  // The position is still 0 because the record was built on its own and no list was placed in the
  // file for it; this holds for the other list positions below as well.
  EXPECT_EQ(s.part_position, 0);
  PartRecord p;
  Sl_teil(p, part_at);
  EXPECT_EQ(p.t, -0.0107);
  EXPECT_EQ(p.corner_count, 0x0304);
  EXPECT_EQ(p.corner_position, 0);
  CornerRecord c;
  Sl_ecke(c, corner_at);
  EXPECT_EQ(c.values, (std::array<double, 8>{1.5, 2.5, 0.075, -0.15, 0.01125, 1e-4, 2e-4, 3e-6}));
  DeflectionRecord d;
  Sl_vek3(d, deflection_at);
  EXPECT_EQ(d.x, 2.0);
  EXPECT_EQ(d.Wy, -0.004);
  EXPECT_EQ(d.Wz, -0.01333);
  LoadCaseRecord l;
  Sl_einw(l, load_case_at);
  EXPECT_EQ(l.head.kind, 'Q');
  EXPECT_EQ(l.head.action, 0x0708);
  EXPECT_EQ(l.head.group, -2);
  EXPECT_EQ(l.head.direction, 'Z');
  EXPECT_EQ(l.head.factors, lf.factors);
  for (std::size_t k = 0; k < 3; ++k) {
    // The counts were set as multiples of 0x0101: 257, 514 and 771 for the three directions.
    EXPECT_EQ(l.reactions[k].count, 0x0101 * (k + 1)) << k;
    EXPECT_EQ(l.reactions[k].position, 0) << k;
  }
  EXPECT_EQ(l.station_count, 0x0404);
  EXPECT_EQ(l.station_position, 0);
  ReactionRecord r;
  Sl_reak(r, reaction_at);
  EXPECT_EQ(r.x, 3.0);
  EXPECT_EQ(r.values, (std::array<float, 3>{77.4F, -12.5F, 0.25F}));
  StationRecord st;
  // Both arrays are compared here, so the last two arguments are 1; the stress test of the listing
  // passes 0 for both where it needs only the station's section.
  Sl_punkt(st, station_at, 1, 1);
  EXPECT_EQ(st.section, 0x0809);
  EXPECT_EQ(st.x, 3.5);
  EXPECT_EQ(st.deformations, (std::array<float, 7>{0.001F, 0.002F, 0.003F, 0.004F, 0.005F, 0.006F, 0.5F}));
  EXPECT_EQ(st.forces, (std::array<float, 9>{-800.0F, 1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F, 0.404F}));
  // Shared by the point stored alone and the one inside the check kind's record; the text tells
  // which of them failed.
  const auto expect_point = [](const PointRecord& a, const char* what) {
    EXPECT_EQ(a.codes, (std::array<std::int16_t, 3>{750, 749, 13})) << what;
    EXPECT_EQ(a.x, 2.47) << what;
    EXPECT_EQ(a.combination, 0x0A0B) << what;
    EXPECT_EQ(a.section, 0x0C0D) << what;
    EXPECT_EQ(a.line_count, 0x0E0F) << what;
    EXPECT_EQ(a.line_position, 0) << what;
  };
  PointRecord a;
  Sl_extr(a, point_at);
  expect_point(a, "evaluation point");
  StressLine sl;
  Sl_werte(sl, line_at);
  EXPECT_EQ(sl.part, 0x1112);
  EXPECT_EQ(sl.corner, 0x1314);
  EXPECT_EQ(sl.values, line.values);
  CheckKindRecord k;
  Sl_nwart(k, kind_at);
  EXPECT_EQ(k.result, 1);
  EXPECT_EQ(k.combination, 0x1516);
  EXPECT_EQ(k.station, 0x1718);
  EXPECT_EQ(k.line, 0x191A);
  EXPECT_EQ(k.value_code, 12);
  EXPECT_EQ(k.ratio_count, 0x1B1C);
  EXPECT_EQ(k.ratio_position, 0);
  expect_point(k.governing, "governing station");
  CombinationRecord m;
  Sl_kombi(m, combination_at);
  EXPECT_EQ(m.type, 2);
  EXPECT_EQ(m.load_cases, 0x1D1E);
  EXPECT_EQ(m.T_position, 0);
  EXPECT_EQ(m.G_position, 0);
  // The step 0x0202 gives 0x2122, 0x2324 and 0x2526, the arguments passed to the writer in that
  // order.
  for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(m.reactions[n].count, 0x2122 + 0x0202 * n) << n;
  EXPECT_EQ(m.station_count, 0x2728);
  EXPECT_EQ(bilcom.failed_reads, 0);
}

}  // namespace
