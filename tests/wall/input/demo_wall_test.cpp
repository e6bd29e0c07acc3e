// The demo walls 1.18 to 1.20: their sources written by the "wand" writer,
// read back with the values of the demo's description, and written again
// from what was read to the same bytes.
#include "wall/input/demo_wall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "tests/test_folder.h"
#include "wall/model/position_data.h"

namespace {

using platform::records;
using wall::MaskState;

// Both the sources and the project folder handed to the writer come from the source tree, so the
// tests do not depend on the working directory.
const std::string demo_project = std::string(QUENDRA_SOURCE_DIR) + "/data/demo/C/QUENDRA/W1/D1/";

// A file that cannot be opened gives an empty list and no failure here; such a wall shows up only
// in the checks made on what is written and read.
std::vector<std::string> lines_of(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One wall taken through writing and reading in its constructor. The model and the mask state stay
// together with the original bytes, because written_again needs both to make the file once more;
// the folder member keeps the files for as long as the object lives.
struct DemoWall {
  TestFolder dir;
  std::unique_ptr<Kuvicm> m = std::make_unique<Kuvicm>();
  MaskState mstat{};
  std::string bytes;

  // The number must have two digits to give the file's name: 18 becomes dat0018.001, with its
  // source in dat0018.001.src.
  explicit DemoWall(int number) {
    const std::string name = "dat00" + std::to_string(number) + ".001";
    framework::DemoResult result;
    wall::write_demo_wall(lines_of(demo_project + name + ".src"), dir.path / name, demo_project, result);
    // EXPECT instead of ASSERT, since GoogleTest's fatal checks return from the function and
    // cannot stand in a constructor. The test therefore runs on after a failure here.
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors[0]);
    bytes = dir.read(name);
    records().open_host(31, dir.path / name, platform::Status::Old, platform::Form::Unformatted,
                        platform::Access::Sequential);
    const wall::PositionDataRead read = wall::read_position_data(31, *m, mstat);
    // The unit is closed before the result is checked, so a failed read does not leave 31 open for
    // the next wall.
    records().close(31);
    EXPECT_EQ(read.end, wall::PositionDataEnd::complete);
  }

  std::string written_again() {
    // The file is opened as new, so one left by an earlier call is removed first; removing a file
    // that does not exist is no error.
    std::filesystem::remove(dir.path / "again");
    records().open_host(32, dir.path / "again", platform::Status::New, platform::Form::Unformatted,
                        platform::Access::Sequential);
    EXPECT_EQ(wall::write_position_data(32, *m, mstat), 0);
    // Closed before the bytes are read back, so that the comparison sees the finished file.
    records().close(32);
    return dir.read("again");
  }
};

// What the three walls share: the sand layer, the calculation type and the
// listing switches; slip circles and settlement (Opt(14), Opt(15)) as given.
void common_values(const Kuvicm& m, int slip_and_settlement = 2) {
  EXPECT_EQ(m.Nsch, 1);
  EXPECT_EQ(m.Schname(1).trimmed(), "Sand, mitteldicht");
  const float kennw[7] = {18.0f, 10.0f, 0.0f, 30.0f, 20.0f, 0.0f, 60000.0f};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(m.Kennw(1, k), kennw[k - 1]) << "Kennw(1," << k << ")";
  EXPECT_EQ(m.Nlp(1), 2);
  EXPECT_EQ(m.Xl(1, 1), 0.0f);
  EXPECT_EQ(m.Yl(1, 1), 0.0f);
  EXPECT_EQ(m.Xl(1, 2), 50.0f);
  EXPECT_EQ(m.Yl(1, 2), 0.0f);
  // Only the number of terrain points and the two end x values are common; the points between
  // belong to the single walls.
  EXPECT_EQ(m.Nlp(0), 4);
  EXPECT_EQ(m.Xl(0, 1), 0.0f);
  EXPECT_EQ(m.Xl(0, 4), 50.0f);
  const float bv[9] = {m.Bv1, m.Bv2, m.Bv3, m.Bv4, m.Bv5, m.Bv6, m.Bv7, m.Bv8, m.Bv9};
  const float expected_bv[9] = {0.25f, 0.5f, 0.5f, 1.0f, 100.0f, 0.0f, 0.0f, 1.0f, 1.5f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(bv[k], expected_bv[k]) << "Bv" << k + 1;
  const int bi[6] = {m.Bi1, m.Bi2, m.Bi3, m.Bi4, m.Bi5, m.Bi6};
  const int expected_bi[6] = {1, 1, 1, 2, 1, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bi[k], expected_bi[k]) << "Bi" << k + 1;
  // Opt(1) and Opt(20) are missing from the list below because they differ from wall to wall; each
  // wall's test checks them itself.
  struct Option {
    int k, value;
  };
  // The shipped options: the base checks on; slip circles and settlement
  // on the angle wall 1.20 only.
  for (const Option o : {Option{10, 1},
                         {6, 2},
                         {7, 2},
                         {3, 2},
                         {8, 2},
                         {17, 2},
                         {18, 2},
                         {19, 2},
                         {11, 1},
                         {12, 1},
                         {13, 1},
                         {14, slip_and_settlement},
                         {15, slip_and_settlement}})
    EXPECT_EQ(m.Opt(o.k), o.value) << "Opt(" << o.k << ")";
  EXPECT_EQ(m.Bgr(2), 100.0f);
  for (int k = 1; k <= 40; ++k) {
    // Switches 28, 29 and 34 to 40 are 0 and the others 1, except 19, which falls in the first
    // range but is expected as 2.
    const int on = (k <= 27 || (k >= 30 && k <= 33)) ? 1 : 0;
    EXPECT_EQ(m.Listschalter(k), k == 19 ? 2 : on) << "Listschalter(" << k << ")";
  }
  EXPECT_EQ(m.Iexport, 2);
  // The loop checks nothing when Nwp is 0, so each test compares Nwp with its own count before it
  // comes here.
  for (int i = 1; i <= m.Nwp; ++i) EXPECT_EQ(m.Iwpart(i), 1);
}

TEST(DemoWalls, GravityWallInSand) {
  DemoWall w(18);
  const Kuvicm& m = *w.m;
  EXPECT_EQ(m.Titel(1).trimmed(), "Schwergewichtsmauer, Sand");
  EXPECT_EQ(m.Nwp, 4);
  const float points[4][2] = {{23, 15}, {23, 10}, {20, 10}, {20, 15}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.Xw(i), points[i - 1][0]);
    EXPECT_EQ(m.Yw(i), points[i - 1][1]);
  }
  // Iwp1 and Iwp2 are indices into the wall's points: point 2 is (23, 10) and point 3 is (20, 10),
  // the two ends of the base.
  EXPECT_EQ(m.Iwp1, 2);
  EXPECT_EQ(m.Iwp2, 3);
  EXPECT_EQ(m.Wandw1, 24.0f);
  EXPECT_EQ(m.Wandw2, 30.0f);
  // Block 3.0 x 5.0 m: base from the heel (23, 10) to the toe (20, 10).
  EXPECT_EQ(m.Xw(m.Iwp1) - m.Xw(m.Iwp2), 3.0f);
  EXPECT_EQ(m.Yw(1) - m.Yw(m.Iwp1), 5.0f);
  const float terrain[4][2] = {{0, 11}, {20, 11}, {23, 15}, {50, 15}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(m.Xl(0, k), terrain[k - 1][0]);
    EXPECT_EQ(m.Yl(0, k), terrain[k - 1][1]);
  }
  EXPECT_EQ(m.Opt(1), 2);
  EXPECT_EQ(m.Opt(4), 2);
  EXPECT_EQ(m.Opt(20), 1);
  EXPECT_EQ(m.Ibem, 1);
  common_values(m);
  // The comparison of bytes also covers stored values that no check above names: one changed
  // between reading and writing makes the files differ.
  EXPECT_EQ(w.written_again(), w.bytes);
}

TEST(DemoWalls, GravityWallWithGroundwaterAndStripLoad) {
  DemoWall w(19);
  const Kuvicm& m = *w.m;
  EXPECT_EQ(platform::oem_to_utf8(m.Titel(1).trimmed()), "Schwergewichtsmauer, Grundwasser, Streifenlast");
  EXPECT_EQ(m.Nwp, 4);
  EXPECT_EQ(m.Xw(3), 20.0f);
  EXPECT_EQ(m.Opt(1), 1);
  EXPECT_EQ(m.Ngw, 4);
  // The water stands at 13 from x 23 on and falls to 10.5 at x 20, a difference of 2.5 across the
  // base.
  const float water[4][2] = {{0, 10.5}, {20, 10.5}, {23, 13}, {50, 13}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.Xgw(i), water[i - 1][0]);
    EXPECT_EQ(m.Ygw(i), water[i - 1][1]);
  }
  EXPECT_EQ(m.Opt(4), 1);
  EXPECT_EQ(m.Nlb, 1);
  EXPECT_EQ(m.Lbx(1, 1), 23.0f);
  EXPECT_EQ(m.Lbx(2, 1), 50.0f);
  EXPECT_EQ(m.Lbq(1), 10.0f);
  EXPECT_EQ(m.Lbk(1), 2);
  EXPECT_EQ(m.Opt(20), 2);
  common_values(m);
  EXPECT_EQ(w.written_again(), w.bytes);
}

