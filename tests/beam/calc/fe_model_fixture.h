// Small kernel models for the FE model tests, built in memory: fields,
// joints, section value records and loads set directly, the state as the
// input checks leave it.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "beam/calc/kernel_model.h"

namespace fe_test {

using namespace kavo2;

inline Knoten support(double translational, double rotational = 0.0) {
  Knoten k;
  k.translational = translational;
  k.rotational = rotational;
  return k;
}

inline Knoten x_support(double axial, double warping, double torsion) {
  Knoten k;
  k.axial = axial;
  k.warping = warping;
  k.torsion = torsion;
  return k;
}

// A direction of |lengths| fields, every joint free.
inline Richtung fields(const std::vector<double>& lengths, std::int16_t divisions = 1) {
  Richtung r;
  for (double L : lengths) r.felder.push_back(Feld{0, divisions, L});
  r.knoten.assign(lengths.size() + 1, Knoten{});
  return r;
}

// A section value record with only what the node list and the file need.
inline Qswert section(double lambda = 0.0, double zmin = -0.15, double zmax = 0.15) {
  Qswert q;
  q.lambda = lambda;
  q.zmin = zmin;
  q.zmax = zmax;
  q.ymin = -0.075;
  q.ymax = 0.075;
  return q;
}

// A kernel with the same fields in all three directions, one section and
// the total length and angle as the input checks set them.
struct Beam {
  Rechkern kern;
  explicit Beam(const std::vector<double>& lengths, double lambda = 0.0) {
    for (auto& r : kern.eingabe.richtung) r = fields(lengths);
    kern.eingabe.qsGruppen.resize(1);
    kern.ergebnis.section_records = {section(lambda)};
    double L = 0.0;
    for (double l : lengths) L += l;
    kern.rechzustand.gesamtlaenge = L;
    kern.rechzustand.cos_angle = 1.0;
  }
  Richtung& z() { return kern.eingabe.richtung[direction_z]; }
  Richtung& y() { return kern.eingabe.richtung[direction_y]; }
  Richtung& x() { return kern.eingabe.richtung[direction_x]; }
  std::vector<Netzknoten>& nodes() { return kern.rechzustand.netzknoten; }
  // Geometry kind 1 at |degrees|.
  void incline(double degrees) {
    kern.eingabe.geometrieArt = 1;
    kern.eingabe.geometrieWinkel = degrees;
    kern.rechzustand.sin_angle = std::sin(degrees * std::numbers::pi / 180.0);
    kern.rechzustand.cos_angle = std::cos(degrees * std::numbers::pi / 180.0);
  }
};

inline std::vector<double> positions(const std::vector<Netzknoten>& nodes) {
  std::vector<double> x;
  for (const Netzknoten& n : nodes) x.push_back(n.x);
  return x;
}

}  // namespace fe_test
