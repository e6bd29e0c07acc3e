#include "beam/output/end_plate_block.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "beam/calc/end_plate_step.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/error_report.h"
#include "beam/output/kavo3com.h"
#include "beam/output/listing_lines.h"
#include "endplate/listing.h"
#include "framework/window/mask_reader.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/system/paths.h"

namespace kavo3 {

namespace fs = std::filesystem;

namespace {

constexpr int joint_mask = 180;
constexpr int line_position = 1;
constexpr int line_section = 2;
constexpr int line_combination = 3;
constexpr int line_not_designed = 4;
constexpr int line_forces_left_out = 5;
constexpr int line_left_out_values = 6;
constexpr int line_files_missing = 7;
constexpr double at_the_start = 1e-4;     // m
constexpr double left_out_share = 0.02;   // of the joint's resistance

// A file name of the end-plate record as a plain name of the scratch
// folder; empty when the record holds none, or one that would name
// anything outside the folder.
std::string plain_name(const platform::Text<13>& text) {
  std::string name(text.view());
  if (const std::size_t nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
                     });
  return plain ? name : std::string();
}

// The kept file |name| of the scratch folder under |as| there; false when
// it cannot be had.
bool copied_as(const std::string& name, const char* as) {
  const fs::path folder = platform::host_path(kavo2::end_plate_folder);
  if (folder.empty()) return false;
  std::error_code e;
  fs::remove(folder / as, e);
  fs::copy_file(folder / name, folder / as, fs::copy_options::overwrite_existing, e);
  return !e;
}

// A result value of the joint's "arb3".
std::optional<double> result_value(const std::string& key) {
  std::ifstream in(platform::host_path(std::string(kavo2::end_plate_folder) + "\\arb3"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> lines = keyword_file::split_lines(bytes);
  const auto at = keyword_file::find_key(lines, key);
  if (!at) return std::nullopt;
  return keyword_file::read_real(keyword_file::value_text(lines[*at], keyword_file::FileKind::arb3));
}

// The note that the kernel took N, My and Vz only, when Mz, Vy or Mx at
// the joint are not small.
void forces_left_out(float Mz, float Vy, float Mx) {
  const std::optional<double> MyRd = result_value("MyRd"), VzRd = result_value("VzRd");
  if (!MyRd || !VzRd) return;
  const bool moments = std::fabs(Mz) > left_out_share * *MyRd || std::fabs(Mx) > left_out_share * *MyRd;
  if (!moments && std::fabs(Vy) <= left_out_share * *VzRd) return;
  framework::rdmsk(st_bd.listing_mask_file, joint_mask);
  empty_line();
  print(framework::msktxt(line_forces_left_out));
  print(formatted(line_left_out_values, {Mz, Vy, Mx}));
}

}  // namespace

void Stirnerg(int print_unit, int& status) {
  (void)print_unit;  // the print list is the record unit of the printed output
  joint::Drelwika_results(status, kavo2::end_plate_folder);
}

// Steps:
//  1. nothing without end-plate records;
//  2. the fields in order, each with an end plate the next joint k: its
//     record, the station of its kept run and x;
//  3. mask 180, an empty line, the block record;
//  4. a joint at the beam start or without a run: x, the section from the
//     fields of the beam input, no combination;
//  5. heading (x), section and combination lines;
//  6. the error report for joint k: its text ends the block;
//  7. a joint not designed says so; else its kept files as "arb1" and
//     "arb3" of the scratch folder and the kernel's block, with the note
//     on the forces left out.
void Kavo_st(const GeneralBlock& general, int print_unit) {
  if (general.end_plates.count == 0) return;
  const int fields = std::clamp(word(strein, istr::field_count), 0, static_cast<int>(strein.Feld.size()));
  int k = 0;
  for (int f = 0; f < fields && k < general.end_plates.count; ++f) {
    if (strein.Stplatte[static_cast<std::size_t>(f)].Vorh != 1) continue;
    ++k;
    EndPlateRecord plate;
    Sl_stirn(plate, general.end_plates.position + (k - 1) * record_size<arb8::EndPlate>);
    int combination = plate.words[2];
    int section = plate.words[4];
    double x = 0.0;
    StationRecord station;
    if (combination >= 0 && combination < general.combinations.count) {
      CombinationRecord record;
      Sl_kombi(record, general.combinations.position + combination * record_size<arb8::Combination>);
      if (plate.words[3] >= 0 && plate.words[3] < record.station_count) {
        Sl_punkt(station, record.station_position + plate.words[3] * record_size<arb8::Station>, 0, 1);
        x = station.x;
      }
    }
    framework::rdmsk(st_bd.listing_mask_file, joint_mask);
    empty_line();
    control(9, 7);
    const std::string input = plain_name(plate.input_file), result = plain_name(plate.result_file);
    const bool designed = !input.empty() && !result.empty();
    if (std::fabs(x) < at_the_start || !designed) {
      x = strein.Stplatte[static_cast<std::size_t>(f)].Xst;
      for (int g = 0; g < f; ++g) x += strein.Feld[static_cast<std::size_t>(g)].length;
      section = strein.Feld[static_cast<std::size_t>(f)].section - 1;
      combination = -1;
    }
    heading_record(formatted(line_position, {static_cast<float>(x)}));
    print(formatted(line_section, {std::int32_t{section + 1}}));
    if (combination != -1) print(formatted(line_combination, {std::int32_t{combination + 1}}));
    if (Kavo_er(-k, kavo3com.head[0]) == 1) continue;
    if (!designed) {
      empty_line();
      print(framework::msktxt(line_not_designed));
      continue;
    }
    empty_line();
    if (!copied_as(input, "arb1") || !copied_as(result, "arb3")) {
      print(framework::msktxt(line_files_missing));
      continue;
    }
    int status = 0;
    Stirnerg(print_unit, status);
    if (status == 0) forces_left_out(station.forces[5], station.forces[1], station.forces[3]);
  }
}

}  // namespace kavo3
