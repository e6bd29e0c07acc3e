/*
 * Reads the finished result file for the input echo: spring values of the supports, and the self
 * weight as loads along the beam. Both paths take positions from the file's head, let the error
 * record stop them, follow the records and close the unit. Failed reads are counted in bilcom, so
 * what was read counts only once that number has been tested. The action listing reaches the
 * self-weight part through a callback, which has to be installed before it runs.
 */
#include "beam/output/input_echo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "beam/calc/kernel_files.h"
#include "beam/input/strein_words.h"
#include "beam/calc/bilcom.h"
#include "beam/output/error_report.h"
#include "beam/input/strein.h"
#include "beam/calc/bilcom.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"

namespace kavo3 {

using platform::records;

namespace {

constexpr int result_unit = 30;
constexpr int fixed_note_line = 10;

// The result file opened, when the calculation program finished it.
bool open_result_file() {
  // The count restarts before the open, so a caller's later test covers its own reads. Callers
  // close the unit only after true.
  bilcom.unit = result_unit;
  bilcom.failed_reads = 0;
  return check_result_file().finished && records().open(result_unit, kavo2::result_file, platform::Status::Old, platform::Form::Unformatted,
                        platform::Access::Direct, 8) == platform::ios::ok;
}

// The kernel inclines the beam for its geometry kind 1 only (input scheme 2
// of control word 46): there the self weight along the member acts on the
// plan length, g / cos(angle).
bool inclined_geometry() { return word(strein, istr::load_code_scheme) == 2; }

}  // namespace

void Pruzina(SpringTable& R, SpringTable& T) {
  for (auto& row : R) row.fill(0.0f);
  for (auto& row : T) row.fill(0.0f);
  if (!open_result_file()) return;
  const std::int32_t error_position = Bil_i4(offset(arb8::Head::error));
  const std::int32_t joints = Bil_i4(offset(arb8::Head::joints));
  // Position 4 marks the disk-full record and must not be followed as an address. The count is
  // tested again because Kavo_er reads the error record itself.
  if (bilcom.failed_reads == 0 && error_position != 4 && Kavo_er(1, error_position) == 0 && bilcom.failed_reads == 0) {
    std::int32_t at = joints;
    for (int dir = 0; dir < 2; ++dir) {
      const int count = std::min(word(strein, dir == 0 ? istr::segment_count_y : istr::field_count) + 1, 11);
      // The position runs on through both directions and also moves past joints skipped below. Two
      // fields give three Z joints.
      for (int j = 0; j < count; ++j, at += record_size<arb8::Joint>) {
        JointRecord joint;
        Sl_feder(joint, at);
        if (joint.kind <= 0) continue;
        T[static_cast<std::size_t>(j)][static_cast<std::size_t>(dir)] =
            static_cast<float>(joint.translational / 1000.0);
        R[static_cast<std::size_t>(j)][static_cast<std::size_t>(dir)] = static_cast<float>(joint.rotational / 1000.0);
      }
    }
    // A read that failed midway voids both tables, so values read are not mixed with values
    // missed.
    if (bilcom.failed_reads != 0) {
      for (auto& row : R) row.fill(0.0f);
      for (auto& row : T) row.fill(0.0f);
    }
  }
  records().close(result_unit);
}

void self_weight_note(int mode, std::string_view load_format) {
  if (word(strein, istr::self_weight) != 1) return;
  if (mode == 1) {
    framework::Txtsch(fixed_note_line);
    return;
  }
  if (!open_result_file()) {
    framework::Txtsch(fixed_note_line);
    return;
  }
  const std::int32_t error_position = Bil_i4(offset(arb8::Head::error));
  const std::int32_t general_position = Bil_i4(offset(arb8::Head::general));
  if (bilcom.failed_reads != 0 || error_position == 4 || Kavo_er(1, error_position) == 1 || bilcom.failed_reads != 0) {
    framework::Txtsch(fixed_note_line);
  } else {
    GeneralBlock general;
    Sl_allg(general, general_position);
    // kavo_eg compares the count with its value on entry, so a general block that failed to read
    // has to be caught here.
    if (bilcom.failed_reads != 0) framework::Txtsch(fixed_note_line);
    else kavo_eg(general, load_format);
  }
  records().close(result_unit);
}

void use_output_action_listing() {
  beam::self_weight_lines() = [](int mode, const std::string& format) { self_weight_note(mode, format); };
}

void Kavoi2a(int& status, int part, int mode) {
  use_output_action_listing();
  beam::Kavoi2(status, part, mode);
}

// Steps:
//  1. the stations of the first load case;
//  2. from the second station on, each station's position and section;
//  3. runs of equal section, each kept with the position where it ends;
//  4. per run one line from its start to its end with g of its section.
void kavo_eg(const GeneralBlock& general, std::string_view load_format) {
  const int failed_before = bilcom.failed_reads;
  LoadCaseRecord load_case;
  Sl_einw(load_case, general.load_cases.position);
  const int n = load_case.station_count;
  std::vector<double> x;
  std::vector<int> q;
  // Station 0 is left out because a section is applied to the stretch ending at its station, and
  // the first stretch starts at 0.
  for (int i = 1; i < n; ++i) {
    StationRecord station;
    Sl_punkt(station, load_case.station_position + i * record_size<arb8::Station>, 0, 0);
    x.push_back(station.x);
    q.push_back(station.section);
  }
  // runs: an entry followed by one of the same section gives way to it
  std::vector<double> run_end;
  std::vector<int> run_section;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Stations at 1, 2, 3, 4 with sections 5, 5, 7, 7 leave run ends 2 and 4 with sections 5 and
    // 7. The last entry has no successor and is kept.
    if (i + 1 < x.size() && q[i + 1] == q[i]) continue;
    run_end.push_back(x[i]);
    run_section.push_back(q[i]);
  }
  const double gamma = word(strein, rstr::density);  // kN/m3
  const double angle = word(strein, rstr::angle) * std::numbers::pi / 180.0;
  const double cos_angle = inclined_geometry() ? std::cos(angle) : 1.0;
  std::vector<double> g;
  for (int s : run_section) {
    SectionRecord section;
    Sl_quers(section, general.section_position + s * record_size<arb8::Section>);
    // At 60 degrees the cosine is 0.5 and g doubles; a cosine near zero is turned away below,
    // before any g is printed.
    g.push_back(section.values[value_Ax] * gamma / cos_angle);  // kN/m
  }
  if (bilcom.failed_reads != failed_before || std::fabs(cos_angle) < 1e-9) {
    framework::Wprint(platform::utf8_to_oem("Die Ergebnisdatei ARB8 ist unvollständig."));
    return;
  }
  const double rf6 = word(strein, rstr::length_factor), rf8 = word(strein, rstr::force_factor);
  double xs = 0.0;
  for (std::size_t p = 0; p < run_end.size(); ++p) {
    std::string line(80, ' ');
    const float load = static_cast<float>(g[p] * rf8);
    // The format takes start and length, not the end: a run from 2 to 4 gives 2 and 2 before the
    // length factor. The name then overwrites columns 4 to 12, and 24 to 37 are blanked.
    platform::write_internal(line, load_format,
                             {std::int32_t{0}, "Eig", " ", std::int32_t{0}, static_cast<float>(xs * rf6), 0.0f, 0.0f,
                              static_cast<float>((run_end[p] - xs) * rf6), load, load});
    line.replace(3, 9, "Eigengew.");
    line.replace(23, 14, std::string(14, ' '));
    framework::Wprint(line);
    xs = run_end[p];
  }
}

}  // namespace kavo3
