#include "beam/output/reaction_export.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "beam/input/reactions.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/window/mask_reader.h"
#include "incl/compos.h"
#include "positions/bind_table.h"

namespace kavo3 {

namespace {

constexpr double same_place = 1e-6;  // m: a joint of one direction at the place of another's
constexpr float start_max = -1.0e38f;
constexpr float start_min = 1.0e38f;

std::vector<ReactionRecord> reaction_list(const ListReference& list) {
  std::vector<ReactionRecord> out(list.count);
  for (std::size_t j = 0; j < out.size(); ++j)
    Sl_reak(out[j], list.position + static_cast<std::int32_t>(j) * record_size<arb8::Reaction>);
  return out;
}

// The force of the joint of |list| at x, 0 without one.
double force_at(const std::vector<ReactionRecord>& list, double x) {
  for (const ReactionRecord& r : list)
    if (std::fabs(r.x - x) <= same_place) return r.values[0];
  return 0.0;
}

// The section of the first station at x (the nearest when none lies there).
SectionRecord section_at(double x, std::uint16_t station_count, std::int32_t station_position,
                         const GeneralBlock& general) {
  int index = 0;
  double distance = -1.0;
  for (int i = 0; i < station_count; ++i) {
    StationRecord station;
    Sl_punkt(station, station_position + i * record_size<arb8::Station>, 0, 0);
    const double d = std::fabs(station.x - x);
    if (distance < 0.0 || d < distance - same_place) {
      distance = d;
      index = station.section;
    }
  }
  SectionRecord section;
  if (general.section_count > 0 && index >= 0 && index < general.section_count)
    Sl_quers(section, general.section_position + index * record_size<arb8::Section>);
  return section;
}

}  // namespace

bool joint_listed(int d, int j) {
  const auto& nodes = d == 3 ? strein.Knoten3 : d == 2 ? strein.Knoten2 : strein.Knoten1;
  if (j < 1 || j > static_cast<int>(nodes.size())) return false;
  const Knotsatz& joint = nodes[static_cast<std::size_t>(j - 1)];
  if (joint.support_type != 3) return true;
  return d == 1 && joint.ground_code != 1;
}

SupportReactions support_reactions(const std::array<ListReference, 3>& lists, std::uint16_t station_count,
                                   std::int32_t station_position, const GeneralBlock& general) {
  SupportReactions r;
  for (std::size_t d = 0; d < 3; ++d) r[d] = reaction_list(lists[d]);
  for (ReactionRecord& x : r[0]) {
    const double Fy = force_at(r[1], x.x), Fz = force_at(r[2], x.x);
    if (Fy == 0.0 && Fz == 0.0) continue;
    const SectionRecord s = section_at(x.x, station_count, station_position, general);
    const double ys = s.values[value_ys], zs = s.values[value_zs];
    const double ym = s.values[value_ym], zm = s.values[value_zm];
    x.values[1] = static_cast<float>(x.values[1] + (ys - ym) * Fz - (zs - zm) * Fy);
  }
  return r;
}

SupportReactions support_reactions(const LoadCaseRecord& load_case, const GeneralBlock& general) {
  return support_reactions(load_case.reactions, load_case.station_count, load_case.station_position, general);
}

SupportReactions support_reactions(const CombinationRecord& combination, const GeneralBlock& general) {
  return support_reactions(combination.reactions, combination.station_count, combination.station_position,
                           general);
}

bool max_min_action(int a) {
  if (a < 1 || a > static_cast<int>(strein.Einw.size())) return false;
  const Einwsatz& e = strein.Einw[static_cast<std::size_t>(a - 1)];
  return e.type[0] == 'Q' && e.mark == 1;
}

// Steps:
//  1. the start values;
//  2. the load-case records of the action (action index + 1 = a - control
//     word 22: with the self weight included, action 1 is the self weight
//     with the index -1);
//  3. per record, joint and component the largest and the smallest value,
//     with the record that set it;
//  4. with more than one record each extreme adds the parts of the same
//     sign of the other records;
//  5. a max/min action: the case that none of its parts acts.
ExtremeReactions Aufextr(int d, int a, const GeneralBlock& general) {
  ExtremeReactions e;
  for (auto& joint : e.MAX) joint.fill(start_max);
  for (auto& joint : e.MIN) joint.fill(start_min);
  for (auto& joint : e.max_record) joint.fill(-1);
  for (auto& joint : e.min_record) joint.fill(-1);
  std::vector<std::vector<ReactionRecord>> records;
  std::vector<int> numbers;
  for (int s = 1; s <= general.load_cases.count; ++s) {
    LoadCaseRecord load_case;
    Sl_einw(load_case, general.load_cases.position + (s - 1) * record_size<arb8::LoadCase>);
    if (load_case.head.action + 1 != a - word(strein, istr::self_weight)) continue;
    records.push_back(support_reactions(load_case, general)[static_cast<std::size_t>(d - 1)]);
    numbers.push_back(s);
  }
  e.count = static_cast<int>(records.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    const int joints = std::min(static_cast<int>(records[n].size()), ExtremeReactions::max_joints);
    e.joints = std::max(e.joints, joints);
    for (int j = 0; j < joints; ++j)
      for (int k = 0; k < 3; ++k) {
        const float v = records[n][static_cast<std::size_t>(j)].values[static_cast<std::size_t>(k)];
        float& high = e.MAX[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
        float& low = e.MIN[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
        if (!(high >= v)) {
          high = v;
          e.max_record[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = numbers[n];
        }
        if (low > v) {
          low = v;
          e.min_record[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = numbers[n];
        }
      }
  }
  if (records.size() > 1) {
    for (std::size_t n = 0; n < records.size(); ++n) {
      const int joints = std::min(static_cast<int>(records[n].size()), ExtremeReactions::max_joints);
      for (int j = 0; j < joints; ++j)
        for (int k = 0; k < 3; ++k) {
          const auto jj = static_cast<std::size_t>(j), kk = static_cast<std::size_t>(k);
          const float v = records[n][jj].values[kk];
          if (v > 0.0f && e.max_record[jj][kk] != numbers[n]) e.MAX[jj][kk] += v;
          if (v < 0.0f && e.min_record[jj][kk] != numbers[n]) e.MIN[jj][kk] += v;
        }
    }
  }
  if (e.count > 0 && max_min_action(a)) {
    for (int j = 0; j < e.joints; ++j)
      for (int k = 0; k < 3; ++k) {
        const auto jj = static_cast<std::size_t>(j), kk = static_cast<std::size_t>(k);
        e.MAX[jj][kk] = std::max(e.MAX[jj][kk], 0.0f);
        e.MIN[jj][kk] = std::min(e.MIN[jj][kk], 0.0f);
      }
  }
  return e;
}

// Steps:
//  1. mode 1: per action the extreme reactions of the three directions as
//     the store's values (MIN as the first, MAX as the second values of
//     each joint), none for an action without load-case records;
//  2. the reaction names from mask 127;
//  3. the data set written by the beam's export (the same supports, load
//     cases and names as the input program publishes: load-case names of
//     at most 16 characters), into the position's file of code 17 or the
//     work file "Arb17"; a failure into the error box.
bool Reakexport3(int mode, const GeneralBlock& general) {
  const int actions = std::clamp(word(strein, istr::action_count), 0, static_cast<int>(strein.Einw.size()));
  std::vector<beam::ReactionValues> values(static_cast<std::size_t>(actions));
  std::vector<bool> present(static_cast<std::size_t>(actions), false);
  if (mode == 1) {
    for (int a = 1; a <= actions; ++a) {
      beam::ReactionValues& v = values[static_cast<std::size_t>(a - 1)];
      for (int d = 3; d >= 1; --d) {
        const ExtremeReactions e = Aufextr(d, a, general);
        if (e.count == 0) continue;
        present[static_cast<std::size_t>(a - 1)] = true;
        // direction index of the export: 0 Z, 1 Y, 2 X
        const auto di = static_cast<std::size_t>(3 - d);
        for (int j = 0; j < e.joints; ++j) {
          const auto jj = static_cast<std::size_t>(j);
          v.first[di].push_back({e.MIN[jj][0], e.MIN[jj][1], e.MIN[jj][2]});
          v.second[di].push_back({e.MAX[jj][0], e.MAX[jj][1], e.MAX[jj][2]});
        }
      }
    }
  }
  std::string file = "Arb17";
  if (mode == 1) {
    platform::Text<14> name;
    framework::Posnsr(compos.position_number, 17, name);
    file = framework::full_file_name(2, 11, name.view());
  }
  framework::rdmsk(st_bd.listing_mask_file, 127);
  const beam::ReactionExportFailure failure = beam::export_reactions_per_load_case(
      mode, [](int line) { return framework::msktxt(line); },
      [&](int l) -> const beam::ReactionValues* {
        if (l < 0 || l >= actions || !present[static_cast<std::size_t>(l)]) return nullptr;
        return &values[static_cast<std::size_t>(l)];
      },
      file);
  if (failure.text.empty()) return true;
  positions::Lwfehler(failure.text, failure.status);
  return false;
}

}  // namespace kavo3
