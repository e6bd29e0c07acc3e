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

namespace fe_test {

// Steel, N/mm2 expressed in kN/m2.
constexpr double E = 2.1e8;
constexpr double G = 8.1e7;

struct Section {
  double A = 53.8e-4, Iy = 8356e-8, Iz = 603.8e-8, It = 20.12e-8, Iw = 125900e-12;
  double ym = 0, zm = 0;
  double ry = 0, rz = 0;  // asymmetry constants, written only when not 0
};

struct Support {  // one restraint line
  char kind;      // T, R, W
  char group;     // X, Y, Z: reference direction
  double spring = 1e15;
};

struct Load {
  int element;    // 1-based
  int load_case;  // 1-based
  std::string code;
  double wa, a, we, e;
};

struct Temperature {
  int element, load_case;
  char direction;
  double depth, t0, t_plus, t_minus;
};

// A straight beam along x, node i at x[i].
struct Beam {
  int order = 1;
  std::vector<double> x;
  std::vector<std::array<double, 2>> imperfection_offset;  // y, z per node (empty: none)
  Section qs;
  double gamma = 0, alpha_T = 1.2e-5;
  std::map<int, std::vector<Support>> supports;  // node (1-based) -> restraints
  std::map<int, std::array<int, 2>> releases;    // element -> start, end code
  std::map<int, std::vector<double>> coord;      // element -> output points
  std::vector<Load> loads;
  std::vector<Temperature> temperatures;
  int balance_steps = 300;
  double slope = 0;                                   // the beam rises: node z = -x * slope
  std::map<int, std::array<double, 3>> eccentricity;  // element -> STBALKEXC triple

  static Beam uniform(double L, int n) {
    Beam b;
    for (int i = 0; i <= n; ++i) b.x.push_back(L * i / n);
    return b;
  }
  int nodes() const { return static_cast<int>(x.size()); }
  int elements() const { return nodes() - 1; }
  double length(int e) const { return (x[e] - x[e - 1]) * std::sqrt(1 + slope * slope); }
  double z(int k) const { return -x[k] * slope; }

