// fea FILE.000: runs the thin-walled beam solver and writes FILE.001 beside
// the input file.
#include <iostream>

#include "malvex.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: fea DATEI.000\n";
    return 2;
  }
  std::string meldung;
  const int status = kernels::Fearbeit(argv[1], kernels::Feergebnisname(argv[1]), meldung);
  if (status != 0) {
    std::cerr << meldung << '\n';
    return 1;
  }
  return 0;
}
