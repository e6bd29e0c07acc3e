// fea FILE.000: runs the thin-walled beam solver and writes FILE.001 beside
// the input file.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "malvex.h"

namespace {

// The heap for the analysis of an input file of `input_bytes` bytes, made
// ready in one call. A page of the heap costs a fault the first time it is
// written, and a fault costs about 2.5 us on this kind of machine against
// 1.5 us for a page committed in a batch; a run of a 20-element beam takes
// some 160 of them. The analysis of the beams measured (20 to 2000
// elements, 30 load cases) writes 30 to 36 bytes of heap per byte of input:
// 24 are committed, so that hardly any is committed in vain, and what lies
// beyond is faulted in as before.
//
// The heap keeps what it has once taken: its top is not given back, it
// grows in steps of a megabyte, and blocks up to 32 MB come from it (not
// from mappings of their own), so that a matrix freed after one load case
// is the memory of the next, and no page is returned to the system and
// faulted in anew.
void prepare_heap(std::size_t input_bytes) {
  constexpr std::size_t largest_heap_block = std::size_t{32} << 20;
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 1 << 20);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_heap_block));
#ifdef MADV_POPULATE_WRITE
  constexpr std::uintptr_t page = 4096;
  const std::size_t n = std::min(24 * input_bytes, largest_heap_block - (1 << 20));
  if (n < 16 * page) return;
  void* block = std::malloc(n);
  if (!block) return;
  // The whole pages inside the block; freed, they stay the top of the heap.
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + n) & ~(page - 1);
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // a kernel without it: as before
  std::free(block);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Aufruf: fea DATEI.000\n", stderr);
    return 2;
  }
  struct stat input {};
  if (::stat(argv[1], &input) == 0 && input.st_size > 0) prepare_heap(static_cast<std::size_t>(input.st_size));
  std::string message;
  const int status = kernels::run_fe(argv[1], kernels::fe_result_name(argv[1]), message);
  if (status != 0) {
    message += '\n';
    std::fputs(message.c_str(), stderr);
    return 1;
  }
  return 0;
}
