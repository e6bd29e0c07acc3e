// The kernel's output for the output program kavo3: the binary result file
// "arb8." (Arb8schr, records in result_file.h), the protocol "arb9."
// (Arb9prot) and the error texts from the message file "kavo.err"
// (Fehltext).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "beam/calc/fe_results.h"
#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/protocol_tables.h"
#include "beam/calc/result_file.h"
#include "platform/records/records.h"
#include "platform/system/files.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int message_unit = 85;
constexpr int scratch_unit = 86;

// The general block with its counts; every list reference 0 until the
// list is written behind it.
std::string general_block_bytes(const Rechkern& kern, bool sections, bool combination_data) {
  using L = arb8::General;
  const Ergebnismodell& e = kern.ergebnis;
  RecordBytes out(L::size);
  out.put(L::section_count, record_count(sections ? e.section_records.size() : 0));
  out.put(L::kernel_word, static_cast<std::int32_t>(e.candidate));
  out.put(L::deflection_count, record_count(e.erstordnung.size()));
  out.put(L::load_case_count, record_count(e.lastfaelle.size()));
  out.put(L::combination_count, record_count(combination_data ? e.kombinationen.size() : 0));
  out.put(L::point_count, record_count(e.evaluation_records.size()));
  out.put(L::end_plate_count, record_count(e.stirnplatten.size()));
  std::string kinds;
  for (const Nachweissumme& kind : e.nachweise) kinds += check_kind_record_bytes(kind);
  out.put_bytes(L::check_kinds, kinds);
  return out.release();
}

// Every line of a text file, without line ends; false when it cannot be
// opened.
bool read_text_lines(int unit, std::string_view name, std::vector<std::string>& lines) {
  if (records().open(unit, name, platform::Status::Old, platform::Form::Formatted, platform::Access::Sequential) !=
      platform::ios::ok)
    return false;
  for (;;) {
    std::string line;
    if (records().read(unit, "(A)", {line}) != platform::ios::ok) break;
    lines.push_back(std::move(line));
  }
  return true;
}

// One line of the message file by its columns (see Fehltext).
struct MessageLine {
  enum Kind { none, error, warning } kind = none;
  int c1 = 0, c2 = 0, c3 = 0, value = 0;
  std::string text;  // from the blank before its first word
};

std::optional<int> integer_of(const std::string& line, std::size_t from, std::size_t width) {
  if (line.size() < from + width) return std::nullopt;
  const std::string field = line.substr(from, width);
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  int value = 0;
  const char* begin = field.data() + first;
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

MessageLine message_line(const std::string& line) {
  MessageLine m;
  const auto c1 = integer_of(line, 0, 4);
  if (!c1 || line.size() < 14) return m;
  m.c1 = *c1;
  const std::size_t word = line.find_first_not_of(' ', 10);
  if (word == std::string::npos) return m;
  m.text = line.substr(word - 1);
  if (line.compare(4, 2, " 0") == 0) {
    const auto value = integer_of(line, 6, 4);
    if (!value) return m;
    m.kind = MessageLine::warning;
    m.value = *value;
    return m;
  }
  const auto c2 = integer_of(line, 4, 3), c3 = integer_of(line, 7, 3);
  if (!c2 || !c3) return m;
  m.kind = MessageLine::error;
  m.c2 = *c2;
  m.c3 = *c3;
  return m;
}

// The warning line of the end-plate joints: value 16 for bit 4 and up.
constexpr int warning_first_joint_bit = 4;
constexpr int warning_first_joint = 1 << warning_first_joint_bit;

// The text of the joints' line with the number of the joint for "##".
std::string with_joint_number(std::string text, int joint) {
  if (const std::size_t at = text.find("##"); at != std::string::npos) text.replace(at, 2, std::to_string(joint));
  return text;
}

}  // namespace

