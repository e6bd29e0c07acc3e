// The kernel's output for the output program kavo3: the binary result file
// "arb8." (Arb8schr), the protocol "arb9." (Arb9prot) and the error texts
// from the message file "kavo.err" (Fehltext).
//
// Result file: little-endian, packed records, every reference to a list
// the absolute byte position of that list (0 for a list that is absent).
// Head: three i32 (error record, joint lists, general block); the error
// record: seven i32; a joint record (36 bytes): u16 kind bits, 6 zero
// bytes, three r8 support values, i32 1 when the joint carries columns;
// the general block (320 bytes): seven count/position pairs (sections,
// first-order deflections, load cases, combinations, evaluation points, end
// plates; the sections with a further kernel word) and the seven 40-byte
// check-kind records; four zero i32 close the file. The file is written
// through direct records of 2 bytes, the size every record of the file is
// a multiple of.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/kernel_status.h"
#include "platform/records/records.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int result_unit = 83;
constexpr int protocol_unit = 84;
constexpr int message_unit = 85;
constexpr int scratch_unit = 86;

constexpr int word_bytes = 2;  // record length of the result file
constexpr std::size_t head_bytes = 12;
constexpr std::size_t general_block_bytes = 320;
constexpr std::size_t check_kind_bytes = 40;

void put_u16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void put_i16(std::string& out, std::int16_t v) { put_u16(out, static_cast<std::uint16_t>(v)); }
void put_i32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}
void put_r8(std::string& out, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

std::string error_record_bytes(const Fehlersatz& f) {
  std::string out;
  for (std::int32_t word : {f.Code1, f.Code2, f.Code3, f.Code4, f.word5, f.Warnung, f.word7}) put_i32(out, word);
  return out;
}

std::string joint_bytes(const Knoten& joint) {
  std::string out;
  put_i16(out, joint.kind);
  out.append(6, '\0');
  put_r8(out, joint.translational);
  put_r8(out, joint.rotational);
  put_r8(out, joint.third);
  put_i32(out, joint.columns.empty() ? 0 : 1);
  return out;
}

// The general block of a kernel without result lists: every count and
// position 0, the check kinds with their result flag.
std::string general_block_bytes_of(const Ergebnismodell& ergebnis) {
  std::string out(40, '\0');
  for (const Nachweissumme& kind : ergebnis.nachweise) {
    std::string record;
    put_i16(record, kind.nicht_erfuellt);
    record.resize(check_kind_bytes, '\0');
    out += record;
  }
  return out;
}

// The result file open on its unit, with the current end.
class ResultFile {
 public:
  explicit ResultFile(std::size_t end) : end_(end) {}

  bool write_at(std::size_t position, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += word_bytes) {
      const int record = static_cast<int>((position + i) / word_bytes) + 1;
      if (records().write_direct_bytes(result_unit, record, bytes.substr(i, word_bytes)) != platform::ios::ok)
        return false;
    }
    if (position + bytes.size() > end_) end_ = position + bytes.size();
    return true;
  }
  bool append(std::string_view bytes) { return write_at(end_, bytes); }
  // Stores the current end into a reference slot: the list written next
  // lies there. Returns the position stored.
  std::size_t Offpatch(std::size_t slot, bool& ok) {
    const std::size_t position = end_;
    std::string word;
    put_i32(word, static_cast<std::int32_t>(position));
    ok = write_at(slot, word);
    return position;
  }

 private:
  std::size_t end_;
};

// A short write: the disk-full record at position 4, pointed to by head
// word 0, whatever else the file holds.
int Dskvoll(ResultFile& file) {
  Kstatus("Volle Festplatte ! ");
  std::string head;
  put_i32(head, 4);
  Fehlersatz full;
  set_error(full, step_files, error_disk_full);
  file.write_at(0, head);
  file.write_at(4, error_record_bytes(full));
  records().close(result_unit);
  return -1;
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

// The text of a message line: from the blank before its first word to the
// line end.
std::string message_text(const std::string& line, char first) {
  const std::size_t at = line.find(first);
  return line.substr(at > 0 ? at - 1 : 0) + "\n";
}

}  // namespace

// Steps:
//  1. "arb8." for update, else created under the given name;
//  2. three zero head words;
//  3. head word 0 -> the error record;
//  4. head word 4 -> the Y and the Z joint lists (when the model holds them);
//  5. head word 8 -> the general block;
//  6. the lists of the result model that exist (none before the stress
//     step: their references stay 0);
//  7. four zero words, close.
int Rechkern::Arb8schr(std::string_view file) {
  Kstatus("Ausgaben ");
  std::size_t end = 0;
  if (records().open(result_unit, result_file, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Direct, word_bytes) == platform::ios::ok) {
    end = static_cast<std::size_t>(records().inquire(result_file).size);
  } else if (records().open(result_unit, file, platform::Status::Unknown, platform::Form::Unformatted,
                            platform::Access::Direct, word_bytes) != platform::ios::ok) {
    return -1;
  }
  ResultFile out(end < head_bytes ? head_bytes : end);
  bool ok = out.write_at(0, std::string(head_bytes, '\0'));
  bool patched = true;
  out.Offpatch(0, patched);
  ok = ok && patched && out.append(error_record_bytes(fehler));
  out.Offpatch(4, patched);
  ok = ok && patched;
  for (int direction : {direction_y, direction_z})
    for (const Knoten& joint : eingabe.richtung[static_cast<std::size_t>(direction)].knoten)
      ok = ok && out.append(joint_bytes(joint));
  out.Offpatch(8, patched);
  ok = ok && patched && out.append(general_block_bytes_of(ergebnis));
  Kstatus("Ausgaben ");
  ok = ok && out.append(std::string(16, '\0'));
  if (!ok) return Dskvoll(out);
  return records().close(result_unit) == platform::ios::ok ? 0 : -1;
}

