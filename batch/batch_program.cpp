#include "batch/batch_program.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/core/program_start.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/names.h"
#include "positions/batch_list.h"
#include "positions/batch_start.h"
#include "positions/calculation_outcome.h"
#include "positions/plan_file.h"
#include "positions/program_catalogue.h"
#include "services/general/position_lock.h"
#include "services/general/program_table.h"

namespace batch {
namespace {

using platform::Text;

constexpr int work_files = 4;
// The batch list of an input program marks its one entry "   0"; this
// program marks an entry it takes with its place n in the list.
constexpr std::string_view batch_list_mark = "   0";

// An entry of the batch list.
struct Entry {
  int record = 0;        // 1 to 60
  std::string bytes;     // the 36 characters as they stand
  std::string name;      // OEM 850, trailing blanks removed
  std::string code;      // "K.418"
  int number = 0;        // the position number, the record of the plan list
  int place = 0;          // n: the entry is the n-th of the list
  bool started = false;   // start mark not blank
  bool taken_here = false;  // marked by this program
  std::string status;     // characters 30-36

  bool finished() const { return status != std::string(7, ' '); }
  void take() {
    char mark[8];
    std::snprintf(mark, sizeof mark, "%4d", place);
    bytes.replace(25, 4, mark);
    started = taken_here = true;
  }
  void end(std::string_view new_status) {
    if (!started) take();
    bytes.replace(29, 7, new_status);
    status = std::string(new_status);
  }
};

std::string trimmed(std::string_view text) { return std::string(framework::trim_right_blanks_and_nul(text)); }

std::vector<Entry> entries_of(const std::vector<std::string>& records) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& r = records[i];
    if (r.compare(0, 16, "xxxxxxxxxxxxxxxx") == 0) continue;
    Entry e;
    e.record = static_cast<int>(i) + 1;
    e.bytes = r;
    e.name = trimmed(r.substr(0, 16));
    e.code = trimmed(r.substr(16, 5));
    std::int32_t number = 0;
    if (platform::read_internal(r.substr(21, 4), "(I4)", {number}) == platform::ios::ok) e.number = number;
    e.place = static_cast<int>(entries.size()) + 1;
    e.started = r.compare(25, 4, "    ") != 0;
    e.taken_here = e.started && r.compare(25, 4, batch_list_mark) != 0;
    e.status = r.substr(29, 7);
    entries.push_back(e);
  }
  return entries;
}

std::string utf8(std::string_view oem) { return platform::oem_to_utf8(trimmed(oem)); }

std::string now_text() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

std::string project_directory() {
  const auto length = static_cast<std::size_t>(std::clamp<int>(allgpf.lengths[1], 0, 80));
  return std::string(allgpf.entries[1].view().substr(0, length));
}

// --- the protocol --------------------------------------------------------

std::string protocol_name() {
  return framework::full_file_name(work_files, static_cast<int>(batch_protocol_file.size()), batch_protocol_file);
}

void write_protocol(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  // A protocol that cannot be written keeps the batch going: the lines
  // are shown at the end all the same.
  (void)platform::write_file_atomic(protocol_name(), bytes);
}

