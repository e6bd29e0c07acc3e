/*
 * Builds the list of positions whose load-transfer data can be taken over, lets the user pick one
 * or enter an own value, and installs this choice for the masks. transfer_sources gathers the
 * files; DoModalLoadTransferDialog passes them to the window host with callbacks that read a
 * source's supports, load cases and reactions when asked. Indices tie the parts together: the list
 * of sources, their opened data sets and the source entries handed to the dialog share one order.
 * The reference arguments are changed only after a choice that was not cancelled.
 */
#include "positions/load_transfer_window.h"

#include <cstdio>
#include <utility>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/window/field_input.h"
#include "framework/window/load_transfer_dialogs.h"
#include "incl/qwmeta.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"
#include "platform/system/windows_codepage.h"
#include "positions/bind_table.h"
#include "positions/load_transfer_dialog.h"
#include "positions/load_transfer_fields.h"
#include "positions/position_masks.h"
#include "positions/value_lists.h"
#include "positions/values_from_positions.h"
#include "services/loadtransfer/load_transfer.h"

namespace positions {
namespace {

constexpr int probe_unit = 1;

bool file_exists(const std::string& name) {
  return platform::records().open(probe_unit, name, platform::Status::Test, platform::Form::Unformatted,
                                  platform::Access::Sequential) == 0;
}

std::string position_file(const std::string& directory, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "dat%04d", number);
  return directory + name;
}

// Positions without a ".017" file are left out, as they have no data to take over. directory must
// end with a backslash, since the file name is appended directly.
void add_sources_of(const std::string& directory, const std::string& project_label,
                    std::vector<TransferSourcePosition>& sources) {
  for (const ProjectPosition& p : project_positions(directory)) {
    const std::string file = position_file(directory, p.number);
    if (!file_exists(file + ".017")) continue;
    std::string name(platform::trim_right_blanks(p.name));
    sources.push_back({name, project_label.empty() ? name : project_label + ": " + name, file});
  }
}

std::string utf8_of_windows(const std::string& windows) {
  return platform::oem_to_utf8(platform::windows_to_oem(windows));
}

// The data set of a source, read once while the dialog is up.
struct OpenSource {
  int handle = 0;
  // Set at the first attempt, even a failed one, so a data set that cannot be read is not tried
  // again for each list.
  bool read = false;
};

const char* unit_of(int unit_kind) {
  switch (unit_kind) {
    case 1: return " [kN]";
    case 2: return " [kNm]";
    case 3: return " [kNm2]";
    default: return "";
  }
}

}  // namespace

// Kind -5 becomes freedom 5 and so unit kind 2. The range test on unit_kind is needed: without it
// a kind of 0 would match a unit kind of 0.
bool reaction_suits_unit_kind(int reaction_kind, int unit_kind) {
  const int freedom = reaction_kind < 0 ? -reaction_kind : reaction_kind;
  const int unit_of_freedom = freedom >= 1 && freedom <= 3 ? 1 : freedom >= 4 && freedom <= 6 ? 2 : freedom == 7 ? 3 : 0;
  return unit_kind >= 1 && unit_kind <= 3 && unit_of_freedom == unit_kind;
}

std::vector<TransferSourcePosition> transfer_sources(const std::string& project_directory) {
  std::vector<TransferSourcePosition> sources;
  add_sources_of(project_directory, "", sources);
  // The installation's other projects: "<drive>:\<product folder>\W<n>\D1\".
  const int current = framework::project_number_of(project_directory);
  // For "C:\P\W12\D1\" the search starts at the backslash before D1 and goes back to offset 4, so
  // the product folder becomes the five characters "C:\P\" with its closing backslash.
  const std::size_t w =
      project_directory.rfind("\\W", project_directory.size() >= 4 ? project_directory.size() - 4 : 0);
  if (current == 0 || w == std::string::npos || project_directory.empty()) return sources;
  const std::string product_folder = project_directory.substr(0, w + 1);
  for (int n = 1; n <= framework::last_project_number; ++n) {
    if (n == current) continue;
    std::string project_name;
    if (framework::Rdnamn(project_directory[0], n, project_name) != 1) continue;
    add_sources_of(product_folder + "W" + std::to_string(n) + "\\D1\\",
                   platform::utf8_to_oem(platform::trim_right_blanks(project_name)), sources);
  }
  return sources;
}

