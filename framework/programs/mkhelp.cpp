// mkhelp SOURCE DIR NAME: the help files NAME.num and NAME.hlp of a mask
// file into DIR, from their text source.
#include <cstdio>

#include "framework/core/help_source.h"
#include "platform/system/files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: mkhelp QUELLE VERZEICHNIS NAME\n");
    return 1;
  }
  const platform::FileBytes source = platform::read_host_file_bytes(argv[1]);
  if (source.status != platform::ReadStatus::ok) {
    std::fprintf(stderr, "mkhelp: %s nicht lesbar\n", argv[1]);
    return 1;
  }
  std::string error;
  const std::vector<framework::HelpTopic> topics = framework::read_help_source(source.bytes, error);
  if (topics.empty()) {
    std::fprintf(stderr, "mkhelp: %s: %s\n", argv[1], error.empty() ? "keine Themen" : error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  if (!framework::write_help_files(argv[2], argv[3], topics, error)) {
    std::fprintf(stderr, "mkhelp: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