std::vector<std::string> read_protocol() {
  std::vector<std::string> lines;
  const platform::FileBytes file = platform::read_file_bytes(protocol_name());
  if (file.status != platform::ReadStatus::ok) return lines;
  std::size_t at = 0;
  while (at < file.bytes.size()) {
    std::size_t end = file.bytes.find('\n', at);
    if (end == std::string::npos) end = file.bytes.size();
    lines.push_back(file.bytes.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string protocol_head() {
  Text<2> drive;
  Text<39> name;
  int number = 0;
  std::string project = utf8(project_directory());
  if (framework::Rdnamf(project_directory(), drive, name, number) == 1)
    project = "\"" + utf8(name.view()) + "\" (" + project + ")";
  return "Stapelberechnung im Projekt " + project + ", begonnen " + now_text();
}

// The print settings of the batch (print slot 3, the print mode).
std::string print_line() {
  switch (comdru.print_settings[3]) {
    case 0: return "Ausgaben: gedruckt (ohne eingerichteten Drucker als PDF-Datei im Ordner PDF des Projekts).";
    case 2: return "Ausgaben: nicht gedruckt (die Projektverwaltung zeigt sie mit \"Ausgabe\").";
    default: return "Ausgaben: am Bildschirm.";
  }
}

std::string entry_line(const Entry& e, int n, int m, const std::string& what) {
  return "Position " + utf8(e.name) + " (" + std::to_string(n) + " von " + std::to_string(m) + "): " + what;
}

// --- how the entry that ran has ended ------------------------------------

// The lines of "arbi" as the last program of the chain left them.
std::vector<std::string> start_interface_lines() {
  std::vector<std::string> lines;
  const platform::FileBytes file = platform::read_file_bytes(framework::full_file_name(work_files, 4, "arbi"));
  if (file.status != platform::ReadStatus::ok) return lines;
  std::size_t at = 0;
  while (at < file.bytes.size() && lines.size() < 20) {
    std::size_t end = file.bytes.find('\n', at);
    if (end == std::string::npos) end = file.bytes.size();
    std::string line = file.bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

std::string holder_text(const services::LockHolder& holder) {
  std::string text = "in Arbeit bei " + (holder.user.empty() ? std::string("?") : holder.user);
  if (holder.pid > 0) text += " (Prozess " + std::to_string(holder.pid) + ")";
  return text;
}

std::optional<services::LockHolder> holder_of(int number) {
  return services::position_lock_holder(number, project_directory() + '\0');
}

// A chain that came back: failed when the calculation program noted so
// for this position; a program that notes nothing counts as computed.
std::string came_back_as(Entry& e) {
  const std::optional<positions::CalculationOutcome> noted = positions::read_calculation_outcome();
  if (!noted || noted->computed || noted->number != e.number || trimmed(noted->name) != e.name) {
    e.end(status_computed);
    return "berechnet.";
  }
  e.end(status_failed);
  if (noted->reason.empty()) return "fehlgeschlagen (die Ausgabe der Position nennt die Fehler).";
  std::string why = "fehlgeschlagen: " + noted->reason;
  if (why.back() != '.') why += '.';
  return why;
}

// The calculation and output programs write "arbi" back naming the batch
// program as the next one when their part is done; a chain that stopped
// before (a position held by another program, a crash) left it as the
// batch program wrote it.
std::string outcome_of(Entry& e, bool ran_just_now) {
  const std::vector<std::string> arbi = start_interface_lines();
  bool came_back = false;
  if (arbi.size() >= 19) {
    std::int32_t number = 0;
    platform::read_internal(arbi[3], "(I5)", {number});
    const std::string name = trimmed(arbi[8].substr(0, std::min<std::size_t>(arbi[8].size(), 16)));
    came_back = number == e.number && name == e.name &&
                platform::same_name_nocase(platform::trim_right_blanks(arbi[18]), "STAVRO.EXE");
  }
  if (came_back) return came_back_as(e);
  e.end(status_broken);
  if (ran_just_now) {
    if (const auto holder = holder_of(e.number)) return "nicht berechnet, " + holder_text(*holder) + ".";
  }
  return "abgebrochen: die Rechenkette endete, bevor die Ausgabe fertig war.";
}

// --- whether the next entry can be taken ---------------------------------

struct Take {
  const positions::CatalogueProgram* program = nullptr;
  std::string refusal;  // empty: it can be taken
};

bool data_file_exists(int number) {
  Text<14> name;
  framework::Posnsr(number, 1, name);
  return platform::records().inquire(framework::full_file_name(2, 11, name.view())).exists;
}

Take can_take(const Entry& e) {
  Take t;
  t.program = positions::catalogue_program(e.code);
  if (t.program == nullptr || t.program->calculation.empty()) {
    t.refusal = "kein Rechenprogramm für den Programmcode " + e.code + ".";
    return t;
  }
  if (!services::find_suite_program(t.program->calculation)) {
    t.refusal = "das Rechenprogramm " + std::string(t.program->calculation) + " ist nicht installiert.";
    return t;
  }
  positions::ProgramFlags flags{};
  positions::PositionNumbers numbers{};
  positions::PositionReals reals{};
  Text<50> text_1, text_2;
  Text<34> text_3;
  Text<16> name;
  Text<5> code;
  if (e.number < 1 || e.number > framework::max_plan_records || framework::plan_record(e.number).empty()) {
    t.refusal = "nicht mehr in der Planliste des Projekts.";
    return t;
  }
  positions::Plrr(e.number, commal.unit_manager_a, flags, numbers, reals, text_1, text_2, text_3, name, code);
  if (trimmed(name.view()) != e.name || trimmed(code.view()) != e.code) {
    t.refusal = "nicht mehr in der Planliste des Projekts.";
    return t;
  }
  if (flags[0] != '1') {
    t.refusal = "keine Eingabedaten.";
  } else if (numbers[14] == 1) {
    t.refusal = "die Position hat eine Zwischensicherung.";
  } else if (!data_file_exists(e.number)) {
    Text<14> file;
    framework::Posnsr(e.number, 1, file);
    t.refusal = "die Eingabedatei " + trimmed(file.view()) + " fehlt.";
  } else if (const auto holder = holder_of(e.number)) {
    t.refusal = holder_text(*holder) + ".";
  }
  return t;
}

// The identity of the position's input program, as its batch list has it:
// code, program table, further file codes, title.
void act_for(const positions::CatalogueProgram& program, const std::string& code) {
  commal.program_code = Text<5>(code);
  commal.program_codes.fill(commal.program_code);
  commal.program_table = {};
  commal.program_table[0] = Text<12>(program.input.empty() ? program.calculation : program.input);
  commal.program_table[1] = Text<12>(program.calculation);
  COMZUS = Comzus{};
  COMZUS.count = program.further_count;
  for (int i = 0; i < program.further_count; ++i)
    COMZUS.codes[static_cast<std::size_t>(i)] = program.further_codes[static_cast<std::size_t>(i)];
  // The designation of the program-name file ("Stahlträger DIN 18800");
  // blank when the file lacks it.
  Text<30> designation;
  int status = framework::caller_handles_missing;
  framework::Prbezl(commal.unit_framework, commal.program_code, designation, status, 0);
  commal.program_title = Text<50>(designation.view());
}

}  // namespace

BatchStep advance_batch(bool handed_on) {
  BatchStep step;
  const int unit = commal.unit_batch_list;
  std::vector<Entry> entries = entries_of(positions::read_batch_list(unit));
  const int m = static_cast<int>(entries.size());
  if (m == 0) {
    step.protocol = {"Die Stapelliste STAP enthält keine Position: es wurde nichts berechnet."};
    return step;
  }

  std::vector<std::string> protocol;
  // A batch that this program has not touched yet begins a new protocol.
  const bool fresh =
      std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.finished() || e.taken_here; });
  if (fresh) {
    protocol.push_back(protocol_head());
    protocol.push_back(print_line());
  }
  else protocol = read_protocol();

  // The entries taken whose chain has not been noted yet: the last one has
  // just run when the chain handed the lock on; earlier ones broke off.
  bool changed = false;  // an entry noted or skipped in this run
  int last_taken = -1;
  for (int i = 0; i < m; ++i)
    if (entries[static_cast<std::size_t>(i)].started && !entries[static_cast<std::size_t>(i)].finished()) last_taken = i;
  for (int i = 0; i < m; ++i) {
    Entry& e = entries[static_cast<std::size_t>(i)];
    if (!e.started || e.finished()) continue;
    protocol.push_back(entry_line(e, e.place, m, outcome_of(e, handed_on && i == last_taken)));
    positions::write_batch_record(unit, e.record, e.bytes);
    changed = true;
  }

  framework::Plnini();
  framework::Plnauf(2);
  for (int i = 0; i < m; ++i) {
    Entry& e = entries[static_cast<std::size_t>(i)];
    if (e.started) continue;
    const Take take = can_take(e);
    std::optional<positions::BatchRefusal> refused;
    if (take.refusal.empty()) {
      act_for(*take.program, e.code);
      refused = positions::prepare_batch_position(e.number, nullptr, {e.record, e.place});
    }
    if (!take.refusal.empty() || refused) {
      std::string why = take.refusal;
      if (refused == positions::BatchRefusal::work_file_failed) why = "die Arbeitsdateien ließen sich nicht schreiben.";
      else if (refused == positions::BatchRefusal::no_input) why = "keine Eingabedaten.";
      else if (refused == positions::BatchRefusal::temporary_save) why = "die Position hat eine Zwischensicherung.";
      else if (refused) why = "eine andere Berechnung hält die Arbeitsdateien.";
      e.end(status_skipped);
      protocol.push_back(entry_line(e, e.place, m, "übersprungen, " + why));
      positions::write_batch_record(unit, e.record, e.bytes);
      changed = true;
      continue;
    }
    e.take();
    positions::write_batch_record(unit, e.record, e.bytes);
    write_protocol(protocol);
    framework::Plnzu(2);
    step.command = trimmed(commal.command_program_file.view());
    step.number = e.place;
    step.count = m;
    return step;
  }
  framework::Plnzu(2);
  // A batch that was done before: its protocol as it stands.
  if (!changed) {
    step.protocol = protocol;
    return step;
  }

  int computed = 0, failed = 0, skipped = 0, broken = 0;
  for (const Entry& e : entries) {
    if (e.status == status_computed) ++computed;
    else if (e.status == status_failed) ++failed;
    else if (e.status == status_skipped) ++skipped;
    else ++broken;
  }
  std::string end = "Ende " + now_text() + ": " + std::to_string(computed) + " von " + std::to_string(m) +
                    (m == 1 ? " Position" : " Positionen") + " berechnet";
  if (failed > 0) end += ", " + std::to_string(failed) + " fehlgeschlagen";
  if (skipped > 0) end += ", " + std::to_string(skipped) + " übersprungen";
  if (broken > 0) end += ", " + std::to_string(broken) + " nicht berechnet";
  protocol.push_back(end + ".");
  write_protocol(protocol);
  step.protocol = protocol;
  return step;
}

}  // namespace batch
