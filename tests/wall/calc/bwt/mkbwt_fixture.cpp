// mkbwt_fixture DIR: writes the test data "oenorm.bwt", "trbwt.seq" and
// "trbwt.rnd" of the bearing-capacity rules 1 and 3 into DIR (see
// bwt_fixture.h). A test tool; nothing of it is installed.
#include <iostream>

#include "tests/wall/calc/bwt/bwt_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: mkbwt_fixture VERZEICHNIS\n";
    return 2;
  }
  const int code = bwt_fixture::write_files(argv[1]);
  if (code != 0) std::cerr << "Schreibfehler " << code << "\n";
  return code == 0 ? 0 : 1;
}
