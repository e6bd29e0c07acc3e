#include "beam/output/stress_tables.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/listing_lines.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/window/mask_reader.h"
#include "platform/system/text.h"

namespace kavo3 {

using framework::msktxt;

namespace {

constexpr int summary_mask = 160;
constexpr int explanations_mask = 165;
constexpr int points_mask = 170;
constexpr int width_thickness_mask = 171;
constexpr int rule_elastic = 747;
constexpr int rule_raised_comparison = 749;
constexpr int rule_plastic_factors = 750;
// The kernel's result of a check kind that was not computed.
constexpr int kind_not_checked = 2;

bool second_order() { return word(strein, istr::calculation_variant) == 2; }
float stress(const StressLine& line, int n) { return line.values[static_cast<std::size_t>(n - 1)] / 1000.0f; }

struct Corner {
  PartRecord part;
  CornerRecord corner;
  double y() const { return corner.values[2]; }
  double z() const { return corner.values[3]; }
  double omega() const { return corner.values[4]; }
};
// The corner of a stress line (zeros for a part or corner the section
// does not have).
Corner corner_of(const StressLine& line, const SectionRecord& section) {
  Corner c;
  if (line.part >= section.part_count) return c;
  Sl_teil(c.part, section.part_position + line.part * record_size<arb8::Part>);
  if (line.corner < c.part.corner_count)
    Sl_ecke(c.corner, c.part.corner_position + line.corner * record_size<arb8::Corner>);
  return c;
}

SectionRecord section_record(const GeneralBlock& general, int index) {
  SectionRecord s;
  if (index >= 0 && index < general.section_count)
    Sl_quers(s, general.section_position + index * record_size<arb8::Section>);
  return s;
}

// The width-to-thickness text of result b from mask 171, back to |mask|.
void width_thickness_text(int b, int mask) {
  framework::rdmsk(st_bd.listing_mask_file, width_thickness_mask);
  if (b == -1) {
    framework::Txtschb(1, 2);
  } else if (b == 0) {
    framework::Txtschb(3, 4);
  } else if (b >= 12 && b <= 14) {
    print(formatted(5, {std::int32_t{b}}));
    framework::Txtsch(6);
  }
  framework::rdmsk(st_bd.listing_mask_file, mask);
}

// The check row of kind k with its marks: "<" or ">" in column 34, the
// failure text of mask line |failure_line| from column |failure_column|,
// the kind's name (mask line |first_name| + k - 1) in columns 2-15.
std::string check_line(const CheckRow& row, int format, int failure_line, int failure_column, int name_line) {
  std::string line = formatted(format, {row.v, row.R, row.ratio(), std::int32_t{row.rule}});
  place(line, 34, row.exceeded() ? ">" : "<");
  if (row.exceeded()) {
    blank(line, failure_column);
    place(line, failure_column, platform::trim_right_blanks_and_nul(msktxt(failure_line)));
  }
  blank(line, 2, 15);
  place(line, 2, platform::trim_right_blanks_and_nul(msktxt(name_line)).substr(0, 14));
  return line;
}

}  // namespace

CheckRow check_row(int k, const StressLine& line, const SectionRecord& section, const PointRecord& point) {
  const auto& v = section.values;
  CheckRow row;
  if (k == slot_sigma) {
    row.v = std::fabs(line.values[4]) / 1000.0;
    row.R = v[value_SigRd] / 1000.0;
    row.rule = point.codes[0];
  } else if (k == slot_tau) {
    row.v = std::fabs(line.values[11]) / 1000.0;
    row.R = v[value_TauRd] / 1000.0;
    row.rule = rule_elastic;
  } else {
    row.v = line.values[12] / 1000.0;
    row.R = (point.codes[1] == rule_raised_comparison ? v[value_SigRd_raised] : v[value_SigRd]) / 1000.0;
    row.rule = point.codes[1];
  }
  return row;
}

// Steps:
//  1. mask 160; the width-to-thickness results of the three governing
//     stations;
//  2. block record, heading (the combinations named under first-order
//     theory only), the introduction;
//  3. the explanations;
//  4. one width-to-thickness text before the table when the three agree;
//  5. the column heads;
//  6. per kind sigma, tau, sigma-v: the station with its section, x, the
//     corner's omega and normal stresses; the combination, y, z and shear
//     stresses; the check row; the width-to-thickness text of its station
//     unless given before the table;
//  7. the local stresses when the calculation did not check them; the
//     note on rule 750.
void Kavo_sp(const GeneralBlock& general) {
  framework::rdmsk(st_bd.listing_mask_file, summary_mask);
  std::array<int, 4> b{};
  for (int k = 1; k <= 3; ++k) b[static_cast<std::size_t>(k)] = general.slot(k).governing.codes[2];
  const bool one_text = b[1] == b[2] && b[2] == b[3];
  const bool explanations = explanations_wanted();
  const int m = explanations ? 27 - word(strein, istr::calculation_variant) : 10;
  empty_line();
  control(9, m + 3 + (one_text ? 3 : 0));
  std::string heading = msktxt(1);
  if (second_order()) blank(heading, 19);
  heading_record(heading);
  empty_line();
  framework::Txtschb(20, 21);
  empty_line();
  if (explanations) {
    framework::rdmsk(st_bd.listing_mask_file, explanations_mask);
    if (second_order()) {
      framework::Txtsch(1);
      framework::Txtschb(3, 15);
    } else {
      framework::Txtschb(1, 15);
    }
    framework::rdmsk(st_bd.listing_mask_file, summary_mask);
    empty_line();
  }
  if (one_text) width_thickness_text(b[1], summary_mask);
  control(13, 0);
  framework::Txtsch(2);
  std::string second_head = msktxt(3);
  if (second_order()) blank(second_head, 1, 5);
  print(second_head);
  framework::Txtsch(4);
  framework::Txtsch(8);
  empty_line();
  control(14, 0);
  bool plastic_note = false;
  for (int k = 1; k <= 3; ++k) {
    const CheckKindRecord& kind = general.slot(k);
    // a kind without a governing value in the file has no rows
    if (kind.combination < 0 || kind.combination >= general.combinations.count ||
        kind.line < 0 || kind.line >= kind.governing.line_count)
      continue;
    CombinationRecord combination;
    Sl_kombi(combination, general.combinations.position + kind.combination * record_size<arb8::Combination>);
    if (kind.station < 0 || kind.station >= combination.station_count) continue;
    StationRecord station;
    Sl_punkt(station, combination.station_position + kind.station * record_size<arb8::Station>, 0, 0);
    const PointRecord& point = kind.governing;
    const SectionRecord section = section_record(general, station.section);
    StressLine line;
    Sl_werte(line, point.line_position + kind.line * record_size<arb8::StressLine>);
    const Corner c = corner_of(line, section);
    print(formatted(19, {std::int32_t{station.section + 1}, static_cast<float>(station.x),
                         static_cast<float>(c.omega()), stress(line, 1), stress(line, 2), stress(line, 3),
                         stress(line, 4), stress(line, 5)}));
    std::string shear = formatted(11, {std::int32_t{kind.combination + 1}, static_cast<float>(c.y() * 1000.0),
                                       static_cast<float>(c.z() * 1000.0), stress(line, 8), stress(line, 9),
                                       stress(line, 10), stress(line, 11), stress(line, 12)});
    if (second_order()) blank(shear, 1, 4);
    print(shear);
    print(check_line(check_row(k, line, section, point), 12, 13, 59, 13 + k));
    if (k == slot_sigma && point.codes[0] == rule_plastic_factors) plastic_note = true;
    if (!one_text) width_thickness_text(b[static_cast<std::size_t>(k)], summary_mask);
    if (k < 3) empty_line();
  }
  if (general.slot(slot_local_y).result == kind_not_checked && general.slot(slot_local_z).result == kind_not_checked) {
    empty_line();
    framework::Txtsch(17);
  }
  control(15, 0);
  if (plastic_note) {
    empty_line();
    framework::Txtschb(23, 24);
  }
}

// Steps:
//  1. mask 170, the evaluation point and its section;
//  2. block record; for the first point the heading and introduction;
//  3. the stress lines with the largest |sigma|, |tau| and sigma-v (the
//     first line takes each, later ones only when strictly larger);
//  4. the point line (the combination under first-order theory only);
//  5. for the first point the explanations;
//  6. the width-to-thickness text of the point, the column heads;
//  7. per line that holds a largest value, in line order: the corner with
//     its normal stresses, omega with the shear stresses, and a check row
//     for each kind whose largest value lies there.
void Kavo_ss(const GeneralBlock& general, int e) {
  framework::rdmsk(st_bd.listing_mask_file, points_mask);
  PointRecord point;
  Sl_extr(point, general.points.position + e * record_size<arb8::EvaluationPoint>);
  const SectionRecord section = section_record(general, point.section);
  const int b = point.codes[2];
  const bool explanations = explanations_wanted() && e == 0;
  const int m = (e == 0 ? 12 : 10) + (explanations ? 13 : 0);
  empty_line();
  control(9, m + 3);
  if (e == 0) {
    heading_record(msktxt(1));
    empty_line();
    framework::Txtschb(21, 22);
    empty_line();
  }
  std::vector<StressLine> lines(point.line_count);
  for (std::size_t i = 0; i < lines.size(); ++i)
    Sl_werte(lines[i], point.line_position + static_cast<std::int32_t>(i) * record_size<arb8::StressLine>);
  std::array<int, 4> largest{-1, -1, -1, -1};
  std::array<double, 4> value{-1.0, -1.0, -1.0, -1.0};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::array<double, 4> v{0.0, std::fabs(lines[i].values[4]), std::fabs(lines[i].values[11]),
                                  lines[i].values[12]};
    for (int k = 1; k <= 3; ++k) {
      if (largest[static_cast<std::size_t>(k)] < 0 || v[static_cast<std::size_t>(k)] > value[static_cast<std::size_t>(k)]) {
        largest[static_cast<std::size_t>(k)] = static_cast<int>(i);
        value[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
      }
    }
  }
  std::string head = formatted(2, {static_cast<float>(point.x), std::int32_t{point.section + 1},
                                   std::int32_t{point.combination + 1}});
  if (second_order()) blank(head, 42);
  print(head);
  empty_line();
  if (explanations) {
    framework::rdmsk(st_bd.listing_mask_file, explanations_mask);
    framework::Txtschb(4, 15);
    framework::rdmsk(st_bd.listing_mask_file, points_mask);
    empty_line();
  }
  width_thickness_text(b, points_mask);
  empty_line();
  control(13, 0);
  framework::Txtschb(3, 5);
  framework::Txtsch(9);
  empty_line();
  control(14, 0);
  bool plastic_note = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool holds = false;
    for (int k = 1; k <= 3; ++k) holds = holds || largest[static_cast<std::size_t>(k)] == static_cast<int>(i);
    if (!holds) continue;
    const StressLine& line = lines[i];
    const Corner c = corner_of(line, section);
    print(formatted(12, {static_cast<float>(c.y() * 1000.0), static_cast<float>(c.z() * 1000.0), stress(line, 1),
                         stress(line, 2), stress(line, 3), stress(line, 4), stress(line, 5)}));
    print(formatted(20, {static_cast<float>(c.omega()), stress(line, 8), stress(line, 9), stress(line, 10),
                         stress(line, 11), stress(line, 12)}));
    for (int k = 1; k <= 3; ++k) {
      if (largest[static_cast<std::size_t>(k)] != static_cast<int>(i)) continue;
      const CheckRow row = check_row(k, line, section, point);
      if (row.rule == rule_plastic_factors) plastic_note = true;
      print(check_line(row, 13, 14, 58, 14 + k));
    }
    empty_line();
  }
  control(15, 0);
  if (plastic_note) {
    empty_line();
    framework::Txtschb(23, 24);
  }
}

}  // namespace kavo3
