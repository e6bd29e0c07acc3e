// The print list: control records and plain lines byte for byte against
// hand-written files, the queries and switches that never reach the file,
// and the position description block.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "framework/core/print_list.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/compos.h"
#include "incl/que_pos.h"
#include "incl/rdmsk.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrintList : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quendra-print-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "C" / "proj");
    previous = fs::current_path();
    fs::current_path(dir);
    platform::set_drive_root('C', dir / "C");
    comdru = Comdru{};
    comdru.base_output_unit = 10;
    allgpf.entries[1] = platform::Text<80>("C:\\PROJ\\");
    allgpf.lengths[1] = 8;
    compos.position_number = 12;
    compos.position_name = decltype(compos.position_name)("Pos 12");
    compos.program_code = decltype(compos.program_code)("K.401");
    que_pos.variant = 0;
  }
  void TearDown() override {
    platform::records().close(10);
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  // Opens the print list on the base unit and announces it (code 12, sub-code 1).
  void open_list() {
    ASSERT_EQ(platform::records().open(10, "druck.lst", platform::Status::Unknown, platform::Form::Formatted,
                                       platform::Access::Sequential),
              0);
    int r = 0;
    framework::Zeilzn(12, 1, r, 0, "");
    ASSERT_EQ(comdru.record_unit, 10);
  }
  std::string close_list() {
    platform::records().close(10);
    return read_bytes(dir / "druck.lst");
  }
  static std::string expected(const std::string& name) {
    return read_bytes(fs::path(QUENDRA_TEST_DIR) / "print_list" / name);
  }

  fs::path dir, previous;
};

TEST_F(PrintList, RecordsAndPlainLines) {
  open_list();
  EXPECT_EQ(comdru.flag_a, 0);
  EXPECT_EQ(comdru.flag_b, 1);
  EXPECT_EQ(comdru.current_output_unit, 10);
  int r = -99;
  framework::Zeilzn(30, 0, r, 21, "POSITIONSBESCHREIBUNG");
  framework::Zeilzn(1, 0, r, 1, " ");
  framework::Zeilzn(12, 3, r, 5, "Seite");  // sub-codes 2 to 6 of code 12 are records
  framework::Zeilzn(12, 7, r, 5, "Seite");  // other sub-codes nothing
  framework::Zeilzn(40, 2, r, 12, "Bild  01.met");
  framework::Zeilzn(23, 1, r, 3, "abcdef");  // the length cuts the text
  framework::Zeilzn(-5, 10, r, 0, "");
  framework::Zeilzn(2, 0, r, 90, std::string(90, 'x'));  // at most the 80 characters of the work text
  EXPECT_EQ(r, -99);                                     // records give no answer
  framework::Fnwz7(5, "Hallo Welt");
  framework::Txtsch(0);
  framework::Wprint("Auflagerkraefte aus staendiger Last" + std::string(45, ' '));
  rdmsk_com.texts[0] = platform::Text<80>("Erste Zeile");
  rdmsk_com.texts[1] = platform::Text<80>("Zweite");
  rdmsk_com.texts[2] = platform::Text<80>("Dritte");
  framework::Txtsch(1);
  framework::Txtschb(2, 3);
  EXPECT_EQ(close_list(), expected("records.lst"));
}

TEST_F(PrintList, QueriesAndSwitchesWriteNothing) {
  open_list();
  int r = -1;
  framework::Zeilzn(6, 1, r, 0, "");
  framework::Zeilzn(6, -1, r, 0, "");
  EXPECT_EQ(r, 1);  // the print mode set just before
  framework::Zeilzn(5, -1, r, 0, "");
  EXPECT_EQ(r, 10);  // the base output unit
  r = -7;
  framework::Zeilzn(5, 3, r, 0, "");
  EXPECT_EQ(r, -7);
  framework::Zeilzn(12, -1, r, 0, "");
  EXPECT_EQ(r, 0);  // flag A after the start of the output
  framework::Zeilzn(6, -3, r, 0, "");
  EXPECT_EQ(comdru.switch_w, 1);
  framework::Zeilzn(6, -2, r, 0, "");
  EXPECT_EQ(comdru.switch_w, 0);
  comdru.current_output_unit = 0;
  framework::Zeilzn(6, 0, r, 0, "");
  EXPECT_EQ(comdru.print_settings[3], 0);
  EXPECT_EQ(comdru.current_output_unit, 0);
  framework::Zeilzn(6, 2, r, 0, "");  // no printing: back to the base unit
  EXPECT_EQ(comdru.print_settings[3], 2);
  EXPECT_EQ(comdru.current_output_unit, 10);
  EXPECT_EQ(close_list(), "");
}

TEST_F(PrintList, PositionDescriptionBlock) {
  // A description with text only in line 3.
  std::string description = "\r\n\r\n" + platform::utf8_to_oem("Träger über 2 Felder") + "\r\n";
  for (int k = 4; k <= 25; ++k) description += std::string(66, ' ') + "\r\n";
  std::ofstream(dir / "C" / "proj" / "dat0012.000", std::ios::binary) << description;

  struct Case {
    int variant;
    std::string program_code;
    std::string designation;
    std::string file;
  };
  const Case cases[] = {
      {0, "K.401", "Durchlaufträger", "potxa.lst"},
      // The series programs: "PLAN: " and no description.
      {1, "K.352", "Durchlaufträger", "potxa_plan.lst"},
  };
  for (const Case& c : cases) {
    que_pos.variant = c.variant;
    compos.program_code = decltype(compos.program_code)(c.program_code);
    open_list();
    int status = 0;
    const std::string d = platform::utf8_to_oem(c.designation);
    framework::Potxa(status, 0, 1, static_cast<int>(d.size()), d);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(close_list(), expected(c.file)) << c.file;
  }
}

TEST_F(PrintList, DesignationOfThePositionsProgram) {
  // pronamew in the program directory (path entry 6, file group 4): record
  // 401 - 64 = 337 names program K.401.
  allgpf.entries[5] = platform::Text<80>("C:\\PROG\\");
  allgpf.lengths[5] = 8;
  comfilgr.group[3] = 6;
  fs::create_directories(dir / "C" / "prog");
  std::string names(336 * 58, ' ');
  std::string designation = platform::utf8_to_oem("Durchlaufträger");
  designation.resize(30, ' ');
  names += std::string("KAVO1.EXE   KAVO2.EXE   ") + designation + "    ";
  std::ofstream(dir / "C" / "prog" / "pronamew", std::ios::binary) << names;
  std::string description = "\r\n\r\n" + platform::utf8_to_oem("Träger über 2 Felder") + "\r\n";
  std::ofstream(dir / "C" / "proj" / "dat0012.000", std::ios::binary) << description;

  open_list();
  int status = 0;
  framework::Potxa(status, 0, 0, 0, "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(close_list(), expected("potxa.lst"));
}

TEST_F(PrintList, EmptyDescriptionWritesNoLines) {
  std::string description;
  for (int k = 1; k <= 25; ++k) description += std::string(66, ' ') + "\r\n";
  description[0] = '\x1A';  // a line starting with the end-of-file character counts as empty
  description.insert(description.find("\r\n", 70) + 2, std::string("\x1A") + "Rest\r\n");
  std::ofstream(dir / "C" / "proj" / "dat0012.000", std::ios::binary) << description;
  open_list();
  int status = 0;
  const std::string d = platform::utf8_to_oem("Einfeldträger");
  framework::Potxa(status, 0, 1, static_cast<int>(d.size()), d);
  EXPECT_EQ(close_list(), expected("potxa_empty.lst"));
}

}  // namespace
