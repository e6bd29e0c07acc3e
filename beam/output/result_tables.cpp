#include "beam/output/result_tables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/calc/factor_pairs.h"
#include "beam/output/listing_lines.h"
#include "beam/output/main_routine.h"
#include "beam/output/reaction_export.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/print_list.h"
#include "framework/core/text_utils.h"
#include "framework/window/mask_reader.h"
#include "incl/prnam.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "platform/system/files.h"
#include "section/profile_library.h"
#include "services/general/file_services.h"

namespace kavo3 {

using framework::msktxt;
using framework::mskpar;

namespace {

constexpr double tolerance = 1e-5;
// The explanation picture of the deformation signs, shipped beside the
// masks, 12 text rows high.
constexpr std::string_view deformation_picture = "verf.101";
constexpr int deformation_picture_rows = 12;
// The load-case labels of the combination table fill the last 28 of the 66
// printed columns; a full buffer (past its column 23) is printed.
constexpr int labels_column = 39;
constexpr std::size_t labels_full = 23;

void load_mask(int n) { framework::rdmsk(st_bd.listing_mask_file, n); }
bool second_order() { return word(strein, istr::calculation_variant) == 2; }
double rf5() { return word(strein, rstr::dimension_factor); }
double rf6() { return word(strein, rstr::length_factor); }
double rf8() { return word(strein, rstr::force_factor); }
// The unit codes 1, 2, 3 of control words 2, 3 and 4 (out of range: 3 for
// lengths, 2 for forces, as a new position has them).
int unit_code(istr::Word w, int fallback) {
  const int v = word(strein, w);
  return v >= 1 && v <= 3 ? v : fallback;
}
int length_unit() { return unit_code(istr::length_unit, 3); }
int dimension_unit() { return unit_code(istr::dimension_unit, 1); }
int force_unit() { return unit_code(istr::force_unit, 2); }

// The text of an 80-character value written with |format|.
std::string value_text(const std::string& format, double v) {
  std::string text;
  platform::write_internal(text, framework::trim_blanks(format), {v});
  return text;
}

StationRecord station_of(const CombinationRecord& record, int i, int deformations, int forces) {
  StationRecord station;
  Sl_punkt(station, record.station_position + i * record_size<arb8::Station>, deformations, forces);
  return station;
}

// The picture "verf.101" in the project directory, where the text output
// program finds the pictures of a listing (a copy of the shipped one of
// the program directory, once per listing).
void copy_deformation_picture() {
  const std::string target = framework::full_file_name(2, static_cast<int>(deformation_picture.size()),
                                                       deformation_picture);
  // A copy of the shipped picture, made anew for every listing: renamed
  // into place, not brought to the disk first.
  services::copyf(std::string(deformation_picture) + '\0', target + '\0', platform::Durability::renamed);
}

void deformation_picture_records() {
  copy_deformation_picture();
  int unused = 0;
  framework::Zeilzn(27, 5, unused, 15, "1 12 79 1 25 80");
  framework::Zeilzn(27, 15, unused, 11, "80 6 8 12 0");
  framework::Zeilzn(27, 99, unused, 1, " ");
  framework::Zeilzn(24, deformation_picture_rows, unused, 1, " ");
  framework::Zeilzn(25, 4, unused, static_cast<int>(deformation_picture.size()), deformation_picture);
}

// The section values of one section record in the order of the format
// scan, scaled: Ax, Ay, Az (L2), ys, zs, ymin, ymax, zmin, zmax (L), Iyz,
// Iy, Iz, It (L4), Iom (L6), ym, zm (L).
std::array<double, 16> scaled_values(const SectionRecord& s) {
  const double L = rf5(), L2 = L * L, L4 = L2 * L2, L6 = L4 * L2;
  const auto& v = s.values;
  return {v[value_Ax] * L2,  v[value_Ay] * L2,   v[value_Az] * L2,  v[value_ys] * L,   v[value_zs] * L,
          v[value_ymin] * L, v[value_ymax] * L,  v[value_zmin] * L, v[value_zmax] * L, v[value_Iyz] * L4,
          v[value_Iy] * L4,  v[value_Iz] * L4,   v[value_It] * L4,  v[value_Iom] * L6, v[value_ym] * L,
          v[value_zm] * L};
}

bool automatic_section(int i) {
  if (i < 1 || i > std::min(word(strein, istr::section_count), static_cast<int>(quer_psk.sections.size())))
    return false;
  const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(i - 1)];
  return q.type_letter == 'W' && q.w_name.trimmed() == "automatisch";
}

// The profile name of a rolled section of the beam input; empty for other
// sections and for those the calculation added (haunches, holes).
std::string rolled_profile(int i) {
  if (i < 1 || i > std::min(word(strein, istr::section_count), static_cast<int>(quer_psk.sections.size())))
    return {};
  const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(i - 1)];
  return q.type_letter == 'W' ? std::string(q.w_name.trimmed()) : std::string();
}