// Steps:
//  1. status "Ausgaben "; the file of this candidate's stress step for
//     update, else the file created anew under the given name (a file of
//     an earlier candidate describes another section's combinations);
//  2. three zero head words at 0;
//  3. head word 0 -> the error record;
//  4. head word 4 -> the Y and the Z joint lists;
//  5. head word 8 -> the general block (position G);
//  6. G + 6 -> the section records, then per section its parts and per
//     part its corners (not after a failed cross-section step);
//  7. G + 12 -> the first-order deflection records;
//  8. G + 18 -> the load-case records, then per load case its X, Y and Z
//     reactions and its stations;
//  9. G + 24 = 12 when the combination records of the stress step stand
//     behind the head (only then the combination count: a fresh file has
//     its error record at 12);
// 10. G + 30 -> the evaluation-point records, then per record its stress
//     lines, with the output status and the record's number among n
//     (shown for n below 30, else for every tenth);
// 11. status again; G + 36 -> the end-plate records;
// 12. per check kind its ratio values and its governing stress lines;
// 13. four zero words; the finished file goes to its name (commit).
// Any short write ends in Dskvoll.
int Rechkern::Arb8schr(std::string_view file) {
  Kstatus("Ausgaben ");
  ResultFile out;
  const bool update = ergebnis.result_file_started && out.open_update(result_file);
  if (!update && !out.create(file)) return -1;
  const bool combination_data = update && !ergebnis.kombinationen.empty();
  auto patch = [&out](std::size_t slot) {
    std::int32_t position = -1;
    Offpatch(out, slot, position);
    return static_cast<std::size_t>(position);
  };
  bool ok = out.write(std::string(arb8::Head::size, '\0'));
  patch(arb8::Head::error.offset);
  ok = ok && out.write(error_record_bytes(fehler));
  patch(arb8::Head::joints.offset);
  for (int direction : {direction_y, direction_z})
    for (const Knoten& joint : eingabe.richtung[static_cast<std::size_t>(direction)].knoten)
      ok = ok && out.write(joint_record_bytes(joint));
  // A cross-section step that failed leaves records that describe no
  // section: only complete section values go to the file.
  const std::vector<Qswert>& sections = ergebnis.section_records;
  const bool with_sections = !sections.empty() && !(fehler.Code1 != 0 && fehler.Code2 == step_sections);
  const std::size_t G = patch(arb8::Head::general.offset);
  ok = ok && out.write(general_block_bytes(*this, with_sections, combination_data));
  if (ok && with_sections) {
    const std::size_t first = patch(G + arb8::General::sections.offset);
    for (const Qswert& q : sections) ok = ok && out.write(section_record_bytes(q));
    for (std::size_t i = 0; ok && i < sections.size(); ++i) {
      const std::vector<Teilsatz>& parts = sections[i].parts;
      if (parts.empty()) continue;
      const std::size_t part_list = patch(first + i * arb8::Section::size + arb8::Section::parts.offset);
      for (const Teilsatz& part : parts) ok = ok && out.write(part_record_bytes(part));
      for (std::size_t j = 0; ok && j < parts.size(); ++j) {
        if (parts[j].corners.empty()) continue;
        patch(part_list + j * arb8::Part::size + arb8::Part::corners.offset);
        for (const Ecksatz& corner : parts[j].corners) ok = ok && out.write(corner_record_bytes(corner));
      }
    }
  }
  if (ok && !ergebnis.erstordnung.empty()) {
    patch(G + arb8::General::deflections.offset);
    for (const Erstordnung& row : ergebnis.erstordnung) ok = ok && out.write(deflection_record_bytes(row));
  }
  const std::vector<Lastfall>& cases = ergebnis.lastfaelle;
  if (ok && !cases.empty()) {
    const std::size_t first = patch(G + arb8::General::load_cases.offset);
    for (const Lastfall& lf : cases) ok = ok && out.write(load_case_record_bytes(lf));
    for (std::size_t i = 0; ok && i < cases.size(); ++i) {
      const std::size_t record = first + i * arb8::LoadCase::size;
      for (std::size_t d = 0; d < cases[i].reaktionen.size(); ++d) {
        if (cases[i].reaktionen[d].empty()) continue;
        patch(record + arb8::LoadCase::reactions[d].offset);
        for (const Reaktion& r : cases[i].reaktionen[d]) ok = ok && out.write(reaction_record_bytes(r));
      }
      if (cases[i].stationen.empty()) continue;
      patch(record + arb8::LoadCase::stations.offset);
      for (const Station& s : cases[i].stationen) ok = ok && out.write(station_record_bytes(s));
    }
  }
  if (ok && combination_data) {
    std::int32_t behind_head = static_cast<std::int32_t>(arb8::Head::size);
    Offpatch(out, G + arb8::General::combinations.offset, behind_head);
  }
  const std::vector<Auswertungssatz>& points = ergebnis.evaluation_records;
  if (ok && !points.empty()) {
    const std::size_t first = patch(G + arb8::General::points.offset);
    for (const Auswertungssatz& a : points) ok = ok && out.write(evaluation_point_record_bytes(a));
    const std::size_t n = points.size();
    for (std::size_t i = 0; ok && i < n; ++i) {
      if (n < 30 || (i + 1) % 10 == 0) {
        const std::string status =
            n > 1 ? "Ausgaben " + std::to_string(i + 1) + "/" + std::to_string(n) : std::string("Ausgaben ");
        Kstatus(status.c_str());
      }
      if (points[i].lines.empty()) continue;
      patch(first + i * arb8::EvaluationPoint::size + arb8::EvaluationPoint::lines.offset);
      for (const Spannungszeile& line : points[i].lines) ok = ok && out.write(stress_line_bytes(line));
    }
  }
  Kstatus("Ausgaben ");
  if (ok && !ergebnis.stirnplatten.empty()) {
    patch(G + arb8::General::end_plates.offset);
    for (const Stirnplattensatz& p : ergebnis.stirnplatten) ok = ok && out.write(end_plate_record_bytes(p));
  }
  for (std::size_t k = 0; ok && k < ergebnis.nachweise.size(); ++k) {
    const Nachweissumme& kind = ergebnis.nachweise[k];
    const std::size_t record = G + arb8::General::check_kinds.offset + k * arb8::CheckKind::size;
    if (!kind.ratios.empty()) {
      patch(record + arb8::CheckKind::ratios.offset);
      std::string ratios;
      for (float r : kind.ratios) put_f32(ratios, r);
      ok = out.write(ratios);
    }
    if (ok && !kind.governing.lines.empty()) {
      patch(record + arb8::CheckKind::governing.offset + arb8::EvaluationPoint::lines.offset);
      for (const Spannungszeile& line : kind.governing.lines) ok = ok && out.write(stress_line_bytes(line));
    }
  }
  ok = ok && out.write(std::string(arb8::Tail::size, '\0'));
  if (!ok) return Dskvoll(out, fehler);
  switch (out.commit()) {
    case ResultFile::Closed::ok: return 0;
    case ResultFile::Closed::short_write: return Dskvoll(out, fehler);
    case ResultFile::Closed::not_closed: return -1;
  }
  return -1;
}

