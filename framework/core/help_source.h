// The help files of a mask file, written from their topics: the index
// "NAME.num" (28 characters a topic: first and last help line "(2I4)", the
// picture's metafile (12), column, row, width, lines or height "(4I2)") and
// the help lines "NAME.hlp" (78 characters a line, code page 850), and the
// text source from which the topics of a mask file are kept:
//
//   # a comment line
//   @ -47                    topic 47 at the default place (3, 11, 76 wide)
//   @ -12 10 9 62            topic 12 at column 10, row 9, 62 wide
//   @ 8 bild stahtr16.met 45 3 33 12
//                            picture topic 8 with its metafile and cells
//   text lines of the topic (UTF-8, at most the topic's width)
//
// The sign of a topic number is only a reminder of how the masks call it
// (negative: a message or a text placed by its index record); the index
// record lies at its absolute value. Blank lines at the end of a topic are
// dropped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct HelpTopic {
  int number = 0;
  std::vector<std::string> lines;  // UTF-8
  std::string picture;             // metafile of a picture topic
  int column = 0, row = 0, width = 0, height = 0;
};

// Reads the text source; an empty list and the line's fault in `error` when
// a line cannot be read or a topic number repeats.
std::vector<HelpTopic> read_help_source(std::string_view text, std::string& error);

// Writes NAME.num and NAME.hlp into the folder: a record for every topic
// number up to the highest, the texts in index order. False with the fault in
// `error` when a line is wider than its topic or a file cannot be written.
bool write_help_files(const std::filesystem::path& folder, std::string_view name,
                      const std::vector<HelpTopic>& topics, std::string& error);

}  // namespace framework
