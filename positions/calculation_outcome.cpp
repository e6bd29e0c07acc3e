/*
 * Turns the result of a calculation into a four-line text of "KEY: value" lines and back into a
 * CalculationOutcome. The writer assembles the whole text before one write call, and the reader
 * accepts it only with the same keys in the same order, giving a complete outcome or nothing.
 * Writer, reader and removal share no state but the path from outcome_file. The name changes code
 * page in both directions, while the reason stays UTF-8.
 */
#include "positions/calculation_outcome.h"

#include <charconv>
#include <vector>

#include "framework/core/file_open.h"
#include "incl/compos.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace positions {
namespace {

constexpr int work_files = 4;
constexpr std::string_view computed_word = "berechnet";
constexpr std::string_view failed_word = "fehlgeschlagen";

std::string outcome_file() {
  return framework::full_file_name(work_files, static_cast<int>(calculation_outcome_file.size()),
                                   calculation_outcome_file);
}

// One line: control characters as blanks, runs of blanks as one, none at
// either end.
std::string one_line(std::string_view text) {
  std::string line;
  for (const char c : text) {
    // The cast keeps bytes from 0x80 up, such as UTF-8 umlauts, from counting as negative and
    // turning into blanks. "a\r\n b " becomes "a b".
    const bool blank = static_cast<unsigned char>(c) < 0x20 || c == ' ';
    if (blank) {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The value of the line "KEY: value", nothing when the line is another.
std::optional<std::string_view> value_of(std::string_view line, std::string_view key) {
  // The length test comes first so that the colon's index exists. "Grund:" just passes with 5 + 1
  // characters and yields an empty value.
  if (line.size() < key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != ':')
    return std::nullopt;
  return platform::trim_blanks(line.substr(key.size() + 1));
}

}  // namespace

void note_calculation_outcome(bool computed, std::string_view reason) {
  const std::string name = platform::oem_to_utf8(platform::trim_right_blanks_and_nul(compos.position_name.view()));
  std::string bytes = "Nummer: " + std::to_string(compos.position_number) + "\n";
  bytes += "Name: " + one_line(name) + "\n";
  bytes += "Ergebnis: " + std::string(computed ? computed_word : failed_word) + "\n";
  bytes += "Grund: " + (computed ? std::string() : one_line(reason)) + "\n";
  (void)platform::write_file_atomic(outcome_file(), bytes);
}

std::optional<CalculationOutcome> read_calculation_outcome() {
  const platform::FileBytes file = platform::read_file_bytes(outcome_file());
  if (file.status != platform::ReadStatus::ok) return std::nullopt;
  std::vector<std::string_view> lines;
  // The lines and values below are views into these bytes, so file must outlive them.
  const std::string_view bytes = file.bytes;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(platform::trim_right_blanks_nul_and_line_ends(bytes.substr(at, end - at)));
    at = end + 1;
  }
  // Further lines are ignored.
  if (lines.size() < 4) return std::nullopt;
  const auto number = value_of(lines[0], "Nummer");
  const auto name = value_of(lines[1], "Name");
  const auto result = value_of(lines[2], "Ergebnis");
  const auto reason = value_of(lines[3], "Grund");
  if (!number || !name || !result || !reason) return std::nullopt;
  CalculationOutcome outcome;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), outcome.number);
  // The number must fill its value: "11" passes, while "11a", an empty value or one beyond 32 bits
  // gives no outcome.
  if (error != std::errc{} || end != number->data() + number->size()) return std::nullopt;
  if (*result == computed_word) outcome.computed = true;
  else if (*result != failed_word) return std::nullopt;
  outcome.name = platform::utf8_to_oem(*name);
  outcome.reason = std::string(*reason);
  return outcome;
}

void clear_calculation_outcome() { platform::delete_matching(outcome_file()); }

}  // namespace positions