// Steps:
//  1. the lines of the scratch file;
//  2. (the protocol's lines follow them)
//  3. the load generation's lines on loads off every wall (closing the
//     input listing), the error block when Code1, Code2 or Code3 is set,
//     the output header, the tables of the results the kernel holds, the
//     end line and the print control record (code 2, sub-code 0, length 1);
//  4. the protocol written whole in place of the old one; the scratch file
//     goes.
int Rechkern::Arb9prot(std::string_view protocol, std::string_view messages) {
  std::vector<std::string> echo;
  const bool scratch = read_text_lines(scratch_unit, scratch_file, echo);
  if (scratch) records().close(scratch_unit);
  std::vector<std::string> lines = std::move(echo);
  // The steps' own lines on the input close the input listing.
  lines.insert(lines.end(), ergebnis.load_notes.begin(), ergebnis.load_notes.end());
  if (fehler.Code1 != 0 || fehler.Code2 != 0 || fehler.Code3 != 0) {
    const std::string bang(69, '!');
    char head[160];
    std::snprintf(head, sizeof head, " Fehler :   Code1 = %i, Code2 = %i, Code3 = %i, Code4 = %i, Warnung = %i",
                  fehler.Code1, fehler.Code2, fehler.Code3, fehler.Code4, fehler.Warnung);
    std::string text = head;
    Fehltext(messages, text);
    // A failed solver run: its own message tells a kinematic or singular
    // system from a load above the critical load.
    if (fehler.Code2 == step_fe && fehler.Code3 == fe_solver_failed && !ergebnis.solver_text.empty()) {
      if (text.back() != '\n') text += '\n';
      text += " Rechenkern: " + ergebnis.solver_text + "\n";
    }
    text += " \n";
    lines.push_back("");
    lines.push_back(bang);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    lines.push_back(bang);
    lines.push_back("");
  }
  for (const char* line : {"", "AUSGABE : ", "", ""}) lines.emplace_back(line);
  append_result_tables(*this, lines);
  for (const char* line : {"", "ENDE : ", "", "\\   2   0   1  "}) lines.emplace_back(line);
  // The protocol replaces the old one whole, or not at all; the scratch
  // file goes only once the protocol holds it.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  if (!platform::write_file_atomic(protocol, bytes, platform::Durability::renamed)) return -1;
  if (scratch) platform::delete_matching(scratch_file);
  return 0;
}

