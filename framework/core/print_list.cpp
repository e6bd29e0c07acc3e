/*
 * Writes the print list to the record unit held in comdru, either as plain lines through Fnwz7 or
 * as control records through Zeilzn; the mask text functions and Potxa build on these two. Zeilzn
 * also changes the shared print state. Its code 12 with sub-code 1 points the record unit to the
 * base output unit, which has to happen before lines are meant to land there.
 */
#include "framework/core/print_list.h"

#include <algorithm>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/path_table.h"
#include "framework/core/position_description.h"
#include "framework/core/program_start.h"
#include "framework/core/text_utils.h"
#include "incl/comdru.h"
#include "incl/compos.h"
#include "incl/que_pos.h"
#include "platform/records/records.h"

namespace framework {

namespace {

// A negative n counts as 0, which also keeps it from becoming a huge unsigned length.
std::string_view first(std::string_view text, int n) {
  return text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(n, 0))));
}

void write_record(int code, int sub_code, int length, std::string_view text) {
  const int n = std::clamp(length, 0, 80);
  // The record carries the first `length` characters of an 80-character work
  // text; a length beyond the work text is written as the 80 it holds.
  std::string work(first(text, n));
  // Short text is padded so that it fills the length written in the record: length 21 with a
  // 5-character text adds 16 blanks.
  work.resize(static_cast<std::size_t>(n), ' ');
  platform::records().write(comdru.record_unit, "('\\',I4,I4,I4,A)",
                            {std::int32_t{code}, std::int32_t{sub_code}, std::int32_t{n}, std::string_view(work)});
}

}  // namespace

void Zeilzn(int code, int sub_code, int& result, int length, std::string_view text) {
  int& print_mode = comdru.print_settings[3];
  switch (code) {
    case 5:
      if (sub_code == -1) result = comdru.base_output_unit;
      return;
    case 6:
      // Sub-codes -1 to -3 are taken as query and switches, so any other value, negative ones too,
      // is stored as the print mode; only 2 also redirects the current output.
      if (sub_code == -1) result = print_mode;
      else if (sub_code == -2) comdru.switch_w = 0;
      else if (sub_code == -3) comdru.switch_w = 1;
      else {
        print_mode = sub_code;
        if (sub_code == 2) comdru.current_output_unit = comdru.base_output_unit;
      }
      return;
    case 12:
      if (sub_code == 1) {
        comdru.flag_a = 0;
        comdru.flag_b = 1;
        comdru.record_unit = comdru.base_output_unit;
        comdru.current_output_unit = comdru.base_output_unit;
      } else if (sub_code == -1) {
        result = comdru.flag_a;
      } else if (sub_code >= 2 && sub_code <= 6) {
        write_record(code, sub_code, length, text);
      }
      return;
    default: write_record(code, sub_code, length, text);
  }
}

void Fnwz7(int n, std::string_view text) {
  const int k = std::clamp(n, 0, 80);
  std::string line(first(text, k));
  line.resize(static_cast<std::size_t>(k), ' ');
  platform::OutItems items;
  // A1 edits one character per item, so the line is split into single-character items.
  for (std::size_t i = 0; i < line.size(); ++i) items.emplace_back(std::string_view(line).substr(i, 1));
  platform::records().write(comdru.record_unit, "(80A1)", items);
}

void Wprint(std::string_view text) { Fnwz7(66, text); }

void Txtsch(int n) {
  if (n == 0) Fnwz7(1, " ");
  else Wprint(msktxt(n));
}

void Txtschb(int n, int m) {
  for (int k = n; k <= m; ++k) Wprint(msktxt(k));
}

void Potxa(int& status, int /*spare*/, int switch_, int length, std::string_view designation) {
  int unused = 0;
  Zeilzn(1, 0, unused, 1, " ");
  Zeilzn(30, 0, unused, 21, "POSITIONSBESCHREIBUNG");
  Fnwz7(1, " ");
  Fnwz7(1, " ");

  const platform::Text<5> program_code(compos.program_code.str());
  std::string name;
  if (switch_ == 1) {
    name = std::string(trim_right_blanks_and_nul(first(designation, std::min(length, 40))));
  } else {
    platform::Text<30> text;
    Prbezl(1, program_code, text, status, 0);
    name = text.trimmed();
  }
  std::string heading(que_pos.variant == 1 ? "PLAN: " : "POS.: ");
  heading.append(compos.position_name.trimmed());
  heading.append(3, ' ');
  heading.append(name);
  heading.resize(65, ' ');
  Fnwz7(65, heading);
  Fnwz7(1, " ");
  Fnwz7(1, " ");
  Zeilzn(23, 1, unused, 1, " ");

  const std::string code = program_code.str();
  // These two codes, for which the start sets variant 1 and so the PLAN heading, get no
  // description block: the position file is not opened.
  if (code == "K.352" || code == "K.353") return;
  platform::Text<14> file_name;
  Posnsr(compos.position_number, 0, file_name);
  Description description;
  Dat0(1, file_name, description, status, 10);
  if (status != 0) return;
  // The last line holding anything but blanks and NULs.
  int last = 0;
  for (int k = 1; k <= 25; ++k)
    if (!trim_right_blanks_and_nul(description[static_cast<std::size_t>(k - 1)].view()).empty()) last = k;
  if (last == 0) return;
  for (int k = 1; k <= last; ++k) {
    const std::string line(trim_right_blanks_and_nul(description[static_cast<std::size_t>(k - 1)].view()));
    if (line.empty()) Fnwz7(1, " ");
    else Fnwz7(static_cast<int>(line.size()), line);
  }
  Fnwz7(1, " ");
}

}  // namespace framework