// A section of placed profiles: its parts are separate pieces, whose
// shear areas the section values give each from its own free ends.
bool separate_parts(int i) {
  if (i < 1 || i > std::min(word(strein, istr::section_count), static_cast<int>(quer_psk.sections.size())))
    return false;
  const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(i - 1)];
  return q.type_letter == 'G' && q.part_count > 1;
}

// The profile name of candidate k (from 1) of the family of section i;
// empty when the library or the candidate is not there.
std::string candidate_name(int i, int k) {
  if (k < 1) return {};
  auto& files = platform::records();
  if (files.open(section::library_unit, "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                 platform::Access::Direct, section::library_record_length) != platform::ios::ok)
    return {};
  section::Pr_lese(section::library_unit);
  const int family = quer_psk.sections[static_cast<std::size_t>(i - 1)].parts[0].family;
  const int record = section::candidate_record(family, k - 1);
  platform::Text<16> name;
  if (record > 0) section::Prnamles(name, record, section::library_unit);
  files.close(section::library_unit);
  return std::string(name.trimmed());
}

// The combination's factors of its load cases (count n) at |position|.
std::vector<float> factors_at(std::int32_t position, int n) {
  std::vector<float> f(static_cast<std::size_t>(n), 0.0f);
  if (n > 0 && position != 0) F_l_r(position, f.data(), n);
  return f;
}

// The label of a load case in the combination table: its action's number,
// for a field-wise load case with direction and field ("2z1").
std::string load_case_label(const LoadCaseHead& head) {
  const int entry = head.action + word(strein, istr::self_weight);
  std::string label = entry >= 0 && entry < static_cast<int>(strein.Einw.size())
                          ? std::to_string(strein.Einw[static_cast<std::size_t>(entry)].number)
                          : std::string("?");
  if (head.group >= 0) {
    label += static_cast<char>(std::tolower(static_cast<unsigned char>(head.direction)));
    label += std::to_string(head.group + 1);
  }
  return label + ", ";
}

}  // namespace

int Qwbereich(double v, double f, int& flag) {
  if (v > 100.0 * f || v < 0.001 * f) {
    flag = 1;
    return 1;
  }
  return 0;
}

void Qwzeile(int n, int q, int flag, double x1, double x2, double x3) {
  const std::string labels = msktxt(n);
  const std::array<double, 3> x{x1, x2, x3};
  const std::string format = flag == 1 ? msktxt(10) : msktxt(dimension_unit() + 6);
  std::string line(80, ' ');
  for (int k = 4 - q; k <= 3; ++k) {
    const int from = mskpar(2 * k + 2), to = mskpar(2 * k + 3);
    if (from >= 1 && to >= from) place(line, from, labels.substr(static_cast<std::size_t>(from - 1), to - from + 1));
    place(line, to + 2, value_text(format, x[static_cast<std::size_t>(k - 1)]));
    const int u = mskpar(k + 9);
    if (u < 1) continue;
    std::string unit = labels.substr(static_cast<std::size_t>(u - 1 + (dimension_unit() == 3 ? 1 : 0)), 3);
    if (dimension_unit() == 1) unit[0] = 'm';
    if (dimension_unit() == 2) unit[0] = 'c';
    place(line, u, unit);
  }
  print(line);
}

// Steps:
//  1. mask 110, the heading;
//  2. the format: exponent form for every section when one value of one
//     section is out of the fixed-point range;
//  3. per section the name line (an automatically chosen profile by the
//     candidate the calculation kept) and the value lines; a section of
//     placed profiles notes how its shear areas come about.
void Kavo_qw(const GeneralBlock& general) {
  load_mask(110);
  empty_line();
  control(9, 5);
  heading_record(msktxt(1));
  std::vector<SectionRecord> sections(general.section_count);
  for (std::size_t i = 0; i < sections.size(); ++i)
    Sl_quers(sections[i], general.section_position + static_cast<std::int32_t>(i) * record_size<arb8::Section>);
  int flag = 0;
  for (const SectionRecord& s : sections) {
    for (double v : scaled_values(s))
      if (Qwbereich(v, rf5(), flag) == 1) break;
    if (flag == 1) break;
  }
  for (std::size_t index = 0; index < sections.size(); ++index) {
    const int i = static_cast<int>(index) + 1;
    empty_line();
    control(9, 3);
    if (automatic_section(i)) {
      const std::string name = candidate_name(i, general.kernel_word);
      print(name.empty() ? formatted(16, {std::int32_t{i}}) : formatted(12, {std::int32_t{i}, name}));
    } else if (const std::string name = rolled_profile(i); !name.empty()) {
      print(formatted(17, {std::int32_t{i}, name}));
    } else {
      print(formatted(11, {std::int32_t{i}}));
    }
    empty_line();
    const std::array<double, 16> v = scaled_values(sections[index]);
    Qwzeile(2, 3, flag, v[0], v[1], v[2]);
    Qwzeile(3, 2, flag, 0.0, v[3], v[4]);
    Qwzeile(13, 2, flag, 0.0, v[5], v[7]);
    Qwzeile(14, 2, flag, 0.0, v[6], v[8]);
    Qwzeile(4, 3, flag, v[9], v[10], v[11]);
    Qwzeile(5, 2, flag, 0.0, v[12], v[13]);
    Qwzeile(6, 2, flag, 0.0, v[14], v[15]);
    if (separate_parts(i)) framework::Txtsch(15);
  }
}

// Steps:
//  1. the action kind of every load case;
//  2. mask 140, heading, explanations, the column heads (with the
//     serviceability factors when the deflection check is on);
//  3. per combination its factors (the serviceability ones are the
//     load-bearing ones without the deflection check) and per kind G, Q,
//     F its lines.
void Kavo_kt(const GeneralBlock& general) {
  const int n = general.load_cases.count;
  std::string kinds;
  std::vector<LoadCaseHead> heads(static_cast<std::size_t>(n));
  for (int s = 0; s < n; ++s) {
    LoadCaseRecord load_case;
    Sl_einw(load_case, general.load_cases.position + s * record_size<arb8::LoadCase>);
    heads[static_cast<std::size_t>(s)] = load_case.head;
    kinds += load_case.head.kind;
  }
  load_mask(140);
  const bool explanations = explanations_wanted();
  const bool deflections = word(strein, istr::deflection_check) == 1;
  empty_line();
  control(9, explanations ? 15 : 6);
  heading_record(msktxt(1));
  empty_line();
  if (explanations) {
    framework::Txtschb(12, 17);
    empty_line();
  }
  control(13, 0);
  framework::Txtschb(deflections ? 2 : 21, deflections ? 3 : 22);
  empty_line();
  control(14, 0);
  for (int c = 1; c <= general.combinations.count; ++c) {
    CombinationRecord record;
    Sl_kombi(record, general.combinations.position + (c - 1) * record_size<arb8::Combination>);
    const int count = std::min<int>(record.load_cases, n);
    const std::vector<float> T = factors_at(record.T_position, count);
    const std::vector<float> G = deflections ? factors_at(record.G_position, count) : T;
    const std::string type(framework::trim_blanks(msktxt(std::clamp<int>(record.type, 1, 3) + 6)));
    bool printed = false;
    for (int i = 2; i <= 4; ++i) {
      std::string line = formatted(5, {std::int32_t{c}, type});
      Kavo_kt2(i, T, G, kinds.substr(0, static_cast<std::size_t>(count)), heads, line, printed);
    }
  }
  control(15, 0);
}

// Steps:
//  1. the distinct factor pairs of the load cases of kind i;
//  2. per pair the kind's name and the factors, then the labels of its
//     load cases, a line whenever the label buffer is full and at the end.
void Kavo_kt2(int i, const std::vector<float>& T, const std::vector<float>& G, const std::string& kinds,
              const std::vector<LoadCaseHead>& heads, const std::string& line, bool& printed) {
  const int n = static_cast<int>(kinds.size());
  std::vector<float> p, s;
  int pairs = 0;
  Bbbbb(i, kinds, T, G, p, s, n, pairs);
  const std::string names = msktxt(10);
  const std::string factor_format = msktxt(11);
  const bool deflections = word(strein, istr::deflection_check) == 1;
  for (int q = 0; q < pairs; ++q) {
    std::string out = line;
    if (printed) blank(out, 1, 14);
    place(out, 14, names.substr(static_cast<std::size_t>(3 * i - 3), 3));
    place(out, 21, value_text(factor_format, p[static_cast<std::size_t>(q)]));
    if (deflections) place(out, 31, value_text(factor_format, s[static_cast<std::size_t>(q)]));
    std::string labels;
    const auto flush = [&] {
      place(out, labels_column, labels);
      print(out);
      printed = true;
      out.assign(80, ' ');
      labels.clear();
    };
    for (int l = 0; l < n; ++l) {
      if (kinds[static_cast<std::size_t>(l)] != action_kinds[static_cast<std::size_t>(i - 1)]) continue;
      if (std::fabs(T[static_cast<std::size_t>(l)] - p[static_cast<std::size_t>(q)]) > tolerance ||
          std::fabs(G[static_cast<std::size_t>(l)] - s[static_cast<std::size_t>(q)]) > tolerance)
        continue;
      labels += load_case_label(heads[static_cast<std::size_t>(l)]);
      if (labels.size() > labels_full) flush();
    }
    if (!labels.empty()) flush();
  }
}

// Steps:
//  1. mask 120, the block record, the heading (the combination number
//     only under first-order theory);
//  2. the explanation picture before the first deformation table;
//  3. the column heads with the point the displacements belong to;
//  4. per station its deformations.
void Kavo_ve(const CombinationRecord& record, int c, int& counter) {
  load_mask(120);
  const bool picture = explanations_wanted() && counter == 0;
  empty_line();
  control(9, picture ? 12 : 6);
  std::string heading = formatted(2, {std::int32_t{c}});
  if (second_order()) blank(heading, 14);
  heading_record(heading);
  if (picture) {
    deformation_picture_records();
    empty_line();
    counter = 1;
  }
  control(13, 0);
  framework::Txtsch(3);
  framework::Txtsch(length_unit() + 3);
  framework::Txtsch(7);
  empty_line();
  control(14, 0);
  for (int i = 0; i < record.station_count; ++i) {
    const StationRecord st = station_of(record, i, 1, 0);
    const auto& d = st.deformations;
    print(formatted(length_unit() + 7,
                    {std::int32_t{st.section + 1}, static_cast<float>(st.x * rf6()), d[0] * 1000.0f,
                     d[1] * 1000.0f, d[2] * 1000.0f, d[3] * 1000.0f, d[4] * 1000.0f, d[5] * 1000.0f}));
  }
  control(15, 0);
}

// Steps:
//  1. mask 125, the block record, the heading;
//  2. the explanations before the first internal-force table;
//  3. the column heads;
//  4. per station Nx, My, Bx, Vz, Mx and, when one of them is not zero, a
//     second line with Mz, Vy, Mp, Ms; every station into the envelope.
void Kavo_sc(const CombinationRecord& record, int c, int& counter, Umhuelle& W, int n) {
  load_mask(125);
  const bool explanations = explanations_wanted() && counter == 0;
  empty_line();
  control(9, explanations ? 18 : 8);
  std::string heading = formatted(21, {std::int32_t{c}});
  if (second_order()) blank(heading, 16);
  heading_record(heading);
  if (explanations) {
    framework::Txtschb(11, 19);
    empty_line();
    counter = 1;
  }
  control(13, 0);
  framework::Txtschb(1, 2);
  framework::Txtsch(length_unit() + 2);
  empty_line();
  control(14, 0);
  for (int i = 0; i < record.station_count; ++i) {
    const StationRecord st = station_of(record, i, 0, 1);
    const auto& f = st.forces;  // Nx, Vy, Vz, Mx, My, Mz, Bx, Mp, Ms
    print(formatted(length_unit() + 6,
                    {std::int32_t{st.section + 1}, static_cast<float>(st.x * rf6()), f[0], f[4], f[6], f[2], f[3]}));
    if (framework::Sgntol(f[5]) != 0 || framework::Sgntol(f[1]) != 0 || framework::Sgntol(f[7]) != 0 ||
        framework::Sgntol(f[8]) != 0)
      print(formatted(10, {f[5], f[1], f[7], f[8]}));
    if (i < n) envelope_update(W, i + 1, st, c);
  }
  control(15, 0);
}

// Steps, per direction Z, Y, X:
//  1. the block record; before Z the heading (the combination number only
//     under first-order theory);
//  2. the column heads (y and z: two components);
//  3. per joint with reactions: force and third value with the sign
//     turned, the moment turned in y and x (the torque about the
//     shear-centre axis), as it stands in z.
void Kavo_re(const CombinationRecord& record, int c, const GeneralBlock& general) {
  load_mask(126);
  const SupportReactions reactions = support_reactions(record, general);
  for (int d = 3; d >= 1; --d) {
    empty_line();
    control(9, d == 3 ? 6 : 4);
    if (d == 3) {
      heading_record(second_order() ? msktxt(13) : formatted(2, {std::int32_t{c}}));
      empty_line();
    }
    control(13, 0);
    for (const int n : {d + 2, force_unit() + 5}) {
      std::string head = msktxt(n);
      if (d != 1) blank(head, mskpar(5));
      print(head);
    }
    control(14, 0);
    const double s = d == 3 ? 1.0 : -1.0;
    const auto& list = reactions[static_cast<std::size_t>(d - 1)];
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (!joint_listed(d, static_cast<int>(j) + 1)) continue;
      const auto& v = list[j].values;
      std::string row = formatted(force_unit() + 9, {static_cast<std::int32_t>(j + 1), static_cast<float>(-v[0] * rf8()),
                                                     static_cast<float>(s * v[1] * rf8()),
                                                     static_cast<float>(-v[2] * rf8())});
      if (d != 1) blank(row, mskpar(7));
      print(row);
    }
    control(15, 0);
  }
}

