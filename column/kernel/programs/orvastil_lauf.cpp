// orvastil-lauf FILE: a developer's front of the column kernel. It fills a
// column record from a readable description, loads libOrvastil.so (beside
// this program) with dlopen as an outside caller does, calls entry1 and
// prints the status word and one line per result point.
//
// The description: one field of the record per line, "name = value", arrays
// as lists of values separated by blanks or commas (entry 1 first); texts as
// words ("sec_type = R K", "load_kind = H V LZ", "sec_key = 0001");
// "#" starts a comment. Fields not named stay 0 (texts blank).
#include "column/kernel/stuedat.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvastil::stuedat;
using Values = std::vector<std::string>;
using Setter = std::function<bool(stuedat&, const Values&)>;

bool to_float(const std::string& text, float& value) {
  try {
    std::size_t used = 0;
    value = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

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

Setter real(float stuedat::*field) {
  return [field](stuedat& r, const Values& v) { return v.size() == 1 && to_float(v[0], r.*field); };
}
Setter short_int(std::int16_t stuedat::*field) {
  return [field](stuedat& r, const Values& v) { return v.size() == 1 && to_short(v[0], r.*field); };
}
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
template <std::size_t width, std::size_t n>
Setter texts(std::array<std::array<char, width>, n> stuedat::*field) {
  return [field](stuedat& r, const Values& v) {
    if (v.size() > n) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i].size() > width) return false;
      (r.*field)[i].fill(' ');
      std::memcpy((r.*field)[i].data(), v[i].data(), v[i].size());
    }
    return true;
  };
}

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

// The record of the description; an empty text when it was read.
std::string read_record(std::istream& in, stuedat& r) {
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto equals = line.find('=');
    const std::string where = "Zeile " + std::to_string(line_number) + ": ";
    if (equals == std::string::npos) return where + "\"=\" fehlt";
    const Values name = split_values(line.substr(0, equals));
    if (name.size() != 1) return where + "ein Feldname erwartet";
    const auto field = fields().find(name[0]);
    if (field == fields().end()) return where + "unbekanntes Feld \"" + name[0] + "\"";
    if (!field->second(r, split_values(line.substr(equals + 1))))
      return where + "Wert von \"" + name[0] + "\" ungültig";
  }
  return "";
}

std::filesystem::path library_beside_program() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "libOrvastil.so";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: orvastil-lauf BESCHREIBUNG\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "orvastil-lauf: " << argv[1] << " nicht lesbar\n";
    return 1;
  }
  stuedat record{};
  record.bending_option = ' ';
  record.sec_type.fill(' ');
  for (auto& key : record.sec_key) key.fill(' ');
  for (auto& kind : record.load_kind) kind.fill(' ');
  if (const std::string error = read_record(in, record); !error.empty()) {
    std::cerr << "orvastil-lauf: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::filesystem::path library = library_beside_program();
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::cerr << "orvastil-lauf: " << dlerror() << "\n";
    return 1;
  }
  using Entry = std::int32_t (*)(stuedat*);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "entry1"));
  if (entry == nullptr) {
    std::cerr << "orvastil-lauf: entry1 fehlt in " << library << "\n";
    dlclose(handle);
    return 1;
  }
  entry(&record);
  dlclose(handle);
  std::printf("Status %d\n", record.status);
  std::printf(
      "Punkt Th Teil Abs     N[kN]  Mx[kNm]  My[kNm]    Vx[kN]    Vy[kN]      ux[m]      uy[m]  rho[%%] Code\n");
  const int n = std::min<int>(std::max<int>(record.n_points, 0), orvastil::max_points);
  for (int i = 0; i < n; ++i) {
    char rho[16];
    if (record.pt_rho[i] < -1e30f) {
      std::snprintf(rho, sizeof rho, "%7s", "-");
    } else {
      std::snprintf(rho, sizeof rho, "%7.3f", record.pt_rho[i]);
    }
    std::printf("%5d %c%c %4d %3d %9.2f %8.2f %8.2f %9.2f %9.2f %10.6f %10.6f %s %4d\n", i + 1, record.pt_theory[i][0],
                record.pt_theory[i][1], record.pt_part[i], record.pt_segment[i], record.pt_n[i], record.pt_mx[i],
                record.pt_my[i], record.pt_vx[i], record.pt_vy[i], record.pt_ux[i], record.pt_uy[i], rho,
                record.pt_code[i]);
  }
  return 0;
}
