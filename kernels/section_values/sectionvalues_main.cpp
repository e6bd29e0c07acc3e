// sectionvalues FILE: prints the section values of the cross-section that FILE
// describes (format in section_text.h).
#include "kernels/section_values/section_text.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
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
    text << file.rdbuf();
    kernels::SectionText section;
    std::string error;
    if (!kernels::parseSectionText(text.str(), section, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const kernels::DqsKopf kopf = section.kopf();
    kernels::DqsErgebnis aus;
    kernels::DqsFehler fehler;
    const int status = kernels::DuenQuerSchnitt(kopf, aus, fehler);
    if (status != 0) {
        std::cerr << "Fehler " << fehler.code << (fehler.teil >= 0 ? " in Teil " + std::to_string(fehler.teil) : "")
                  << ": " << fehler.text << "\n";
        kernels::DuenQuerSchnittAusFrei(aus);
        return 1;
    }
    std::cout << kernels::formatSectionValues(aus);
    kernels::DuenQuerSchnittAusFrei(aus);
    return 0;
}
