/*
 * Holds one snapshot of a position so that a temporary save can be undone. Keeping copies the data
 * files into the work directory and the plan record into memory; restoring puts both back and then
 * drops the snapshot. The single static snapshot is shared by the functions, and its position
 * number decides whether it belongs to the current position. It has to be taken before the
 * temporary save writes anything.
 */
#include "positions/kept_position.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/plan_list.h"
#include "incl/compos.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"

namespace positions {
namespace {

namespace fs = std::filesystem;

// The codes list exactly the files that were copied, so restoring and removing work from it and
// not from the directory.
struct Kept {
  int number = 0;                  // 0: nothing kept
  std::vector<std::string> codes;  // the file codes ("001", "016", ...)
  std::string record;              // the plan-list record, 400 characters
};
Kept kept;

// Pads to four digits, 12 giving "0012"; larger numbers simply become longer.
std::string four_digits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%04d", number);
  return text;
}

std::string position_file(int number, const std::string& code) { return "dat" + four_digits(number) + "." + code; }
std::string copy_name(int number, const std::string& code) { return "zws" + four_digits(number) + "." + code; }
std::string project_dir() { return framework::full_file_name(2, 0, ""); }

// The codes of the position's data files in the project directory.
std::vector<std::string> codes_on_disk(int number) {
  std::vector<std::string> codes;
  std::error_code ec;
  const std::string pattern = "dat" + four_digits(number) + ".*";
  for (const auto& entry : fs::directory_iterator(platform::host_path(project_dir()), ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !platform::wildcard_match(pattern, name)) continue;
    // In "dat0012.001" the code starts at index 8, after three letters, four digits and the point.
    // This holds for numbers of up to four digits.
    codes.push_back(name.substr(8));
  }
  return codes;
}

void remove_copies(const Kept& k) {
  for (const std::string& code : k.codes) platform::delete_matching(copy_name(k.number, code));
}

void tell(const std::string& what) { services::Error_Message(platform::utf8_to_oem(what)); }

}  // namespace

bool keep_position_before_temporary_save() {
  const int number = compos.position_number;
  // A second temporary save must not replace the snapshot, since the files on disk already hold
  // unfinished input by then.
  if (kept.number == number && number != 0) return true;
  forget_kept_position();
  if (number <= 0) return false;
  // Built in a local object and moved to kept at the very end, so a failed copy leaves nothing
  // marked as kept.
  Kept k;
  k.number = number;
  for (const std::string& code : codes_on_disk(number)) {
    if (services::copyf(project_dir() + position_file(number, code), copy_name(number, code)) !=
        services::copy_done) {
      remove_copies(k);
      tell("Der Stand der Position vor der Zwischenspeicherung kann nicht aufbewahrt werden: die Datei \"" +
           position_file(number, code) + "\" lässt sich nicht kopieren.");
      return false;
    }
    k.codes.push_back(code);
  }
  const bool loaded = framework::plan_list_loaded();
  // The list is loaded just for this access if nobody holds it, and closed again only in that
  // case; a caller's loaded list stays open.
  if (!loaded) framework::Plnauf(1);
  k.record = framework::plan_record(number);
  if (!loaded) framework::Plnzu(1);
  kept = std::move(k);
  return true;
}

// The test for 0 matters when no position is current: both numbers are 0 then, and equality alone
// would report a snapshot.
bool position_kept() { return kept.number != 0 && kept.number == compos.position_number; }

bool restore_kept_position() {
  if (!position_kept()) return true;
  const int number = kept.number;
  // What the temporary save left (a data file it wrote, or removed as no
  // longer valid) gives way to the kept files.
  platform::delete_matching(project_dir() + "dat" + four_digits(number) + ".*");
  for (const std::string& code : kept.codes) {
    if (services::copyf(copy_name(number, code), project_dir() + position_file(number, code)) !=
        services::copy_done) {
      tell("Die Zwischenspeicherung konnte nicht verworfen werden: die Datei \"" + position_file(number, code) +
           "\" lässt sich nicht zurückschreiben. Ihr Stand vor der Zwischenspeicherung liegt in \"" +
           copy_name(number, code) + "\".");
      // Returns without forgetting, so the snapshot and its copies remain and the restore can be
      // tried again.
      return false;
    }
  }
  if (!kept.record.empty()) {
    // Into the copy of the list; a holder of the copy writes it back.
    const bool loaded = framework::plan_list_loaded();
    if (!loaded) framework::Plnauf(1);
    framework::put_plan_record(number, kept.record);
    if (!loaded) framework::Plnzu(1);
  }
  forget_kept_position();
  return true;
}

void forget_kept_position() {
  // With nothing kept the code list is empty and no file is touched, so calling this at any time
  // is allowed.
  remove_copies(kept);
  kept = Kept{};
}

}  // namespace positions
