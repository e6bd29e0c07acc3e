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

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fe_eingabe.h"

namespace kernels {
namespace {

// Powers of ten 10^k, k = -300 .. 300, each the double nearest to the exact
// value (read from its decimal text, which the library converts exactly).
struct Zehnerpotenzen {
  static constexpr int kMin = -300, kMax = 300;
  std::array<double, kMax - kMin + 1> p{};
  Zehnerpotenzen() {
    for (int k = kMin; k <= kMax; ++k) {
      char t[8];
      t[0] = '1';
      t[1] = 'e';
      char* e = std::to_chars(t + 2, t + sizeof t, k).ptr;
      std::from_chars(t, e, p[k - kMin]);
    }
  }
  double operator()(int k) const { return p[k - kMin]; }
};

const Zehnerpotenzen zehnerpotenzen;

constexpr char zweiZiffern[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

// Ten significant digits of |x|: the mantissa m = round(|x| 10^(9 - e)) in
// [1e9, 1e10) with the decimal exponent e. The product |x| 10^(9 - e) is off
// the exact one by at most two units of its last place (two roundings), an
// absolute error below 1e-5 at this size: only when its fraction lies that
// close to one half can the rounding go either way, and then (about one
// number in twenty thousand) the exact conversion of the library decides.
char* FeExponentform(char* p, double x) {
  if (x == 0) {
    if (std::signbit(x)) *p++ = '-';
    constexpr char null[] = "0.000000000e+00";
    std::memcpy(p, null, sizeof null - 1);
    return p + sizeof null - 1;
  }
  const double a = std::abs(x);
  if (!(a >= 1e-290 && a <= 1e290)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  // Decimal exponent from the binary one: floor(b log10 2), b the exponent of
  // the leading bit, with log10 2 ~ 78913 / 2^18; one off at most, which the
  // range check of the scaled value mends.
  const int binaer = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  int e = (binaer * 78913) >> 18;
  const auto& zehn = zehnerpotenzen;
  double y = a * zehn(9 - e);
  if (y >= 1e10) {
    ++e;
    y = a * zehn(9 - e);
  } else if (y < 1e9) {
    --e;
    y = a * zehn(9 - e);
  }
  if (!(y >= 1e9 && y < 1e10)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  auto m = static_cast<std::uint64_t>(y);  // y positive: the integer part
  const double rest = y - static_cast<double>(m);
  if (std::abs(rest - 0.5) < 1e-5) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  if (rest > 0.5) ++m;
  if (m == 10000000000ULL) {
    m = 1000000000ULL;
    ++e;
  }
  if (x < 0) *p++ = '-';
  // Digits d0 . d1 .. d9: the leading two and four pairs of the last eight.
  const auto oben = static_cast<unsigned>(m / 100000000);
  const auto unten = static_cast<unsigned>(m % 100000000);
  const unsigned paare[5] = {oben, unten / 1000000, unten / 10000 % 100, unten / 100 % 100, unten % 100};
  char z[10];
  for (int i = 0; i < 5; ++i) std::memcpy(z + 2 * i, zweiZiffern + 2 * paare[i], 2);
  p[0] = z[0];
  p[1] = '.';
  std::memcpy(p + 2, z + 1, 9);
  p += 11;
  *p++ = 'e';
  *p++ = e < 0 ? '-' : '+';
  unsigned eb = static_cast<unsigned>(e < 0 ? -e : e);
  if (eb >= 100) {
    *p++ = static_cast<char>('0' + eb / 100);
    eb %= 100;
  }
  *p++ = zweiZiffern[2 * eb];
  *p++ = zweiZiffern[2 * eb + 1];
  return p;
}

namespace {

void zeile(std::string& s, const char* format, auto... werte) {
  char puffer[512];
  std::snprintf(puffer, sizeof puffer, format, werte...);
  s += puffer;
  s += '\n';
}

// A whole number right-aligned in a field of six, preceded by a blank
// (printf " %6d").
char* ganzzahl6(char* p, int n) {
  char t[16];
  char* e = std::to_chars(t, t + sizeof t, n).ptr;
  const auto laenge = static_cast<int>(e - t);
  *p++ = ' ';
  for (int k = laenge; k < 6; ++k) *p++ = ' ';
  std::memcpy(p, t, laenge);
  return p + laenge;
}

// A value in exponent form right-aligned in a field of sixteen, preceded by
// a blank (printf " %16.9e").
char* wert16(char* p, double x) {
  char t[32];
  char* e = FeExponentform(t, x);
  const auto laenge = static_cast<int>(e - t);
  *p++ = ' ';
  for (int k = laenge; k < 16; ++k) *p++ = ' ';
  std::memcpy(p, t, laenge);
  return p + laenge;
}

// Eight values in exponent form with ten significant digits, each preceded
// by a blank.
char* achtWerte(char* p, const double (&v)[8]) {
  for (double x : v) {
    *p++ = ' ';
    if (x == 0) x = 0;  // no negative zero
    p = FeExponentform(p, x);
  }
  *p++ = '\n';
  return p;
}

}  // namespace

namespace {

// The result text into s. With a receiver `weiter` the text is handed on
// whenever some 64 KB have gathered and s is emptied, so that a large file
// never stands in memory as a whole.
void ergebnistext(const FeModell& m, const FeErgebnis& e, std::string& s,
                  const std::function<void(const std::string&)>& weiter) {
  constexpr std::size_t stueck = 1 << 16;
  auto weitergeben = [&] {
    if (weiter && s.size() >= stueck) {
      weiter(s);
      s.clear();
    }
  };
  std::size_t stationen = 0, meiste = 0;
  for (const auto& el : e.stationen)
    for (const auto& lf : el) {
      stationen += lf.size();
      meiste = std::max(meiste, lf.size());
    }
  // Room for the typical line of 8 values of 16 or 17 characters, and for the
  // longest possible block behind it.
  if (weiter)
    s.reserve(stueck + 2 * 201 * meiste + 2000);
  else
    s.reserve(2 * 140 * stationen + 2 * 201 * meiste +
              50 * (e.stationen.size() * e.nLastfaelle + e.reaktionen.size()) + 2000);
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
      const auto& liste = e.stationen[b][lf];
      // Header and two lines of at most 8 * 25 characters per station.
      const std::size_t alt = s.size();
      s.resize(alt + 16 + liste.size() * 2 * 201);
      char* p = s.data() + alt;
      p = ganzzahl6(p, static_cast<int>(b) + 1);
      p = ganzzahl6(p, lf + 1);
      *p++ = '\n';
      for (const auto& st : liste) {
        const auto& v = st.verformung;
        const auto& k = st.schnitt;
        p = achtWerte(p, {st.x, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        p = achtWerte(p, {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
      }
      s.resize(static_cast<std::size_t>(p - s.data()));
      weitergeben();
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
      if (lf == 0) {
        zeile(s, " %6d %-5s %6d %12.6f %6d %16.9e", l.knoten, art, l.refknoten, 0.0, lf + 1, wert);
      } else {
        char puffer[64];
        char* p = wert16(ganzzahl6(puffer, lf + 1), wert);
        *p++ = '\n';
        s.append(puffer, p);
      }
      weitergeben();
    }
  }
  zeile(s, "*");
  if (weiter) {
    weiter(s);
    s.clear();
  }
}

}  // namespace

std::string Feergebnistext(const FeModell& m, const FeErgebnis& e) {
  std::string s;
  ergebnistext(m, e, s, nullptr);
  return s;
}

void FeergebnisSchreiben(const std::string& pfad, const FeModell& m, const FeErgebnis& e) {
  const std::string neu = pfad + ".neu";
  {
    std::ofstream datei(neu, std::ios::binary | std::ios::trunc);
    if (!datei) throw FeFehler("FE-Ergebnisdatei nicht schreibbar: " + pfad);
    std::string puffer;
    ergebnistext(m, e, puffer, [&](const std::string& teil) {
      datei.write(teil.data(), static_cast<std::streamsize>(teil.size()));
    });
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
