// The readable description of a column record (see record_text.h).
#include "column/kernel/programs/record_text.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orvastil {

namespace {

using Values = std::vector<std::string>;
using Setter = std::function<bool(stuedat&, const Values&)>;

// The whole text must be consumed by std::stof, so "1.5x" is refused although stof alone would
// return 1.5. Its exceptions for text without a number or out of range end as false. On trailing
// characters value has already been overwritten.
bool to_float(const std::string& text, float& value) {
  try {
    std::size_t used = 0;
    value = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// Parses into an int first so that the range can be checked before narrowing: "40000" is a valid
// int but returns false here instead of wrapping. Unlike in to_float, value stays untouched on
// every failure.
bool to_short(const std::string& text, std::int16_t& value) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used != text.size() || v < -32768 || v > 32767) return false;
    value = static_cast<std::int16_t>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// The setter captures a pointer to member, so one function serves all the float scalars. Exactly
// one value is required; an empty or longer list fails.
Setter real(float stuedat::*field) {
  return [field](stuedat& r, const Values& v) { return v.size() == 1 && to_float(v[0], r.*field); };
}
Setter short_int(std::int16_t stuedat::*field) {
  return [field](stuedat& r, const Values& v) { return v.size() == 1 && to_short(v[0], r.*field); };
}
// Fewer values than entries are accepted, and the remaining entries keep their contents:
// "part_length = 3, 4" sets indices 0 and 1. An empty list succeeds without a change. If a later
// value fails, the earlier entries have already been written.
template <std::size_t n>
Setter reals(std::array<float, n> stuedat::*field) {
  return [field](stuedat& r, const Values& v) {
    if (v.size() > n) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!to_float(v[i], (r.*field)[i])) return false;
    }
    return true;
  };
}
template <std::size_t n>
Setter shorts(std::array<std::int16_t, n> stuedat::*field) {
  return [field](stuedat& r, const Values& v) {
    if (v.size() > n) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!to_short(v[i], (r.*field)[i])) return false;
    }
    return true;
  };
}
// Texts are stored at fixed width, padded with blanks and without a terminating zero: "H" in a
// width of 4 becomes "H" and three blanks.
template <std::size_t width, std::size_t n>
Setter texts(std::array<std::array<char, width>, n> stuedat::*field) {
  return [field](stuedat& r, const Values& v) {
    if (v.size() > n) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // This check must come before the copy, which writes as many characters as the word has.
      if (v[i].size() > width) return false;
      (r.*field)[i].fill(' ');
      std::memcpy((r.*field)[i].data(), v[i].data(), v[i].size());
    }
    return true;
  };
}