// Steps, per direction Z, Y, X:
//  1. the block record; before Z the heading with the action's number and
//     name (and the note on the two values of a max/min action); an action
//     without load cases: "keine Lasten" and nothing more;
//  2. the column heads of a plain or a max/min action;
//  3. per joint with reactions: the loads on the support from the extreme
//     reactions, of a max/min action the largest and the smallest.
void Kavo_rs(const GeneralBlock& general, int a) {
  load_mask(127);
  const bool max_min = max_min_action(a);
  const Einwsatz& action = strein.Einw[static_cast<std::size_t>(a - 1)];
  for (int d = 3; d >= 1; --d) {
    const ExtremeReactions e = Aufextr(d, a, general);
    empty_line();
    control(9, d == 3 ? 6 : 4);
    if (d == 3) {
      heading_record(formatted(1, {std::int32_t{action.number}, std::string(action.name.view())}));
      if (e.count == 0) {
        framework::Txtsch(11);
        return;
      }
      if (max_min) framework::Txtsch(15);
      empty_line();
    }
    // The columns a row leaves blank: of a plain action from the third
    // value on (x: from the fourth), of a max/min action in y and z the
    // third components.
    const auto blanked = [&](std::string& line) {
      if (!max_min) {
        blank(line, mskpar(d == 1 ? 5 : 4));
      } else if (d != 1) {
        blank(line, mskpar(4), mskpar(5) - 1);
        blank(line, mskpar(6), mskpar(7) - 1);
      }
    };
    control(13, 0);
    print(msktxt(d + (max_min ? 1 : 7)));
    std::string units = msktxt(force_unit() + 4);
    blanked(units);
    print(units);
    control(14, 0);
    const float f = static_cast<float>(rf8());
    for (int j = 1; j <= e.joints; ++j) {
      if (!joint_listed(d, j)) continue;
      const auto& MAX = e.MAX[static_cast<std::size_t>(j - 1)];
      const auto& MIN = e.MIN[static_cast<std::size_t>(j - 1)];
      const float m = d == 3 ? 1.0f : -1.0f;  // the moment of z as it stands
      std::string row = formatted(force_unit() + 11,
                                  {std::int32_t{j}, -MIN[0] * f, m * (d == 3 ? MAX[1] : MIN[1]) * f, -MIN[2] * f,
                                   -MAX[0] * f, m * (d == 3 ? MIN[1] : MAX[1]) * f, -MAX[2] * f});
      blanked(row);
      print(row);
    }
    control(15, 0);
  }
}