int DoModalLoadTransferDialog(int& marker, std::int16_t unit_kind, int& support, int& load_case, int& reaction,
                              double& factor, double& own_value, int& number_1, int& number_2, int& number_3,
                              std::string& source_path, std::string& /*position_name*/) {
  const std::string project_directory = framework::full_file_name(2, 0, "");
  const std::vector<TransferSourcePosition> sources = transfer_sources(project_directory);
  std::vector<OpenSource> open(sources.size());
  // The reference o stays valid because open is sized once and never grows. A result of 0 means no
  // data, which each list callback turns into an empty list.
  auto handle_of = [&](int source) {
    OpenSource& o = open[static_cast<std::size_t>(source)];
    if (!o.read) {
      o.read = true;
      if (services::LoadSerializeData(1, sources[static_cast<std::size_t>(source)].file + ".017", o.handle) < 0)
        o.handle = 0;
    }
    return o.handle;
  };
  auto valid = [&](int source) { return source >= 0 && source < static_cast<int>(sources.size()); };

  framework::TransferChoiceData data;
  for (const TransferSourcePosition& s : sources)
    data.sources.push_back({platform::oem_to_utf8(s.name), platform::oem_to_utf8(s.label)});
  // The callbacks hold references to locals of this function, so they may be called only while the
  // dialog runs, before the handles are freed. A source of -1 gives an empty list.
  data.supports = [&](int source) {
    std::vector<std::string> names;
    if (!valid(source)) return names;
    const int h = handle_of(source);
    const int count = h == 0 ? 0 : services::LoadGetSupportCount(h);
    for (int i = 0; i < count; ++i) {
      std::string name;
      services::LoadGetSupportName(i, name, h);
      names.push_back(utf8_of_windows(name));
    }
    return names;
  };
  data.load_cases = [&](int source) {
    std::vector<std::string> names;
    if (!valid(source)) return names;
    const int h = handle_of(source);
    const int count = h == 0 ? 0 : services::LoadGetLoadCount(h);
    for (int i = 0; i < count; ++i) {
      std::string name;
      services::LoadGetLoadName(i, name, h);
      names.push_back(utf8_of_windows(name));
    }
    return names;
  };
  data.reactions = [&](int source, int s, int l) {
    std::vector<std::pair<int, std::string>> offered;
    if (!valid(source)) return offered;
    const int h = handle_of(source);
    const int count = h == 0 ? 0 : services::LoadGetReactionCount(s, l, h);
    for (int r = 0; r < count; ++r) {
      int kind = 0;
      std::string name;
      if (services::LoadGetReactionName(s, l, r, kind, name, h) < 0) continue;
      // The pair keeps r, the index in the data set, because filtering shifts the rows: if only
      // reaction 1 suits, it is row 0 but must be stored as 1.
      if (reaction_suits_unit_kind(kind, unit_kind)) offered.emplace_back(r, utf8_of_windows(name));
    }
    return offered;
  };
  data.unit = unit_of(unit_kind);
  data.own = marker < 0;
  // A factor of 0 would turn any value into 0, so the dialog opens with 1 instead.
  data.factor = factor == 0.0 ? 1.0 : factor;
  data.own_value = own_value;
  if (marker > 0) {
    // Open on the bound source: its place in the list, else the one of the last choice.
    data.source = valid(number_1 - 1) ? number_1 - 1 : -1;
    // Both paths go through relative_reference, so the full path of a file in the project
    // directory and its stored reference "dat0001" compare equal. A match replaces the start value
    // taken from number_1.
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (relative_reference(project_directory, sources[i].file) == relative_reference(project_directory, source_path))
        data.source = static_cast<int>(i);
    }
    data.support = support;
    data.load_case = load_case;
    data.reaction = reaction;
  }

  const framework::TransferChoice choice = framework::transfer_choice_dialog(data);
  for (OpenSource& o : open) services::LoadFreeData(o.handle);
  if (choice.kind == framework::TransferChoice::cancelled) return 0;

  int free_negative = 1, free_positive = 1;
  const std::vector<int> markers = bind_table_markers();
  framework::Lastfla(markers, free_negative, free_positive);
  factor = choice.factor;
  if (choice.kind == framework::TransferChoice::own) {
    // The old number is kept while the kind stays: -2 remains -2, but 4 turned into an own value
    // takes a free own number.
    if (marker >= 0) marker = -free_negative;
    own_value = choice.own_value;
    return 1;
  }
  if (marker <= 0) marker = free_positive;
  const TransferSourcePosition& source = sources[static_cast<std::size_t>(choice.source)];
  source_path = source.file;
  support = choice.support;
  load_case = choice.load_case;
  reaction = choice.reaction;
  // Counted from 1, so that 0 can mean no earlier choice: reopening subtracts 1 and gets -1, which
  // no source has.
  number_1 = choice.source + 1;
  number_2 = choice.support;
  number_3 = choice.load_case;
  return 1;
}

void install_window_load_transfer_dialog() {
  LoadTransferDialogHooks hooks;
  hooks.choose = DoModalLoadTransferDialog;
  // Title and value text are copied into a Dialog122 and back around each call, so that what the
  // procedure changes reaches the window. procedure is held by reference, which suffices only
  // while transfer_dialog_122 runs.
  hooks.run_122 = [](const std::function<int(int control, Dialog122& dialog, int& end_result)>& procedure) {
    return framework::transfer_dialog_122(
        [&procedure](int control, std::string& title, std::string& value_text, int& end_result) {
          Dialog122 dialog{title, value_text};
          const int going_on = procedure(control, dialog, end_result);
          title = dialog.title;
          value_text = dialog.value_text;
          return going_on;
        });
  };
  install_load_transfer_dialog(std::move(hooks));
}

void install_input_program_load_transfer() {
  install_window_load_transfer_dialog();
  install_position_mask_seams();
  install_l_key_list();
}

}  // namespace positions
