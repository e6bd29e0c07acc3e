// Line rules of the kernel keyword files "ARB1" (kernel input) and "ARB3"
// (kernel results): one record per line, read as 80 characters; the key
// left-justified in columns 1 to 9, "=" in column 10, the value from column
// 12. The end-plate program's file routines, the steel-beam programs and the
// end-plate kernel all read and write these files by these rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyword_file {

inline constexpr std::size_t line_length = 80;

// Which file a line belongs to: the value start differs.
enum class FileKind { arb1, arb3 };

// The line as it is read: cut after column 80, padded with blanks to 80; a
// carriage return at the end (a line written with CR LF) is no part of it.
std::string line80(std::string_view raw);

// The lines of a whole file, each through line80. A last line without a line
// end counts; an empty file has no lines.
std::vector<std::string> split_lines(std::string_view bytes);

// Key match: the first n characters of the key, blank-padded, against the
// first max(n, 8) columns of the line, upper and lower case distinct. A key of
// up to 8 characters needs blanks in the line up to column 8; "BeginError"
// (10 characters) is matched on columns 1 to 10. A blank key matches every
// line.
bool key_matches(std::string_view line, std::string_view key);

// The value text of a matched line, blank-padded to 69 characters. ARB1:
// columns 12 to 80. ARB3: after the first "=" in columns 12 to 80, or from
// column 12 when there is none.
std::string value_text(std::string_view line, FileKind kind);

// Cyclic key search over the lines of a file: from line `start` (0-based) to
// the end, then from the first line back to the line before `start`. The
// index of the first matching line, nothing when no line matches.
std::optional<std::size_t> find_key(const std::vector<std::string>& lines, std::string_view key, std::size_t start = 0);

// The first blank-separated word of a value text, empty when there is none.
std::string first_word(std::string_view value);

// Number forms of the value texts. A word with a decimal point followed by 1
// to 7 characters is a real (an optional sign, digits before the point
// optional); a word of digits without a point is an integer. Any other word
// (letters, a trailing point, more than 7 characters after the point, an
// exponent) is not a number of these files.
std::optional<double> read_real(std::string_view value);
std::optional<long> read_int(std::string_view value);

// Line writer: key in columns 1 to 9 (a longer key is cut after 9), "=" in
// column 10, the value text from column 12; no trailing blanks beyond the
// value.
std::string format_line(std::string_view key, std::string_view value);

// An integer right-aligned in 8 columns ("(I8)"); nothing when it needs more.
std::optional<std::string> format_int(long value);

// A real right-aligned in 8 columns with 3 decimals ("(F8.3)"); a value too
// wide for 3 decimals keeps as many decimals, 2 or 1, as fit ("12345.60",
// "123456.7"), so that no reader meets asterisks. Nothing for a value that
// does not fit with 1 decimal (10^6 and more, -10^5 and less) or that is not
// finite.
std::optional<std::string> format_real(double value);

// The kernel's result values: as format_real where that fits; a value too
// wide for 8 columns even with 1 decimal keeps 1 decimal in as many columns
// as it needs (the value text runs from column 12 to the end of the line, and
// the readers take its first word). Nothing only for a value that is not
// finite.
std::optional<std::string> format_real_wide(double value);

}  // namespace keyword_file