// Steps:
//  1. mask 150, the block record, the heading and the explanations;
//  2. the column heads of the theory;
//  3. for the deflection kinds Wy and Wz with a governing value: its
//     combination, x, the deflection of the centroid at that station and
//     the admissible one with their ratio; one that exceeds it is marked.
void Kavo_vf(const GeneralBlock& general) {
  load_mask(150);
  const bool explanations = explanations_wanted();
  const int variant = second_order() ? 2 : 1;
  empty_line();
  control(9, explanations ? 11 - variant : 7);
  heading_record(msktxt(1));
  if (explanations) {
    framework::Txtschb(11, 13 - variant);
    empty_line();
  }
  framework::Txtsch(variant == 1 ? 2 : 13);
  framework::Txtsch(dimension_unit() + (variant == 1 ? 2 : 13));
  empty_line();
  for (const int slot : {slot_wy, slot_wz}) {
    const CheckKindRecord& kind = general.slot(slot);
    if (kind.value_code == 0 || kind.combination < 0 || kind.combination >= general.combinations.count) continue;
    CombinationRecord record;
    Sl_kombi(record, general.combinations.position + kind.combination * record_size<arb8::Combination>);
    if (kind.station < 0 || kind.station >= record.station_count) continue;
    const StationRecord st = station_of(record, kind.station, 1, 0);
    const double w = st.deformations[slot == slot_wy ? 1 : 2];
    const double limit = slot == slot_wy ? strein.Parlen1 : strein.Parlen2;
    const double ratio = limit > 0.0 ? std::fabs(w) / limit : 0.0;
    std::string row = formatted(dimension_unit() + 6, {std::int32_t{kind.combination + 1}, static_cast<float>(st.x),
                                                       static_cast<float>(w * rf5()),
                                                       static_cast<float>(limit * rf5()), static_cast<float>(ratio)});
    if (std::fabs(w) > limit) {
      place(row, 40, ">");
      blank(row, 51);
      place(row, 51, framework::trim_blanks(msktxt(10)));
    }
    if (w >= 0.0) {
      blank(row, 30, 30);
      blank(row, 38, 38);
    }
    if (slot == slot_wz) place(row, 10, "Z");
    if (second_order()) blank(row, 14, 18);
    print(row);
  }
}

}  // namespace kavo3
