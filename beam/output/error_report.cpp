#include "beam/output/error_report.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "beam/output/kavo3com.h"
#include "framework/core/print_list.h"
#include "platform/records/records.h"
#include "platform/system/text.h"

namespace kavo3 {

using platform::records;

namespace {

constexpr std::int32_t kernel_code = 20;
constexpr std::size_t line_length = 160;
constexpr std::size_t text_length = 150;

struct MessageLine {
  bool error = false;  // an error line
  bool warning = false;
  std::int32_t step = 0, detail = 0;  // error line
  std::int32_t code = 0;              // warning line: its bit value
  std::string text;
};

// One line of kavo.err read by its columns; neither kind when it does not
// read with its pattern or is not the kernel's.
MessageLine parse_line(std::string line) {
  MessageLine m;
  line.resize(line_length, ' ');
  std::int32_t code1 = 0;
  if (platform::read_internal(line.substr(0, 4), "(I4)", {code1}) != platform::ios::ok || code1 != kernel_code)
    return m;
  const std::string rest = line.substr(4);
  const std::string_view columns_5_6 = std::string_view(line).substr(4, 2);
  std::string text(text_length, ' ');
  if (columns_5_6 != " 0" &&
      platform::read_internal(rest, "(I3,I3,3X,A150)", {m.step, m.detail, text}) == platform::ios::ok) {
    m.error = true;
    m.text = text;
  }
  // a warning line: 0 in columns 5-6, its value in 7-10 as a decimal
  // number (a value of two or more digits reads as it stands)
  std::int32_t zero = 0;
  std::string warning_text(text_length, ' ');
  if (columns_5_6 == " 0" &&
      platform::read_internal(rest, "(I2,I4,3X,A150)", {zero, m.code, warning_text}) == platform::ios::ok &&
      zero == 0) {
    m.warning = true;
    m.text = warning_text;
  }
  return m;
}

// The warning line of the end-plate joints: value 16 for bit 4 and up,
// the joint's number in place of its "##".
constexpr std::int32_t first_joint_bit = 4;
constexpr std::int32_t joints_line = 1 << first_joint_bit;

std::string with_joint_number(std::string text, int joint) {
  if (const std::size_t at = text.find("##"); at != std::string::npos) text.replace(at, 2, std::to_string(joint));
  return text;
}

// The lines of kavo.err; false when it cannot be opened.
bool read_messages(std::vector<MessageLine>& lines) {
  if (records().open(message_unit, message_file, platform::Status::Old, platform::Form::Formatted,
                     platform::Access::Sequential) != platform::ios::ok)
    return false;
  for (;;) {
    std::string line;
    if (records().read(message_unit, "(A)", {line}) != platform::ios::ok) break;
    lines.push_back(parse_line(line));
  }
  records().close(message_unit);
  return true;
}

std::string error_codes(const Fehlersatz& fehler) {
  return "Fehler " + std::to_string(fehler.Code1) + "/" + std::to_string(fehler.Code2) + "/" +
         std::to_string(fehler.Code3);
}

// The text of the error that the record names: its line of kavo.err, or
// the codes when the file has none.
std::string error_line_text(const std::vector<MessageLine>& lines, const Fehlersatz& fehler) {
  for (const MessageLine& line : lines)
    if (line.error && line.step == fehler.Code2 && line.detail == fehler.Code3) return line.text;
  return error_codes(fehler) + " (kein Text in kavo.err)";
}

void empty_line() { framework::Fnwz7(1, " "); }

void print_text(std::string_view text) {
  empty_line();
  Erzeile(text);
}

}  // namespace

int Bittest(std::int32_t a, std::int32_t b) {
  return (static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b)) != 0 ? 1 : 0;
}

void Erzeile(std::string_view text) {
  std::string rest(text.substr(0, std::min(text.size(), text_length)));
  constexpr std::size_t width = 66;
  rest = std::string(platform::trim_right_blanks(rest));
  while (rest.size() >= width) {
    const std::size_t blank = rest.find_last_of(' ', width - 1);  // 0-based, columns 66 down to 1
    if (blank == std::string::npos || blank == 0) {
      framework::Wprint(rest.substr(0, width - 1));
      rest.erase(0, width - 1);
    } else {
      framework::Wprint(rest.substr(0, blank));
      rest.erase(0, blank + 1);
    }
  }
  framework::Wprint(rest);
}

int report_error_record(int mode, const Fehlersatz& fehler) {
  kavo3com.warning_2_printed = 0;
  if (fehler.Code1 == 0) return 0;
  // a record without a step, a detail or a warning names nothing: it stops
  const bool error = fehler.Code2 != 0 || fehler.Code3 != 0 || fehler.Warnung <= 0;
  const bool warnings = fehler.Warnung > 0;
  int result = error ? 1 : 0;
  if (mode < 0 && warnings) {
    const std::int32_t m = static_cast<std::int32_t>(std::uint32_t{8} << std::abs(mode));
    if (Bittest(fehler.Warnung, m) == 0) return 0;
    result = 1;
  }
  if (mode == 1) return result;

  std::vector<MessageLine> lines;
  if (!read_messages(lines)) {
    print_text("Die Meldungsdatei kavo.err fehlt.");
    return 1;
  }
  if (mode < 0) {
    if (warnings) {
      // the joint's own warning: the joints' line with its number
      for (const MessageLine& line : lines)
        if (line.warning && line.code == joints_line) {
          print_text(with_joint_number(line.text, std::abs(mode)));
          return result;
        }
      return result;
    }
  }
  if (error) print_text(error_line_text(lines, fehler));
  if (mode == 0 && warnings) {
    for (const MessageLine& line : lines) {
      if (!line.warning) continue;
      if (line.code == joints_line) {
        for (int j = first_joint_bit; j < 31; ++j)
          if (Bittest(fehler.Warnung, std::int32_t{1} << j) == 1)
            print_text(with_joint_number(line.text, j - first_joint_bit + 1));
      } else if (Bittest(fehler.Warnung, line.code) == 1) {
        if (line.code == 2) kavo3com.warning_2_printed = 1;
        print_text(line.text);
      }
    }
  }
  return result;
}

std::string error_text(const Fehlersatz& fehler) {
  std::vector<MessageLine> lines;
  if (!read_messages(lines)) return error_codes(fehler) + " (die Meldungsdatei kavo.err fehlt)";
  return std::string(platform::trim_right_blanks(error_line_text(lines, fehler)));
}

int Kavo_er(int mode, std::int32_t position) {
  Fehlersatz fehler;
  Sl_fehl(fehler, position);
  return report_error_record(mode, fehler);
}

}  // namespace kavo3
