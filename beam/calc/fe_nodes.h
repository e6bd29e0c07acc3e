// Fenetz: the finite-element node list of one analysis run. The nodes come
// from the joints, a subdivision of every field after the warping decay of
// its section, the ends of hole zones, section changes, haunch steps and
// section steps, the hinges, the ends of temperature loads and the points of
// the first-order deflection table; coincident nodes are merged, the list is
// sorted along the beam, and every element takes its section, its axis
// offsets and its releases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Position of the start of |field| along the beam: the sum of the lengths of
// the fields before it (m).
double field_start(const Richtung& r, std::size_t field);

// Follows the fields of a direction along the beam: the field of a position
// is the one it lies in, a position at a field end (within 1e-9) belonging
// to the next field; positions are visited in ascending order.
struct FieldWalk {
  const std::vector<Feld>& felder;
  std::size_t field = 0;
  double start = 0.0;
  explicit FieldWalk(const std::vector<Feld>& f) : felder(f) {}
  void advance_to(double x) {
    while (field + 1 < felder.size() && x >= start + felder[field].length - 1e-9) {
      start += felder[field].length;
      ++field;
    }
  }
};

// An upper bound of the nodes that Fenetz collects before it merges them:
// the joints, the field subdivisions, two per hole zone, section change and
// section step, the hinges and the nodes between two facing releases, two
// per temperature load and direction it acts in, the haunch steps and the
// points of the first-order deflection table.
std::size_t Knotenschaetzung(const Eingabemodell& m, const Ergebnismodell& e);

// Writes one node at |position| with the offsets |ey|, |ez| and |flag|; for
// the joint flags (Z, Y, X) the joint |joint| of |r| gives its restraint
// springs, a rigid restraint (-1) becoming 1e15.
void Knotenneu(const Richtung& r, std::vector<Netzknoten>& nodes, std::size_t joint, double position, double ey,
               double ez, std::uint32_t flag);

// Builds kern.rechzustand.netzknoten; 0. The raw node count before the
// merge goes to |raw_count| when given (it never exceeds the estimate).
int Fenetz(Rechkern& kern, std::size_t* raw_count = nullptr);

// The release codes of element i (start at node i, end at node i+1): 1000
// torsion, 100 bending in the x-z plane (My), 10 in the x-y plane (Mz), 1
// warping.
int start_release(const Netzknoten& node);
int end_release(const Netzknoten& node);

}  // namespace kavo2