// The table is built at the first call and shared afterwards. For array fields the template takes
// the entry count and text width from the member's type, so the limits follow the record's
// declaration.
const std::map<std::string, Setter>& fields() {
  static const std::map<std::string, Setter> table = {
      {"n_sections", short_int(&stuedat::n_sections)},
      {"n_parts", short_int(&stuedat::n_parts)},
      {"n_loads", short_int(&stuedat::n_loads)},
      {"design_code", short_int(&stuedat::design_code)},
      {"f_ck", real(&stuedat::f_ck)},
      {"conc_b", real(&stuedat::conc_b)},
      {"eps_cu", real(&stuedat::eps_cu)},
      {"conc_law", short_int(&stuedat::conc_law)},
      {"conc_divisor", real(&stuedat::conc_divisor)},
      {"eps_c1", real(&stuedat::eps_c1)},
      {"f_ct", real(&stuedat::f_ct)},
      {"f_yk", real(&stuedat::f_yk)},
      {"gamma_s", real(&stuedat::gamma_s)},
      {"e_s", real(&stuedat::e_s)},
      {"eps_s_design", real(&stuedat::eps_s_design)},
      {"e_c_first_order", real(&stuedat::e_c_first_order)},
      {"eps_s_second_order", real(&stuedat::eps_s_second_order)},
      {"creep_phi", real(&stuedat::creep_phi)},
      {"bending_option",
       [](stuedat& r, const Values& v) {
         // A blank cannot be entered here, because words are split at blanks; leaving the field
         // out keeps the blank set by blank_record.
         if (v.size() != 1 || v[0].size() != 1) return false;
         r.bending_option = v[0][0];
         return true;
       }},
      {"imperfection", real(&stuedat::imperfection)},
      {"head_spring_x_w", real(&stuedat::head_spring_x_w)},
      {"head_spring_y_w", real(&stuedat::head_spring_y_w)},
      {"head_spring_y_phi", real(&stuedat::head_spring_y_phi)},
      {"head_spring_x_phi", real(&stuedat::head_spring_x_phi)},
      {"sec_key", texts(&stuedat::sec_key)},
      {"sec_type",
       [](stuedat& r, const Values& v) {
         // Each section type is a word of its own: "R K" fills two entries, while "RK" is refused
         // as a word of two characters.
         if (v.size() > r.sec_type.size()) return false;
         for (std::size_t i = 0; i < v.size(); ++i) {
           if (v[i].size() != 1) return false;
           r.sec_type[i] = v[i][0];
         }
         return true;
       }},
      {"sec_dim1", reals(&stuedat::sec_dim1)},
      {"sec_dim2", reals(&stuedat::sec_dim2)},
      {"sec_dim3", reals(&stuedat::sec_dim3)},
      {"sec_dim4", reals(&stuedat::sec_dim4)},
      {"sec_nx", shorts(&stuedat::sec_nx)},
      {"sec_ny", shorts(&stuedat::sec_ny)},
      {"sec_rho_min", reals(&stuedat::sec_rho_min)},
      {"sec_rho_max", reals(&stuedat::sec_rho_max)},
      {"sec_option", shorts(&stuedat::sec_option)},
      {"rho_lower", reals(&stuedat::rho_lower)},
      {"part_length", reals(&stuedat::part_length)},
      {"part_segments", shorts(&stuedat::part_segments)},
      {"part_section", shorts(&stuedat::part_section)},
      {"part_group_first", shorts(&stuedat::part_group_first)},
      {"part_group_last", shorts(&stuedat::part_group_last)},
      {"part_ecc_x", reals(&stuedat::part_ecc_x)},
      {"part_ecc_y", reals(&stuedat::part_ecc_y)},
      {"node_spring_x_w", reals(&stuedat::node_spring_x_w)},
      {"node_spring_y_w", reals(&stuedat::node_spring_y_w)},
      {"node_spring_y_phi", reals(&stuedat::node_spring_y_phi)},
      {"node_spring_x_phi", reals(&stuedat::node_spring_x_phi)},
      {"load_first_part", shorts(&stuedat::load_first_part)},
      {"load_last_part", shorts(&stuedat::load_last_part)},
      {"load_kind", texts(&stuedat::load_kind)},
      {"load_v1", reals(&stuedat::load_v1)},
      {"load_v2", reals(&stuedat::load_v2)},
      {"load_factor", reals(&stuedat::load_factor)},
      {"load_factor_perm", reals(&stuedat::load_factor_perm)},
      {"first_order_only", short_int(&stuedat::first_order_only)},
  };
  return table;
}

// Commas count as blanks, so "1, 2" and "1 2" both give two words. "1,,2" also gives two, which
// means that an entry cannot be skipped by leaving it empty.
Values split_values(const std::string& text) {
  std::string spaced = text;
  for (char& c : spaced) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(spaced);
  Values values;
  for (std::string word; in >> word;) values.push_back(word);
  return values;
}

}  // namespace

// Value initialization sets the characters to zero bytes, not blanks, so every text field has to
// be filled separately.
stuedat blank_record() {
  stuedat r{};
  r.bending_option = ' ';
  r.sec_type.fill(' ');
  for (auto& key : r.sec_key) key.fill(' ');
  for (auto& kind : r.load_kind) kind.fill(' ');
  return r;
}

// Stops at the first bad line; what earlier lines set stays in r. The record is not reset here, so
// fields not named keep the caller's values, and a field named twice takes the later values.
std::string read_record(std::istream& in, stuedat& r) {
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    // Cutting the comment before the blank test makes a line holding just a comment count as
    // empty.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto equals = line.find('=');
    const std::string where = "Zeile " + std::to_string(line_number) + ": ";
    if (equals == std::string::npos) return where + "\"=\" fehlt";
    // Splitting the left side also trims it. "f ck = 30" gives two words and "= 30" none, and both
    // are refused.
    const Values name = split_values(line.substr(0, equals));
    if (name.size() != 1) return where + "ein Feldname erwartet";
    const auto field = fields().find(name[0]);
    if (field == fields().end()) return where + "unbekanntes Feld \"" + name[0] + "\"";
    // The setter judges the number of values: "f_ck =" fails for a scalar, while an array field
    // accepts the empty list.
    if (!field->second(r, split_values(line.substr(equals + 1))))
      return where + "Wert von \"" + name[0] + "\" ungültig";
  }
  return "";
}

}  // namespace orvastil
