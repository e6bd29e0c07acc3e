// The load-transfer dialogs of a numeric field: the choice of a source (a
// support reaction of another position, or an own value) and dialog 122, the
// binding of the field. The dialog's data comes from the load-transfer side
// (positions/) through plain lists and callbacks; texts UTF-8. Headless, both
// take their steps from the script ("transfer ...", "button ...").
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace framework {

// The choice of a source: a position among `sources` (this project's and
// the installation's other projects' positions that published a data set),
// its support, load case and reaction by the names the callbacks give, and
// the factor; or an own value with a factor.
struct TransferSource {
  std::string name;   // the position's name, as a script step names it
  std::string label;  // the line the list shows (project, position, text)
};
struct TransferChoiceData {
  std::vector<TransferSource> sources;
  std::function<std::vector<std::string>(int source)> supports;
  std::function<std::vector<std::string>(int source)> load_cases;
  // The reactions offered for a support and load case (only those whose kind
  // suits the field), with the index of each in the data set.
  std::function<std::vector<std::pair<int, std::string>>(int source, int support, int load_case)> reactions;
  std::string unit;  // " [kN]" etc., shown beside the factor
  // The choice the dialog opens with.
  bool own = false;
  int source = -1, support = 0, load_case = 0, reaction = 0;
  double factor = 1.0, own_value = 0.0;
};
struct TransferChoice {
  enum Kind { cancelled, bound, own } kind = cancelled;
  int source = -1, support = 0, load_case = 0, reaction = 0;  // reaction: index in the data set
  double factor = 1.0, own_value = 0.0;
};
// Modal, centred on the frame. Headless: takes the next script step
//   transfer bind POSITION SUPPORT LOADCASE REACTION FACTOR
//   transfer own VALUE FACTOR
//   transfer cancel
// (names as the lists give them, one with blanks in double quotes:
// "Ri-Z Nr.1"; a name no list holds, or no step, cancels).
TransferChoice transfer_choice_dialog(const TransferChoiceData& data);

// Dialog 122: the binding of the field. The procedure is called with
// control 0 when the dialog opens and with each pressed button: 1 (OK, also
// the close box), 1020 (choose the source), 1021 (remove the binding); it
// sets the title and the value text (control 1025) and returns 0 when the
// dialog is to end with end_result. Returns that result. Headless: the
// buttons come from script steps "button ok", "button source" (1020) and
// "button remove" (1021); without one the dialog ends with OK.
using Dialog122Procedure =
    std::function<int(int control, std::string& title, std::string& value_text, int& end_result)>;
int transfer_dialog_122(const Dialog122Procedure& procedure);

}  // namespace framework
