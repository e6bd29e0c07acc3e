/*
 * Moves settings between variables and three text files whose lines are identified by their
 * position alone, so each reader and its writer must keep the same order. Most integers pass
 * through Lstapint and Sstapint, while Lsteun and Ssteun use five-column lines of their own.
 * Values are parsed into locals and copied out only on success, which leaves the caller's old
 * value in place after a bad line. The LPOSN routines open their unit themselves; the others
 * expect it open, and the stapcom pair closes it at the end.
 */
#include "positions/control_files.h"

#include <cstdlib>

#include "framework/core/file_open.h"
#include "framework/core/text_utils.h"

namespace positions {
namespace {

using platform::records;

// The integer of a line read with "(iN)", N its trimmed length; false when
// the line holds no integer.
bool integer_of(std::string text, std::int32_t& value) {
  // The trimmed length becomes the field width: "-42" followed by blanks gives 3 and the format
  // "(i3)".
  const int n = framework::Lentri(static_cast<int>(text.size()), text);
  std::string line = text.substr(0, static_cast<std::size_t>(n));
  std::int32_t read = 0;
  if (platform::read_internal(line, "(i" + std::to_string(n) + ")", {read}) != platform::ios::ok) return false;
  value = read;
  return true;
}

// The narrowest integer format that holds the value's characters, sign
// included; 100000 and more take ten columns.
std::string integer_format(std::int32_t value) {
  // 99999 still gets "(i5)", 100000 gets "(i10)". Negative values do not come here, so -123456
  // gets "(i7)".
  if (value >= 100000) return "(i10)";
  return "(i" + std::to_string(std::to_string(value).size()) + ")";
}

int write_text(int unit, std::string_view text) { return records().write(unit, "(a)", {text}); }

// One text line "(a)" into the fixed text; false at the end of the file or
// on a read error.
template <std::size_t N>
bool read_text(int unit, Text<N>& text) {
  Text<N> line;
  if (records().read(unit, "(a)", {line}) != platform::ios::ok) return false;
  text = line;
  return true;
}

// A real line "(F7.3)" read as text first.
bool read_real(int unit, float& value) {
  std::string text;
  if (records().read(unit, "(a)", {text}) != platform::ios::ok) return false;
  float read = 0.0f;
  if (platform::read_internal(text, "(F7.3)", {read}) != platform::ios::ok) return false;
  value = read;
  return true;
}

int write_real(int unit, float value) {
  // The number takes the first seven columns and the other seven stay blank. With three decimals
  // and the point, 999.999 is the largest value that fits.
  std::string work(14, ' ');
  platform::write_internal(work, "(F7.3)", {value});
  return write_text(unit, work);
}

}  // namespace

int Lstapint(std::int32_t& value, std::string& work_text, int& unit) {
  // A unit negated by an earlier failure makes further calls with the same variable fail at once,
  // without reading, so a caller may chain reads and test the last one.
  if (unit < 0) return line_failed;
  std::string line(14, ' ');
  // The order matters: the end of the file is tested before reading, and the text is converted
  // only after a good read. On failure work_text keeps its old content too.
  if (records().at_end(unit) || records().read(unit, "(A)", {line}) != platform::ios::ok || !integer_of(line, value)) {
    unit = -unit;
    return line_failed;
  }
  work_text = line;
  return line_read;
}

int Sstapint(std::int32_t value, std::string& work_text, int unit) {
  // 42 gives "42" and twelve blanks; 100000 stands right-aligned in the first ten columns, which
  // the reader takes back as a ten-column field.
  work_text.assign(14, ' ');
  platform::write_internal(work_text, integer_format(value), {value});
  return write_text(unit, work_text);
}

int Lsteun(std::int32_t& line_1, std::int32_t& line_2, std::int32_t& line_5, std::int32_t& line_3, std::int32_t& line_4,
           int unit) {
  int status = line_read;
  // The list follows the file's order, not that of the parameters, where line_5 comes third. A bad
  // line sets the status but does not stop the loop, so later lines still reach their own
  // variables.
  for (std::int32_t* value : {&line_1, &line_2, &line_3, &line_4, &line_5}) {
    std::string line(5, ' ');
    if (records().read(unit, "(A)", {line}) != platform::ios::ok || !integer_of(line, *value)) status = line_failed;
  }
  return status;
}

int Ssteun(std::int32_t line_1, std::int32_t line_2, std::int32_t line_5, std::int32_t line_3, std::int32_t line_4,
           int unit) {
  int code = platform::ios::ok;
  for (const std::int32_t value : {line_1, line_2, line_3, line_4, line_5}) {
    // Five columns as the file holds them; a wider value keeps its digits.
    std::string work(5, ' ');
    const std::string format = "(I" + std::to_string(std::to_string(value).size()) + ")";
    if (std::to_string(value).size() > work.size()) work.clear();
    platform::write_internal(work, format, {value});
    // After the first failed write no further line is written, and its code is what the caller
    // gets.
    if (code == platform::ios::ok) code = write_text(unit, work);
  }
  return code;
}

void Llposn(int& unit, int& status, std::int32_t& position_number, Text<16>& name, Text<50>& text_1, Text<50>& text_2,
            Text<5>& program_code) {
  int test_status = 0;
  framework::Openan(unit, test_status, 5, "LPOSN", framework::open_test, framework::form_formatted,
                    framework::access_sequential, 0, 2, 10);
  bool read_all = false;
  // The real open happens only when the test open reports 1; any other result leads to the rewrite
  // below.
  if (test_status == 1) {
    status = 0;
    framework::Openan(unit, status, 5, "LPOSN", framework::open_unknown, framework::form_formatted,
                      framework::access_sequential, 0, 2, 10);
    if (status == 0) {
      std::string work;
      Text<50> line;
      // Number and texts are collected in locals, so a file that breaks off in the middle does not
      // leave a mix of old and new values.
      std::int32_t number = position_number;
      if (Lstapint(number, work, unit) == line_read && read_text(unit, line)) {
        // The name is the first 16 characters of a 50-character line, as the code below is the
        // first 5 of its line.
        Text<16> read_name(line.view().substr(0, 16));
        Text<50> read_text_1;
        Text<50> read_text_2;
        Text<50> code_line;
        if (read_text(unit, read_text_1) && read_text(unit, read_text_2) && read_text(unit, code_line)) {
          position_number = number;
          name = read_name;
          text_1 = read_text_1;
          text_2 = read_text_2;
          program_code = Text<5>(code_line.view().substr(0, 5));
          read_all = true;
        }
      }
    }
  }
  if (read_all) return;

  // Lstapint may have negated the unit. Its sign is restored and the unit closed before Slposn
  // opens the same one again.
  unit = std::abs(unit);
  int close_status = 0;
  framework::Closan(unit, close_status);
  position_number = 1;
  name = Text<16>();
  text_1 = Text<50>();
  text_2 = Text<50>();
  program_code = Text<5>();
  // This call sets status anew and closes the unit after writing, so the unit stays open for the
  // caller only when the file could be read.
  Slposn(unit, status, position_number, name, text_1, text_2, program_code);
}

void Slposn(int unit, int& status, std::int32_t position_number, const Text<16>& name, const Text<50>& text_1,
            const Text<50>& text_2, const Text<5>& program_code) {
  status = 0;
  framework::Openan(unit, status, 5, "LPOSN", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 2, 10);
  // With this status nothing is written and the unit is not closed here; the caller learns of it
  // through status.
  if (status == framework::last_position_refused) return;
  std::string work;
  Sstapint(position_number, work, unit);
  write_text(unit, name.view());
  write_text(unit, text_1.view());
  write_text(unit, text_2.view());
  write_text(unit, program_code.view());
  int close_status = 0;
  framework::Closan(unit, close_status);
}

CommandFileStatus Lstapcom(CommandFile& command, int unit) {
  CommandFileStatus status;
  int line = 0;
  const auto failed = [&](bool ok) {
    ++line;
    if (!ok && status.failed_line == 0) status.failed_line = line;
  };
  std::string work;
  // A failed line negates the unit; the remaining lines are still read in
  // their order on the unit itself, so that each line keeps its value.
  int reading_unit = unit;
  const auto integer = [&](std::int32_t& value) {
    reading_unit = unit;
    failed(Lstapint(value, work, reading_unit) == line_read);
  };

  integer(command.print_mode);
  for (auto& slot : command.print_slots) integer(slot);
  integer(command.action);
  integer(command.counter_1);
  integer(command.counter_2);
  integer(command.position_number);
  integer(command.value_26);
  integer(command.value_27);
  integer(command.value_28);
  integer(command.value_29);
  {
    std::string text;
    bool ok = records().read(unit, "(a)", {text}) == platform::ios::ok;
    std::int32_t flag = 0;
    if (ok) ok = platform::read_internal(text, "(i1)", {flag}) == platform::ios::ok;
    if (ok) command.flag_30 = flag;
    failed(ok);
  }
  failed(read_real(unit, command.real_31));
  failed(read_real(unit, command.real_32));
  failed(read_real(unit, command.real_33));
  failed(read_text(unit, command.position_name));
  // The program file comes before the two texts here, unlike in the struct; Sstapcom writes the
  // same order.
  failed(read_text(unit, command.program_file));
  failed(read_text(unit, command.position_text_1));
  failed(read_text(unit, command.position_text_2));
  failed(read_text(unit, command.text_38));
  failed(read_text(unit, command.text_39));
  integer(command.switch_5);
  integer(command.switch_6);
  integer(command.switch_7);
  integer(command.switch_8);

  int close_status = 0;
  framework::Closan(unit, close_status);
  return status;
}

int Sstapcom(CommandFile& command, int unit) {
  std::string work;
  int code = platform::ios::ok;
  // Keeps the first error code but does not stop the writing: later lines are still attempted, and
  // the unit is closed in either case.
  const auto keep = [&code](int c) {
    if (code == platform::ios::ok) code = c;
  };
  keep(Sstapint(command.print_mode, work, unit));
  command.print_slots[7] = 0;
  for (const std::int32_t slot : command.print_slots) keep(Sstapint(slot, work, unit));
  for (const std::int32_t value :
       {command.action, command.counter_1, command.counter_2, command.position_number, command.value_26,
        command.value_27, command.value_28, command.value_29, command.flag_30})
    keep(Sstapint(value, work, unit));
  keep(write_real(unit, command.real_31));
  keep(write_real(unit, command.real_32));
  keep(write_real(unit, command.real_33));
  keep(write_text(unit, command.position_name.view()));
  keep(write_text(unit, command.program_file.view()));
  keep(write_text(unit, command.position_text_1.view()));
  keep(write_text(unit, command.position_text_2.view()));
  command.text_38 = Text<80>();
  command.text_39 = Text<80>();
  keep(write_text(unit, command.text_38.view()));
  keep(write_text(unit, command.text_39.view()));
  for (const std::int32_t value : {command.switch_5, command.switch_6, command.switch_7, command.switch_8})
    keep(Sstapint(value, work, unit));
  int close_status = 0;
  framework::Closan(unit, close_status);
  return code;
}

}  // namespace positions
