// Listings of the project files for checks and debugging, one line per
// record or line, texts in UTF-8 (the files hold the suite's OEM texts).
//   plann    one line per occupied record: number, name, program code,
//            flags, numbers 13-15 (columns 81-95), lock holder, creator,
//            created, changed, texts 1-3
//   stapcom, lposn, arbi
//            one line per line of the file: its number, then the value as it
//            stands, trimmed ("22 1")
//   stap, posdum
//            one line per record (36 characters): its number, then the record
//   bind     one line per occupied cell through the load-transfer store:
//            indices, marker, support, load case, reaction, factor, own
//            value, reference
//   reactions a load-transfer data set: "values: yes" or "values: no", then
//            "support S: NAME", "loadcase L: NAME" and "reaction S L R:
//            kind K name NAME" (with " value V" when it carries values),
//            numbers 0-based
// Fields of a line are separated by " | ".
#pragma once

#include <string>
#include <vector>

namespace positions {

struct FileListing {
  bool ok = true;
  std::string error;  // German, when not ok
  std::vector<std::string> lines;
};

// The listing of a file of the kind (one of the names above); the file is a
// name of the programs.
FileListing list_project_file(const std::string& kind, const std::string& file);

}  // namespace positions
