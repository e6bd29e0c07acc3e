// The control, last-position and command files: line formats byte for
// byte, the integer widths, reading back what was written, and the damaged
// and short files.

#include "positions/control_files.h"

#include <gtest/gtest.h>

#include "framework/core/file_open.h"
#include "positions_fixture.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;

// Writes records through one shared unit, compares the bytes on disk, then reads them back through
// the matching reader; hand-made damaged files show which values survive a failed read. The state
// that links the steps is the unit's entry in the platform's record table, so a unit is closed
// before its file is opened again. Who opens and closes differs: the integer-line and
// Ssteun/Lsteun tests do both themselves, Sstapcom and Lstapcom get an open unit and close it, and
// Llposn opens the file itself and leaves it open.
constexpr int unit = 1;

class ControlFiles : public positions_fixture::Project {
 protected:
  // The open status is dropped here, so a failed open shows only in the checks that follow. The
  // name goes in without a directory, while the checks look for the file under the project
  // directory.
  void open_in_project(const std::string& name, int status_code) {
    int status = 0;
    framework::Openan(unit, status, static_cast<int>(name.size()), name, status_code, framework::form_formatted,
                      framework::access_sequential, 0, 2);
  }
  static std::string line(const std::string& text) { return text + "\r\n"; }
  // Integer and real lines are blank-filled to 14 characters before CR LF, so "9" takes 16 bytes
  // on disk.
  static std::string line14(const std::string& text) { return fixture::padded(text, 14) + "\r\n"; }
};

TEST_F(ControlFiles, IntegerLineWidths) {
  struct Case {
    std::int32_t value;
    const char* written;  // the first characters of the 14-character text
  };
  // The pairs straddle each change in digit count. Up to 99999 the number starts in the first
  // column; from 100000 on it is right-aligned in 10 characters, so 100000 gets four leading
  // blanks and 2147483647 exactly fills the field. The sign does not trigger the wide form: -12345
  // has six characters and still starts in column one.
  const Case cases[] = {
      {9, "9"},       {10, "10"},       {99, "99"},         {100, "100"},
      {9999, "9999"}, {10000, "10000"}, {99999, "99999"},   {100000, "    100000"},
      {0, "0"},       {-5, "-5"},       {-12345, "-12345"}, {2147483647, "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    open_in_project("INT", framework::open_unknown);
    std::string work;
    EXPECT_EQ(Sstapint(c.value, work, unit), 0);
    EXPECT_EQ(work, fixture::padded(c.written, 14));
    platform::records().close(unit);
    EXPECT_EQ(fixture::read_bytes(project / "INT"), line14(c.written));

    open_in_project("INT", framework::open_old);
    // 77 is not among the written values, so a read that stores nothing cannot pass by chance.
    std::int32_t back = 77;
    // The reader takes the unit by reference and may change it, hence a copy of the constant.
    int u = unit;
    EXPECT_EQ(Lstapint(back, work, u), line_read);
    EXPECT_EQ(u, unit);
    EXPECT_EQ(back, c.value);
    platform::records().close(unit);
  }
}

TEST_F(ControlFiles, IntegerLinesThatFail) {
  struct Case {
    const char* what;
    std::string file;
  };
  // Two lines that hold no number and an empty file must give the same outcome: line_failed, the
  // value left as it was, and the unit negated.
  const Case cases[] = {
      {"asterisks", line("**")},
      {"letters", line("ab")},
      {"end of file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::write_bytes(project / "INT", c.file);
    open_in_project("INT", framework::open_old);
    std::int32_t value = 42;
    std::string work;
    int u = unit;
    EXPECT_EQ(Lstapint(value, work, u), line_failed);
    EXPECT_EQ(value, 42);
    // Failure is also signalled through the sign of the unit, 1 becoming -1; this works only with
    // a unit other than 0. The close below therefore uses the constant and not u.
    EXPECT_EQ(u, -unit);
    platform::records().close(unit);
  }
}

TEST_F(ControlFiles, ControlFileWrittenAndReadBack) {
  open_in_project("STEUERN", framework::open_unknown);
  // The third argument is written last: 12, 0, 5, 100, 1000 reach the file as 12, 0, 100, 1000, 5.
  // Lsteun takes its arguments in the same order, which is why l5 stands third in the calls below.
  // Each number fills 5 characters here, not 14.
  ASSERT_EQ(Ssteun(12, 0, 5, 100, 1000, unit), 0);
  platform::records().close(unit);
  EXPECT_EQ(fixture::read_bytes(project / "STEUERN"),
            line("12   ") + line("0    ") + line("100  ") + line("1000 ") + line("5    "));
  open_in_project("STEUERN", framework::open_old);
  std::int32_t l1 = 0, l2 = 0, l3 = 0, l4 = 0, l5 = 0;
  EXPECT_EQ(Lsteun(l1, l2, l5, l3, l4, unit), line_read);
  platform::records().close(unit);
  EXPECT_EQ(l1, 12);
  EXPECT_EQ(l2, 0);
  EXPECT_EQ(l3, 100);
  EXPECT_EQ(l4, 1000);
  EXPECT_EQ(l5, 5);

  // A line of two blanks, a 7 and two blanks has the trimmed length 3.
  fixture::write_bytes(project / "STEUERN", line("  7  ") + line("1") + line("2") + line("3") + line("-4"));
  open_in_project("STEUERN", framework::open_old);
  EXPECT_EQ(Lsteun(l1, l2, l5, l3, l4, unit), line_read);
  platform::records().close(unit);
  EXPECT_EQ(l1, 7);
  EXPECT_EQ(l5, -4);
}

TEST_F(ControlFiles, LastPositionWrittenAndReadBack) {
  int u = unit;
  int status = 0;
  // No open comes before this call, as Slposn takes care of the file itself. Only the number uses
  // the 14-character form; the texts are filled to their declared lengths of 16, 50, 50 and 5.
  Slposn(u, status, 12, Text<16>("1.12"), Text<50>("Text eins"), Text<50>("Text zwei"), Text<5>("K.418"));
  EXPECT_EQ(fixture::read_bytes(project / "LPOSN"), line14("12") + line(fixture::padded("1.12", 16)) +
                                                        line(fixture::padded("Text eins", 50)) +
                                                        line(fixture::padded("Text zwei", 50)) + line("K.418"));
  std::int32_t number = 0;
  Text<16> name;
  Text<50> t1, t2;
  Text<5> code;
  Llposn(u, status, number, name, t1, t2, code);
  EXPECT_EQ(u, unit);
  EXPECT_TRUE(platform::records().inquire(unit).opened);  // the caller closes it
  platform::records().close(unit);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(name.trimmed(), "1.12");
  EXPECT_EQ(t1.trimmed(), "Text eins");
  EXPECT_EQ(t2.trimmed(), "Text zwei");
  EXPECT_EQ(code.str(), "K.418");
}

TEST_F(ControlFiles, ShortOrMissingLastPositionIsRewritten) {
  // The default record: number 1 and blank texts at full width.
  const std::string rewritten = line14("1") + line(std::string(16, ' ')) + line(std::string(50, ' ')) +
                                line(std::string(50, ' ')) + line("     ");
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "two lines");
    if (missing) {
      fs::remove(project / "LPOSN");
    } else {
      // Both lines are readable by themselves, yet the test expects number 1 and a blank name
      // afterwards, not 7 and "1.07": an incomplete file is replaced as a whole, not completed.
      fixture::write_bytes(project / "LPOSN", line("7") + line("1.07"));
    }
    int u = unit;
    int status = 0;
    // The outputs start with values unlike the defaults, so the checks prove that Llposn resets
    // them.
    std::int32_t number = 9;
    Text<16> name("alt");
    Text<50> t1("alt"), t2("alt");
    Text<5> code("K.000");
    Llposn(u, status, number, name, t1, t2, code);
    platform::records().close(unit);
    EXPECT_EQ(u, unit);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(name.trimmed(), "");
    EXPECT_EQ(t1.trimmed(), "");
    EXPECT_EQ(code.trimmed(), "");
    EXPECT_EQ(fixture::read_bytes(project / "LPOSN"), rewritten);
  }
}

