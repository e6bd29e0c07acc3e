// fea FILE.000: runs the thin-walled beam solver and writes FILE.001 beside
// the input file.
#include <malloc.h>

#include <cstdio>

#include "malvex.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Aufruf: fea DATEI.000\n", stderr);
    return 2;
  }
  // The analysis takes and frees its matrices and vectors load case by load
  // case. The heap keeps what it has once taken: its top is not given back,
  // it grows in steps of a megabyte, and large blocks come from it as well
  // (not from mappings of their own), so that no page is returned to the
  // system and faulted in anew a moment later.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 1 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  std::string message;
  const int status = kernels::run_fe(argv[1], kernels::fe_result_name(argv[1]), message);
  if (status != 0) {
    message += '\n';
    std::fputs(message.c_str(), stderr);
    return 1;
  }
  return 0;
}
