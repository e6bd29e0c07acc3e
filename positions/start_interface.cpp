/*
 * Reads and writes the start interface "arbi", the text file through which one program hands a
 * position to the next, and sets print settings and page head texts in comdru. Pllir reads and
 * checks the file and take_position puts values from it into compos; on the way out
 * start_interface_of_position collects them and Plsir writes them. With position locking on, Pllir
 * takes the lock and Plsir gives it up after writing. Both open an existing file, which
 * create_start_interface_file provides.
 */
#include "positions/start_interface.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "positions/batch_lock.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"
#include "services/general/position_lock.h"

namespace positions {
namespace {

using platform::records;

constexpr std::string_view arbi_name = "arbi";
constexpr int arbi_path_index = 4;

// The text up to its first control character (a character below a blank).
std::string up_to_control(std::string_view text) {
  // The cast matters: as signed char, letters above 127 such as umlauts are negative and would
  // count as control characters.
  const auto at = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  return std::string(text.begin(), at);
}

std::string trimmed_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The failure path of the central open for a start interface file that
// cannot be used: a message naming the file and the reason, then "ENDE ".
[[noreturn]] void refuse_start_interface(int unit, const std::string& reason) {
  int status = 0;
  framework::Closan(unit, status);
  const std::string file = framework::full_file_name(arbi_path_index, 4, arbi_name);
  framework::show_error_box("Die Startschnittstelle \"" + platform::oem_to_utf8(file) + "\" ist nicht verwendbar:\n" +
                                reason + "\nDas Programm wird beendet.",
                            "Fehler");
  framework::chain_short("ENDE ");
  framework::stop_program(1);
}

// The position is held by another program or cannot be locked here: the
// message, the exit clean-up and the chaining to the recording starter.
[[noreturn]] void end_for_lock(int answer) {
  const auto frame = static_cast<services::FrameWindow>(que_mqw.frame_window);
  if (answer == 1) {
    services::Message_LockPosition(frame);
  } else {
    services::message_box({"Position gesperrt",
                           "Die Position kann nicht für dieses Programm gesperrt werden: die Sperrdatei im "
                           "Projektverzeichnis lässt sich nicht anlegen oder schreiben (Projekt schreibgeschützt?).",
                           services::MessageButtons::ok, services::MessageIcon::warning, frame});
  }
  framework::end_and_chain("STAVRO");
}

template <std::size_t N>
void put_chars(Text<N>& field, std::string_view text) {
  field = Text<N>(text.substr(0, std::min(text.size(), N)));
}

}  // namespace

// Accepts only a text equal, apart from case, to one of the project directories the framework
// forms for that drive, and only with the file PLANN in it. The path is not resolved first, so a
// roundabout spelling with ".." is refused.
bool is_installation_project_directory(std::string_view directory) {
  const std::string d = upper(directory);
  if (d.size() < 3 || d[1] != ':' || !std::isupper(static_cast<unsigned char>(d[0]))) return false;
  if (!platform::has_drive_root(d[0])) return false;
  for (int n = 1; n <= framework::last_project_number; ++n) {
    if (d != upper(framework::project_directory(d[0], n))) continue;
    return records().inquire(std::string(directory) + "PLANN").exists;
  }
  return false;
}

// Works on the text alone, without the disk: "C:\A\B\..\X.DAT" gives "C:\A\". Empty parts and "."
// drop out, also at the front, so "\A\X" gives "A\". An empty result means there was no backslash
// or a ".." led above the first part.
std::string resolved_folder(std::string_view name) {
  const std::size_t last = name.rfind('\\');
  if (last == std::string_view::npos) return {};
  std::vector<std::string> parts;
  std::string part;
  // The last backslash is kept in the range so that the last folder is closed and stored inside
  // the loop; the file name behind it is left out.
  for (const char c : name.substr(0, last + 1)) {
    if (c != '\\') {
      part += c;
      continue;
    }
    if (part == "..") {
      if (parts.size() <= 1) return {};  // the drive itself has no parent
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string folder;
  for (const std::string& p : parts) folder += p + "\\";
  return folder;
}

void Pllir(int unit, StartInterface& start) {
  int status = 0;
  framework::Openan(unit, status, 4, arbi_name, framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, arbi_path_index, 10);

  std::array<std::string, 20> lines;
  int line_count = 0;
  for (auto& line : lines) {
    if (records().read(unit, "(A)", {line}) != platform::ios::ok) break;
    ++line_count;
  }
  if (line_count < 19)
    refuse_start_interface(unit, "sie hat nur " + std::to_string(line_count) + " von mindestens 19 Zeilen.");

  for (std::size_t k = 0; k < 20; ++k) start.flags[k] = k < lines[0].size() ? lines[0][k] : ' ';
  {
    PositionNumbers numbers = start.numbers;
    std::array<std::int32_t, 14> values{};
    Text<5> skipped;
    platform::InItems items;
    // Columns 1 to 60 hold the first twelve numbers, columns 61 to 65 are skipped as text whatever
    // they contain, and the last two go to numbers[13] and numbers[14]; values[12] therefore
    // belongs to numbers[13].
    for (std::size_t k = 0; k < 12; ++k) items.emplace_back(values[k]);
    items.emplace_back(skipped);
    items.emplace_back(values[12]);
    items.emplace_back(values[13]);
    if (platform::read_internal(lines[1], "(12I5,A5,2I5)", items) == platform::ios::ok) {
      for (std::size_t k = 0; k < 12; ++k) numbers[k] = static_cast<std::int16_t>(values[k]);
      numbers[13] = static_cast<std::int16_t>(values[12]);
      numbers[14] = static_cast<std::int16_t>(values[13]);
    }
    // Set in every case, since the file's value was skipped. If the line could not be converted,
    // the other numbers stay as the caller had them.
    numbers[12] = 4;
    start.numbers = numbers;
  }
  platform::read_internal(lines[3], "(I5)", {start.position_number});
  platform::read_internal(lines[4], "(I5)", {start.line_5});

  // Position text 1: cut at its first control character; a line cut short
  // keeps "." in column 50.
  start.text_1 = Text<50>();
  start.text_1[49] = '.';
  const std::string cut = up_to_control(lines[5]);
  for (std::size_t i = 0; i < cut.size() && i < 50; ++i) start.text_1[i] = cut[i];
  put_chars(start.text_2, up_to_control(lines[6]));
  put_chars(start.text_3, lines[7]);
  put_chars(start.position_name, up_to_control(lines[8]));
  put_chars(start.position_file_name, lines[9]);
  put_chars(start.program_code, lines[10]);
  platform::read_internal(lines[11], "(I5)", {start.program_index});
  put_chars(start.version, lines[12]);
  put_chars(start.program_title, up_to_control(lines[13]));
  put_chars(start.name_15, lines[14]);
  put_chars(start.name_16, lines[15]);
  put_chars(start.name_17, lines[16]);
  for (std::size_t k : {std::size_t{17}, std::size_t{18}}) {
    std::string text = lines[k].substr(0, std::min<std::size_t>(lines[k].size(), 80));
    // Lentri is given a full 80 characters, so a short line is padded before its length is taken;
    // the text kept has exactly the stored length.
    text.resize(80, ' ');
    const int length = framework::Lentri(80, text);
    (k == 17 ? start.line_18_length : start.line_19_length) = length;
    (k == 17 ? start.line_18 : start.line_19) = text.substr(0, static_cast<std::size_t>(length));
  }
  if (line_count >= 20) {
    std::string text = lines[19].substr(0, std::min<std::size_t>(lines[19].size(), 14));
    text.resize(14, ' ');
    start.line_20_length = framework::Lentri(14, text);
    start.line_20 = Text<14>(text);
  }

  if (commal.position_locking != 0) {
    // Line 18 becomes the current project: only a project directory of this
    // installation, since the save copies and deletes files there.
    const std::string directory = trimmed_right(start.line_18);
    if (!is_installation_project_directory(directory))
      refuse_start_interface(unit, "Zeile 18 nennt kein Projektverzeichnis dieser Installation (\"" +
                                       platform::oem_to_utf8(directory) + "\").");
    // Entry 2 is set only after the check; Plsir reads it again to release the lock in the same
    // directory.
    framework::Pfadset(2, static_cast<int>(directory.size()), Text<80>(directory));
    // The work files belong to one batch at a time: the one that started
    // this program for this position.
    if (!take_chain_position(start)) {
      int close_status = 0;
      framework::Closan(unit, close_status);
      framework::chain_short("ENDE ");
      framework::stop_program(1);
    }
    // Taken last, after the directory and the batch have passed. The directory goes along with a
    // closing NUL, the same form as in Plsir.
    const int answer = services::LockPosition(start.position_number, services::get_name(), directory + '\0');
    if (answer != 0) {
      int close_status = 0;
      framework::Closan(unit, close_status);
      end_for_lock(answer);
    }
  }
  framework::Closan(unit, status);
}

void Plsir(int unit, const StartInterface& start, int path_index, int text_length, const std::string& line_18_text,
           int line_19_length, const std::string& line_19_text, const Text<14>& line_20_name) {
  std::string line_18;
  if (path_index >= 1 && path_index <= 10) {
    int length = 0;
    Text<80> entry;
    framework::Pfadget(path_index, length, entry);
    // A length outside 0 to 80 is clamped, because a negative one cast to size_t would ask for the
    // whole entry.
    line_18 = entry.str().substr(0, static_cast<std::size_t>(std::clamp(length, 0, 80)));
  } else if (text_length > 1) {
    line_18 = line_18_text.substr(0, std::min<std::size_t>(line_18_text.size(), static_cast<std::size_t>(text_length)));
    line_18.resize(static_cast<std::size_t>(std::min(text_length, 80)), ' ');
  } else {
    line_18 = " ";
  }
  std::string line_19 = line_19_text.substr(
      0, std::min<std::size_t>(line_19_text.size(), static_cast<std::size_t>(std::max(line_19_length, 0))));
  line_19.resize(static_cast<std::size_t>(std::clamp(line_19_length, 0, 80)), ' ');

  int status = 0;
  framework::Openan(unit, status, 4, arbi_name, framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, arbi_path_index, 10);
  auto& rec = records();
  std::string flags(start.flags.begin(), start.flags.end());
  rec.write(unit, "(a)", {flags});
  platform::OutItems numbers;
  // Pllir finds its values by line, so this must stay one record: 15 numbers of 5 columns fill 75,
  // and a sixteenth would start a new line and shift all that follow.
  for (const std::int16_t n : start.numbers) numbers.emplace_back(n);
  rec.write(unit, "(15I5)", numbers);
  platform::OutItems reals;
  for (const float r : start.reals) reals.emplace_back(r);
  rec.write(unit, "(15F10.3)", reals);
  rec.write(unit, "(I5)", {start.position_number});
  rec.write(unit, "(I5)", {start.line_5});
  rec.write(unit, "(a)", {start.text_1});
  rec.write(unit, "(a)", {start.text_2});
  rec.write(unit, "(a)", {start.text_3});
  rec.write(unit, "(a)", {start.position_name});
  rec.write(unit, "(a)", {start.position_file_name});
  rec.write(unit, "(a)", {start.program_code});
  rec.write(unit, "(I5)", {start.program_index});
  rec.write(unit, "(a)", {start.version});
  rec.write(unit, "(a)", {start.program_title});
  rec.write(unit, "(a)", {start.name_15});
  rec.write(unit, "(a)", {start.name_16});
  rec.write(unit, "(a)", {start.name_17});
  rec.write(unit, "(a)", {line_18});
  rec.write(unit, "(a)", {line_19});
  rec.write(unit, "(a)", {line_20_name});
  framework::Closan(unit, status);

  // Released only after the file is closed, so that the next holder of the lock finds it complete.
  if (commal.position_locking != 0) {
    int length = 0;
    Text<80> entry;
    framework::Pfadget(2, length, entry);
    services::UnLockPosition(start.position_number,
                             entry.str().substr(0, static_cast<std::size_t>(std::clamp(length, 0, 80))) + '\0');
  }
}

// Flags, numbers and reals are not copied to compos. Modifi calls another take_position, which is
// given a slot number.
void take_position(const StartInterface& start) {
  compos.position_name = start.position_name;
  compos.position_number = start.position_number;
  compos.program_code = start.program_code;
  compos.position_text_1 = start.text_1;
  compos.position_text_2 = start.text_2;
}

StartInterface start_interface_of_position(const Text<5>& program_code) {
  StartInterface start;
  start.position_name = compos.position_name;
  start.position_number = compos.position_number;
  start.line_5 = 1;
  start.flags = compos.program_flags;
  start.numbers = compos.numbers;
  start.reals = compos.reals;
  start.text_1 = compos.position_text_1;
  start.text_2 = compos.position_text_2;
  start.text_3 = compos.position_text_3;
  start.position_file_name = compos.data_file_name;
  start.program_code = program_code;
  start.version = commal.program_code;
  start.program_title = commal.program_title;
  framework::Posnsr(compos.position_number, 3, start.name_15);
  framework::Posnsr(compos.position_number, 2, start.name_16);
  start.name_17 = Text<14>(compos.data_file_name.view().substr(0, 8));
  start.program_index = commal.program_slot;
  return start;
}

// A reading kind is the setting kind plus 100: 5 sets switch 5 and 105 gives it back. Kinds 3, 4
// and 7 can only be set. Returns 1 with nothing changed for an unknown kind or an index outside
// the table, whose entries count from 1.
int Druparm(int kind, int index, std::int32_t& value, const std::string& /*text*/, int /*flag*/) {
  switch (kind) {
    case 1:
      if (index < 1 || index > 40) return 1;
      comdru.print_settings[static_cast<std::size_t>(index)] = value;
      return 0;
    case 2:
      if (index < 1 || index > 50) return 1;
      comdru.second_table[static_cast<std::size_t>(index)] = value;
      return 0;
    case 101:
      if (index < 1 || index > 40) return 1;
      value = comdru.print_settings[static_cast<std::size_t>(index)];
      return 0;
    case 102:
      if (index < 1 || index > 50) return 1;
      value = comdru.second_table[static_cast<std::size_t>(index)];
      return 0;
    case 3: comdru.switch_3 = value; return 0;
    case 4: comdru.switch_4 = value; return 0;
    case 5: comdru.switch_5 = value; return 0;
    case 6: comdru.switch_6 = value; return 0;
    case 7: comdru.switch_7 = value; return 0;
    case 8: comdru.switch_8 = value; return 0;
    case 105: value = comdru.switch_5; return 0;
    case 106: value = comdru.switch_6; return 0;
    case 108: value = comdru.switch_8; return 0;
    default: return 1;
  }
}

// Mode 1 reads and mode 2 writes. A slot outside 1 to 40 leaves value and settings alone and,
// unlike in Druparm, is not reported.
void Druslot(int mode, int slot, std::int32_t& value) {
  if (slot < 1 || slot > 40) return;
  if (mode == 1) value = comdru.print_settings[static_cast<std::size_t>(slot)];
  if (mode == 2) comdru.print_settings[static_cast<std::size_t>(slot)] = value;
}

void Drucom(int kind, int length, const std::string& text) {
  std::string work(80, ' ');
  // The dot in column 50 shows only in kind 4, which takes 50 characters: "Halle" with length 5
  // becomes the word, 44 blanks and the dot. Kinds 2 and 3 stop at column 37, and a text that
  // reaches column 50 overwrites it.
  work[49] = '.';
  const auto n = std::min<std::size_t>({text.size(), static_cast<std::size_t>(std::max(length, 0)), 80});
  work.replace(0, n, text.substr(0, n));
  switch (kind) {
    case 1: comdru.head_position_name = Text<16>(work.substr(0, 16)); break;
    case 2: comdru.head_text_1 = Text<50>(work.substr(0, 37)); break;
    case 3: comdru.head_text_2 = Text<50>(work.substr(0, 37)); break;
    case 4: comdru.page_head_title = Text<50>(work.substr(0, 50)); break;
    case 5: comdru.version_text = Text<5>(work.substr(0, 5)); break;
    default: break;
  }
}

void create_start_interface_file(int unit) {
  // An existing file is left alone, since it may hold a position handed over. A new one is empty,
  // and Pllir refuses it until Plsir has written to it.
  if (platform::records().inquire(framework::full_file_name(4, 4, "arbi")).exists) return;
  int status = 0;
  framework::Openan(unit, status, 4, "arbi", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 4);
  framework::Closan(unit, status);
}

}  // namespace positions
