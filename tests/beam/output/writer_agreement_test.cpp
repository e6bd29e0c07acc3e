// The kernel's writer of the result file and the output program's access
// layer agree: a kernel object with two sections (one with a part and its
// corners), two joints per direction, a warning and check-kind flags is
// written with Arb8schr and read back through the typed readers.
#include <gtest/gtest.h>

#include <filesystem>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/output/result_access.h"
#include "incl/bilcom.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"

namespace {

TEST(ResultFileAgreement, WriterAndReaderMeetAtEveryField) {
  TestFolder dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);

  kavo2::Rechkern kern;
  kavo2::add_warning(kern.fehler, 4);
  for (int direction : {kavo2::direction_y, kavo2::direction_z}) {
    auto& joints = kern.eingabe.richtung[static_cast<std::size_t>(direction)].knoten;
    joints.resize(2);
    joints[0].translational = -1.0;
    joints[1].kind = 1;
    joints[1].translational = 5000.5 + direction;
    joints[1].rotational = 12.25;
  }
  kern.ergebnis.qswerte.resize(2);
  kavo2::Qswert& q = kern.ergebnis.qswerte[0];
  q.typ = 1;
  q.Ax = 53.8e-4;
  q.Iy = 8356e-8;
  q.SigRd = 218181.8;
  q.SigRd_raised = 240000.0;
  q.teile.resize(1);
  q.teile[0].t = -0.0107;
  q.teile[0].ecken.resize(2);
  q.teile[0].ecken[1].y = 0.075;
  q.teile[0].ecken[1].Sy = 3.1e-4;
  kern.ergebnis.qswerte[1].typ = 20;
  kern.ergebnis.qswerte[1].Ax = 1.0e-3;
  kern.ergebnis.nachweise[3].nicht_erfuellt = 1;  // Tau
  kern.ergebnis.nachweise[1].nicht_erfuellt = 2;  // Sigma-Lokal y, not computed
  ASSERT_EQ(kern.Arb8schr(kavo2::result_file), 0);

  ASSERT_EQ(platform::records().open(30, kavo2::result_file, platform::Status::Old, platform::Form::Unformatted,
                                     platform::Access::Direct, 8),
            platform::ios::ok);
  bilcom.unit = 30;
  bilcom.failed_reads = 0;
  using namespace kavo3;
  Fehlersatz f;
  Sl_fehl(f, Bil_i4(0));
  EXPECT_EQ(f, kern.fehler);
  JointRecord joint;
  Sl_feder(joint, Bil_i4(4) + 3 * joint_record_bytes);  // the second Z joint
  EXPECT_EQ(joint.kind, 1);
  EXPECT_EQ(joint.translational, 5002.5);
  EXPECT_EQ(joint.rotational, 12.25);
  GeneralBlock g;
  Sl_allg(g, Bil_i4(8));
  ASSERT_EQ(g.section_count, 2);
  EXPECT_EQ(g.slot(slot_tau).result, 1);
  EXPECT_EQ(g.slot(slot_local_y).result, 2);
  EXPECT_EQ(g.slot(slot_sigma).result, 0);
  SectionRecord s;
  Sl_quers(s, g.section_position);
  EXPECT_EQ(s.type, 1);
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
  Sl_ecke(corner, part.corner_position + corner_record_bytes);
  EXPECT_EQ(corner.values[2], 0.075);   // y
  EXPECT_EQ(corner.values[5], 3.1e-4);  // Sy
  SectionRecord second;
  Sl_quers(second, g.section_position + section_record_bytes);
  EXPECT_EQ(second.type, 20);
  EXPECT_EQ(second.values[value_Ax], 1.0e-3);
  EXPECT_EQ(second.part_count, 0);
  EXPECT_EQ(bilcom.failed_reads, 0);
  platform::records().close(30);
  std::filesystem::current_path(previous);
}

}  // namespace
