// The scratch file kuvi.tmp: the fixture files written through the group
// writers byte for byte as committed (with their position data, which the
// dump test reads), every group read back, RDERGE into the model and the
// common, repositioning before the slip circles, and incomplete files.
#include "wall/calc/scratch_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/core/path_table.h"
#include "platform/records/records.h"
#include "tests/test_folder.h"
#include "tests/wall/calc/scratch_fixture.h"
#include "wall/model/position_data.h"

namespace {

using namespace wall;
using platform::records;
using scratch_test::Fixture;

// The scratch file uses this unit and the position data unit + 1, so both can be connected at
// once. Tests share the number, so each closes it before the next open.
constexpr int unit = 41;
const std::string fixture_dir = std::string(QUENDRA_TEST_DIR) + "/fixtures/";

// A file that cannot be opened yields an empty string, so a missing committed file shows up as a
// difference from the bytes just written, not as an error of its own.
std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Scratch {
  TestFolder dir;
  std::string path(const std::string& name) const { return dir.file(name); }

  // Replaces the file and leaves the unit closed. The old file is removed first because the tests
  // write kuvi.tmp once per fixture into the same folder and open it as New. An ASSERT here
  // returns only from this helper, not from the calling test.
  void write(const Fixture& x, const std::string& name = "kuvi.tmp") {
    std::filesystem::remove(dir.path / name);
    ASSERT_EQ(records().open(unit, path(name), platform::Status::New, platform::Form::Unformatted,
                             platform::Access::Sequential),
              0);
    // write_fixture returns the first nonzero code of its group writers, so 0 means that each
    // group due under the fixture's conditions was written.
    ASSERT_EQ(scratch_test::write_fixture(unit, x), 0);
    records().close(unit);
  }
  // Leaves the unit connected at the first record. The caller reads on from there in file order
  // and closes the unit.
  void open(const std::string& name = "kuvi.tmp") {
    ASSERT_EQ(records().open(unit, path(name), platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Sequential),
              0);
  }
};

// The fixture's position data (its conditions) as Wanddat.
std::string position_data_of(const Fixture& x, const TestFolder& dir) {
  // Works on a copy, so the shared fixture stays as it was built.
  auto m = std::make_unique<Kuvicm>(x.model);
  const std::string name = dir.file(x.name + ".wanddat");
  records().open(unit + 1, name, platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  EXPECT_EQ(write_position_data(unit + 1, *m, MaskState{}), 0);
  records().close(unit + 1);
  // Read back only after the close, when the output is complete on disk.
  return bytes_of(name);
}

TEST(ScratchFile, FixturesAreWrittenAsCommitted) {
  Scratch s;
  for (const Fixture& x : scratch_test::fixtures()) {
    SCOPED_TRACE(x.name);
    s.write(x);
    const std::string wanddat = position_data_of(x, s.dir);
    // Only the presence of the variable counts, so even an empty value rewrites the committed
    // files. The comparisons below then read back what was just stored, and the change shows in
    // the committed files instead.
    if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
      std::filesystem::copy_file(s.dir.path / "kuvi.tmp", fixture_dir + x.name + ".tmp",
                                 std::filesystem::copy_options::overwrite_existing);
      std::ofstream(fixture_dir + x.name + ".wanddat", std::ios::binary) << wanddat;
    }
    EXPECT_EQ(s.dir.read("kuvi.tmp"), bytes_of(fixture_dir + x.name + ".tmp"));
    EXPECT_EQ(wanddat, bytes_of(fixture_dir + x.name + ".wanddat"));
  }
}

// The file is sequential, so the reads must follow the order and conditions of write_fixture: a
// group skipped or read once too often would leave the next reader at the wrong record. The
// conditions here are shorter than the writer's but select the same groups for these four
// fixtures. For example, "given" has H = -0.5, so block E is neither written nor read.
TEST(ScratchFile, EveryGroupReadsBackAsWritten) {
  Scratch s;
  for (const Fixture& x : scratch_test::fixtures()) {
    SCOPED_TRACE(x.name);
    s.write(x);
    s.open();
    const Kuvicm& m = x.model;
    if (m.Opt(10) == 1) {
      EarthPressureBlock a;
      ASSERT_EQ(read_earth_pressure(unit, m, a), 0);
      EXPECT_EQ(a, x.a);
      EXPECT_EQ(a.steps.size(), 3u) << "the step at (2, -2) is an entry";
      EXPECT_EQ(a.water.size(), x.a.water.size()) << "the segment from (0, 0) is an entry";
    }
    ResultantRecord b;
    ASSERT_EQ(read_resultant(unit, b), 0);
    EXPECT_EQ(b, x.b) << "block B in step behind block A";
    BasePressureRecord c;
    ASSERT_EQ(read_base_pressure(unit, c), 0);
    EXPECT_EQ(c, x.c);
    if (m.Nbs > 0) {
      DesignTable d;
      ASSERT_EQ(read_design_table(unit, m.Ibem, d), 0);
      EXPECT_EQ(d, x.d1);
    }
    if (m.Nbt > 0) {
      DesignTable d;
      ASSERT_EQ(read_design_table(unit, m.Ibem, d), 0);
      EXPECT_EQ(d, x.d2);
    }
    if (x.b.H >= 0.0f) {
      auto e = std::make_unique<Kuvikr>();
      std::int32_t Iexz = 0;
      ASSERT_EQ(read_base_checks(unit, *e, Iexz), 0);
      // Compares the whole block, including the repeat values. With Igpass = 0 ("plain") no repeat
      // is written, and those fields must still have their defaults.
      EXPECT_TRUE(*e == x.e);
      EXPECT_EQ(Iexz, x.Iexz);
    }
    if (m.Opt(14) != 2) {
      SlipCircles f;
      // The flag has to come from the fixture: "full" and "no_iteration" have the same model, so
      // the model's conditions cannot tell whether the iteration's records stand between the
      // circle ends and the final pass.
      ASSERT_EQ(read_slip_circles(unit, x.anchor_iteration_run, f), 0);
      EXPECT_EQ(f, x.f);
    }
    if (m.Opt(15) == 1) {
      float s1 = 0.0f, s2 = 0.0f;
      ASSERT_EQ(read_settlement(unit, s1, s2), 0);
      EXPECT_EQ(s1, x.s1);
      EXPECT_EQ(s2, x.s2);
    }
    EXPECT_TRUE(records().at_end(unit)) << "every record read";
    records().close(unit);
  }
}

// The group reader into the model and the common.
TEST(ScratchFile, RdergeLoadsTheModelAndTheCommon) {
  Scratch s;
  const Fixture x = scratch_test::fixtures()[0];
  s.write(x);
  s.open();
  // Starts from the fixture's model because the reader needs its conditions. Several values differ
  // from those in the file, which shows that they were loaded: Nwp goes from 4 to 5, Iwp1 from 2
  // to 3 and Opt(2) from 2 to 1.
  auto m = std::make_unique<Kuvicm>(x.model);
  auto c = std::make_unique<Kuvikr>();
  ASSERT_EQ(read_group(unit, 1, *m, *c), 0);
  EXPECT_EQ(m->Nwp, 5) << "the working polygon of A3";
  EXPECT_EQ(m->Iwp1, 3);
  EXPECT_EQ(m->Yw(2), 2.5f);
  EXPECT_EQ(c->passive_level, 0.75f);
  EXPECT_EQ(c->passive_force, 12.5f);
  // The three steps carry 1.75, 1.625 and 1.25 here, so 1.25 proves that the last step is the one
  // kept.
  EXPECT_EQ(c->line_of_action_x, 1.25f) << "the last step's line of action";
  EXPECT_EQ(m->envelope_count, 3);
  EXPECT_EQ(m->envelope_x(3), 6.5f);
  EXPECT_EQ(m->anchor_force(1, 2), 80.0f);
  EXPECT_EQ(m->anchor_force(2, 2), -5.0f);
  EXPECT_EQ(m->Opt(2), 1);
  ASSERT_EQ(read_group(unit, 2, *m, *c), 0);
  EXPECT_EQ(m->Bgr(1), 1.5f);
  EXPECT_EQ(m->Bgry, 0.0f);
  EXPECT_EQ(m->Bgr(2), 100.0f);
  EXPECT_EQ(m->Bgr(3), 400.0f);
  EXPECT_EQ(c->resultant_on_base, 1);
  ASSERT_EQ(read_group(unit, 3, *m, *c), 0);
  EXPECT_EQ(c->base_pressure_mean, 160.0f);
  EXPECT_EQ(c->base_pressure_toe.normal, 201.0f);
  EXPECT_EQ(c->base_pressure_heel.p2, 50.0f);
  // Group 5 comes before group 4 because the numbers are not the file order: the design tables
  // (block D) stand ahead of the base checks (block E).
  ASSERT_EQ(read_group(unit, 5, *m, *c), 0) << "both design tables read past";
  ASSERT_EQ(read_group(unit, 4, *m, *c), 0);
  EXPECT_EQ(c->Igpass, 1);
  EXPECT_EQ(c->Neg, 3);
  EXPECT_EQ(c->Phim, -0.5f);
  // The fixture numbers the 16 corners from 1 with the last index running fastest, so Tnb = 16 at
  // (2)(2)(2)(2) shows that the nesting was read in the same order to its end.
  EXPECT_EQ(c->corners(2)(2)(2)(2).Tnb, 16.0f);
  EXPECT_EQ(c->repeat_Eta, 2.25f) << "the repeat pass after the ground before the berm";
  EXPECT_EQ(m->Iexz, 1);
  SlipCircles f;
  EXPECT_EQ(read_slip_circles(unit, true, f), 0) << "behind block E";
  records().close(unit);
}

// Repositioning: close, open again, the groups before block F.
TEST(ScratchFile, RepositionReadsTheGroupsBeforeTheSlipCircles) {
  struct Case {
    int fixture;
    // Says which group must come next after repositioning: the slip circles if true, the
    // settlement if false.
    bool slip_circles;
  };
  for (const Case k : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    Scratch s;
    const Fixture x = scratch_test::fixtures()[static_cast<std::size_t>(k.fixture)];
    SCOPED_TRACE(x.name);
    s.write(x);
    // The function under test takes no arguments: it works on the global model and common, so
    // these are set up here for each case and Unit3 names the unit to reposition.
    kuvicm = x.model;
    kuvikr = Kuvikr{};
    kuvicm.Unit3 = unit;
    // The scratch file of the project directory (path-table entry 2) is the test's folder.
    framework::Pfadset(project_path_index, static_cast<int>(s.dir.path.string().size() + 1),
                       platform::Text<80>(s.dir.path.string() + "/"));
    s.open();
    ASSERT_EQ(records().inquire(unit).opened, true);
    ASSERT_EQ(reposition_before_slip_circles(), 0);
    if (x.model.Opt(10) == 2) {
      EXPECT_EQ(kuvicm.Bgr(3), 250.0f) << "the file starts with block B";
    }
    if (k.slip_circles) {
      SlipCircles f;
      // Read without another open, so it succeeds only if repositioning stopped exactly at the
      // first record of block F.
      ASSERT_EQ(read_slip_circles(unit, x.anchor_iteration_run, f), 0);
      EXPECT_EQ(f, x.f);
    } else {
      // Bgr(2) < 0: no block E is read, the settlement follows block D.
      float s1 = 0.0f, s2 = 0.0f;
      ASSERT_EQ(read_settlement(unit, s1, s2), 0);
      EXPECT_EQ(s1, x.s1);
    }
    records().close(unit);
  }
  // The globals outlive the test, so they are reset to keep the last case out of later tests.
  kuvicm = Kuvicm{};
  kuvikr = Kuvikr{};
}

// A file cut inside a list, or a count beyond the list's capacity, is
// incomplete for every reader, never read out of step.
TEST(ScratchFile, IncompleteFiles) {
  Scratch s;
  const Fixture x = scratch_test::fixtures()[0];
  s.write(x);
  std::vector<std::string> recs;
  {
    s.open();
    // Collects the raw records until the first nonzero code, which ends the loop at the end of the
    // file.
    for (std::string b; records().read_record_bytes(unit, b) == 0;) recs.push_back(b);
    records().close(unit);
  }
  // Writes raw bytes instead of using the group writers, since those refuse some of the contents
  // needed here, such as a list of 31 bodies.
  auto rewrite = [&s](const std::vector<std::string>& list) {
    std::filesystem::remove(s.dir.path / "cut.tmp");
    records().open(unit, s.path("cut.tmp"), platform::Status::New, platform::Form::Unformatted,
                   platform::Access::Sequential);
    for (const std::string& b : list) records().write_record_bytes(unit, b);
    records().close(unit);
  };
  // Records 1-3: A1, the count 2 of A2 and its first body; cut after it.
  rewrite({recs.begin(), recs.begin() + 3});
  auto m = std::make_unique<Kuvicm>(x.model);
  auto c = std::make_unique<Kuvikr>();
  s.open("cut.tmp");
  EXPECT_EQ(read_group(unit, 1, *m, *c), scratch_incomplete);
  records().close(unit);
  // The count of A2 raised to 31 bodies.
  std::vector<std::string> over = recs;
  // The count as a four-byte integer, low byte first. The explicit length is needed because a
  // string built from the literal alone would end at the first zero byte. Only two bodies follow,
  // so a reader that went by the count would run on into the polygon's records.
  over[1] = std::string("\x1F\0\0\0", 4);
  rewrite(over);
  s.open("cut.tmp");
  EarthPressureBlock a;
  EXPECT_EQ(read_earth_pressure(unit, x.model, a), scratch_incomplete);
  records().close(unit);
  // A record shorter than its items (block B of four bytes).
  s.open();
  // kuvi.tmp is still the full file, starting with A1. That record holds two values, the wall's
  // area and weight, where block B needs five.
  ResultantRecord b;
  EXPECT_EQ(read_resultant(unit, b), scratch_incomplete) << "block A's first record is shorter than block B's";
  records().close(unit);
}

TEST(ScratchFile, WritersRefuseRecordsThatDoNotFitTheirLayout) {
  Scratch s;
  records().open(unit, s.path("w.tmp"), platform::Status::New, platform::Form::Unformatted,
                 platform::Access::Sequential);
  DesignTable t = scratch_test::design_table(2, 1, 1.0f);
  t.bending[0].pop_back();
  EXPECT_EQ(write_design_table(unit, 2, t), platform::ios::bad_argument) << "a bending record of 7 items";
  // Built afresh so that the table has only the one defect under test.
  t = scratch_test::design_table(2, 1, 1.0f);
  // The value stays 1, only its type changes from integer to real: the writer must check the type
  // of each item against the layout, not just the number of items.
  t.bending[0][0] = 1.0f;
  EXPECT_EQ(write_design_table(unit, 2, t), platform::ios::bad_argument) << "k as a real";
  WorkingPolygon p;
  p.Nwp = 2;
  EXPECT_EQ(write_working_polygon(unit, p), platform::ios::bad_argument) << "Nwp without its points";
  // The same count of 31 that the reader rejects above, so writer and reader agree on the limit.
  std::vector<SoilBody> bodies(31);
  EXPECT_EQ(write_soil_bodies(unit, bodies), platform::ios::bad_argument);
  records().close(unit);
}

}  // namespace

