// sectionvalues FILE: prints the section values of the cross-section that FILE
// describes (format in section_text.h).
#include "kernels/section_values/section_text.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Results go to stdout and messages to stderr. The exit status is 0 after printing, 1 when the
// calculation fails, 2 for a wrong argument count, unreadable file or parse error.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: sectionvalues DATEI\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::cerr << "Datei nicht lesbar: " << argv[1] << "\n";
    return 2;
  }
  std::ostringstream text;
  // An empty file inserts no characters, which sets failbit on text only; the parser then receives
  // an empty string.
  text << file.rdbuf();
  kernels::SectionText section;
  std::string error;
  if (!kernels::parse_section_text(text.str(), section, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  const kernels::DqsKopf input_head = section.input_head();
  kernels::DqsErgebnis output;
  kernels::DqsFehler err;
  const int status = kernels::DuenQuerSchnitt(input_head, output, err);
  if (status != 0) {
    // A negative teil leaves out the part, while 0 still prints " in Teil 0".
    std::cerr << "Fehler " << err.code << (err.teil >= 0 ? " in Teil " + std::to_string(err.teil) : "") << ": "
              << err.text << "\n";
    // The failure path releases output too, so both exits after the calculation free it once.
    kernels::DuenQuerSchnittAusFrei(output);
    return 1;
  }
  std::cout << kernels::format_section_values(output);
  kernels::DuenQuerSchnittAusFrei(output);
  return 0;
}