// Steps:
//  1. the protocol created anew from the scratch file, which goes;
//  2. open for appending;
//  3. the error block when Code1, Code2 or Code3 is set, the output
//     header, the tables of the results the kernel holds, the end line and
//     the print control record (code 2, sub-code 0, length 1);
//  4. close.
int Rechkern::Arb9prot(std::string_view protocol, std::string_view messages) {
  records().open(protocol_unit, protocol, platform::Status::Delete, platform::Form::Formatted,
                 platform::Access::Sequential);
  std::vector<std::string> echo;
  const bool scratch = read_text_lines(scratch_unit, scratch_file, echo);
  if (records().open(protocol_unit, protocol, platform::Status::Unknown, platform::Form::Formatted,
                     platform::Access::Append) != platform::ios::ok) {
    if (scratch) records().close(scratch_unit);
    return -1;
  }
  if (scratch) records().close(scratch_unit, platform::Disposition::Delete);
  std::vector<std::string> lines = std::move(echo);
  if (fehler.Code1 != 0 || fehler.Code2 != 0 || fehler.Code3 != 0) {
    const std::string bang(69, '!');
    char head[160];
    std::snprintf(head, sizeof head, " Fehler :   Code1 = %i, Code2 = %i, Code3 = %i, Code4 = %i, Warnung = %i",
                  fehler.Code1, fehler.Code2, fehler.Code3, fehler.Code4, fehler.Warnung);
    std::string text = head;
    Fehltext(messages, text);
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
  for (const char* line : {"", "ENDE : ", "", "\\   2   0   1  "}) lines.emplace_back(line);
  bool ok = true;
  for (const std::string& line : lines) ok = ok && records().write(protocol_unit, "(A)", {line}) == platform::ios::ok;
  const bool closed = records().close(protocol_unit) == platform::ios::ok;
  return ok && closed ? 0 : -1;
}

// Steps:
//  1. a line end;
//  2. the message file missing: a note naming it;
//  3. an error (Code2, Code3 not both 0, or no warning at all): the text of
//     the first error line "Code1 Code2 Code3 text" with the record's
//     codes, or "Unbekante Fehlercode !" when there is none;
//  4. every warning bit that is set, in bit order: the text of the warning
//     line "Code1 0 0 value text" whose value is that bit; a clear bit is
//     passed over, and a set bit without a line adds nothing.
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
  // An error line holds three integers before its text, a warning line four.
  struct Parsed {
    int items = 0;
    int c1 = 0, c2 = 0, c3 = 0, value = 0;
    char first = 0;
  };
  auto parse = [](const std::string& line) {
    Parsed p;
    char first4 = 0;
    const int four = std::sscanf(line.c_str(), "%i %i %i %c", &p.c1, &p.c2, &p.c3, &first4);
    const int five = std::sscanf(line.c_str(), "%i %i %i %i %c", &p.c1, &p.c2, &p.c3, &p.value, &p.first);
    if (five == 5) {
      p.items = 5;
    } else if (four == 4) {
      p.items = 4;
      p.first = first4;
    }
    return p;
  };
  if (fehler.Warnung == 0 || fehler.Code2 != 0 || fehler.Code3 != 0) {
    bool found = false;
    for (const std::string& line : lines) {
      const Parsed p = parse(line);
      if (p.items == 4 && p.c1 == fehler.Code1 && p.c2 == fehler.Code2 && p.c3 == fehler.Code3) {
        text += message_text(line, p.first);
        found = true;
        break;
      }
    }
    if (!found) text += fehler.Warnung == 0 ? " Unbekante Fehlercode !" : " Unbekante Fehlercode !\n";
  }
  for (int j = 0; j < 32; ++j) {
    const auto bit = static_cast<std::int32_t>(std::uint32_t{1} << j);
    if ((fehler.Warnung & bit) == 0) continue;
    for (const std::string& line : lines) {
      const Parsed p = parse(line);
      if (p.items == 5 && p.c1 == fehler.Code1 && p.c2 == 0 && p.c3 == 0 && p.value == bit) {
        text += message_text(line, p.first);
        break;
      }
    }
  }
}

}  // namespace kavo2
