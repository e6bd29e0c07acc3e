// Test helpers: a writer of solver input files in the layout that the beam
// calculation writes (fixed order of sections, "%hi", "%lf", "%lg" numbers,
// data lines starting with a blank) and a reader of the result file that
// follows the calculation program's reader (station block after an S line
// with five lines skipped, reaction block after an A line with four lines
// skipped, both closed by a * line, reactions in the long and the short form).
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fetest {

// Steel, N/mm2 expressed in kN/m2.
constexpr double E = 2.1e8;
constexpr double G = 8.1e7;

struct Querschnitt {
  double A = 53.8e-4, Iy = 8356e-8, Iz = 603.8e-8, It = 20.12e-8, Iw = 125900e-12;
  double ym = 0, zm = 0;
  double ry = 0, rz = 0;  // asymmetry constants, written only when not 0
};

struct Lager {  // one restraint line
  char art;     // T, R, W
  char gruppe;  // X, Y, Z: reference direction
  double feder = 1e15;
};

struct Last {
  int element;  // 1-based
  int lastfall; // 1-based
  std::string code;
  double wa, a, we, e;
};

struct Temperatur {
  int element, lastfall;
  char richtung;
  double hoehe, t0, tPlus, tMinus;
};

// A straight beam along x, node i at x[i].
struct Balken {
  int berechnung = 1;
  std::vector<double> x;
  std::vector<std::array<double, 2>> imperfektion;  // y, z per node (empty: none)
  Querschnitt qs;
  double gamma = 0, alphaT = 1.2e-5;
  std::map<int, std::vector<Lager>> lager;  // node (1-based) -> restraints
  std::map<int, std::array<int, 2>> freigaben;  // element -> start, end code
  std::map<int, std::vector<double>> koord;     // element -> output points
  std::vector<Last> lasten;
  std::vector<Temperatur> temperaturen;
  int balanceSchritte = 300;
  double steigung = 0;  // the beam rises: node z = -x * steigung
  std::map<int, std::array<double, 3>> exzentrizitaet;  // element -> STBALKEXC triple

  static Balken gleichmaessig(double L, int n) {
    Balken b;
    for (int i = 0; i <= n; ++i) b.x.push_back(L * i / n);
    return b;
  }
  int knoten() const { return static_cast<int>(x.size()); }
  int elemente() const { return knoten() - 1; }
  double laenge(int e) const { return (x[e] - x[e - 1]) * std::sqrt(1 + steigung * steigung); }
  double z(int k) const { return -x[k] * steigung; }

  // Fork support: y, z and twist held; axial held when mitX.
  void gabel(int k, bool mitX) {
    auto& l = lager[k];
    if (mitX) l.push_back({'T', 'X'});
    l.push_back({'R', 'X'});
    l.push_back({'T', 'Y'});
    l.push_back({'T', 'Z'});
  }
  void einspannung(int k) {
    lager[k] = {{'T', 'X'}, {'R', 'X'}, {'W', 'X'}, {'T', 'Y'}, {'R', 'Y'}, {'T', 'Z'}, {'R', 'Z'}};
  }
  // Uniform load over the whole beam with the given code.
  void strecke(const std::string& code, double q, int lf = 1) {
    for (int e = 1; e <= elemente(); ++e) lasten.push_back({e, lf, code, q, 0.0, q, laenge(e)});
  }
};

inline void zeile(std::string& s, const char* f, auto... v) {
  char p[512];
  std::snprintf(p, sizeof p, f, v...);
  s += p;
  s += '\n';
}

inline std::string text(const Balken& b) {
  std::string s;
  zeile(s, "");
  zeile(s, "STEUER");
  zeile(s, "BERECHNUNG=%hi", static_cast<short>(b.berechnung));
  if (b.berechnung == 3) {
    zeile(s, "LAST_SCHRITTE=1");
    zeile(s, "BALANCE_SCHRITTE=%d", b.balanceSchritte);
    zeile(s, "ITERATION_SCHRITTE=0");
  }
  if (b.gamma != 0) zeile(s, "EIGENGEWICHT-LF=%hi", static_cast<short>(1));
  zeile(s, "");
  zeile(s, "RANDB TYP=%hi", static_cast<short>(12));
  zeile(s, "");
  zeile(s, "SYSKNOTEN");
  for (int i = 0; i < b.knoten(); ++i) zeile(s, " %hi %lf %lf %lf", static_cast<short>(i + 1), b.x[i], 0.0, b.z(i));
  zeile(s, "");
  if (!b.imperfektion.empty()) {
    zeile(s, "IMPERFECTION");
    for (int i = 0; i < b.knoten(); ++i)
      zeile(s, " %hi %lf %lf %lf", static_cast<short>(i + 1), 0.0, b.imperfektion[i][0], b.imperfektion[i][1]);
    zeile(s, "");
  }
  zeile(s, "REFKNOTEN");
  for (int e = 1; e <= b.elemente(); ++e) zeile(s, " %hi %lf %lf %lf", static_cast<short>(e), b.x[e - 1], 1.0, b.z(e - 1));
  // Support reference nodes: per node X, Y, Z group.
  std::map<std::pair<int, char>, int> ref;
  int r = b.elemente() + 1;
  for (const auto& [k, liste] : b.lager) {
    for (char g : {'X', 'Y', 'Z'}) {
      bool hat = false;
      for (const auto& l : liste) hat = hat || l.gruppe == g;
      if (!hat) continue;
      ref[{k, g}] = r;
      const double x = b.x[k - 1];
      zeile(s, " %hi %lf %lf %lf", static_cast<short>(r), x + (g == 'X'), g == 'Y' ? 1.0 : 0.0,
            b.z(k - 1) + (g == 'Z' ? 1.0 : 0.0));
      ++r;
    }
  }
  zeile(s, "");
  zeile(s, "STAHLBALKEN");
  for (int e = 1; e <= b.elemente(); ++e) {
    std::array<int, 2> f{0, 0};
    if (b.freigaben.count(e)) f = b.freigaben.at(e);
    zeile(s, " %hi %hi %hi %hi %hi %hi %hi %hi", static_cast<short>(e), static_cast<short>(e),
          static_cast<short>(e + 1), static_cast<short>(1), static_cast<short>(1), static_cast<short>(e),
          static_cast<short>(f[0]), static_cast<short>(f[1]));
  }
  zeile(s, "");
  if (!b.exzentrizitaet.empty()) {
    zeile(s, "STBALKEXC");
    for (const auto& [e, t] : b.exzentrizitaet)
      zeile(s, " %hi %lf %lf %lf %lf %lf %lf", static_cast<short>(e), t[0], t[1], t[2], t[0], t[1], t[2]);
    zeile(s, "");
  }
  if (b.berechnung == 1) {
    zeile(s, "STBALKAUSW");
    for (int e = 1; e <= b.elemente(); ++e) {
      zeile(s, " %hi 1 %hi 1 L M", static_cast<short>(e), static_cast<short>(e));
      if (b.koord.count(e)) {
        zeile(s, "KOORDLIST");
        for (double p : b.koord.at(e))
          if (p != 0) zeile(s, "  %lf", p);
        zeile(s, "ENDLIST");
      }
    }
    zeile(s, "");
  }
  zeile(s, "MATERIAL");
  zeile(s, " 1 %lg %lg %lg %lg", E, E / G / 2 - 1, b.gamma, b.alphaT);
  zeile(s, "");
  zeile(s, "PROPERTY");
  const auto& q = b.qs;
  if (q.ry == 0 && q.rz == 0)
    zeile(s, " %hi %lg %lg %lg %lg %lg %lg %lg %hi %hi", static_cast<short>(1), q.A, q.Iy, q.Iz, q.It, q.Iw, q.ym,
          q.zm, static_cast<short>(q.Iw != 0 ? 1 : 2), static_cast<short>(q.Iw != 0 ? 12 : 8));
  else  // with the asymmetry constants of a monosymmetric section
    zeile(s, " %hi %.10g %.10g %.10g %.10g %.10g %.10g %.10g %hi %hi %.10g %.10g", static_cast<short>(1), q.A, q.Iy,
          q.Iz, q.It, q.Iw, q.ym, q.zm, static_cast<short>(q.Iw != 0 ? 1 : 2), static_cast<short>(q.Iw != 0 ? 12 : 8),
          q.ry, q.rz);
  zeile(s, "");
  for (const auto& [k, liste] : b.lager) {
    zeile(s, "AUFLAGER KNOTEN=%hi", static_cast<short>(k));
    int n = 1;
    // Order Tx, Rx, Wx, Ty, Ry, Tz, Rz.
    const std::pair<char, char> folge[] = {{'X', 'T'}, {'X', 'R'}, {'X', 'W'}, {'Y', 'T'},
                                           {'Y', 'R'}, {'Z', 'T'}, {'Z', 'R'}};
    for (const auto& [g, a] : folge) {
      for (const auto& l : liste) {
        if (l.gruppe == g && l.art == a)
          zeile(s, " %c %hi %hi %lf", a, static_cast<short>(n++), static_cast<short>(ref[{k, g}]), l.feder);
      }
    }
    zeile(s, "");
  }
  zeile(s, "STBALKLAST");
  for (const auto& l : b.lasten)
    zeile(s, " %hi %hi %s %lf %lf %lf %lf", static_cast<short>(l.element), static_cast<short>(l.lastfall),
          l.code.c_str(), l.wa, l.a, l.we, l.e);
  zeile(s, "");
  zeile(s, "TEMPERATUR");
  for (const auto& t : b.temperaturen)
    zeile(s, " %c %hi %hi %c %lf %lf %lf %lf", 'T', static_cast<short>(t.element), static_cast<short>(t.lastfall),
          t.richtung, t.hoehe, t.t0, t.tPlus, t.tMinus);
  zeile(s, "");
  return s;
}

// --- result file ---------------------------------------------------------

struct Station {
  double x;  // local position
  std::array<double, 7> w;   // Wx Wy Wz Fix Fiy Fiz Fix'
  std::array<double, 8> s;   // Nx Vy Vz Mx My Mz Bx Mp
};

struct Reaktion {
  int knoten;
  std::string art;
  int ref;
  int lastfall;
  double wert;
};

struct Ergebnis {
  // stationen[{element, lastfall}]
  std::map<std::pair<int, int>, std::vector<Station>> stationen;
  std::vector<Reaktion> reaktionen;
  int lastfaelle = 0;
};

inline Ergebnis lesen(const std::string& pfad) {
  std::ifstream in(pfad);
  if (!in) throw std::runtime_error("Ergebnisdatei fehlt: " + pfad);
  std::vector<std::string> z;
  std::string l;
  while (std::getline(in, l)) {
    if (l.size() > 254) throw std::runtime_error("Zeile länger als 254 Zeichen");
    z.push_back(l);
  }
  Ergebnis e;
  bool stationsblock = false;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (z[i].empty()) continue;
    if (z[i][0] == 'S') {
      stationsblock = true;
      std::size_t k = i + 6;
      int el = -1, lf = -1;
      for (;; ++k) {
        if (k >= z.size()) throw std::runtime_error("Stationsblock nicht abgeschlossen");
        if (!z[k].empty() && z[k][0] == '*') break;
        double v[8];
        if (std::sscanf(z[k].c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                        &v[6], &v[7]) == 8 &&
            z[k].find('.') != std::string::npos) {
          if (el < 0) throw std::runtime_error("Station ohne Elementkopf");
          Station st;
          st.x = v[0];
          for (int j = 0; j < 7; ++j) st.w[j] = v[j + 1];
          ++k;
          if (k >= z.size()) throw std::runtime_error("Datei endet in einer Station");
          if (std::sscanf(z[k].c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf", &st.s[0], &st.s[1], &st.s[2], &st.s[3],
                          &st.s[4], &st.s[5], &st.s[6], &st.s[7]) != 8)
            throw std::runtime_error("zweite Stationszeile unvollständig");
          e.stationen[{el, lf}].push_back(st);
          continue;
        }
        short a, b;
        if (std::sscanf(z[k].c_str(), "%hi %hi", &a, &b) != 2) throw std::runtime_error("Zeile passt nicht: " + z[k]);
        el = a;
        lf = b;
        e.lastfaelle = std::max(e.lastfaelle, lf);
      }
      i = k;
    } else if (z[i][0] == 'A') {
      std::size_t k = i + 5;
      Reaktion vor{};
      for (;; ++k) {
        if (k >= z.size()) throw std::runtime_error("Reaktionsblock nicht abgeschlossen");
        if (!z[k].empty() && z[k][0] == '*') break;
        short n, r, lf;
        char art[6];
        double unbenutzt, wert;
        if (std::sscanf(z[k].c_str(), "%hi %5s %hi %lf %hi %lf", &n, art, &r, &unbenutzt, &lf, &wert) == 6) {
          vor = {n, art, r, lf, wert};
        } else if (std::sscanf(z[k].c_str(), "%hi %lf", &lf, &wert) == 2) {
          vor.lastfall = lf;
          vor.wert = wert;
        } else {
          throw std::runtime_error("Reaktionszeile passt nicht: " + z[k]);
        }
        e.reaktionen.push_back(vor);
      }
      i = k;
    }
  }
  if (!stationsblock) throw std::runtime_error("kein Stationsblock");
  return e;
}

}  // namespace fetest

