// fea FILE.000: runs the thin-walled beam solver and writes FILE.001 beside
// the input file.
#include <iostream>

#include "malvex.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: fea DATEI.000\n";
    return 2;
  }
  std::string message;
  const int status = kernels::run_fe(argv[1], kernels::fe_result_name(argv[1]), message);
  if (status != 0) {
    std::cerr << message << '\n';
    return 1;
  }
  return 0;
}
