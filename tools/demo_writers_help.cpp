// mkdemo with the help viewer: the help files of the help directory. A
// source "helpquen.ini.src" whose entry is "art hilfedateien" makes the
// help files of data/help/hilfe and "helpquen.ini" beside it.
#include "framework/core/demo_installation.h"
#include "helpviewer/help_install.h"
#include "tools/demo_writers.h"

namespace {

void write_help_files(const std::vector<std::string>& /*lines*/, const std::filesystem::path& target,
                      const std::filesystem::path& data_dir, framework::DemoResult& result) {
  std::vector<std::string> errors;
  helpviewer::install_help_files((data_dir / "help" / "hilfe").string(), target.parent_path().string(),
                                 result.written, errors);
  for (const std::string& e : errors) result.errors.push_back(e);
  if (!errors.empty()) result.ok = false;
}

}  // namespace

void register_help_demo_writers() { framework::register_demo_file_writer("hilfedateien", write_help_files); }
