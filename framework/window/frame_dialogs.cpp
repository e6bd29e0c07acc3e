// The application's dialogs of the frame window: about box, project dialog,
// temporary-save question, input-list window (GUI thread; the public calls
// hand over to it).
#include "framework/window/frame_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/host/host.h"
#include "platform/host/resources.h"

namespace framework {
namespace {

using platform::MessageAnswer;

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

// Dialog 103; the parameter is the program number - 64, as the frame passes it.
void about_box(int program_number) {
  platform::run_on_gui([program_number] {
    std::string text = platform::frame_title();
    // The number arrives reduced by 64 and is raised again for display: program 418 comes as 354
    // and shows 418. Program 64 or lower arrives as zero or less and gets no number line.
    if (program_number > 0) text += "\nProgramm Nr. " + std::to_string(program_number + 64);
    const std::string caption = platform::mask_caption();
    if (!caption.empty()) text += "\n" + caption;
    if (platform::headless()) {
      platform::headless_note("Dialog 103: " + text);
      platform::headless_answer({MessageAnswer::ok}, MessageAnswer::ok, "Dialog 103");
      return;
    }
    QMessageBox::about(platform::frame_window(), qs(platform::resource_string(platform::dialog_about)), qs(text));
  });
}

// Dialog 113 (project information) with dialog 114 (project choice) behind
// button 3; returns true when the dialog was confirmed, with the choice.
bool project_dialog(const ProjectDialogHooks& hooks, ProjectChoice& choice) {
  ProjectChoice current;
  const bool have_current = hooks.current && hooks.current(current);
  // A missing lock hook counts as locked, so a host that sets no lock gets a dialog without
  // choice.
  const bool locked = hooks.locked ? hooks.locked() : true;
  if (platform::headless()) {
    const MessageAnswer a =
        platform::headless_answer({MessageAnswer::ok, MessageAnswer::cancel}, MessageAnswer::cancel, "Dialog 113");
    // No picking without a window: only the current project can be confirmed. The choice is
    // written even on cancel, so callers must go by the return value.
    choice = current;
    return a == MessageAnswer::ok && have_current;
  }
  QDialog info(platform::frame_window());
  info.setWindowTitle(qs(platform::resource_string(platform::dialog_project_info)));
  auto* form = new QFormLayout;
  auto* drive = new QLabel(have_current ? QString(QChar(current.drive)) + ":" : QString());
  drive->setObjectName("1010");
  auto* name = new QLabel(have_current ? qs(current.name) : QString());
  name->setObjectName("1009");
  form->addRow("Laufwerk:", drive);
  form->addRow("Projekt:", name);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  cancel->setObjectName("2");
  QPushButton* pick = buttons->addButton("Auswählen …", QDialogButtonBox::ActionRole);
  pick->setObjectName("3");
  // The slot below calls both hooks unchecked and relies on this line to keep the button disabled
  // when one is missing.
  pick->setEnabled(!locked && hooks.drives && hooks.projects);
  pick->setDefault(pick->isEnabled());
  QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &info, &QDialog::reject);
  // Changed only by a confirmed chooser, so a cancelled one keeps the earlier pick and a reopened
  // one starts from it.
  ProjectChoice selection = current;
  QObject::connect(pick, &QPushButton::clicked, &info, [&] {
    QDialog chooser(&info);
    chooser.setWindowTitle(qs(platform::resource_string(platform::dialog_project_choice)));
    auto* drives = new QComboBox;
    // Same name as the drive label of the dialog behind; the chooser is its child, so a recursive
    // lookup from that dialog can meet either.
    drives->setObjectName("1010");
    auto* projects = new QComboBox;
    projects->setObjectName("1011");
    std::vector<ProjectChoice> listed;
    const std::vector<char> drive_letters = hooks.drives();
    for (char d : drive_letters) {
      drives->addItem(QString("[-%1-]").arg(QChar(d)));
      if (d == selection.drive) drives->setCurrentIndex(drives->count() - 1);
    }
    // Rows of the combo box and entries of listed must stay in step, because the confirmed row is
    // used as an index into listed.
    auto fill = [&](char d, int preselect) {
      projects->clear();
      listed = hooks.projects(d);
      for (const ProjectChoice& p : listed) {
        projects->addItem(qs(p.name));
        if (p.number == preselect) projects->setCurrentIndex(projects->count() - 1);
      }
    };
    fill(selection.drive, selection.number);
    // Qt sends activated only for a choice by the user, so presetting the drive above starts no
    // second fill. Passing -1 preselects nothing, and the first row stays current.
    QObject::connect(drives, qOverload<int>(&QComboBox::activated), &chooser, [&](int i) {
      if (i >= 0 && static_cast<std::size_t>(i) < drive_letters.size())
        fill(drive_letters[static_cast<std::size_t>(i)], -1);
    });
    auto* layout = new QFormLayout(&chooser);
    layout->addRow("Laufwerk:", drives);
    layout->addRow("Projekt:", projects);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    if (chooser.exec() != QDialog::Accepted) return;
    const int i = projects->currentIndex();
    // A drive without projects gives index -1; OK then leaves the selection as it was.
    if (i < 0 || static_cast<std::size_t>(i) >= listed.size()) return;
    selection = listed[static_cast<std::size_t>(i)];
    drive->setText(QString(QChar(selection.drive)) + ":");
    name->setText(qs(selection.name));
    // After a pick, Enter confirms the project instead of opening the chooser again.
    pick->setDefault(false);
    ok->setDefault(true);
    ok->setFocus();
  });
  // Installing the layout on info makes it the parent of the labels and buttons created without
  // one, so they are destroyed with the dialog.
  auto* layout = new QVBoxLayout(&info);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (info.exec() != QDialog::Accepted) return false;
  choice = selection;
  // OK without a pick counts when a current project exists; otherwise a number of 0 shows that
  // nothing was chosen.
  return have_current || selection.number != 0;
}

// Command 119: the project dialog; a confirmed choice is made current unless
// the project-change lock holds.
bool project_command(const ProjectDialogHooks& hooks) {
  ProjectChoice choice;
  if (!project_dialog(hooks, choice)) return false;
  // The locked dialog can still be closed with OK, so the lock is asked again before the change.
  const bool locked = hooks.locked ? hooks.locked() : true;
  if (locked || !hooks.change) return false;
  return hooks.change(choice);
}

}  // namespace

