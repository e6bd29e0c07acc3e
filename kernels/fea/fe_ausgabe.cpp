// Result file of the solver.
//
// Station block: a line starting with S, five lines of captions, then per
// element and load case a header "element load-case" and per station two
// lines of eight values (position, Wx, Wy, Wz, Fix, Fiy, Fiz, Fix'; Nx, Vy,
// Vz, Mx, My, Mz, Bx, Mp), closed by a line starting with *.
// Reaction block: a line starting with A, four lines of captions, then per
// restraint "node kind reference-node 0 load-case value" for its first load
// case and the short form "load-case value" for the following ones, closed
// by *. Every other line starts with a blank.
#include "fe_ausgabe.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fe_eingabe.h"

namespace kernels {
namespace {

void zeile(std::string& s, const char* format, auto... werte) {
  char puffer[512];
  std::snprintf(puffer, sizeof puffer, format, werte...);
  s += puffer;
  s += '\n';
}

// Eight values in exponent form with ten significant digits, each preceded
// by a blank (exact conversion of the library, independent of the locale).
void achtWerte(std::string& s, const double (&v)[8]) {
  char puffer[8 * 32];
  char* p = puffer;
  for (double x : v) {
    *p++ = ' ';
    if (x == 0) x = 0;  // no negative zero
    p = std::to_chars(p, puffer + sizeof puffer, x, std::chars_format::scientific, 9).ptr;
  }
  s.append(puffer, p);
  s += '\n';
}

}  // namespace

std::string Feergebnistext(const FeModell& m, const FeErgebnis& e) {
  std::string s;
  std::size_t stationen = 0;
  for (const auto& el : e.stationen)
    for (const auto& lf : el) stationen += lf.size();
  s.reserve(2 * 140 * stationen + 50 * (e.stationen.size() * e.nLastfaelle + e.reaktionen.size()) + 2000);
  zeile(s, " QUENDRA FE-LOESER FUER DUENNWANDIGE STAEBE - ERGEBNISSE");
  zeile(s, " Berechnung nach Theorie %s. Ordnung", m.berechnung == 3 ? "II" : "I");
  if (m.berechnung == 3) zeile(s, " Gleichgewichtsiterationen: %d", e.iterationen);
  zeile(s, "");
  zeile(s, "S STABWERTE: VERFORMUNGEN UND SCHNITTGROESSEN IN STABACHSEN");
  zeile(s, " Element  Lastfall");
  zeile(s, " x [m]  Wx Wy Wz [m]  Fix Fiy Fiz [rad]  Fix' [1/m]");
  zeile(s, " Nx Vy Vz [kN]  Mx My Mz [kNm]  Bx [kNm2]  Mp [kNm]");
  zeile(s, " Verformungen der Systemlinie, Schnittgroessen positiv am positiven Schnittufer");
  zeile(s, " ----------------------------------------------------------------------");
  for (std::size_t b = 0; b < e.stationen.size(); ++b) {
    for (int lf = 0; lf < e.nLastfaelle; ++lf) {
      zeile(s, " %6d %6d", static_cast<int>(b) + 1, lf + 1);
      for (const auto& st : e.stationen[b][lf]) {
        const auto& v = st.verformung;
        const auto& k = st.schnitt;
        achtWerte(s, {st.x, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        achtWerte(s, {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
      }
    }
  }
  zeile(s, "*");
  zeile(s, "");
  zeile(s, "A AUFLAGERREAKTIONEN (WIRKUNG DES LAGERS AUF DEN STAB)");
  zeile(s, " Knoten  Art  Referenzknoten  -  Lastfall  Wert");
  zeile(s, " TRAN Kraft [kN], ROT Moment [kNm], WOELB Bimoment [kNm2]");
  zeile(s, " Richtung vom Knoten zum Referenzknoten");
  zeile(s, " ----------------------------------------------------------------------");
  for (std::size_t i = 0; i < m.lager.size(); ++i) {
    const auto& l = m.lager[i];
    const char* art = l.art == 'T' ? "TRAN" : l.art == 'R' ? "ROT" : "WOELB";
    for (int lf = 0; lf < e.nLastfaelle; ++lf) {
      const double wert = e.reaktionen[i * e.nLastfaelle + lf].wert;
      if (lf == 0)
        zeile(s, " %6d %-5s %6d %12.6f %6d %16.9e", l.knoten, art, l.refknoten, 0.0, lf + 1, wert);
      else
        zeile(s, " %6d %16.9e", lf + 1, wert);
    }
  }
  zeile(s, "*");
  return s;
}

void FeergebnisSchreiben(const std::string& pfad, const FeModell& m, const FeErgebnis& e) {
  const std::string text = Feergebnistext(m, e);
  const std::string neu = pfad + ".neu";
  {
    std::ofstream datei(neu, std::ios::binary | std::ios::trunc);
    if (!datei) throw FeFehler("FE-Ergebnisdatei nicht schreibbar: " + pfad);
    datei << text;
    datei.close();
    if (!datei) {
      std::error_code ec;
      std::filesystem::remove(neu, ec);
      throw FeFehler("FE-Ergebnisdatei nicht vollständig geschrieben: " + pfad);
    }
  }
  std::error_code ec;
  std::filesystem::rename(neu, pfad, ec);
  if (ec) {
    std::filesystem::remove(neu, ec);
    throw FeFehler("FE-Ergebnisdatei nicht schreibbar: " + pfad);
  }
}

}  // namespace kernels
