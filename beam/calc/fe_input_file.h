// Feeingab: the input file of the finite-element solver for one analysis
// run ("fe000000.000" first order, "fe000001.000" second order), and the
// steps of a run that lead to it.
//
// The solver's sections are in principal axes through the centroid. A
// section whose product moment Iyz is not negligible is turned: its
// elements take the principal moments, the shear centre in principal axes
// and a reference node along the first principal axis, and every local load
// item and temperature gradient is split into the principal axes as the
// file is written. The results along the principal axes turn back with the
// same angle. Sections that are not doubly symmetric carry the Wagner
// constants ry and rz.
#pragma once

#include <filesystem>
#include <string>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Input-check detail of a hinge that releases only one bending plane of a
// section whose principal axes are turned against its section axes: the
// solver releases about principal axes only.
inline constexpr std::int32_t check_hinge_turned_axes = 25;

// The names of the solver's files of a run.
std::string fe_input_name(bool second_order);   // "fe000000.000" or "fe000001.000"
std::string fe_result_name(bool second_order);  // "fe000000.001" or "fe000001.001"

// The principal axes of a section as the solver sees them: turned by theta
// (from the section's y axis towards z to the axis of the larger principal
// moment) when Iyz is not negligible, else the section axes as they stand.
struct Hauptachsen {
  bool turned = false;
  double c = 1.0, s = 0.0;    // cos and sin of theta
  double Iy = 0.0, Iz = 0.0;  // m4, about the first and the second axis
  double ym = 0.0, zm = 0.0;  // shear centre from the centroid, m
};
Hauptachsen principal_axes(const Qswert& q);

// The Wagner constants in the axes of |axes| through the centroid (m):
// ry = ∫ z (y² + z²) dA / Iy - 2 zm, rz = ∫ y (y² + z²) dA / Iz - 2 ym, over
// the plate segments of the section's parts (Simpson's rule, exact for the
// cubic integrand along a straight segment).
struct Wagnerwerte {
  double ry = 0.0;
  double rz = 0.0;
  bool doubly_symmetric = true;  // both vanish with the shear centre at the centroid
};
Wagnerwerte wagner_constants(const Qswert& q, const Hauptachsen& axes);

// Writes the solver input file of the run that Eingabemodell::theorie names
// into |dir| and deletes the run's old result file there: 0, or -1 when the
// file cannot be written or closed or a material value is missing.
int Feeingab(const Eingabemodell& m, Rechkern& kern, const Ergebnismodell& e, const std::filesystem::path& dir);

// Refuses a hinge of one bending plane on a turned element: 0, or -1 with
// the error record at 20/1/25 and Code4 the element (0-based).
int Gelenkachsen(Rechkern& kern);

// The steps of one analysis run up to its input file: status text, node
// list, the check of the hinges on turned elements, load items, load cases,
// output points, imperfections, inclination, element lengths and the input
// file in |dir|. 0, or -1 with the error record set (20/3/1 for the node
// list and the numbering, 20/3/3 for the file, the codes of the load
// generation and 20/1/25 as they stand). The run is the one that
// Eingabemodell::theorie names; Rechzustand::zweiteOrdnung marks a
// second-order calculation.
int Femodell(Rechkern& kern, const std::filesystem::path& dir);

}  // namespace kavo2
