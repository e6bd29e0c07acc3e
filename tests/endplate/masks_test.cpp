// The listing masks "DRELWIKA.MSK" as the report and the steel-beam output
// read them: the bolt lines of block 440 are the kernel's bolt table, the
// closing lines and the blank last lines the readers rely on, the free
// columns of the load-transfer markers, and number pictures that take large
// values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/window/mask_reader.h"
#include "incl/rdmsk.h"
#include "kernels/endplate/endplate_data.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

class ListingMasks : public ::testing::Test {
 protected:
  void SetUp() override {
    const platform::FileBytes source =
        platform::read_host_file_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "DRELWIKA.MSK");
    ASSERT_EQ(source.status, platform::ReadStatus::ok);
    ASSERT_TRUE(
        platform::write_host_file_atomic((folder.path / "DRELWIKA.MSK").string(), platform::utf8_to_oem(source.bytes)));
    before = fs::current_path();
    fs::current_path(folder.path);
  }
  void TearDown() override {
    platform::records().close_all();
    fs::current_path(before);
  }
  static void load(int block) {
    rdmsk_com = RdmskCom{};
    framework::rdmsk("DRELWIKA.MSK", block);
  }
  static std::string line(int k) { return platform::oem_to_utf8(framework::msktxt(k)); }
  TestFolder folder;
  fs::path before;
};

TEST_F(ListingMasks, BoltLinesAreTheKernelsBoltTable) {
  load(440);
  ASSERT_EQ(framework::mskpar(3), 10);
  for (int k = 0; k < endplate::bolt_type_count; ++k) {
    const std::string name(endplate::bolt_type(k).name);
    EXPECT_NE(line(k + 1).find("Schrauben " + name), std::string::npos) << k << ": " << line(k + 1);
  }
  EXPECT_NE(line(10).find("dd = "), std::string::npos);
}

TEST_F(ListingMasks, ClosingLinesBlankLastLinesAndMarkerColumns) {
  load(100);
  EXPECT_EQ(framework::mskpar(5), 2);  // one closing line for Vardo 0 and 1
  for (int block : {1400, 1500}) {
    load(block);
    const int p3 = framework::mskpar(3);
    ASSERT_GE(p3, 2) << block;
    EXPECT_EQ(framework::msktxt(p3).find_first_not_of(' '), std::string::npos) << block;
  }
  load(120);
  for (int k = 6; k <= 8; ++k) EXPECT_EQ(framework::msktxt(k).substr(46, 10), std::string(10, ' ')) << k;
  load(1900);
  EXPECT_EQ(line(1).substr(0, 27), " Berechnung fehlgeschlagen:");
}

TEST_F(ListingMasks, NumberPicturesTakeLargeValues) {
  // Every picture of the result and input blocks, filled with values of
  // the size a large joint reaches, shows them without overflow stars.
  struct Case {
    int block;
    float value;
  };
  const Case cases[] = {{110, 1.1f},      {120, 12345.678f}, {210, 2000.0f},    {440, 3.0f},   {520, 30.0f},
                        {1110, 9999.99f}, {1150, 200.0f},    {1210, 9999.999f}, {1310, 30.0f}, {1330, 99999.99f},
                        {1350, 99999.9f}, {1370, 99999.0f},  {1900, 255.0f}};
  for (const Case& c : cases) {
    load(c.block);
    for (int k = 1; k <= framework::mskpar(3); ++k) {
      std::string text = framework::msktxt(k);
      const std::size_t last = text.find_last_of('#');
      if (last == std::string::npos) continue;
      EXPECT_LT(last, 66u) << c.block << " line " << k;  // the pictures lie in columns 1 to 66
      // The degree of preload u is at most 1.
      const bool preload = (c.block == 120 && k == 5) || (c.block == 1210 && k == 6);
      for (int fill = 0; fill < 2; ++fill) framework::using_picture(66, text, preload ? 1.0f : c.value);
      EXPECT_EQ(text.find('*'), std::string::npos) << c.block << " line " << k << ": " << text;
    }
  }
}

}  // namespace
