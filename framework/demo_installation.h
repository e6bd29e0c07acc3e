// The demo installation: builds the drive folders of an installation (the
// program directory with its path table, version and program-name files,
// ini files and start files, and a demo project) from the readable sources
// in data/demo. Files ending in ".src" describe a binary file of the suite
// and are written record by record; ".ini" files are copied as they stand
// (window character set); every other file is a text of the suite and is
// converted from UTF-8 to its OEM character set, with CR LF line ends. The
// mask files of the folder "masks" beside the source folder (data/masks) are
// texts of the suite too and go into the program directory of drive C, with
// their help files (".num", ".hlp": records copied as they stand), and so
// does the profile library beside them (data/qwerte_n.bib).
#pragma once

#include <string>
#include <vector>

namespace framework {

struct DemoResult {
  bool ok = true;
  std::vector<std::string> written;  // host paths of the files made
  std::vector<std::string> errors;   // German messages, one per failure
};

// Builds the installation of the source folder (its subfolders are the
// drives, "C", "D", ...) and the mask files beside it into the target folder.
DemoResult build_demo_installation(const std::string& source_dir, const std::string& target_dir);

}  // namespace framework
