// startFea / endeFea: the solver run as the calculation program calls it.
#include "malvex.h"

#include <cstring>
#include <filesystem>

#include "fe_ausgabe.h"
#include "fe_eingabe.h"
#include "fe_rechnung.h"

namespace kernels {
namespace {

void textSetzen(char* text, const std::string& meldung) {
  if (!text) return;
  const std::size_t n = std::min<std::size_t>(meldung.size(), feTextLaenge - 1);
  std::memcpy(text, meldung.data(), n);
  text[n] = '\0';
}

}  // namespace

std::string Feergebnisname(const std::string& eingabe) {
  const std::filesystem::path p(eingabe);
  std::filesystem::path r = p;
  r.replace_extension(".001");
  return r.string();
}

int Fearbeit(const std::string& eingabe, const std::string& ergebnis, std::string& meldung) {
  std::error_code ec;
  std::filesystem::remove(ergebnis, ec);
  FeModell modell;
  try {
    modell = FeeinlesenDatei(eingabe);
  } catch (const FeFehler& f) {
    meldung = f.what();
    return std::strstr(f.what(), "nicht lesbar") ? 1 : 2;
  }
  FeErgebnis erg;
  try {
    erg = Feberechnen(modell);
  } catch (const FeFehler& f) {
    meldung = f.what();
    return 3;
  } catch (const std::bad_alloc&) {
    meldung = "FE-Rechnung: Speicher nicht ausreichend";
    return 3;
  }
  try {
    FeergebnisSchreiben(ergebnis, modell, erg);
  } catch (const FeFehler& f) {
    meldung = f.what();
    return 4;
  }
  meldung = "FE-Rechnung beendet";
  return 0;
}

int startFea(int /*modus*/, const char* eingabe, int* status, char* text) {
  int s = 1;
  std::string meldung = "FE-Eingabedatei fehlt";
  if (eingabe && *eingabe) {
    // The calculation program writes the input file into its current
    // directory and reads the result from there, but names the file under
    // the program root: the file of that name in the current directory is
    // the one just written, one under the root may be left from another run.
    std::string pfad = eingabe;
    std::error_code ec;
    const std::string name = std::filesystem::path(pfad).filename().string();
    if (!name.empty() && std::filesystem::is_regular_file(name, ec)) pfad = name;
    s = Fearbeit(pfad, Feergebnisname(pfad), meldung);
  }
  if (status) *status = s;
  textSetzen(text, meldung);
  return s == 0 ? 1 : 0;
}

int endeFea(int* status, char* text) {
  const bool gut = status && *status == 0;
  if (!gut && text && !*text) textSetzen(text, "FE-Rechnung nicht erfolgreich");
  return gut ? 1 : 0;
}

}  // namespace kernels
