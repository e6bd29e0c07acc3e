// The input model of one retaining structure, shared by the input program
// kuvi1 and the calculation program kuvi2 with one layout: the wall
// polygon, the soil layers with their boundary lines and soil values, the
// groundwater line, the surface loads, the anchors, the calculation type,
// the listing switches and the design sections, as the position data
// "Wanddat" stores them (wall/model/position_data.h), and the few values
// that the calculation writes back into it.
//
// Coordinates x (towards the backfill) and y (upwards) in m; loads in kN/m
// and kN/m²; angles in degrees in the model and in the file (the
// calculation holds the three layer angles in radians while it runs).
// Arrays carry the index ranges of the texts (Xl(j, k) with j = 0..21); a
// count gives the used part. Texts in code page 850, blank-padded.
// Option and yes/no words: 1 yes, 2 no.
#pragma once

#include <cstdint>

#include "platform/records/records.h"
#include "platform/system/indexed_array.h"

// Storage capacities. The file holds at most these many entries; the
// working polygon of the calculation grows beyond the input polygon by the
// points it inserts (layer, groundwater and load points, fictitious back
// planes).
namespace kuvicm_capacity {
inline constexpr int wall_points = 42;           // Xw0, Iwpart; Nwp of the file
inline constexpr int working_wall_points = 150;  // Xw, Yw while the calculation runs
inline constexpr int layers = 20;                // Nsch
inline constexpr int line_points = 30;           // Nlp(j)
inline constexpr int groundwater_points = 31;    // Ngw
inline constexpr int table_rows = 21;            // Nla, Nlb, Nank, Nbs
inline constexpr int redistribution_rows = 11;   // Nrv
inline constexpr int base_sections = 11;         // Nbt
inline constexpr int listing_switches = 40;
inline constexpr int outline_points = 50;  // envelope of the sliding lines
}  // namespace kuvicm_capacity

struct Kuvicm {
  template <class T, int First, int Last>
  using Array = platform::IndexedArray<T, First, Last>;
  template <class T, int F1, int L1, int F2, int L2>
  using Array2 = platform::IndexedArray2<T, F1, L1, F2, L2>;
  using Int = std::int32_t;

  // Header and names.
  Array<platform::Text<80>, 1, 3> Titel;     // carried in the file; no mask edits them
  Array<platform::Text<80>, 0, 20> Schname;  // 0 the terrain ("GOK"), 1..20 the layers
  platform::Text<40> Exportname;             // export file of the trial-wedge calculation

  // Wall polygon: the back face from point 1 down to Iwp1, the base from
  // Iwp1 to the toe Iwp2, the front face from Iwp2 up to Nwp.
  float Wandw1 = 0.0f;  // unit weight of the wall body, kN/m³
  float Wandw2 = 0.0f;  // friction angle of the base, degrees
  Int Nwp = 0;
  Int Iwp1 = 0;
  Int Iwp2 = 0;
  Array<float, 1, kuvicm_capacity::working_wall_points> Xw, Yw;
  Array<Int, 1, kuvicm_capacity::wall_points> Iwpart;  // one word per input point
  // The polygon as read, kept while the calculation changes the working one.
  Int Nwp0 = 0;
  Int Iwp10 = 0;
  Int Iwp20 = 0;
  Array<float, 1, kuvicm_capacity::wall_points> Xw0, Yw0;

  // Soil layers: boundary line 0 is the terrain, line j lies below layer j.
  Int Nsch = 0;
  Array<Int, 0, 21> Nlp;
  Array2<float, 0, 21, 0, kuvicm_capacity::line_points> Xl, Yl;
  // Per layer: 1 unit weight above water, 2 below water (kN/m³), 3 cohesion
  // (kN/m²), 4 friction angle, 5 wall friction angle, 6 inclination of the
  // pressure at rest (degrees), 7 stiffness modulus (kN/m²).
  Array2<float, 1, 21, 1, 7> Kennw;

  // Option words: 1 groundwater given, 3 load table A, 4 load table B,
  // 8 anchors, 17 redistribution figure; the others belong to the masks and
  // steps that read them.
  Array<Int, 1, 20> Opt;

  // Groundwater line.
  Int Ngw = 0;
  Int Ngw2 = 0;  // copy of Ngw that writer and reader set equal
  Array<float, 1, kuvicm_capacity::groundwater_points> Xgw, Ygw;

  // Load table A (line loads) and B (strip loads).
  Int Nla = 0;
  Array<float, 1, kuvicm_capacity::table_rows> Laa, Lab;
  Array<Int, 1, kuvicm_capacity::table_rows> Lak;
  Int Nlb = 0;
  Array2<float, 1, 2, 1, kuvicm_capacity::table_rows> Lbx;
  Array<float, 1, kuvicm_capacity::table_rows> Lbq;
  Array<Int, 1, kuvicm_capacity::table_rows> Lbk;

