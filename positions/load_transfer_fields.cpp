#include "positions/load_transfer_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/core/file_open.h"
#include "positions/bind_table.h"

namespace positions {
namespace {

LoadMenu saved;

constexpr char u_umlaut = static_cast<char>(154);  // code page 850

std::vector<std::string> folders_of(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n)
    if (std::toupper(static_cast<unsigned char>(a[n])) != std::toupper(static_cast<unsigned char>(b[n]))) return false;
  return true;
}

}  // namespace

void Lwmarke(std::string& field_text, int field_length, int last_column, int i, int j, int k) {
  if (i < 1 || j < 1 || k < 1 || field_length < 1) return;
  const IBindStruct* cell = bind_cell(i, j, k);
  if (cell == nullptr || cell->marker == 0) return;
  field_text.assign(static_cast<std::size_t>(field_length), ' ');
  const long long m = std::llabs(static_cast<long long>(cell->marker));
  if (m > 99999) return;
  const std::string text = (cell->marker < 0 ? std::string(1, u_umlaut) : std::string("V")) + std::to_string(m);
  const int first = last_column - static_cast<int>(text.size()) + 1;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const int column = first + static_cast<int>(n);
    if (column >= 1 && column <= field_length) field_text[static_cast<std::size_t>(column - 1)] = text[n];
  }
}

void Lwwert(int marker, int unit_kind, int support, int load_case, int reaction, double factor, double own_value,
            std::string_view source_path, std::string& text) {
  double value = own_value;
  if (marker > 0) {
    bool published = false;
    const auto status = source_reaction(source_path, support, load_case, reaction, value, published);
    if (status < 0 || !published) {
      text = "nicht vorhanden";
      return;
    }
  }
  char number[32];
  std::snprintf(number, sizeof number, "%8.2f", value * factor);
  // An edit descriptor too narrow for the number fills its columns with stars.
  text = std::string_view(number).size() > 8 ? std::string(8, '*') : std::string(number);
  switch (unit_kind) {
    case 1: text += " [kN]"; break;
    case 2: text += " [kNm]"; break;
    case 3: text += " [kNm2]"; break;
    default: break;
  }
}

LoadMenu& saved_load_menu() { return saved; }

void Ltdlgpar(int flag, LoadMenu& parameters) {
  if (flag != 0) {
    saved = parameters;
    return;
  }
  // The project directory of the full source path is cut off; a source in
  // another folder keeps the way to it, so that the cell stays bound to
  // that folder's position and not to the own project's file of that name.
  // The take-over flag belongs to the field editor and the unit kind to
  // the program: neither is part of the dialog's working set.
  const auto take_over = parameters.take_over;
  const auto unit_kind = parameters.unit_kind;
  parameters = saved;
  parameters.take_over = take_over;
  parameters.unit_kind = unit_kind;
  parameters.source_path = relative_reference(framework::full_file_name(2, 0, ""), saved.source_path);
}

std::string relative_reference(std::string_view project_directory, std::string_view source_path) {
  if (source_path.size() >= project_directory.size() &&
      same_name(source_path.substr(0, project_directory.size()), project_directory))
    return std::string(source_path.substr(project_directory.size()));
  const std::vector<std::string> base = folders_of(project_directory);
  const std::vector<std::string> target = folders_of(source_path);
  if (base.empty() || target.empty() || !same_name(base[0], target[0])) return std::string(source_path);
  std::size_t common = 0;
  while (common < base.size() && common + 1 < target.size() && same_name(base[common], target[common])) ++common;
  std::string reference;
  for (std::size_t n = common; n < base.size(); ++n) reference += "..\\";
  for (std::size_t n = common; n < target.size(); ++n) {
    reference += target[n];
    if (n + 1 < target.size()) reference += '\\';
  }
  return reference;
}

}  // namespace positions
