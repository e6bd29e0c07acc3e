/*
 * Prints each occupied cell of the bind table, in the order of the three indices, as a value line
 * and a factor line. The stored reference leads to the source's position file and from there to
 * its ".017" data set, which supply the names and, for a positive marker, the reaction value. Mask
 * texts serve as formats, so the print mask is read before the first cell. The last printed
 * volume, group and project are kept from cell to cell to tell when a new heading is due.
 */
#include "positions/load_printout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/window/mask_reader.h"
#include "positions/loadbind.h"
#include "platform/records/records.h"
#include "platform/system/windows_codepage.h"
#include "positions/bind_table.h"
#include "services/loadtransfer/load_transfer.h"

namespace positions {
namespace {

// Mask 100: value-line formats of bound cells by the digits of the marker
// (lines 1 to 5), of own values (lines 6 to 9 for 1 to 4 digits, line 14
// for 5 digits: line 10 is the factor line's format and takes other
// items), the texts for missing source data and the heading lines.
constexpr int factor_format_line = 10;
constexpr int own_value_five_digits_line = 14;
constexpr int missing_value_line = 11;
constexpr int missing_factor_line = 12;

// Divides by ten until one digit is left, so 0 and 7 give 1 and 120 gives 3. The argument must not
// be negative, as the loop would then stop at 1.
int digits(long long m) {
  int d = 1;
  while (m >= 10) {
    m /= 10;
    ++d;
  }
  return d;
}

int value_format_line(int marker, int d) {
  if (marker > 0) return d;
  return d == 5 ? own_value_five_digits_line : d + 5;
}

// A name the store returned with its length: cut to it, blank-padded to
// width, in the OEM character set.
std::string name_of(const std::string& name, int length, std::size_t width) {
  // A length of 0 or below gives an all-blank name; a negative one cast to size_t would otherwise
  // keep the whole text.
  std::string n = length > 0 ? name.substr(0, std::min(name.size(), static_cast<std::size_t>(length))) : std::string();
  n = platform::windows_to_oem(n);
  n.resize(width, ' ');
  return n;
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string format_text(int n) {
  const std::string t = framework::msktxt(n);
  return trimmed(t);
}

void put_missing(std::string& line, int text_line) {
  line.resize(80, ' ');
  std::string text = framework::msktxt(text_line);
  text.resize(23, ' ');
  line.replace(57, 23, text);
}

void control(int code, int sub_code = 0) {
  int unused = 0;
  framework::Zeilzn(code, sub_code, unused, 1, " ");
}

}  // namespace

void lw_ausg(int& count, int filter) {
  std::string volume(64, ' '), group(64, ' '), project(38, ' ');
  if (!load_bind.allocated) return;
  framework::rdmsk(print_mask_file, print_mask_transferred_loads);
  const std::string project_directory = framework::full_file_name(2, 0, "");
  for (int i = 1; i <= load_bind.dimension_1; ++i) {
    count = 0;
    if (filter > 0 && i != filter) continue;
    for (int j = 1; j <= load_bind.dimension_2; ++j) {
      for (int k = 1; k <= load_bind.dimension_3; ++k) {
        const IBindStruct& cell = *bind_cell(i, j, k);
        const int m = cell.marker;
        if (m == 0) continue;
        ++count;
        // Widened before the absolute value is taken, since the lowest 32-bit integer has no
        // positive counterpart in 32 bits.
        const int d = digits(std::llabs(static_cast<long long>(m)));

        std::string file;
        int handle = 0;
        const std::string source = project_directory + reference_text(*bind_cell_reference(i, j, k));
        std::int16_t status = source_position_file(source, file);
        if (status >= 0) status = services::LoadSerializeData(1, file + ".017" + '\0', handle);
        const bool located = status >= 0;

        // Names of a source that names no position file stay blank.
        std::string text, code, text_1;
        int number = 0;
        // The queries run either way, but without a loaded source their lengths count as 0. text
        // reaches name_of by reference, so it is read only after the query beside it has filled
        // it.
        const auto length = [&](services::LoadStatus s) { return located ? static_cast<int>(s) : 0; };
        const std::string new_volume = name_of(text, length(services::Get_Volume_Name(file, text)), 64);
        const std::string new_group = name_of(text, length(services::Get_Gruppe_Name(file, text)), 64);
        const std::string position =
            name_of(text, length(services::Get_Position_Name(file, text, number, code, text_1)), 17);
        const std::string new_project = name_of(text, length(services::Get_Project_Name(file, text)), 38);
        const std::string support = name_of(text, services::LoadGetSupportName(cell.support, text, handle), 17);
        const std::string load_case = name_of(text, services::LoadGetLoadName(cell.load_case, text, handle), 17);
        int kind = 0;
        const std::string reaction = name_of(
            text, services::LoadGetReactionName(cell.support, cell.load_case, cell.reaction, kind, text, handle), 17);

        // Only a change from the cell before prints a heading, so a source that returns after
        // another one gets its heading again.
        if (new_volume != volume || new_group != group || new_project != project) {
          if (trimmed(volume) != "") control(15);
          framework::Fnwz7(1, " ");
          control(9, 8);
          framework::Txtsch(17);
          const std::string heading =
              " " + trimmed(new_volume) + " - " + trimmed(new_group) + " - " + trimmed(new_project);
          framework::Fnwz7(static_cast<int>(heading.size()), heading);
          framework::Fnwz7(1, " ");
          volume = new_volume;
          group = new_group;
          project = new_project;
          control(13);
          framework::Txtsch(18);
          framework::Txtsch(19);
          framework::Txtsch(13);
          control(14);
        }

        double value = cell.own_value;
        bool missing = false;
        // The handle is tested before the two queries that use it, and the last test also fetches
        // the value. A missing value is reset to 0, so the product in the factor line is 0 as
        // well.
        if (m > 0) {
          value = 0.0;
          // A source whose data set names its reactions only is not computed.
          if (status < 0 || handle == 0 || services::LoadGetValuesFlag(handle) != 1 ||
              services::LoadGetReactionValue(cell.support, cell.load_case, cell.reaction, value, handle) < 0) {
            missing = true;
            value = 0.0;
          }
        }
        std::string line(80, ' ');
        platform::write_internal(
            line, format_text(value_format_line(m, d)),
            {static_cast<std::int32_t>(std::abs(m)), position, load_case, support, reaction, value});
        if (missing) put_missing(line, missing_value_line);
        framework::Wprint(line);

        std::string factor_line(80, ' ');
        platform::write_internal(factor_line, format_text(factor_format_line), {cell.factor, cell.factor * value});
        if (missing) put_missing(factor_line, missing_factor_line);
        framework::Wprint(factor_line);
        // Each cell loads its data set anew, so the handle is released here, before the next
        // cell's.
        services::LoadFreeData(handle);
      }
    }
    if (count > 0) control(15);
  }
}

}  // namespace positions
