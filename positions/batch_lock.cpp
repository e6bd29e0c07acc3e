/*
 * Ties the general batch lock to the positions of this program and words its refusals for the
 * user. A record of user, position and project is built, offered to the lock service together with
 * the work folder, and the state that comes back decides between going on and a message box. Input
 * programs and the batch program take the lock for a position they choose, while a program further
 * down the chain compares the recorded position with the one it was told to compute. Who holds the
 * lock is known to the service alone; nothing is stored here.
 */
#include "positions/batch_lock.h"

#include <string>

#include "framework/core/file_open.h"
#include "incl/que_mqw.h"
#include "platform/system/codepage.h"
#include "platform/system/names.h"
#include "platform/system/text.h"
#include "services/general/batch_lock.h"
#include "services/general/file_services.h"
#include "services/general/message_host.h"

namespace positions {
namespace {

// The same path-table entry under which the batch list is opened, so the lock covers the folder of
// the work files it protects.
constexpr int work_file_path_index = 4;

std::string work_folder() { return framework::full_file_name(work_file_path_index, 0, ""); }

// The current project directory: path-table entry 2.
std::string project_directory() { return framework::full_file_name(2, 0, ""); }

std::string shown(std::string_view oem) { return platform::oem_to_utf8(platform::trim_right_blanks_and_nul(oem)); }

void tell(const std::string& text) {
  services::message_box({"Berechnung", text, services::MessageButtons::ok, services::MessageIcon::warning,
                         static_cast<services::FrameWindow>(que_mqw.frame_window)});
}

// The message of a batch that runs already.
void tell_running(const services::BatchRecord& holder) {
  // The position is named only if its number is not 0, and the user only if the record has one,
  // since a lock can be held before a position is recorded.
  std::string text = "In diesem Programmverzeichnis läuft bereits eine Berechnung";
  if (holder.position != 0) text += " der Position " + shown(holder.position_name);
  if (!holder.user.empty()) text += " (Benutzer " + shown(holder.user) + ")";
  text += ".\nEs wird keine weitere Berechnung gestartet; bitte warten Sie, bis sie beendet ist.";
  tell(text);
}

void tell_no_lock_file() {
  tell("Die Sperrdatei " + platform::oem_to_utf8(work_folder()) + services::batch_lock_file +
       " der Berechnung lässt sich nicht anlegen oder beschreiben (Programmverzeichnis schreibgeschützt oder "
       "Datenträger voll?).\n"
       "Es wird keine Berechnung gestartet.");
}

// Trailing blanks are cut from user and name here, so that records can later be compared with
// plain string equality.
services::BatchRecord record_of(std::int32_t number, const Text<16>& name) {
  services::BatchRecord r;
  r.user = platform::trim_right_blanks(services::get_name());
  r.position = number;
  r.position_name = platform::trim_right_blanks(name.view());
  r.project = project_directory();
  return r;
}

}  // namespace

// Both a free lock and one handed on lead to success; the difference matters only to the two chain
// routines below.
bool take_batch_lock(std::int32_t position_number, const Text<16>& position_name) {
  const services::BatchLockResult taken =
      services::take_batch_lock(work_folder(), record_of(position_number, position_name));
  switch (taken.state) {
    case services::BatchTake::held: tell_running(taken.record); return false;
    case services::BatchTake::failed: tell_no_lock_file(); return false;
    case services::BatchTake::taken:
    case services::BatchTake::handed_on: break;
  }
  // A lock that was handed on may still carry the previous position, so the new one is recorded in
  // either case. If that fails the lock is released again, and false means that the caller holds
  // nothing.
  if (!services::record_batch_position(record_of(position_number, position_name))) {
    tell_no_lock_file();
    services::release_batch_lock();
    return false;
  }
  return true;
}

void release_batch_lock() { services::release_batch_lock(); }

std::optional<ChainLock> take_batch_lock_of_chain() {
  services::BatchRecord fresh;
  // Position number and name stay unset, because the batch program does not know yet which entry
  // comes next.
  fresh.user = platform::trim_right_blanks(services::get_name());
  fresh.project = project_directory();
  const services::BatchLockResult taken = services::take_batch_lock(work_folder(), fresh);
  switch (taken.state) {
    case services::BatchTake::held: tell_running(taken.record); return std::nullopt;
    case services::BatchTake::failed: tell_no_lock_file(); return std::nullopt;
    case services::BatchTake::taken: return ChainLock{};
    case services::BatchTake::handed_on: break;
  }
  // The record handed on is returned as it stands, so the caller can see which position the chain
  // has just computed.
  return ChainLock{true, taken.record};
}

// Every state that does not return inside the switch falls through to the message about differing
// positions at the end.
bool take_chain_position(const StartInterface& start) {
  const services::BatchRecord here = record_of(start.position_number, start.position_name);
  const services::BatchLockResult taken = services::take_batch_lock(work_folder(), here);
  switch (taken.state) {
    case services::BatchTake::held: tell_running(taken.record); return false;
    case services::BatchTake::failed: tell_no_lock_file(); return false;
    case services::BatchTake::taken:
      // Started by itself (not by a batch start): the position of "arbi"
      // is the chain's.
      if (taken.record.position != here.position || taken.record.position_name != here.position_name) break;
      return true;
    case services::BatchTake::handed_on:
      // Number, name and project must all agree, because the same number and name can occur in
      // another project. Only the project is compared without regard to case.
      if (taken.record.position == here.position && taken.record.position_name == here.position_name &&
          platform::same_name_nocase(taken.record.project, here.project))
        return true;
      break;
  }
  tell("Die Startschnittstelle arbi nennt die Position " + shown(here.position_name) + " (Nr. " +
       std::to_string(here.position) + "), die Berechnung wurde aber für die Position " +
       shown(taken.record.position_name) + " (Nr. " + std::to_string(taken.record.position) +
       ") gestartet.\nEs wird nichts berechnet und nichts geschrieben.");
  return false;
}

}  // namespace positions
