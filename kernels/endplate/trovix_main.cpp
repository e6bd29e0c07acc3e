// trovix_k: the end-plate kernel. Runs in the current directory; a directory
// argument (for tests) runs it there instead.
#include <cstdio>
#include <filesystem>

#include "kernels/endplate/endplate_files.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "Aufruf: trovix_k [Verzeichnis]\n");
    return 2;
  }
  if (argc == 2) {
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
      std::fprintf(stderr, "trovix_k: Verzeichnis nicht gefunden\n");
      return 2;
    }
  }
  return endplate::run_kernel();
}
