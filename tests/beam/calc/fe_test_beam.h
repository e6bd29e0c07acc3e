// Solver input files of straight beams along x for the tests of the FE
// step, with the FE nodes the result reader needs, and the direction
// blocks of the kernel model that carry the support joints.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/calc/fe_results.h"
#include "beam/calc/kernel_model.h"

namespace fe_test {

// The restraints of a node: T translation, R rotation, W warping, along
// or about x, y, z; rigid.
struct Restraints {
  bool Tx = false, Rx = false, Wx = false;
  bool Ty = false, Ry = false;
  bool Tz = false, Rz = false;
  bool x_group() const { return Tx || Rx || Wx; }
  bool y_group() const { return Ty || Ry; }
  bool z_group() const { return Tz || Rz; }
  bool any() const { return x_group() || y_group() || z_group(); }
};

// A fork support: deflections and twist held, with or without the axial
// restraint; a clamp with warping restrained.
inline Restraints fork(bool axial) {
  Restraints r;
  r.Tx = axial;
  r.Rx = r.Ty = r.Tz = true;
  return r;
}
inline Restraints clamp() { return Restraints{true, true, true, true, true, true, true}; }

// Section values of the standard dimensions [m2, m4, m6].
struct Section {
  double A, Iy, Iz, It, Iw;
};
inline constexpr Section ipe300{53.8e-4, 8356e-8, 604e-8, 20.1e-8, 125.9e-9};
inline constexpr Section heb200{78.1e-4, 5696e-8, 2003e-8, 59.3e-8, 171.1e-9};

inline constexpr double E_steel = 2.1e8;    // kN/m2
inline constexpr double nu_steel = 0.2963;  // E/(2G) - 1 with G = 8.1e7

struct Beam {
  int order = 1;  // 1 first order, 3 second order
  double length = 6.0;
  int elements = 2;
  Section section = ipe300;
  double E = E_steel;
  std::vector<Restraints> restraints;  // per node; missing ones are free
  std::vector<double> output_points;   // local positions in every element
  std::vector<std::string> loads;      // "element case code v_a a v_e e"
  std::vector<double> imperfection_z;  // per node, empty for none
  double dx() const { return length / elements; }
  Restraints at(int node) const {
    return node < static_cast<int>(restraints.size()) ? restraints[static_cast<std::size_t>(node)] : Restraints{};
  }
};

inline std::string number(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// The input file of the beam, in the layout the solver reads.
inline std::string input_file(const Beam& b) {
  const int n = b.elements + 1;
  auto point = [](double x, double y, double z) { return number(x) + " " + number(y) + " " + number(z); };
  std::string s = "\nSTEUER\nBERECHNUNG=" + std::to_string(b.order) + "\n";
  if (b.order == 3) s += "LAST_SCHRITTE=1\nBALANCE_SCHRITTE=300\nITERATION_SCHRITTE=0\n";
  s += "\nRANDB TYP=12\n\nSYSKNOTEN\n";
  for (int i = 0; i < n; ++i) s += " " + std::to_string(i + 1) + " " + point(i * b.dx(), 0, 0) + "\n";
  if (!b.imperfection_z.empty()) {
    s += "\nIMPERFECTION\n";
    for (int i = 0; i < n; ++i)
      s += " " + std::to_string(i + 1) + " " + point(0, 0, b.imperfection_z[static_cast<std::size_t>(i)]) + "\n";
  }
  s += "\nREFKNOTEN\n";
  for (int e = 0; e < b.elements; ++e) s += " " + std::to_string(e + 1) + " " + point(e * b.dx(), 1, 0) + "\n";
  int ref = n;
  std::vector<std::array<int, 3>> refs(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Restraints r = b.at(i);
    const double x = i * b.dx();
    if (r.x_group()) s += " " + std::to_string(refs[i][0] = ref++) + " " + point(x + 1, 0, 0) + "\n";
    if (r.y_group()) s += " " + std::to_string(refs[i][1] = ref++) + " " + point(x, 1, 0) + "\n";
    if (r.z_group()) s += " " + std::to_string(refs[i][2] = ref++) + " " + point(x, 0, 1) + "\n";
  }
  s += "\nSTAHLBALKEN\n";
  for (int e = 1; e <= b.elements; ++e)
    s += " " + std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + " 1 1 " + std::to_string(e) +
         " 0 0\n";
  if (b.order == 1) {
    s += "\nSTBALKAUSW\n";
    for (int e = 1; e <= b.elements; ++e) {
      s += " " + std::to_string(e) + " 1 " + std::to_string(e) + " 1 L M\n";
      if (!b.output_points.empty()) {
        s += "KOORDLIST\n";
        for (double p : b.output_points) s += "  " + number(p) + "\n";
        s += "ENDLIST\n";
      }
    }
  }
  s += "\nMATERIAL\n 1 " + number(b.E) + " " + number(nu_steel) + " 0 1.2e-05\n";
  const Section& q = b.section;
  s += "\nPROPERTY\n 1 " + number(q.A) + " " + number(q.Iy) + " " + number(q.Iz) + " " + number(q.It) + " " +
       number(q.Iw) + " 0 0 1 12\n\n";
  for (int i = 0; i < n; ++i) {
    const Restraints r = b.at(i);
    if (!r.any()) continue;
    s += "AUFLAGER KNOTEN=" + std::to_string(i + 1) + "\n";
    int k = 0;
    auto line = [&](bool on, const char* kind, int group) {
      if (on)
        s += std::string(" ") + kind + " " + std::to_string(++k) + " " + std::to_string(refs[i][group]) + " 1e15\n";
    };
    line(r.Tx, "T", 0), line(r.Rx, "R", 0), line(r.Wx, "W", 0);
    line(r.Ty, "T", 1), line(r.Ry, "R", 1);
    line(r.Tz, "T", 2), line(r.Rz, "R", 2);
    s += "\n";
  }
  s += "STBALKLAST\n";
  for (const std::string& l : b.loads) s += " " + l + "\n";
  s += "\nTEMPERATUR\n\n";
  return s;
}

// The FE nodes of the beam as the result reader sees them.
inline std::vector<kavo2::ResultNode> result_nodes(const Beam& b) {
  std::vector<kavo2::ResultNode> nodes;
  for (int i = 0; i <= b.elements; ++i) {
    kavo2::ResultNode r;
    r.x = i * b.dx();
    const Restraints f = b.at(i);
    r.x_group = f.x_group();
    r.y_group = f.y_group();
    r.z_group = f.z_group();
    nodes.push_back(r);
  }
  return nodes;
}

// A kernel model whose three directions have one field over the beam.
inline kavo2::Eingabemodell one_field(double length) {
  kavo2::Eingabemodell m;
  for (kavo2::Richtung& d : m.richtung) d.felder.push_back(kavo2::Feld{0, 10, length});
  return m;
}

// A uniform line load in w on every element of the load case.
inline std::vector<std::string> line_load(const Beam& b, int load_case, double q) {
  std::vector<std::string> loads;
  for (int e = 1; e <= b.elements; ++e)
    loads.push_back(std::to_string(e) + " " + std::to_string(load_case) + " SWL " + number(q) + " 0 " + number(q) +
                    " " + number(b.dx()));
  return loads;
}

}  // namespace fe_test