CommandFile sample_command() {
  CommandFile c;
  c.print_mode = 1;
  for (std::size_t k = 0; k < 20; ++k) c.print_slots[k] = static_cast<std::int32_t>(k + 1);
  c.action = 3;
  c.counter_1 = 1;
  c.counter_2 = 2;
  c.position_number = 12;
  c.value_26 = 26;
  c.value_27 = -27;
  c.value_28 = 100000;
  c.value_29 = 29;
  c.flag_30 = 1;
  c.real_31 = 1.5f;
  c.real_32 = -2.25f;
  c.real_33 = 10.0f;
  c.position_name = Text<16>("1.12");
  c.program_file = Text<12>("kavo1.EXE");
  c.position_text_1 = Text<50>("Erster");
  c.position_text_2 = Text<50>("Zweiter");
  c.text_38 = Text<80>("wird geleert");
  c.text_39 = Text<80>("auch");
  c.switch_5 = 5;
  c.switch_6 = 6;
  c.switch_7 = 7;
  c.switch_8 = 8;
  return c;
}

TEST_F(ControlFiles, CommandFileWrittenAndReadBack) {
  CommandFile written = sample_command();
  open_in_project("STAPCOM", framework::open_unknown);
  // Sstapcom changes the structure passed to it: the eighth slot becomes 0 and both long texts are
  // blanked, in memory as well as in the file. Code that needs the old contents must keep a copy.
  ASSERT_EQ(Sstapcom(written, unit), 0);
  EXPECT_FALSE(platform::records().inquire(unit).opened);
  EXPECT_EQ(written.print_slots[7], 0);
  EXPECT_EQ(written.text_38.trimmed(), "");
  EXPECT_EQ(written.text_39.trimmed(), "");

  std::string expected = line14("1");
  // Slot k holds k, except the eighth, which the writer has set to 0.
  for (int k = 1; k <= 20; ++k) expected += line14(k == 8 ? "0" : std::to_string(k));
  for (const char* v : {"3", "1", "2", "12", "26", "-27", "    100000", "29", "1"}) expected += line14(v);
  // Reals take 7 characters with three decimals before the filling to 14, so 1.5 becomes two
  // blanks and "1.500".
  expected += line14("  1.500") + line14(" -2.250") + line14(" 10.000");
  expected += line(fixture::padded("1.12", 16)) + line(fixture::padded("kavo1.EXE", 12)) +
              line(fixture::padded("Erster", 50)) + line(fixture::padded("Zweiter", 50)) + line(std::string(80, ' ')) +
              line(std::string(80, ' '));
  for (const char* v : {"5", "6", "7", "8"}) expected += line14(v);
  const std::string bytes = fixture::read_bytes(project / "STAPCOM");
  EXPECT_EQ(bytes, expected);

  // Opened in lower case although it was written as STAPCOM: the lookup must ignore case, also on
  // a file system that tells the two apart.
  open_in_project("stapcom", framework::open_old);
  CommandFile read;
  const CommandFileStatus status = Lstapcom(read, unit);
  EXPECT_TRUE(status.ok());
  EXPECT_FALSE(platform::records().inquire(unit).opened);
  EXPECT_EQ(read.print_mode, 1);
  // Compared with the structure after writing, whose eighth slot is already 0, and not with a
  // fresh sample.
  EXPECT_EQ(read.print_slots, written.print_slots);
  EXPECT_EQ(read.action, 3);
  EXPECT_EQ(read.position_number, 12);
  EXPECT_EQ(read.value_27, -27);
  EXPECT_EQ(read.value_28, 100000);
  EXPECT_EQ(read.flag_30, 1);
  EXPECT_FLOAT_EQ(read.real_31, 1.5f);
  EXPECT_FLOAT_EQ(read.real_32, -2.25f);
  EXPECT_FLOAT_EQ(read.real_33, 10.0f);
  EXPECT_EQ(read.position_name.trimmed(), "1.12");
  EXPECT_EQ(read.program_file.trimmed(), "kavo1.EXE");
  EXPECT_EQ(read.position_text_1.trimmed(), "Erster");
  EXPECT_EQ(read.position_text_2.trimmed(), "Zweiter");
  EXPECT_EQ(read.switch_8, 8);
}

