#include "beam/output/named_values.h"

#include <cmath>
#include <string>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/reaction_export.h"
#include "framework/core/mask_header.h"
#include "framework/core/text_utils.h"
#include "framework/window/mask_reader.h"
#include "incl/compos.h"
#include "incl/rdmsk.h"
#include "platform/records/records.h"
#include "positions/position_files.h"

namespace kavo3 {

using platform::records;

namespace {

constexpr int named_values_unit = 35;
constexpr int named_values_mask = 128;
constexpr std::string_view work_file = "ARB7";
constexpr std::size_t line_length = 28;

}  // namespace

// Steps:
//  1. a value that is zero writes nothing;
//  2. the four items with the format of mask line (3 - d) x 2 + k;
//  3. a value that prints as zero writes nothing;
//  4. the tag into columns 13-15;
//  5. the line, 28 characters.
int Nwzeile(int unit, int action_number, std::string_view kind, int d, int j, int t, float v, int k) {
  if (framework::Sgntol(v) == 0) return platform::ios::ok;
  const std::string format(framework::trim_blanks(framework::msktxt((3 - d) * 2 + k)));
  std::string line(line_length, ' ');
  const std::string letter(1, static_cast<char>(64 + j));
  const std::string kind_field(kind.substr(0, std::min<std::size_t>(2, kind.size())));
  if (platform::write_internal(line, format, {std::int32_t{action_number}, kind_field, letter, v}) !=
      platform::ios::ok)
    return platform::ios::ok;
  double printed = 0.0;
  if (platform::read_internal(line.substr(19, 8), "(F8.3)", {printed}) != platform::ios::ok || printed == 0.0)
    return platform::ios::ok;
  if (t == 1) line.replace(12, 3, "max");
  if (t == 2) line.replace(12, 3, "min");
  return records().write(unit, "(A28)", {line});
}

// Steps:
//  1. whether the action is a max/min action;
//  2. per direction Z, Y, X its extreme reactions; an action without
//     load-case records has none;
//  3. per joint with reactions the lines: of a plain action -MIN of each
//     component, of a max/min action the "max" lines with -MIN and the
//     "min" lines with -MAX; the third component in x only.
int Kavo_07(const GeneralBlock& general, int a, int unit) {
  const Einwsatz& action = strein.Einw[static_cast<std::size_t>(a - 1)];
  const bool max_min = max_min_action(a);
  int status = platform::ios::ok;
  const auto line = [&](int d, int j, int t, float v, int k) {
    const int s = Nwzeile(unit, action.number, action.type.view(), d, j, t, v, k);
    if (status == platform::ios::ok) status = s;
  };
  for (int d = 3; d >= 1; --d) {
    const ExtremeReactions e = Aufextr(d, a, general);
    if (e.count == 0) continue;
    const int components = d == 1 ? 3 : 2;
    for (int j = 1; j <= e.joints; ++j) {
      if (!joint_listed(d, j)) continue;
      const auto& MAX = e.MAX[static_cast<std::size_t>(j - 1)];
      const auto& MIN = e.MIN[static_cast<std::size_t>(j - 1)];
      if (max_min) {
        for (int k = 1; k <= components; ++k) line(d, j, 1, -MIN[static_cast<std::size_t>(k - 1)], k);
        for (int k = 1; k <= components; ++k) line(d, j, 2, -MAX[static_cast<std::size_t>(k - 1)], k);
      } else {
        for (int k = 1; k <= components; ++k) line(d, j, 0, -MIN[static_cast<std::size_t>(k - 1)], k);
      }
    }
  }
  return status;
}

// Steps:
//  1. second order: nothing (the kernel gives its load cases no actions);
//  2. mask 128; the work file "ARB7" replaced; the lines of every action;
//  3. when every write and the close succeeded, the work file copied to
//     the position's file with code 7 (copied whole or not at all).
NamedValues write_named_values(const GeneralBlock& general) {
  if (word(strein, istr::calculation_variant) != 1) return NamedValues::not_computed;
  const RdmskCom current = rdmsk_com;
  framework::rdmsk(st_bd.listing_mask_file, named_values_mask);
  platform::delete_matching(work_file);
  int status = records().open(named_values_unit, work_file, platform::Status::Unknown, platform::Form::Formatted,
                              platform::Access::Sequential);
  if (status == platform::ios::ok) {
    const int actions = std::clamp(word(strein, istr::action_count), 0, static_cast<int>(strein.Einw.size()));
    for (int a = 1; a <= actions && status == platform::ios::ok; ++a) status = Kavo_07(general, a, named_values_unit);
    const int closed = records().close(named_values_unit);
    if (status == platform::ios::ok) status = closed;
  }
  rdmsk_com = current;
  if (status != platform::ios::ok) return NamedValues::write_failed;
  int copied = 0;
  positions::Datu(compos.position_number, 7, 2, copied);
  return copied == 0 ? NamedValues::written : NamedValues::write_failed;
}

}  // namespace kavo3
