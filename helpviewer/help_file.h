// The help files of the suite's help viewer ("onld0000.hlp", the program
// help files that "helpquen.ini" names, ...) in the help directory: UTF-8
// text, one topic after the other.
//
//   # ...          a comment line (first column), not shown
//   = TITLE        a topic; "== TITLE" one level below, "=== TITLE" two
//   @ WORD; WORD   index words of the topic above
//   other lines    the text of the topic: a line that begins with a letter
//                  or a digit goes on the paragraph before it, an empty line
//                  ends a paragraph, a line that begins with a blank, "-"
//                  or "|" stands on a line of its own (lists, tables)
//
// The first line of a file is its title: "TITLE" after "#!" ("#! Hilfe
// zum Stahlträger").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpviewer {

struct Topic {
  int level = 1;
  std::string title;
  std::vector<std::string> index_words;
  std::vector<std::string> lines;  // as written, without the line end
};

struct HelpFile {
  std::string path;   // host path
  std::string name;   // file name ("onld0000.hlp")
  std::string title;  // from "#!", else the name
  std::vector<Topic> topics;
};

// Reads and checks the text of a help file: false with a German message
// naming the line when a line is no topic, index or text line where it
// stands (text or index before the first topic), a title is empty, or a
// level jumps by more than one.
bool parse_help_file(std::string_view text, HelpFile& file, std::string& error);

// Reads a help file of the help directory; false with the message.
bool read_help_file(const std::string& path, HelpFile& file, std::string& error);

// The help files (".hlp", any case) of a folder in name order, those that
// read; the message of each that does not goes to `errors`.
std::vector<HelpFile> read_help_directory(const std::string& folder, std::vector<std::string>& errors);

// The text of a topic laid into lines of at most `width` columns
// (characters, not bytes): paragraphs wrapped at blanks, list and table
// lines kept (cut when longer).
std::vector<std::string> laid_out(const Topic& topic, int width);

// Where a word stands.
struct Hit {
  std::size_t file = 0;   // index into the files
  std::size_t topic = 0;  // index into its topics
};
// The topics whose title, index words or text hold every word of the
// search text (without regard to case, umlauts included), in file and
// topic order.
std::vector<Hit> search(const std::vector<HelpFile>& files, std::string_view words);

// One index entry: a word and the topic it names.
struct IndexEntry {
  std::string word;
  Hit hit;
};
// The index words of all files, sorted without regard to case.
std::vector<IndexEntry> index_of(const std::vector<HelpFile>& files);

// Characters of a UTF-8 text.
std::size_t characters(std::string_view utf8);

}  // namespace helpviewer
