// The load-transfer dialogs of a numeric field (GUI thread; the public calls
// hand over to it): the choice of a source and dialog 122.
#include "framework/window/load_transfer_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iomanip>
#include <locale>
#include <map>
#include <optional>
#include <sstream>

#include "platform/host/host.h"

namespace framework {
namespace {

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

// The next "button" step of the script: ok (1), source (1020), remove
// (1021); a step with another word is noted and passed over.
std::optional<int> scripted_button() {
  // The same control numbers as the buttons of the window version, so the dialog procedure sees no
  // difference between script and mouse.
  static const std::map<std::string, int> buttons = {{"ok", 1}, {"source", 1020}, {"remove", 1021}};
  while (const std::optional<platform::ScriptReply> step = platform::next_script_reply("button")) {
    const auto it = buttons.find(step->text);
    if (it != buttons.end()) return it->second;
    platform::headless_note("Skriptzeile " + std::to_string(step->line) + " nicht verstanden: button " + step->text);
  }
  return std::nullopt;
}

// Position of the first entry with this name, or -1; of duplicate names the later ones cannot be
// reached.
int index_of(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A factor or value of a script step or of the dialog's text fields: the
// whole word a number, with a point or a comma as the decimal separator.
std::optional<double> number_of(std::string word) {
  // "1,5" gives 1.5. "1.234,5" becomes "1.234.5" and is refused, so thousands separators are not
  // accepted.
  std::replace(word.begin(), word.end(), ',', '.');
  if (word.empty()) return std::nullopt;
  std::istringstream in(word);
  // Keeps a global locale with another decimal separator from changing how the point is read.
  in.imbue(std::locale::classic());
  double value = 0.0;
  if (!(in >> value)) return std::nullopt;
  // The extraction skips blanks, so "2 " passes, while "1.5 kN" leaves the k and is refused.
  char rest = 0;
  if (in >> rest) return std::nullopt;
  return value;
}

TransferChoice headless_transfer_choice(const TransferChoiceData& data) {
  // Returned unchanged, the default-constructed choice stands for a cancelled dialog; refuse and
  // the window version give the same.
  TransferChoice choice;
  const std::optional<platform::ScriptReply> step = platform::next_script_reply("transfer");
  if (!step) {
    platform::headless_note("keine Skript-Antwort für die Lastübernahme: abgebrochen");
    return choice;
  }
  std::istringstream args(step->text);
  std::string mode;
  args >> mode;
  auto refuse = [&](const std::string& why) {
    platform::headless_note("Skriptzeile " + std::to_string(step->line) + ": " + why + ": Lastübernahme abgebrochen");
    return TransferChoice{};
  };
  if (mode == "cancel") return choice;
  if (mode == "own") {
    std::string value, factor;
    // "own 12,5 1.35" gives the value 12.5 and the factor 1.35. A missing word stays empty, which
    // number_of refuses.
    args >> value >> factor;
    const auto v = number_of(value), f = number_of(factor);
    if (!v || !f) return refuse("Wert und Faktor erwartet");
    choice.kind = TransferChoice::own;
    choice.own_value = *v;
    choice.factor = *f;
    return choice;
  }
  if (mode != "bind") return refuse("bind, own oder cancel erwartet");
  // A name with blanks (a support "Ri-Z Nr.1") is given in double quotes.
  std::string position, support, load_case, reaction, factor;
  // Each name is looked up in lists that depend on the ones before it: supports and load cases
  // belong to the source, reactions to source, support and load case together. The order of the
  // checks below therefore matters.
  args >> std::quoted(position) >> std::quoted(support) >> std::quoted(load_case) >> std::quoted(reaction) >> factor;
  int source = -1;
  for (std::size_t i = 0; i < data.sources.size(); ++i) {
    if (data.sources[i].name == position) {
      source = static_cast<int>(i);
      break;
    }
  }
  if (source < 0) return refuse("keine Position \"" + position + "\" mit Lastdaten");
  // A callback that is not set is treated like a name that was not found.
  const int s = data.supports ? index_of(data.supports(source), support) : -1;
  if (s < 0) return refuse("kein Auflager \"" + support + "\"");
  const int l = data.load_cases ? index_of(data.load_cases(source), load_case) : -1;
  if (l < 0) return refuse("kein Lastfall \"" + load_case + "\"");
  int r = -1;
  if (data.reactions) {
    for (const auto& [index, name] : data.reactions(source, s, l)) {
      if (name == reaction) {
        // The index delivered with the name is kept, not the place in the list, because the two
        // need not agree.
        r = index;
        break;
      }
    }
  }
  if (r < 0) return refuse("keine passende Auflagerkraft \"" + reaction + "\"");
  const auto f = number_of(factor);
  if (!f) return refuse("Faktor erwartet");
  choice.kind = TransferChoice::bound;
  choice.source = source;
  choice.support = s;
  choice.load_case = l;
  choice.reaction = r;
  choice.factor = *f;
  return choice;
}

// Writes a point as the decimal separator, which number_of reads back. A value left unedited still
// returns through this text, rounded to 12 significant digits.
QString number_text(double value) { return QString::number(value, 'g', 12); }

TransferChoice window_transfer_choice(const TransferChoiceData& data) {
  QDialog box(platform::frame_window());
  box.setWindowTitle(QString::fromUtf8("Lastübernahme"));
  auto* form = new QFormLayout;
  auto* kind = new QComboBox(&box);
  kind->addItem(QString::fromUtf8("Wert einer anderen Position"));
  kind->addItem(QString::fromUtf8("Eigener Wert"));
  auto* source = new QComboBox(&box);
  for (const TransferSource& s : data.sources) source->addItem(qs(s.label));
  auto* support = new QComboBox(&box);
  auto* load_case = new QComboBox(&box);
  auto* reaction = new QComboBox(&box);
  auto* own = new QLineEdit(number_text(data.own_value), &box);
  auto* factor = new QLineEdit(number_text(data.factor), &box);
  form->addRow(QString::fromUtf8("Art:"), kind);
  form->addRow(QString::fromUtf8("Position:"), source);
  form->addRow(QString::fromUtf8("Auflager:"), support);
  form->addRow(QString::fromUtf8("Lastfall:"), load_case);
  form->addRow(QString::fromUtf8("Auflagerkraft:"), reaction);
  form->addRow(QString::fromUtf8("Eigener Wert") + qs(data.unit) + ":", own);
  form->addRow(QString::fromUtf8("Faktor:"), factor);
  auto* buttons = new QDialogButtonBox(&box);
  buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(form);
  auto* message = new QLabel(&box);
  layout->addWidget(message);
  layout->addWidget(buttons);

  // Runs parallel to the rows of the reaction box: row i stands for reaction_indices[i]. Both are
  // cleared and filled together in fill_reactions, and the result is looked up through it.
  std::vector<int> reaction_indices;
  auto fill_reactions = [&] {
    reaction->clear();
    reaction_indices.clear();
    // Clearing and refilling the boxes fires their change signals, so this also runs while support
    // or load case has no selection; the callback must not be given -1.
    if (!data.reactions || source->currentIndex() < 0 || support->currentIndex() < 0 || load_case->currentIndex() < 0)
      return;
    for (const auto& [index, name] :
         data.reactions(source->currentIndex(), support->currentIndex(), load_case->currentIndex())) {
      reaction_indices.push_back(index);
      reaction->addItem(qs(name));
    }
  };
  // Supports and load cases depend on the source, so both boxes are rebuilt. The closing
  // fill_reactions leaves the reactions matching the final selections, whatever the signals in
  // between did.
  auto fill_source = [&] {
    support->clear();
    load_case->clear();
    const int s = source->currentIndex();
    if (s >= 0 && data.supports)
      for (const std::string& n : data.supports(s)) support->addItem(qs(n));
    if (s >= 0 && data.load_cases)
      for (const std::string& n : data.load_cases(s)) load_case->addItem(qs(n));
    fill_reactions();
  };
  auto show_kind = [&] {
    const bool bound = kind->currentIndex() == 0;
    source->setEnabled(bound);
    support->setEnabled(bound);
    load_case->setEnabled(bound);
    reaction->setEnabled(bound);
    own->setEnabled(!bound);
  };
  QObject::connect(source, &QComboBox::currentIndexChanged, &box, [&](int) { fill_source(); });
  QObject::connect(support, &QComboBox::currentIndexChanged, &box, [&](int) { fill_reactions(); });
  QObject::connect(load_case, &QComboBox::currentIndexChanged, &box, [&](int) { fill_reactions(); });
  QObject::connect(kind, &QComboBox::currentIndexChanged, &box, [&](int) { show_kind(); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  // Checks the input before the dialog may close; on an error it stays open with a message. The
  // code after exec relies on this when it dereferences the parsed numbers and indexes the
  // reactions. The own value is checked only if that kind is chosen, since its field is disabled
  // otherwise.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, [&] {
    const bool bound = kind->currentIndex() == 0;
    if (!number_of(factor->text().toStdString())) {
      message->setText(QString::fromUtf8("Der Faktor ist keine Zahl."));
    } else if (!bound && !number_of(own->text().toStdString())) {
      message->setText(QString::fromUtf8("Der eigene Wert ist keine Zahl."));
    } else if (bound && reaction->currentIndex() < 0) {
      message->setText(QString::fromUtf8("Keine passende Auflagerkraft gewählt."));
    } else {
      box.accept();
    }
  });

  kind->setCurrentIndex(data.own ? 1 : 0);
  // The earlier selection is restored from the outside in: source, support, load case, then
  // reaction. Each of the first three refills the reactions, so a reaction set earlier would be
  // lost.
  if (data.source >= 0 && data.source < source->count()) source->setCurrentIndex(data.source);
  // Called directly because selecting the row that is already current sends no signal; with source
  // 0 the dependent boxes would stay empty.
  fill_source();
  if (data.support < support->count()) support->setCurrentIndex(data.support);
  if (data.load_case < load_case->count()) load_case->setCurrentIndex(data.load_case);
  // Finds the row that carries the stored reaction index. If it is no longer offered, the box
  // keeps the selection it got when filled.
  for (std::size_t i = 0; i < reaction_indices.size(); ++i) {
    if (reaction_indices[i] == data.reaction) reaction->setCurrentIndex(static_cast<int>(i));
  }
  show_kind();
  platform::Center_Window(&box);

  TransferChoice choice;
  if (box.exec() != QDialog::Accepted) return choice;
  choice.factor = *number_of(factor->text().toStdString());
  if (kind->currentIndex() == 1) {
    choice.kind = TransferChoice::own;
    choice.own_value = *number_of(own->text().toStdString());
    return choice;
  }
  choice.kind = TransferChoice::bound;
  choice.source = source->currentIndex();
  choice.support = support->currentIndex();
  choice.load_case = load_case->currentIndex();
  // Turns the row back into the index that the reactions callback delivered, as the scripted
  // version does.
  choice.reaction = reaction_indices[static_cast<std::size_t>(reaction->currentIndex())];
  return choice;
}

}  // namespace

TransferChoice transfer_choice_dialog(const TransferChoiceData& data) {
  TransferChoice choice;
  // The lambda writes to a local by reference and the result is returned right after it, so
  // run_on_gui has to finish the call before it comes back.
  platform::run_on_gui([&] { choice = platform::headless() ? headless_transfer_choice(data) : window_transfer_choice(data); });
  return choice;
}

// The procedure is driven by control numbers: 0 for the start, 1 for OK, 1020 and 1021 for the two
// other buttons, 2 for the close box. It may change title, value text and end result on each call.
// An answer of 0 to the start or to a button ends the dialog, and end_result is then returned.
int transfer_dialog_122(const Dialog122Procedure& procedure) {
  int result = 1;
  platform::run_on_gui([&] {
    std::string title, value_text;
    int end_result = 1;
    // An answer of 0 to the start call means that no dialog appears at all, in a window or in a
    // script run.
    if (procedure(0, title, value_text, end_result) == 0) {
      result = end_result;
      return;
    }
    if (platform::headless()) {
      platform::headless_note("Dialog 122 \"" + title + "\": " + value_text);
      for (;;) {
        const std::optional<int> button = scripted_button();
        if (!button) platform::headless_note("keine Skript-Antwort für Dialog 122: OK");
        // Once the script has no button steps left, OK is sent on each pass. The loop ends only
        // when the procedure answers 0, so it has to do that for OK at some point.
        if (procedure(button.value_or(1), title, value_text, end_result) == 0) break;
        platform::headless_note("Dialog 122 \"" + title + "\": " + value_text);
      }
      result = end_result;
      return;
    }
    QDialog box(platform::frame_window());
    box.setWindowTitle(qs(title));
    auto* text = new QLabel(qs(value_text), &box);                               // control 1025
    auto* choose = new QPushButton(QString::fromUtf8("Lastübernahme …"), &box);  // 1020
    auto* remove = new QPushButton(QString::fromUtf8("Entfernen"), &box);        // 1021
    auto* ok = new QPushButton("OK", &box);                                      // 1
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addWidget(choose);
    row->addWidget(remove);
    row->addWidget(ok);
    layout->addLayout(row);
    auto press = [&](int control) {
      if (procedure(control, title, value_text, end_result) == 0) {
        // The dialog must not be closed with code 0, which exec also returns for the close box and
        // Escape. An end result of 0 is therefore sent as 2, and the caller's value is taken from
        // end_result, not from this code.
        box.done(end_result == 0 ? 2 : 1);
        return;
      }
      // The procedure may have changed both texts, for example after a source was chosen, so they
      // are shown again while the dialog stays open.
      box.setWindowTitle(qs(title));
      text->setText(qs(value_text));
    };
    QObject::connect(choose, &QPushButton::clicked, &box, [&] { press(1020); });
    QObject::connect(remove, &QPushButton::clicked, &box, [&] { press(1021); });
    QObject::connect(ok, &QPushButton::clicked, &box, [&] { press(1); });
    platform::Center_Window(&box);
    // Only 0 leads to the extra call with control 2. Its answer is ignored because the dialog is
    // already closed, but the call can still set end_result.
    const int closed = box.exec();
    // The close box ends the dialog like OK.
    if (closed == 0) procedure(2, title, value_text, end_result);
    result = end_result;
  });
  return result;
}

}  // namespace framework
