// The error blocks 1000 + code of the kernel's fatal codes, in the block
// syntax of the mask files, read by the framework's mask reader as the
// end-plate listing reads "DRELWIKA.MSK": every code the kernel writes has
// its block, and the block's first line names the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/window/mask_reader.h"
#include "incl/rdmsk.h"
#include "kernels/endplate/endplate_input.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(EndPlateKernelMasks, EveryFatalCodeHasItsBlock) {
  TestFolder folder;
  // The listing masks as the installation holds them, in the suite's
  // character set.
  const platform::FileBytes source =
      platform::read_host_file_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "DRELWIKA.MSK");
  ASSERT_EQ(source.status, platform::ReadStatus::ok);
  ASSERT_TRUE(
      platform::write_host_file_atomic((folder.path / "DRELWIKA.MSK").string(), platform::utf8_to_oem(source.bytes)));
  const auto before = fs::current_path();
  fs::current_path(folder.path);
  using namespace endplate::fault;
  for (int code : {unreadable, option_range, bad_value, web_height, web_thickness, root_radius, product_thickness,
                   weld_too_thick, bolts_width, bolts_height, no_value}) {
    EXPECT_TRUE((code >= 23 && code <= 25) || (code >= 32 && code <= 48)) << code;
    rdmsk_com = RdmskCom{};
    framework::rdmsk("DRELWIKA.MSK", 1000 + code);
    EXPECT_EQ(framework::mskpar(3), 2) << code;
    const std::string first = platform::oem_to_utf8(framework::msktxt(1));
    EXPECT_EQ(first.rfind("Fehler " + std::to_string(code) + ":", 0), 0u) << first;
    EXPECT_EQ(first.find("chrauben"), std::string::npos) << first;
  }
  fs::current_path(before);
}

}  // namespace
