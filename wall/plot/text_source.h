// The numbered texts' source and the writer of the text file pair: the
// texts are kept in one UTF-8 text file (data/texts/kuvi.txt), from which
// `mktexts` (and mkdemo for an installation) writes "NAME.sqn" and
// "NAME.rnn" in the layout that Intxtn and Extvel read.
//
// Source:
//   # a comment line; blank lines are passed over
//   708 Eingabeliste  x100:     text 708: the rest of the line after one blank
//   711    Höhe                 leading blanks belong to the text
//   712 "Wand  "                a text in double quotes keeps its trailing blanks
//   713                         the empty text
// Each text is at most 79 characters of code page 850. The count is the
// highest number; the numbers between that the source does not give are
// empty texts.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace wall {

// Text number -> text (UTF-8).
using NumberedTexts = std::map<int, std::string>;

// Longest text: a record of 80 bytes holds the text and its NUL.
inline constexpr int longest_text = 79;

// Reads the source; false with the line's fault in `error` (German) when a
// line has no number, a number repeats, a text is longer than 79 characters
// or holds a character that code page 850 has not.
bool read_text_source(std::string_view source, NumberedTexts& texts, std::string& error);

// The bytes of "NAME.rnn": record n the text in code page 850, a NUL, blanks
// up to 80 bytes; one record for every number 1 to the highest.
std::string text_records(const NumberedTexts& texts);

// Writes NAME.sqn (the count, "(I5)") and NAME.rnn into the folder (files
// replaced as a whole); false with the fault in `error`.
bool write_text_files(const std::filesystem::path& folder, std::string_view name, const NumberedTexts& texts,
                      std::string& error);

}  // namespace wall
