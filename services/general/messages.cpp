/*
 * Builds the texts of the boxes and passes them to message_box with their icon and owner window.
 * Text from callers runs through shown_text first, while the literals here go out as they stand.
 * The returned answers are dropped, because these boxes offer nothing but OK.
 */
#include "services/general/messages.h"

#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"
#include "services/general/position_lock.h"

namespace services {
namespace {

// The cut at the NUL comes before the trimming, so blanks in front of the NUL go too: "ABC", two
// blanks, NUL, "xyz" gives "ABC".
std::string shown_text(std::string_view oem) {
  if (const std::size_t nul = oem.find('\0'); nul != std::string_view::npos) oem = oem.substr(0, nul);
  return platform::oem_to_utf8(platform::trim_right_blanks(oem));
}

// What an open's error code of the record run time means, in words.
std::string open_error_reason(int code) {
  switch (code) {
    case platform::ios::file_not_found: return "Die Datei ist nicht vorhanden.";
    case platform::ios::file_exists: return "Eine Datei dieses Namens ist schon vorhanden.";
    case platform::ios::file_already_open: return "Die Datei ist schon geöffnet.";
    case platform::ios::open_refused:
      return "Der Zugriff wird verweigert (fehlendes Zugriffsrecht oder von einem anderen Programm gesperrt).";
    case platform::ios::io_error: return "Das Dateisystem meldet einen Fehler.";
    case platform::ios::bad_argument: return "Die Angaben zum Öffnen sind ungültig (Programmfehler).";
    default: return {};
  }
}

}  // namespace

void Error_Message_Openan(std::string_view file_name, int error_code) {
  std::string reason = open_error_reason(error_code);
  // A code without a text of its own adds no empty line; its number still appears below.
  if (!reason.empty()) reason += "\n";
  message_box({"Fehler",
               "Die Datei \"" + shown_text(file_name) + "\" kann nicht geöffnet werden.\n" + reason +
                   "Fehlercode: " + std::to_string(error_code) + "\nDas Programm wird beendet.",
               MessageButtons::ok, MessageIcon::error, 0});
}

void Error_Message(std::string_view text) {
  message_box({"Fehler", shown_text(text), MessageButtons::ok, MessageIcon::error, 0});
}

void mesbox(std::string_view text) {
  message_box({"Hinweis", shown_text(text), MessageButtons::ok, MessageIcon::information, 0});
}

void Message_LockPosition(FrameWindow frame) {
  std::string text = "Die Position wird zur Zeit von einem anderen Programm bearbeitet";
  // The name comes from the last lock attempt or query of this process, so the box belongs
  // directly after the call that was refused. The user is empty when the holder's record could not
  // be read or is not written yet; the sentence then goes without a name.
  if (const auto holder = last_lock_holder(); holder && !holder->user.empty())
    text += " (Benutzer: " + holder->user + ")";
  text += ".\nSie kann erst wieder bearbeitet werden, wenn sie dort freigegeben ist.";
  message_box({"Position gesperrt", text, MessageButtons::ok, MessageIcon::warning, frame});
}

void Message_Temporary_Speichern(FrameWindow frame) {
  message_box({"Zwischenspeicherung",
               "Die Position ist nur zwischengespeichert.\n"
               "Bitte die Eingabe zuerst vollständig abschließen und die Position speichern.",
               MessageButtons::ok, MessageIcon::warning, frame});
}

}  // namespace services