TEST_F(ControlFiles, DamagedOrShortCommandFileNamesItsFirstFailedLine) {
  CommandFile written = sample_command();
  open_in_project("STAPCOM", framework::open_unknown);
  ASSERT_EQ(Sstapcom(written, unit), 0);
  const std::string whole = fixture::read_bytes(project / "STAPCOM");
  std::vector<std::string> lines;
  // Cuts the file at each CR LF and stores the lines without it; line() puts it back when a
  // damaged copy is built. The loop relies on the last line being ended too.
  for (std::size_t at = 0; at < whole.size();) {
    const std::size_t end = whole.find("\r\n", at);
    lines.push_back(whole.substr(at, end - at));
    at = end + 2;
  }
  // Must stop the test on failure, because the loop below indexes up to lines[42].
  ASSERT_EQ(lines.size(), 43u);
  struct Case {
    const char* what;
    int replaced_line;  // 0: none
    const char* text;
    std::size_t kept_lines;
    int failed_line;
  };
  // A replaced line fails at its own number, while a shortened file fails at the first line it
  // lacks: 30 kept lines give 31, 21 give 22.
  const Case cases[] = {
      {"asterisks in the action line", 22, "**", 43, 22},
      {"letters in the flag line", 30, "x", 43, 30},
      {"no real in line 31", 31, "abc", 43, 31},
      {"only 30 lines", 0, "", 30, 31},
      {"only 21 lines", 0, "", 21, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (std::size_t k = 0; k < c.kept_lines; ++k)
      bytes += line(static_cast<int>(k) + 1 == c.replaced_line ? std::string(c.text) : lines[k]);
    fixture::write_bytes(project / "STAPCOM", bytes);
    open_in_project("stapcom", framework::open_old);
    CommandFile read;
    // The sample holds 3 and 8 in these fields, so 99 and 88 reveal whether the reader stored
    // anything.
    read.action = 99;
    read.switch_8 = 88;
    const CommandFileStatus status = Lstapcom(read, unit);
    EXPECT_EQ(status.failed_line, c.failed_line);
    EXPECT_FALSE(platform::records().inquire(unit).opened);
    if (c.failed_line <= 22) {
      EXPECT_EQ(read.action, 99);  // the failed value stays
    }
    if (c.kept_lines == 43) {
      EXPECT_EQ(read.switch_8, 8);  // the lines after it are read in their places
    } else {
      EXPECT_EQ(read.switch_8, 88);
    }
  }
}

}  // namespace