void install_project_dialog(ProjectDialogHooks hooks) {
  // The hooks are moved into the stored function; whatever their callables refer to must live as
  // long as the hook stays set.
  platform::set_project_dialog_hook([hooks = std::move(hooks)] { return project_command(hooks); });
}

void install_about_box(int program_number) {
  platform::set_about_hook([program_number] { about_box(program_number - 64); });
}

int temporary_save_question() {
  const MessageAnswer a = platform::message_box(
        "Die Eingabe dieser Position wurde geändert.\nSoll sie als Zwischenspeicherung erhalten bleiben?",
      platform::resource_string(platform::dialog_temporary_save), platform::MessageButtons::yes_no,
      platform::MessageIcon::question);
  // Whatever is not yes counts as 0.
  return a == MessageAnswer::yes ? 1 : 0;
}

void show_input_list_window(const std::string& program, const std::string& position) {
  if (platform::headless()) {
    platform::headless_note("Listen der Eingabe: Programm " + program + ", Position " + position);
    return;
  }
  platform::run_on_gui([&] {
    if (QWidget* frame = platform::frame_window()) frame->hide();
    // Built on the first call and used again; later calls only change the label text.
    static QWidget* window = nullptr;
    if (window == nullptr) {
      window = new QWidget;
      window->setWindowTitle(qs("Listen der Eingabe"));
      auto* layout = new QVBoxLayout(window);
      layout->addWidget(new QLabel(window));
      // Gone with the event loop, before the application object.
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete window;
        // Cleared so that a call after this point builds a new window and does not touch the
        // deleted one.
        window = nullptr;
      });
    }
    auto* label = window->findChild<QLabel*>();
    label->setText(qs("Die Eingabe wird gelistet.\n\nProgramm:  " + program + "\nPosition:  " + position));
    window->adjustSize();
    window->show();
  });
}

}  // namespace framework