  // Anchors: head (Ank1, Ank2), force components Ank3(1, i) horizontal and
  // Ank3(2, i) vertical, free length Ank5, Ankint 2 = force fixed.
  Int Nank = 0;
  Array<float, 1, kuvicm_capacity::table_rows> Ank1, Ank2, Ank5;
  Array2<float, 1, 2, 1, kuvicm_capacity::table_rows> Ank3;
  Array<Int, 1, kuvicm_capacity::table_rows> Ankint;

  // Calculation type. Bgr(1) x of the resultant on the base, Bgr(2) H,
  // Bgr(3) V; the bearing-capacity step runs when Bgr(2) >= 0.
  Array<float, 1, 3> Bgr;
  float Bgry = 0.0f;  // y of the resultant's point on the base (not in the file)
  float Bv1 = 0.0f, Bv2 = 0.0f, Bv3 = 0.0f, Bv4 = 0.0f, Bv5 = 0.0f, Bv6 = 0.0f, Bv7 = 0.0f, Bv8 = 0.0f, Bv9 = 0.0f;
  Array<float, 1, 4> Bva, Bvb;
  Int Bi1 = 0, Bi2 = 0, Bi3 = 0, Bi4 = 0, Bi5 = 0, Bi6 = 0;  // Bi4: step-stop word
  Int Nrv = 0;
  Array<float, 1, kuvicm_capacity::redistribution_rows> Rva, Rvb;

  // Listing.
  Array<Int, 1, kuvicm_capacity::listing_switches> Listschalter;  // 1 print, 2 not, 0 never set
  Int Iexport = 0;                                                // 1 write the export file, 2 not

  // Design: Ibem 1 none, 2 DIN, 3 Austrian standard, 4 B 4700.
  Int Ibem = 0;
  Array<Int, 1, 3> Ibo;
  Array<Int, 1, 4> Ib47;
  Array<float, 1, 2> Bv47;
  Array<float, 1, 6> Bmat;
  Int Nbs = 0;  // design table 1: horizontal sections through the stem
  Array<float, 1, kuvicm_capacity::table_rows> Bsa, Bsb, Bsc;
  Array<Int, 1, kuvicm_capacity::table_rows> Bsi, Bsj;
  Int Nbt = 0;  // design table 2: vertical sections through the base slab
  Array<float, 1, kuvicm_capacity::base_sections> Bta, Btb, Btc;
  Array<Int, 1, kuvicm_capacity::base_sections> Bti, Btj;

  // Written by the calculation (not in the file).
  Int Ifehl = 0;  // 0 no error, 1 failed (later steps skipped), 2 warning
  Int Unit1 = 0;  // work file "ARB4" and the position data
  Int Unit2 = 0;  // list file "ARB2"
  Int Unit3 = 0;  // scratch file "kuvi.tmp"
  Int Unit4 = 0;  // export file
  Int Iexz = 0;   // eccentricity class of the base checks
  // The envelope of the sliding lines (or the outline of the at-rest
  // search), as the earth-pressure step leaves it and the listing reads it.
  Int envelope_count = 0;
  Array<float, 1, kuvicm_capacity::outline_points> envelope_x, envelope_y;
  // The anchor forces the calculation determined (Fx, Fy per anchor).
  Array2<float, 1, 2, 1, kuvicm_capacity::table_rows> anchor_force;

  // Erase copies of the drawings (not in the file): what an element of the
  // system picture last drew with a pen other than the erase pen, so that a
  // call with the erase pen paints exactly that over.
  Int previous_Nwp = 0;
  Array<float, 1, kuvicm_capacity::working_wall_points> previous_Xw, previous_Yw;
  Array<float, 1, 3> previous_Bgr;                // x, H, V of a given resultant
  Array<float, 1, 4> previous_Bva, previous_Bvb;  // corners of the slip-circle centre grid
  Int previous_Bi1 = 0, previous_Bi2 = 0;         // its inner lines in x and y
  Array<float, 1, kuvicm_capacity::table_rows> previous_Ank1, previous_Ank2, previous_Ank5;
  Array2<float, 1, 2, 1, kuvicm_capacity::table_rows> previous_Ank3;

  // Result lines of the calculation for the result drawings (not in the
  // file). Slip circle: result_x(0), result_y(0) the x where the governing
  // circle leaves the terrain on the left and on the right, slots
  // 1..circle_line1_count and 51.. (circle_line2_count points) the two
  // straight end pieces, result_x(99), result_y(100) the centre and
  // result_x(100) the radius. Earth pressure: slots 1..result_line_count the
  // outline of the sliding body, the two slots after it the marked points
  // (wall point 1 and the farthest terrain point of the sliding lines).
  Array<float, 0, 150> result_x, result_y;
  Int result_line_count = 0;
  Int circle_line2_count = 0;
  Int circle_line1_count = 0;

  bool operator==(const Kuvicm&) const = default;
};

inline Kuvicm kuvicm;
