/*
 * Serves both keyword files with one set of internal routines that take the file's state as first
 * argument; the Arb1_ and Arb3_ functions bind them to one static state per file. A typed read
 * runs search for the value text and then to_int or to_real on it; a typed write formats the
 * number and passes it to write_text. An open has to come first, and the line counter must keep
 * step with the unit's record position, because the search tells by it when it has gone round. The
 * three string functions at the end use none of this state.
 */
#include "endplate/keyword_files.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/file_open.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"

namespace joint {
namespace {

using keyword_file::FileKind;

// State of one file. The two instances use different units, so both files can be open at once.
struct KeywordFile {
  FileKind kind;
  int unit;
  std::string_view name;   // on disk, current directory
  std::string_view label;  // in the messages
  int line_counter = 1;
};

// The static instance keeps unit and counter between calls, whichever folder the file was opened
// in, so one "arb1" can be open at a time.
KeywordFile& arb1() {
  static KeywordFile file{FileKind::arb1, 41, "arb1", "ARB1"};
  return file;
}

KeywordFile& arb3() {
  static KeywordFile file{FileKind::arb3, 43, "arb3", "ARB3"};
  return file;
}

void message(const std::string& utf8) { keyword_message_sink()(platform::utf8_to_oem(utf8)); }

std::string blank80() { return std::string(keyword_file::line_length, ' '); }

// The file in the current directory, or in |folder| below it.
void open_file(KeywordFile& f, int& status, std::string_view folder) {
  const std::string name = folder.empty() ? std::string(f.name) : std::string(folder) + "\\" + std::string(f.name);
  framework::Openan(f.unit, status, static_cast<int>(name.size()), name, framework::open_old,
                    framework::form_formatted, framework::access_sequential, 0, 0);
  // Reset whatever status the open gave; a counter left from an earlier file would make the next
  // search stop at the wrong line.
  f.line_counter = 1;
}

void close_file(KeywordFile& f, int& status) {
  framework::Closan(f.unit, status);
  f.line_counter = 1;
}

// The cyclic key search.
std::string search(KeywordFile& f, int n, std::string_view key, int& status) {
  // Taken before anything overwrites status, which is input and output here. Quiet suppresses only
  // the messages; the error codes are still set.
  const bool quiet = status == keyword_quiet;
  // A negative n counts as 0 and leaves an empty key, which is then treated as a blank key: the
  // search returns the next line whole instead of a value.
  std::string compare(key.substr(0, std::min<std::size_t>(key.size(), static_cast<std::size_t>(std::max(n, 0)))));
  const bool blank_key = compare.find_first_not_of(' ') == std::string::npos;
  // With start 5 in a file of 8 lines, the search reads 5 to 8, rewinds, reads 1 to 4 and ends
  // when the counter is 5 again.
  const int start = f.line_counter;
  auto not_found = [&] {
    if (!quiet) message(std::string(f.label) + " FEHLER: Schlüsselwort \"" + compare + "\" nicht gefunden!" + '\a');
    status = keyword_missing;
    return blank80();
  };
  auto read_error = [&] {
    if (!quiet) message(std::string(f.label) + " FEHLER: Allgemeiner Lesefehler!");
    status = keyword_io_error;
    return blank80();
  };
  int lines_read = 0;
  bool wrapped = false;
  for (;;) {
    std::string raw;
    const int rc = platform::records().read(f.unit, "(A)", {raw});
    if (rc == platform::ios::end_of_file) {
      if (platform::records().rewind(f.unit) != platform::ios::ok) return read_error();
      // Back at the start line, or a second end of the file in one search
      // (a start line beyond the end of a file that was cut by a write):
      // every line has been read.
      if (start == 1 || wrapped) {
        f.line_counter = 1;
        return not_found();
      }
      wrapped = true;
      f.line_counter = 1;
      continue;
    }
    if (rc != platform::ios::ok) return read_error();
    ++f.line_counter;
    ++lines_read;
    const std::string line = keyword_file::line80(raw);
    if (blank_key) {
      status = keyword_found;
      return line;
    }
    if (keyword_file::key_matches(line, compare)) {
      status = keyword_found;
      std::string value = keyword_file::value_text(line, f.kind);
      // Padded to 80 columns, the length of the blank text returned on failure.
      value.resize(keyword_file::line_length, ' ');
      return value;
    }
    // Tested after the key match, so that the last line before the start is still compared. The
    // counter can equal start only after a wrap, as it grows from start during the first pass.
    if (f.line_counter == start || lines_read >= keyword_search_limit) return not_found();
  }
}

// The first word of the value text as an integer or a real; status 3 for a
// word that is no number of these files.
int to_int(const std::string& value, int& status) {
  // A failed search keeps its own status and yields 0. A key with an empty value also yields 0,
  // but stays "found".
  if (status != keyword_found) return 0;
  if (keyword_file::first_word(value).empty()) return 0;
  const auto v = keyword_file::read_int(value);
  if (!v) {
    status = keyword_not_a_number;
    return 0;
  }
  return static_cast<int>(*v);
}

double to_real(const std::string& value, int& status) {
  if (status != keyword_found) return 0.0;
  if (keyword_file::first_word(value).empty()) return 0.0;
  const auto v = keyword_file::read_real(value);
  if (!v) {
    status = keyword_not_a_number;
    return 0.0;
  }
  return *v;
}

// Leaves the line counter alone, as the failed line does not count as written.
void write_error(const KeywordFile& f, int& status) {
  message("FEHLER: Allgemeiner Schreibfehler in \"" + std::string(f.label) + ".\"!");
  status = keyword_io_error;
}

// Key in columns 1 to n, "=" in column 10 (over a 10th key character),
// value(1:m) from column 12; the line is m + 11 characters long.
void write_text(KeywordFile& f, int n, std::string_view key, int m, std::string_view value, int& status) {
  const std::size_t key_length = std::min<std::size_t>(key.size(), static_cast<std::size_t>(std::max(n, 0)));
  const std::size_t value_length = static_cast<std::size_t>(std::max(m, 0));
  // At least 11 characters, so that column 10 exists for the "=" even with a short key and no
  // value.
  std::string line(std::max<std::size_t>(11 + value_length, key_length), ' ');
  line.replace(0, key_length, key.substr(0, key_length));
  line[9] = '=';
  // A value longer than m is cut, a shorter one filled with blanks: "Myd" with m = 8 gives a line
  // of 19 characters.
  std::string v(value.substr(0, std::min(value.size(), value_length)));
  v.resize(value_length, ' ');
  line.replace(11, value_length, v);
  // Cuts off a key that reaches past the value field: a 15-character key with m = 0 leaves 11
  // columns.
  line.resize(11 + value_length);
  if (platform::records().write(f.unit, "(A)", {line}) != platform::ios::ok) return write_error(f, status);
  ++f.line_counter;
  status = keyword_found;
}

void write_int(KeywordFile& f, int n, std::string_view key, int value, int& status) {
  // A number the formatter gives no text for is reported as a write error, and no line is written.
  const auto text = keyword_file::format_int(value);
  if (!text) return write_error(f, status);
  write_text(f, n, key, 8, *text, status);
}

void write_real(KeywordFile& f, int n, std::string_view key, double value, int& status) {
  const auto text = keyword_file::format_real(value);
  if (!text) return write_error(f, status);
  write_text(f, n, key, 8, *text, status);
}

}  // namespace

// Returned by reference so that a program can put its own output in place; the replacement must be
// callable, as message() calls it without a test.
std::function<void(const std::string&)>& keyword_message_sink() {
  static std::function<void(const std::string&)> sink = [](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  return sink;
}

void Arb1_open(int& status, std::string_view folder) { open_file(arb1(), status, folder); }
std::string Arb1_rtxt(int n, std::string_view key, int& status) { return search(arb1(), n, key, status); }
// search runs before the body of to_int, so to_int sees the status of this search and not the
// caller's entry value.
int Arb1_rint(int n, std::string_view key, int& status) { return to_int(search(arb1(), n, key, status), status); }
double Arb1_rrea(int n, std::string_view key, int& status) { return to_real(search(arb1(), n, key, status), status); }
void Arb1_wtxt(int n, std::string_view key, int m, std::string_view value, int& status) {
  write_text(arb1(), n, key, m, value, status);
}
void Arb1_wint(int n, std::string_view key, int value, int& status) { write_int(arb1(), n, key, value, status); }
void Arb1_wrea(int n, std::string_view key, double value, int& status) { write_real(arb1(), n, key, value, status); }
void Arb1_clos(int& status) { close_file(arb1(), status); }

void Arb3_open(int& status, std::string_view folder) { open_file(arb3(), status, folder); }
std::string Arb3_rtxt(int n, std::string_view key, int& status) { return search(arb3(), n, key, status); }
int Arb3_rint(int n, std::string_view key, int& status) { return to_int(search(arb3(), n, key, status), status); }
double Arb3_rrea(int n, std::string_view key, int& status) { return to_real(search(arb3(), n, key, status), status); }
void Arb3_wtxt(int n, std::string_view key, int m, std::string_view value, int& status) {
  write_text(arb3(), n, key, m, value, status);
}
void Arb3_wint(int n, std::string_view key, int value, int& status) { write_int(arb3(), n, key, value, status); }
void Arb3_wrea(int n, std::string_view key, double value, int& status) { write_real(arb3(), n, key, value, status); }
void Arb3_clos(int& status) { close_file(arb3(), status); }
int Arb3_line_counter() { return arb3().line_counter; }

// Walks from digit run to digit run: "a12b345" with k = 2 gives 345. With k below 1 the loop does
// not run and the result is 0 with status 1.
int Strnzahl(int n, std::string_view text, int k, int& status) {
  const std::string_view t =
      text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(n, 0))));
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  for (int run = 1; run <= k; ++run) {
    while (i < t.size() && !digit(t[i])) ++i;
    if (i == t.size()) break;
    std::size_t j = i;
    while (j < t.size() && digit(t[j])) ++j;
    // Only the wanted run is checked for length; longer runs before it are just counted. The
    // largest value, 999999999, fits a 32-bit int.
    if (run == k) {
      // Nine digits at most: every such run fits the integer.
      if (j - i > 9) break;
      status = 0;
      int value = 0;
      for (std::size_t c = i; c < j; ++c) value = value * 10 + (t[c] - '0');
      return value;
    }
    i = j;
  }
  status = 1;
  return 0;
}

// Only blanks are skipped, so a leading sign or tab gives 0, as does an empty or blank text.
int Strziff(int n, std::string_view text) {
  const std::string_view t =
      text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(n, 0))));
  const std::size_t first = t.find_first_not_of(' ');
  return first != std::string_view::npos && t[first] >= '0' && t[first] <= '9' ? 1 : 0;
}

int Strpos(int part_length, std::string_view part, int text_length, std::string_view text, int k) {
  const std::string_view p =
      part.substr(0, std::min<std::size_t>(part.size(), static_cast<std::size_t>(std::max(part_length, 0))));
  const std::string_view t =
      text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(text_length, 0))));
  // An empty part has to be refused here, because find would report it at every position.
  if (p.empty() || p.size() > t.size() || k < 1) return 0;
  std::size_t from = 0;
  for (int found = 1;; ++found) {
    const std::size_t at = t.find(p, from);
    if (at == std::string_view::npos) return 0;
    if (found == k) return static_cast<int>(at) + 1;
    // One character on, not past the whole match, so overlapping matches count: "aa" in "aaa" with
    // k = 2 gives 2.
    from = at + 1;
  }
}

}  // namespace joint