TEST(DemoWalls, CantileverWallWithItsDesignSection) {
  DemoWall w(20);
  const Kuvicm& m = *w.m;
  // The title is held in the OEM code page, so it is converted before the comparison with the
  // UTF-8 literal; without that the ü would not match.
  EXPECT_EQ(platform::oem_to_utf8(m.Titel(1).trimmed()), "Winkelstützmauer, Bemessung DIN 1045");
  EXPECT_EQ(m.Nwp, 8);
  EXPECT_EQ(m.Iwp1, 4);
  EXPECT_EQ(m.Iwp2, 5);
  EXPECT_EQ(m.Wandw1, 25.0f);
  // Stem 0.40 m thick and 5.0 m high on a slab 0.50 m thick, toe 1.0 m,
  // heel 2.0 m (tolerance: the decimal coordinates in single precision).
  EXPECT_NEAR(m.Xw(1) - m.Xw(8), 0.40f, 1e-5f);
  EXPECT_NEAR(m.Yw(1) - m.Yw(2), 5.0f, 1e-5f);
  EXPECT_NEAR(m.Yw(3) - m.Yw(4), 0.50f, 1e-5f);
  EXPECT_NEAR(m.Xw(7) - m.Xw(6), 1.0f, 1e-5f);
  EXPECT_NEAR(m.Xw(3) - m.Xw(2), 2.0f, 1e-5f);
  // 0.5 m of soil on the toe: the terrain at 11.0 over the slab top 10.5.
  EXPECT_EQ(m.Yl(0, 2) - m.Yw(7), 0.5f);
  EXPECT_EQ(m.Xl(0, 3), 21.4f);
  EXPECT_EQ(m.Yl(0, 3), 15.5f);
  EXPECT_EQ(m.Ibem, 2) << "designed by DIN 1045";
  EXPECT_EQ(m.Ibo(1), 2);
  EXPECT_EQ(m.Ibo(2), 3);
  EXPECT_EQ(m.Ibo(3), 3);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(m.Bmat(k), 5.0f);
  EXPECT_EQ(m.Bmat(6), 1.7f);
  EXPECT_EQ(m.Nbs, 1);
  EXPECT_EQ(m.Bsa(1), 10.5f);
  EXPECT_EQ(m.Bsb(1), 5.0f);
  EXPECT_EQ(m.Bsc(1), 5.0f);
  // Bsi and Bsj name the wall points at the section's two ends, here 2 and 7, both at the slab top
  // 10.5. A change to the order of the points must change these indices too.
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 7);
  EXPECT_EQ(m.Yw(m.Bsi(1)), 10.5f) << "the section at the stem foot";
  EXPECT_EQ(m.Nbt, 0);
  EXPECT_EQ(m.Opt(1), 2);
  EXPECT_EQ(m.Opt(20), 1);
  // The 1 replaces the default 2 as the value expected of Opt(14) and Opt(15).
  common_values(m, 1);
  EXPECT_EQ(w.written_again(), w.bytes);
}

TEST(DemoWalls, AnEntryOutsideTheModelIsReported) {
  TestFolder dir;
  framework::DemoResult result;
  // The source is given as lines directly; its only entry names option 21.
  wall::write_demo_wall({"art wand", "opt 21 | 1"}, dir.path / "x", demo_project, result);
  // Fatal, because the next line reads errors[0], which an empty list does not have.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("Option außerhalb"), std::string::npos);
  // A source with an error leaves no file behind, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "x"));
}

}  // namespace