namespace fetest {

// Number of the support reference node of group g at node k, as text() numbers them.
inline int refnummer(const Balken& b, int knoten, char gruppe) {
  int r = b.elemente() + 1;
  for (const auto& [k, liste] : b.lager) {
    for (char g : {'X', 'Y', 'Z'}) {
      bool hat = false;
      for (const auto& l : liste) hat = hat || l.gruppe == g;
      if (!hat) continue;
      if (k == knoten && g == gruppe) return r;
      ++r;
    }
  }
  throw std::runtime_error("keine Lagergruppe");
}

inline const Station& station(const Ergebnis& e, int element, int lf, double x) {
  const auto it = e.stationen.find({element, lf});
  if (it == e.stationen.end()) throw std::runtime_error("Element/Lastfall fehlt");
  for (const auto& s : it->second)
    if (std::abs(s.x - x) < 1e-6) return s;
  throw std::runtime_error("Station fehlt");
}

inline double reaktion(const Ergebnis& e, const Balken& b, int knoten, const std::string& art, char gruppe,
                       int lf = 1) {
  const int r = refnummer(b, knoten, gruppe);
  for (const auto& x : e.reaktionen)
    if (x.knoten == knoten && x.art == art && x.ref == r && x.lastfall == lf) return x.wert;
  throw std::runtime_error("Reaktion fehlt");
}

}  // namespace fetest