namespace {

// The lines of kuvitmpdump on a fixture (committed; the dump test checks
// that the program prints them) that hold what RDERGE loads, rebuilt from
// what RDERGE loaded: the two readers agree.
std::vector<std::string> dump_lines(const std::string& name) {
  // A missing dump gives no lines, and the first rebuilt line then fails the search.
  std::ifstream in(fixture_dir + name + ".dump");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole lines are compared as text, so numbers must be formatted exactly as in the dump.
std::string v(float x) { return platform::shortest_text(x); }

TEST(ScratchFile, DumpAgreesWithTheGroupReader) {
  Scratch s;
  for (const Fixture& x : scratch_test::fixtures()) {
    SCOPED_TRACE(x.name);
    s.write(x);
    s.open();
    auto m = std::make_unique<Kuvicm>(x.model);
    auto c = std::make_unique<Kuvikr>();
    std::vector<std::string> expected;
    if (earth_pressure_block_present(*m)) {
      ASSERT_EQ(read_group(unit, 1, *m, *c), 0);
      for (int i = 1; i <= m->Nwp; ++i)
        expected.push_back("A3 Xw(" + std::to_string(i) + ")=" + v(m->Xw(i)) + " Yw(" + std::to_string(i) +
                           ")=" + v(m->Yw(i)));
      expected.push_back("A4 toe_x=" + v(c->passive_toe_x) + " level=" + v(c->passive_level) +
                         " force=" + v(c->passive_force));
      for (int i = 1; i <= m->envelope_count; ++i)
        expected.push_back("A7 x=" + v(m->envelope_x(i)) + " y=" + v(m->envelope_y(i)));
      if (anchor_forces_present(*m))
        for (int i = 1; i <= m->Nank; ++i)
          expected.push_back("A8 Fx=" + v(m->anchor_force(1, i)) + " Fy=" + v(m->anchor_force(2, i)));
      if (m->Opt(1) == 1) expected.push_back("A9 Opt(2)=" + std::to_string(m->Opt(2)));
    }
    ASSERT_EQ(read_group(unit, 2, *m, *c), 0);
    expected.push_back("B x=" + v(m->Bgr(1)) + " y=" + v(m->Bgry) + " H=" + v(m->Bgr(2)) + " V=" + v(m->Bgr(3)) +
                       " on_base=" + std::to_string(c->resultant_on_base));
    ASSERT_EQ(read_group(unit, 3, *m, *c), 0);
    const BasePressureEnd& t = c->base_pressure_toe;
    const BasePressureEnd& h = c->base_pressure_heel;
    expected.push_back("C mean=" + v(c->base_pressure_mean) + " toe_x=" + v(t.x) + " toe_y=" + v(t.y) +
                       " toe_p1=" + v(t.p1) + " toe_p2=" + v(t.p2) + " toe_normal=" + v(t.normal) +
                       " heel_x=" + v(h.x) + " heel_y=" + v(h.y) + " heel_p1=" + v(h.p1) + " heel_p2=" + v(h.p2) +
                       " heel_normal=" + v(h.normal));
    // Adds no expected lines: the call is needed to move past the design tables to block E.
    ASSERT_EQ(read_group(unit, 5, *m, *c), 0);
    // Asked only after group 2, which has loaded H from the file into Bgr(2). A negative H means
    // that there is no block E.
    if (base_checks_block_present(*m)) {
      ASSERT_EQ(read_group(unit, 4, *m, *c), 0);
      expected.push_back("E Igpass=" + std::to_string(c->Igpass));
      for (int i = 1; i <= c->Neg; ++i) expected.push_back("E Xeg=" + v(c->Xeg(i)) + " Yeg=" + v(c->Yeg(i)));
      expected.push_back("E Gamm=" + v(c->Gamm) + " Cm=" + v(c->Cm) + " Phim=" + v(c->Phim));
      for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 2; ++q)
          for (int r = 1; r <= 2; ++r)
            for (int u = 1; u <= 2; ++u) {
              const Kuvikr::Corners& k = c->corners(p)(q)(r)(u);
              expected.push_back("E Tnb=" + v(k.Tnb) + " Tnc=" + v(k.Tnc) + " Tnd=" + v(k.Tnd));
            }
      expected.push_back("E Sigf=" + v(c->Sigf) + " Vb=" + v(c->Vb) + " Eta=" + v(c->Eta));
      expected.push_back("E Etag=" + v(c->Etag) + " Iexz=" + std::to_string(m->Iexz));
      if (c->Igpass == 1)
        expected.push_back("E repeat Sigf=" + v(c->repeat_Sigf) + " Vb=" + v(c->repeat_Vb) +
                           " Eta=" + v(c->repeat_Eta));
    }
    // The comparison ends with block E. Slip circles and settlement are left unread.
    records().close(unit);
    // Every rebuilt line stands in the dump, in the same order.
    const std::vector<std::string> dump = dump_lines(x.name);
    // Each search starts at the previous match, so lines out of order are not found, while dump
    // lines that the group reader does not load are passed over.
    auto at = dump.begin();
    for (const std::string& line : expected) {
      at = std::find(at, dump.end(), line);
      ASSERT_NE(at, dump.end()) << "not in the dump (in this order): " << line;
    }
  }
}

}  // namespace
