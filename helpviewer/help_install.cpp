/*
 * Checks the help sources, copies them into the help directory and builds the file that assigns a
 * help file to each program code. All sources are parsed before the first write, so one bad source
 * leaves the help directory untouched. Later errors are collected while the work goes on, except
 * that a missing list ends it. mkhilfe_main turns the outcome into messages and an exit code.
 */
#include "helpviewer/help_install.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "helpviewer/help_file.h"
#include "platform/system/files.h"

namespace helpviewer {

bool install_help_files(const std::string& source_dir, const std::string& help_dir, std::vector<std::string>& written,
                        std::vector<std::string>& errors) {
  // The caller's vector may already hold messages; only new ones count as failure.
  const std::size_t errors_before = errors.size();
  const std::vector<HelpFile> files = read_help_directory(source_dir, errors);
  if (errors.size() != errors_before) return false;
  std::error_code ec;
  std::filesystem::create_directories(help_dir, ec);
  for (const HelpFile& f : files) {
    // The bytes are copied as they stand, which keeps the comments and line ends that parsing
    // drops.
    const platform::FileBytes bytes = platform::read_host_file_bytes(f.path);
    const std::string target = (std::filesystem::path(help_dir) / f.name).string();
    if (bytes.status != platform::ReadStatus::ok || !platform::write_host_file_atomic(target, bytes.bytes)) {
      errors.push_back("Hilfedatei nicht geschrieben: " + target);
      continue;
    }
    written.push_back(target);
  }
  const std::string list_path = (std::filesystem::path(source_dir) / "helpquen.txt").string();
  const platform::FileBytes list = platform::read_host_file_bytes(list_path);
  if (list.status != platform::ReadStatus::ok) {
    errors.push_back("Liste der Programmhilfen fehlt: " + list_path);
    return false;
  }
  std::istringstream lines(list.bytes);
  std::string ini;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // Without this an empty line ending in CR LF would count as an entry and be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string code, name, extra;
    // The third word is read only to refuse lines that have more than two.
    words >> code >> name >> extra;
    const bool known = std::any_of(files.begin(), files.end(), [&](const HelpFile& f) { return f.name == name; });
    if (code.size() != 5 || name.empty() || !extra.empty() || !known) {
      errors.push_back(list_path + ", Zeile " + std::to_string(number) + ": \"PROGRAMMCODE DATEI\" einer Hilfedatei erwartet");
      continue;
    }
    ini += "[" + code + "]\r\nname=" + name + "\r\n\r\n";
  }
  const std::string ini_path = (std::filesystem::path(help_dir) / "helpquen.ini").string();
  // Written even when lines of the list were refused, with the entries that passed; the result is
  // then still false.
  if (!platform::write_host_file_atomic(ini_path, ini)) errors.push_back("Nicht geschrieben: " + ini_path);
  else written.push_back(ini_path);
  return errors.size() == errors_before;
}

int mkhilfe_main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: mkhilfe QUELLORDNER HILFEVERZEICHNIS\n";
    // 2 stands for a wrong call, 1 for a failed installation.
    return 2;
  }
  std::vector<std::string> written, errors;
  const bool ok = install_help_files(argv[1], argv[2], written, errors);
  for (const std::string& e : errors) std::cerr << "mkhilfe: " << e << "\n";
  return ok ? 0 : 1;
}

}  // namespace helpviewer
