// The pictures of the result listing: values along the beam (internal
// forces and displacements of one combination, the envelope of the
// internal forces, the first-order deflections of a second-order
// calculation, the utilisation of the stress checks) and the stress
// pictures of one station of the beam.
//
// Every picture is a drawing file of the position (the next picture number,
// 12 or 20 text rows of the print list) with its heading in the print list.
// Along the beam: the world window -0.05 L .. 1.05 L by -0.2 L .. 0.2 L in
// one scale (L the system length), the largest value of the picture drawn
// at L / 10 (L / 20 for the first-order deflections), on the side of the
// axis that its component's sign gives; the beam axis of the component's
// segment list with its segment ticks, support symbols and dimension
// chain; value labels at the segment boundaries and at the extremes inside
// the segments.
//
// The work arrays of a picture are taken for the call; when they cannot be
// had the program does not stop: the message " Allocate error" is shown and
// the listing says which pictures are left out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "beam/calc/result_access.h"

namespace kavo3 {

// ---- work arrays ------------------------------------------------------

// Resizes |array| to |size| values; false when the memory cannot be had.
// Every work array of the pictures and the envelope is taken through it
// (the tests put a refusing one in its place).
using WorkAllocation = std::function<bool(std::vector<float>& array, std::size_t size)>;
WorkAllocation& work_allocation();

// The envelope of the nine internal forces over the combinations at the n
// stations of the first combination: W(1, k, i) the largest and W(2, k, i)
// the smallest value of force k (1 Nx .. 9 Ms) at station i, W(3, k, i) the
// station's position (m). 1-based as the listing counts.
struct Umhuelle {
  int n = 0;
  std::vector<float> values;
  float& operator()(int a, int k, int i) { return values[index(a, k, i)]; }
  float operator()(int a, int k, int i) const { return values[index(a, k, i)]; }

 private:
  static std::size_t index(int a, int k, int i) {
    return static_cast<std::size_t>(((i - 1) * 9 + (k - 1)) * 3 + (a - 1));
  }
};

// W(3, 9, n) with the start values -1e35, 1e35 and 0. When the memory
// cannot be had: the message " Allocate error", the line of the listing
// that the envelope pictures are left out, and false (W empty).
bool allocate_envelope(Umhuelle& W, int n);

// Station i (1-based, up to W.n) of combination c into the envelope: the
// largest and the smallest value of each force; its position with c = 1.
void envelope_update(Umhuelle& W, int i, const StationRecord& station, int c);

// ---- pictures along the beam ----------------------------------------------

// The envelope pictures, one per internal force whose envelope reaches
// 0.01 in magnitude: the maximum curve in colour 16, the minimum curve in
// colour 3, headed by line k of mask 230. Nothing for an empty envelope.
void Kavo_gl(const Umhuelle& W, int n);

// The utilisation picture: the ratios of the checks " Sigma", " Tau" and
// " Sigma-Vergleich" at the stations of the first combination, scaled so
// that the larger of 1.0 and the largest ratio reaches L / 10, with the
// reference line 1.0 and the legend of mask 240.
void Kavo_ga(const GeneralBlock& general);

// The internal-force pictures of combination c (number from 1), one per
// force reaching 0.01; the stations also go into the envelope W.
void Kavo_gq(const CombinationRecord& record, int c, Umhuelle& W, int n);

// The displacement pictures of combination c, one per displacement (Wx,
// Wy, Wz, Fix, Fiy, Fiz) reaching 0.005 in the listing's unit (real control
// word 5); with the deflection check, Wy and Wz with the band of the
// admissible deflection.
void Kavo_gv(const CombinationRecord& record, int c);

// The first-order deflections Wy, Wz of a second-order calculation (count
// records from |position|), in mm, one picture per direction reaching
// 0.0001 mm.
void Kavo_gvv(std::int32_t position, int count);

// ---- frame, axis and labels -------------------------------------------

// 1.0: positions of the result file (m) are drawn as they are.
float Kavo_gfak();

// A label value: two decimals, without leading blanks and trailing zeros
// (12.00 gives "12.", 12.50 "12.5"); length 0 (no label) when nothing but
// the point is left.
void Kavo_gzahl(std::string& text, float value, int& length);

// The beam axis of segment list 1, 2 or 3 in the open picture: ticks at
// the boundaries, the segments in pen 4, the support symbols, the
// dimension chain |chain_offset| plot units off the axis (negative below)
// and, for more than one segment or the inclined beam, the overall
// dimension 8 units further down.
void Kavo_gax(int list, float chain_offset);

// The support symbols of one segment list on the axis of the picture.
void Kavo_glag(int list);

// The value labels of component k of values (components x n, station i's
// components from components * (i - 1)) at positions x (n): the largest
// and smallest value at each boundary of segment list |list| and the
// extremes inside its segments, on the side that sign (+1, -1) gives;
// scale the ordinate divisor of the picture, factor the multiplier of the
// printed values.
void Kavo_gm(int sign, const std::vector<float>& values, const std::vector<float>& x, int components, int n,
             int list, int k, float scale, float factor);

// ---- stress pictures -----------------------------------------------------

// The stress picture of one station: the midline of its cross-section three
// times with the bands of the normal, shear and comparison stress of every
// stress point, each with its scale bar. mode 1 an evaluation point
// (index: its number from 0), 2, 3, 4 the governing station of " Sigma",
// " Tau", " Sigma-Vergleich" (index: its station).
void Kavo_sg(const PointRecord& station, const SectionRecord& section, int index, int mode);

// The governing stations of " Sigma", " Tau" and " Sigma-Vergleich" as
// stress pictures, each station once (a later kind at the combination and
// station of an earlier one is left out).
void governing_stress_pictures(const GeneralBlock& general);

// The stress picture of evaluation point e (from 0).
void evaluation_point_stress_picture(const GeneralBlock& general, int e);

// A scale bar from (xs[0], ys[0]) to (xs[1], ys[1]) (world) with end bars
// and the value in "(e7.1)" along it.
void Kavo_gs(const std::array<float, 2>& xs, const std::array<float, 2>& ys, float value);

// The value rounded to one significant digit (37 gives 40, 0.34 gives 0.3,
// 95 gives 100); 0 for 0.
float Kavo_grund(float value);

}  // namespace kavo3
