// mktexts SOURCE DIR NAME: the numbered-text files NAME.sqn and NAME.rnn
// into DIR, from their UTF-8 source.
#include <cstdio>
#include <filesystem>

#include "platform/system/files.h"
#include "wall/plot/text_source.h"

// Each failure prints one line to standard error and returns 1. The source is read and parsed in
// full before DIR is touched, so an unreadable or faulty source leaves files already there
// unchanged.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: mktexts QUELLE VERZEICHNIS NAME\n");
    return 1;
  }
  const platform::FileBytes source = platform::read_host_file_bytes(argv[1]);
  if (source.status != platform::ReadStatus::ok) {
    std::fprintf(stderr, "mktexts: %s nicht lesbar\n", argv[1]);
    return 1;
  }
  wall::NumberedTexts texts;
  std::string error;
  if (!wall::read_text_source(source.bytes, texts, error)) {
    std::fprintf(stderr, "mktexts: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // With ec passed, a filesystem failure is reported there instead of thrown; a directory that
  // already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  if (!wall::write_text_files(argv[2], argv[3], texts, error)) {
    std::fprintf(stderr, "mktexts: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