  // Fork support: y, z and twist held; axial held when with_x.
  void fork(int k, bool with_x) {
    auto& l = supports[k];
    if (with_x) l.push_back({'T', 'X'});
    l.push_back({'R', 'X'});
    l.push_back({'T', 'Y'});
    l.push_back({'T', 'Z'});
  }
  void fixed_end(int k) {
    supports[k] = {{'T', 'X'}, {'R', 'X'}, {'W', 'X'}, {'T', 'Y'}, {'R', 'Y'}, {'T', 'Z'}, {'R', 'Z'}};
  }
  // Uniform load over the whole beam with the given code.
  void span(const std::string& code, double q, int lc = 1) {
    for (int e = 1; e <= elements(); ++e) loads.push_back({e, lc, code, q, 0.0, q, length(e)});
  }
};

inline void line(std::string& s, const char* f, auto... v) {
  if constexpr (sizeof...(v) == 0) {
    s += f;  // a line without values is its text
  } else {
    char p[512];
    std::snprintf(p, sizeof p, f, v...);
    s += p;
  }
  s += '\n';
}

inline std::string text(const Beam& b) {
  std::string s;
  line(s, "");
  line(s, "STEUER");
  line(s, "BERECHNUNG=%hi", static_cast<short>(b.order));
  if (b.order == 3) {
    line(s, "LAST_SCHRITTE=1");
    line(s, "BALANCE_SCHRITTE=%d", b.balance_steps);
    line(s, "ITERATION_SCHRITTE=0");
  }
  if (b.gamma != 0) line(s, "EIGENGEWICHT-LF=%hi", static_cast<short>(1));
  line(s, "");
  line(s, "RANDB TYP=%hi", static_cast<short>(12));
  line(s, "");
  line(s, "SYSKNOTEN");
  for (int i = 0; i < b.nodes(); ++i) line(s, " %hi %lf %lf %lf", static_cast<short>(i + 1), b.x[i], 0.0, b.z(i));
  line(s, "");
  if (!b.imperfection_offset.empty()) {
    line(s, "IMPERFECTION");
    for (int i = 0; i < b.nodes(); ++i)
      line(s, " %hi %lf %lf %lf", static_cast<short>(i + 1), 0.0, b.imperfection_offset[i][0],
           b.imperfection_offset[i][1]);
    line(s, "");
  }
  line(s, "REFKNOTEN");
  for (int e = 1; e <= b.elements(); ++e)
    line(s, " %hi %lf %lf %lf", static_cast<short>(e), b.x[e - 1], 1.0, b.z(e - 1));
  // Support reference nodes: per node X, Y, Z group.
  std::map<std::pair<int, char>, int> ref;
  int r = b.elements() + 1;
  for (const auto& [k, list] : b.supports) {
    for (char g : {'X', 'Y', 'Z'}) {
      bool found = false;
      for (const auto& l : list) found = found || l.group == g;
      if (!found) continue;
      ref[{k, g}] = r;
      const double x = b.x[k - 1];
      line(s, " %hi %lf %lf %lf", static_cast<short>(r), x + (g == 'X'), g == 'Y' ? 1.0 : 0.0,
           b.z(k - 1) + (g == 'Z' ? 1.0 : 0.0));
      ++r;
    }
  }
  line(s, "");
  line(s, "STAHLBALKEN");
  for (int e = 1; e <= b.elements(); ++e) {
    std::array<int, 2> f{0, 0};
    if (b.releases.count(e)) f = b.releases.at(e);
    line(s, " %hi %hi %hi %hi %hi %hi %hi %hi", static_cast<short>(e), static_cast<short>(e), static_cast<short>(e + 1),
         static_cast<short>(1), static_cast<short>(1), static_cast<short>(e), static_cast<short>(f[0]),
         static_cast<short>(f[1]));
  }
  line(s, "");
  if (!b.eccentricity.empty()) {
    line(s, "STBALKEXC");
    for (const auto& [e, t] : b.eccentricity)
      line(s, " %hi %lf %lf %lf %lf %lf %lf", static_cast<short>(e), t[0], t[1], t[2], t[0], t[1], t[2]);
    line(s, "");
  }
  if (b.order == 1) {
    line(s, "STBALKAUSW");
    for (int e = 1; e <= b.elements(); ++e) {
      line(s, " %hi 1 %hi 1 L M", static_cast<short>(e), static_cast<short>(e));
      if (b.coord.count(e)) {
        line(s, "KOORDLIST");
        for (double p : b.coord.at(e))
          if (p != 0) line(s, "  %lf", p);
        line(s, "ENDLIST");
      }
    }
    line(s, "");
  }
  line(s, "MATERIAL");
  line(s, " 1 %lg %lg %lg %lg", E, E / G / 2 - 1, b.gamma, b.alpha_T);
  line(s, "");
  line(s, "PROPERTY");
  const auto& q = b.qs;
  if (q.ry == 0 && q.rz == 0)
    line(s, " %hi %lg %lg %lg %lg %lg %lg %lg %hi %hi", static_cast<short>(1), q.A, q.Iy, q.Iz, q.It, q.Iw, q.ym, q.zm,
         static_cast<short>(q.Iw != 0 ? 1 : 2), static_cast<short>(q.Iw != 0 ? 12 : 8));
  else  // with the asymmetry constants of a monosymmetric section
    line(s, " %hi %.10g %.10g %.10g %.10g %.10g %.10g %.10g %hi %hi %.10g %.10g", static_cast<short>(1), q.A, q.Iy,
         q.Iz, q.It, q.Iw, q.ym, q.zm, static_cast<short>(q.Iw != 0 ? 1 : 2), static_cast<short>(q.Iw != 0 ? 12 : 8),
         q.ry, q.rz);
  line(s, "");
  for (const auto& [k, list] : b.supports) {
    line(s, "AUFLAGER KNOTEN=%hi", static_cast<short>(k));
    int n = 1;
    // Order Tx, Rx, Wx, Ty, Ry, Tz, Rz.
    const std::pair<char, char> sequence[] = {{'X', 'T'}, {'X', 'R'}, {'X', 'W'}, {'Y', 'T'},
                                              {'Y', 'R'}, {'Z', 'T'}, {'Z', 'R'}};
    for (const auto& [g, a] : sequence) {
      for (const auto& l : list) {
        if (l.group == g && l.kind == a)
          line(s, " %c %hi %hi %lf", a, static_cast<short>(n++), static_cast<short>(ref[{k, g}]), l.spring);
      }
    }
    line(s, "");
  }
  line(s, "STBALKLAST");
  for (const auto& l : b.loads)
    line(s, " %hi %hi %s %lf %lf %lf %lf", static_cast<short>(l.element), static_cast<short>(l.load_case),
         l.code.c_str(), l.wa, l.a, l.we, l.e);
  line(s, "");
  line(s, "TEMPERATUR");
  for (const auto& t : b.temperatures)
    line(s, " %c %hi %hi %c %lf %lf %lf %lf", 'T', static_cast<short>(t.element), static_cast<short>(t.load_case),
         t.direction, t.depth, t.t0, t.t_plus, t.t_minus);
  line(s, "");
  return s;
}

// --- result file ---------------------------------------------------------

struct Station {
  double x;                 // local position
  std::array<double, 7> w;  // Wx Wy Wz Fix Fiy Fiz Fix'
  std::array<double, 8> s;  // Nx Vy Vz Mx My Mz Bx Mp
};

struct Reaction {
  int node;
  std::string kind;
  int ref;
  int load_case;
  double value;
};

struct Result {
  // stations[{element, load_case}]
  std::map<std::pair<int, int>, std::vector<Station>> stations;
  std::vector<Reaction> reactions;
  int load_cases = 0;
};

inline Result read_result(const std::string& file_path) {
  std::ifstream in(file_path);
  if (!in) throw std::runtime_error("Ergebnisdatei fehlt: " + file_path);
  std::vector<std::string> z;
  std::string l;
  while (std::getline(in, l)) {
    if (l.size() > 254) throw std::runtime_error("Zeile länger als 254 Zeichen");
    z.push_back(l);
  }
  Result e;
  bool station_block = false;
  for (std::size_t i = 0; i < z.size(); ++i) {
    if (z[i].empty()) continue;
    if (z[i][0] == 'S') {
      station_block = true;
      std::size_t k = i + 6;
      int el = -1, lc = -1;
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
          e.stations[{el, lc}].push_back(st);
          continue;
        }
        short a, b;
        if (std::sscanf(z[k].c_str(), "%hi %hi", &a, &b) != 2) throw std::runtime_error("Zeile passt nicht: " + z[k]);
        el = a;
        lc = b;
        e.load_cases = std::max(e.load_cases, lc);
      }
      i = k;
    } else if (z[i][0] == 'A') {
      std::size_t k = i + 5;
      Reaction prev{};
      for (;; ++k) {
        if (k >= z.size()) throw std::runtime_error("Reaktionsblock nicht abgeschlossen");
        if (!z[k].empty() && z[k][0] == '*') break;
        short n, r, lc;
        char kind[6];
        double unused, value;
        if (std::sscanf(z[k].c_str(), "%hi %5s %hi %lf %hi %lf", &n, kind, &r, &unused, &lc, &value) == 6) {
          prev = {n, kind, r, lc, value};
        } else if (std::sscanf(z[k].c_str(), "%hi %lf", &lc, &value) == 2) {
          prev.load_case = lc;
          prev.value = value;
        } else {
          throw std::runtime_error("Reaktionszeile passt nicht: " + z[k]);
        }
        e.reactions.push_back(prev);
      }
      i = k;
    }
  }
  if (!station_block) throw std::runtime_error("kein Stationsblock");
  return e;
}

}  // namespace fe_test

namespace fe_test {

// Number of the support reference node of group g at node k, as text() numbers them.
inline int ref_number(const Beam& b, int node, char group) {
  int r = b.elements() + 1;
  for (const auto& [k, list] : b.supports) {
    for (char g : {'X', 'Y', 'Z'}) {
      bool found = false;
      for (const auto& l : list) found = found || l.group == g;
      if (!found) continue;
      if (k == node && g == group) return r;
      ++r;
    }
  }
  throw std::runtime_error("keine Lagergruppe");
}

inline const Station& station(const Result& e, int element, int lc, double x) {
  const auto it = e.stations.find({element, lc});
  if (it == e.stations.end()) throw std::runtime_error("Element/Lastfall fehlt");
  for (const auto& s : it->second)
    if (std::abs(s.x - x) < 1e-6) return s;
  throw std::runtime_error("Station fehlt");
}

inline double reaction(const Result& e, const Beam& b, int node, const std::string& kind, char group, int lc = 1) {
  const int r = ref_number(b, node, group);
  for (const auto& x : e.reactions)
    if (x.node == node && x.kind == kind && x.ref == r && x.load_case == lc) return x.value;
  throw std::runtime_error("Reaktion fehlt");
}

}  // namespace fe_test