// Steps:
//  1. a line end;
//  2. the message file missing: a note naming it;
//  3. an error (Code2, Code3 not both 0, or no warning at all): the text of
//     the first error line with the record's codes, or "Unbekante
//     Fehlercode !" when there is none;
//  4. every warning bit that is set, in bit order: the text of the warning
//     line whose value is that bit; the line of value 16 serves every bit
//     from 4 up (one per end-plate joint), with the joint's number in
//     place of its "##"; a clear bit is passed over, and a set bit without
//     a line adds nothing.
// The lines are read by their columns: Code1 in 1-4; an error line Code2
// in 5-7 and Code3 in 8-10; a warning line 0 in 5-6 and its value in 7-10,
// a decimal number (a value of two or more digits reads as it stands).
void Rechkern::Fehltext(std::string_view messages, std::string& text) const {
  text += "\n";
  std::vector<std::string> lines;
  if (!read_text_lines(message_unit, messages, lines)) {
    text += " Ich kann Datei \"" + std::string(messages) + "\" nicht finden !";
    return;
  }
  records().close(message_unit);
  constexpr std::size_t line_limit = 254;
  for (std::string& line : lines)
    if (line.size() > line_limit) line.resize(line_limit);
  const std::vector<MessageLine> parsed = [&] {
    std::vector<MessageLine> out;
    for (const std::string& line : lines) out.push_back(message_line(line));
    return out;
  }();
  if (fehler.Warnung == 0 || fehler.Code2 != 0 || fehler.Code3 != 0) {
    bool found = false;
    for (const MessageLine& m : parsed) {
      if (m.kind == MessageLine::error && m.c1 == fehler.Code1 && m.c2 == fehler.Code2 && m.c3 == fehler.Code3) {
        text += m.text + "\n";
        found = true;
        break;
      }
    }
    if (!found) text += fehler.Warnung == 0 ? " Unbekante Fehlercode !" : " Unbekante Fehlercode !\n";
  }
  for (int j = 0; j < 32; ++j) {
    const auto bit = static_cast<std::int32_t>(std::uint32_t{1} << j);
    if ((fehler.Warnung & bit) == 0) continue;
    for (const MessageLine& m : parsed) {
      if (m.kind != MessageLine::warning || m.c1 != fehler.Code1) continue;
      if (m.value == warning_first_joint && bit >= warning_first_joint) {
        text += with_joint_number(m.text, j - warning_first_joint_bit + 1) + "\n";
        break;
      }
      if (m.value == bit) {
        text += m.text + "\n";
        break;
      }
    }
  }
}

}  // namespace kavo2
