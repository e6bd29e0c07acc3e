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

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace framework {

struct DemoResult {
  bool ok = true;
  std::vector<std::string> written;  // host paths of the files made
  std::vector<std::string> errors;   // German messages, one per failure
  // Sources of programs that are not part of the build (no writer
  // registered for their kind): not written, no failure.
  std::vector<std::string> skipped;
};

// Writers of the binary files that belong to a program of the suite (the
// data file of a steel-beam position): a source "NAME.src" whose first
// entry is "art KIND" goes to the writer registered for KIND with its
// lines, the host path of the file to write and the folder of the shipped
// data (the one that holds the demo sources, the masks and the profile
// library). The writer adds the host paths it wrote and its German errors.
using DemoFileWriter = std::function<void(const std::vector<std::string>& lines, const std::filesystem::path& target,
                                          const std::filesystem::path& data_dir, DemoResult& result)>;
void register_demo_file_writer(const std::string& kind, DemoFileWriter writer);

// Builds the installation of the source folder (its subfolders are the
// drives, "C", "D", ...) and the mask files beside it into the target folder.
DemoResult build_demo_installation(const std::string& source_dir, const std::string& target_dir);

}  // namespace framework
