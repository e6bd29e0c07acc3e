#include "beam/calc/fe_step.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>

#include "beam/calc/fe_input_file.h"

namespace kavo2 {

namespace {

// The second-order effect counts as small while each second-order maximum
// stays within the first-order one divided by this factor.
constexpr double small_effect_factor = 0.9;

}  // namespace

std::vector<ResultNode> result_nodes(const Rechkern& kern) {
  namespace nf = node_flag;
  std::vector<ResultNode> nodes;
  nodes.reserve(kern.rechzustand.netzknoten.size());
  for (const Netzknoten& n : kern.rechzustand.netzknoten) {
    ResultNode r;
    r.x = n.x;
    r.length_factor = n.laengenfaktor;
    r.qs = n.qs;
    if (n.qs < kern.ergebnis.section_records.size()) {
      const Hauptachsen axes = principal_axes(kern.ergebnis.section_records[n.qs]);
      if (axes.turned) r.c = axes.c, r.s = axes.s;
    }
    r.x_group = (n.flags & (nf::Tx | nf::Rx | nf::Wx)) != 0;
    r.y_group = (n.flags & (nf::Ty | nf::Ry)) != 0;
    r.z_group = (n.flags & (nf::Tz | nf::Rz)) != 0;
    nodes.push_back(r);
  }
  return nodes;
}

// A load item loads the plane of its axis (V or Y: the y plane, W or Z:
// the z plane), a moment (point moment M, distributed moment S.M) the
// plane it bends, as the input file decides on its unit loads; the self
// weight loads the z plane.
LoadedPlanes loaded_planes(const Rechkern& kern) {
  LoadedPlanes planes{false, kern.eingabe.werkstoff3[0] != 0.0};
  for (const Netzknoten& n : kern.rechzustand.netzknoten) {
    for (const Elementlast& item : n.elementlasten) {
      if (item.code.size() < 2) continue;
      const char axis = item.code[1];
      const bool about_or_along_y = axis == 'V' || axis == 'Y';
      const bool about_or_along_z = axis == 'W' || axis == 'Z';
      const bool moment = item.code[0] == 'M' || (item.code[0] == 'S' && item.code.size() >= 3 && item.code[2] == 'M');
      if (about_or_along_y) (moment ? planes.z : planes.y) = true;
      if (about_or_along_z) (moment ? planes.y : planes.z) = true;
    }
  }
  return planes;
}

FeModelSteps built_fe_model() {
  FeModelSteps steps;
  steps.build = [](Rechkern& kern) { return Femodell(kern, std::filesystem::current_path()); };
  steps.result_nodes = result_nodes;
  steps.loaded_planes = loaded_planes;
  steps.release = [](Rechkern& kern) { kern.rechzustand.netzknoten.clear(); };
  return steps;
}

ResponseMaxima response_maxima(const std::vector<Lastfall>& lastfaelle) {
  ResponseMaxima r;
  for (const Lastfall& lf : lastfaelle) {
    for (const Station& s : lf.stationen) {
      r.My = std::max(r.My, std::abs(static_cast<double>(s.My)));
      r.Mz = std::max(r.Mz, std::abs(static_cast<double>(s.Mz)));
      r.Wy = std::max(r.Wy, std::abs(static_cast<double>(s.Wy)));
      r.Wz = std::max(r.Wz, std::abs(static_cast<double>(s.Wz)));
    }
  }
  return r;
}

std::vector<Erstordnung> deflection_table(const std::vector<Lastfall>& lastfaelle) {
  std::vector<Erstordnung> table;
  if (lastfaelle.empty()) return table;
  table.resize(lastfaelle.front().stationen.size());
  for (const Lastfall& lf : lastfaelle) {
    for (std::size_t j = 0; j < table.size() && j < lf.stationen.size(); ++j) {
      const Station& s = lf.stationen[j];
      table[j] = Erstordnung{s.x, static_cast<double>(s.Wy), static_cast<double>(s.Wz)};
    }
  }
  return table;
}

// Compared in the order My, Mz, Wy, Wz.
bool second_order_effect_small(const ResponseMaxima& first, const ResponseMaxima& second, const LoadedPlanes& planes) {
  const double first_order[4] = {planes.z ? first.My : 0.0, planes.y ? first.Mz : 0.0, planes.y ? first.Wy : 0.0,
                                 planes.z ? first.Wz : 0.0};
  const double second_order[4] = {second.My, second.Mz, second.Wy, second.Wz};
  for (int q = 0; q < 4; ++q)
    if (small_effect_factor * second_order[q] > first_order[q]) return false;
  return true;
}

// Steps:
//  1. the model of the run and its input file (with the run's status text);
//  2. the solver on it (-1 is 20/3/6, the solver's message kept);
//  3. its result file read back into the load cases.
int Femrech(Rechkern& kern, const FeModelSteps& model) {
  const std::int16_t theorie = kern.eingabe.theorie;
  if (model.build(kern) != 0) return -1;
  if (Felauf(theorie, kern.ergebnis) != 0) {
    set_error(kern.fehler, step_fe, fe_solver_failed);
    return -1;
  }
  return Feergeb(kern.eingabe, model.result_nodes(kern), fe_result_name(theorie != 0), kern.rechzustand, kern.ergebnis,
                 kern.fehler);
}

// Steps:
//  1. keep the model's theory and run by first order;
//  2. a first-order calculation ends here;
//  3. second order: the first-order deflection table (the stations of the
//     first load case with the deflections of the last), the first-order
//     maxima and the planes with real loads;
//  4. release the first-order results and the node list;
//  5. the second-order run;
//  6. the warning when each second-order maximum stays within 1/0.9 of the
//     first-order one; the second-order results stand in either case.
int Femgang(Rechkern& kern, const FeModelSteps& model) {
  kern.rechzustand.zweiteOrdnung = kern.eingabe.theorie;
  kern.eingabe.theorie = 0;
  if (Femrech(kern, model) != 0) return -1;
  if (kern.rechzustand.zweiteOrdnung == 0) return 0;
  kern.eingabe.theorie = kern.rechzustand.zweiteOrdnung;

  ResponseMaxima first;
  LoadedPlanes planes;
  try {
    kern.ergebnis.erstordnung = deflection_table(kern.ergebnis.lastfaelle);
    first = response_maxima(kern.ergebnis.lastfaelle);
    planes = model.loaded_planes(kern);
  } catch (const std::bad_alloc&) {
    set_error(kern.fehler, step_fe, fe_model_failed);
    return -1;
  }
  kern.ergebnis.lastfaelle.clear();
  model.release(kern);

  if (Femrech(kern, model) != 0) return -1;
  const ResponseMaxima second = response_maxima(kern.ergebnis.lastfaelle);
  if (!second_order_effect_small(first, second, planes)) return 0;
  add_warning(kern.fehler, warning_second_order_small);
  return kern.fehler.Warnung;
}

int Femgang(Rechkern& kern) { return Femgang(kern, built_fe_model()); }

}  // namespace kavo2
