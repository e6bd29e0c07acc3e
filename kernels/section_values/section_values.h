// Thin-walled cross-section values: the library interface that the steel-beam
// calculation calls once per cross-section (DuenQuerSchnitt) and the release of
// what it attached to its output (DuenQuerSchnittAusFrei).
//
// Records. The caller fills an input head with its items (plates and rolled
// shapes) and receives an output record with the section values and the list of
// plate segments. Every value field lies at the byte offset the interface
// gives; the offsets are checked below with static_assert. The interface's
// 32-bit "reference" fields (the item list of the head, the hole list of an
// item, the segment list of the output) are native pointers in this 64-bit
// build: they follow the last value field of their record on an 8-byte
// boundary, so the records with a reference grow by the pointer's extra width
// (head 12 -> 16, item 232 -> 240, output 552 -> 560 bytes) while no value
// field moves. The records never go to a file; they are the call's in-memory
// arguments. The segment list belongs to this library: DuenQuerSchnitt
// allocates it, DuenQuerSchnittAusFrei frees it and clears the pointer.
//
// Axes and units. y and z are the section's axes (z pointing down in the
// pictures), lengths in m, angles of the items in degrees (the output's
// principal angle in radians). An item's angle turns it from the y axis
// towards the z axis about its placement point.
//
// The item's 24 dimension values v[0..23] (library numbering L1..L24):
//   plate (type 0): v[15] = L16 width b, v[18] = L19 thickness t; the width
//       runs along the item's local y, the placement is the plate's centre;
//   rolled shape (types 1..7, the placement is the shape's centroid, local
//       coordinates as the outline routines draw the shape):
//       v[13] L14 = D1 distance of the centroid from the left edge of the
//                   bounding rectangle (channel and angle: back of the web)
//       v[14] L15 = D2 distance of the centroid from the outer face of the
//                   horizontal leg (angle) or of the flange (T)
//       v[15] L16 = D3 width (tube: outside diameter)
//       v[16] L17 = D4 height
//       v[17] L18 = D5 web or wall thickness
//       v[18] L19 = D6 flange thickness (rectangular tube: top and bottom wall)
//       v[19] L20 = D7 root radius (rectangular tube: inner corner radius)
//       v[20] L21 = D8 toe radius (rectangular tube: outer corner radius)
//       v[21] L22 = D9 distance from the flange tip at which D6 holds
//                   (channel)
//       v[22] L23 = flange slope in per cent (D10 = L23 / 100)
//       v[23] L24 = web slope in per cent (T; D11 = L24 / 100)
//       The other values are the profile library's tabulated section values;
//       this library does not use them, it computes every value from the
//       dimensions.
// Holes (hole records of an item): position, diameter (> 0) and code, the
// plate of the shape the hole lies in (plates: not used):
//   plate: position = signed distance of the hole centre from the plate's
//       centre line, across the width;
//   I (1): code 1 upper flange (local -D4/2), 3 lower flange, position from the
//       web centre; code 2 web, position from the centroid along the height;
//   channel (2), Z (7): code 1/3 flanges, position from the back of the web
//       (Z: from the flange tip); code 2 web as for the I;
//   angle (3): code 1/3 horizontal leg, 2 vertical leg, position from the heel;
//   round tube (4): position = angle of the hole centre in degrees from the
//       local y axis towards z, the hole removes the wall over its diameter;
//   rectangular tube (5): code 1/3 top and bottom wall, 2 the left wall,
//       position from the centre line;
//   T (6): code 1 flange, position from the web centre; any other code the
//       web, position from the outer face of the flange.
//   A hole takes the plate's full thickness over its diameter out of the
//   section: area, centroid, second moments, static moments and shear areas
//   are those of the net section. A bolt hole is short along the beam, so the
//   torsion constant, the warping constant, the shear centre and the
//   sectorial coordinate stay those of the gross section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kernels {

// Hole record of an item (24 bytes).
struct DqsLoch {
  double position = 0.0;
  double diameter = 0.0;   // > 0
  std::uint16_t code = 0;  // plate of the rolled shape
  std::uint8_t reserved[6] = {};
};
static_assert(sizeof(DqsLoch) == 24);

// Item record: one plate or one rolled shape of the section.
struct DqsTeil {
  std::uint16_t typ = 0;  // 0 plate, 1 I, 2 channel, 3 angle, 4 round tube,
                          // 5 rectangular tube, 6 T, 7 Z
  std::uint8_t reserved1[6] = {};
  double y = 0.0;       // placement [m]
  double z = 0.0;       // placement [m]
  double winkel = 0.0;  // angle [degrees]
  double v[24] = {};    // dimension values L1..L24 (see above)
  std::uint16_t nLoecher = 0;
  std::uint8_t reserved2[6] = {};
  DqsLoch* loecher = nullptr;  // nLoecher hole records (the caller's)
};
static_assert(offsetof(DqsTeil, y) == 8 && offsetof(DqsTeil, winkel) == 24);
static_assert(offsetof(DqsTeil, v) == 32 && offsetof(DqsTeil, nLoecher) == 224);
static_assert(offsetof(DqsTeil, loecher) == 232 && sizeof(DqsTeil) == 240);

// Input head of one section.
struct DqsKopf {
  std::uint16_t item_count = 0;
  std::uint16_t wort2 = 1;  // the caller's constants 1, 12, 0
  std::uint16_t wort3 = 12;
  std::uint16_t wort4 = 0;
  DqsTeil* items = nullptr;  // item_count item records (the caller's)
};
static_assert(offsetof(DqsKopf, items) == 8 && sizeof(DqsKopf) == 16);

// Plate segment of the output (136 bytes): one straight piece of the section's
// mid-line with constant thickness. Ends 0 and 1; the static moments grow from
// end 0 to end 1:
//   Sy(s) = Sy(end 0) + t * integral of z ds,  Sz likewise with y,
//   Somega(s) = Somega(end 0) + t * integral of omega ds,
// with y, z measured from the centroid. In open sections the static moments
// are those of the part of the section cut off between the free ends and the
// point (zero at every free end); in closed sections they include the
// circulating part that keeps the cells free of twist, so that in every case
// the shear flow from end 0 towards end 1 is
//   q = -(Iz Sy - Iyz Sz) Vz / D - (Iy Sz - Iyz Sy) Vy / D - Somega Mw / Iom
// with D = Iy Iz - Iyz^2, dMy/dx = Vz, dMz/dx = -Vy and Mw the warping moment.
// omega is the principal sectorial coordinate: referred to the shear centre
// M, with zero mean over the area; it is linear along a segment. Its sign
// follows from
//   d omega = (y - yM) dz - (z - zM) dy
// along the mid-line (the same whichever way a segment runs): in a doubly
// symmetric I the tip of the upper flange (smaller z) at +b/2 has
// omega = +hs b / 4 > 0 (hs the distance of the flanges' mid-lines).
// One segment per plate: a segment is a whole plate of an item - a web, a
// flange outstand from the web's centre line to its tip, a plate of a welded
// section between the joints where other plates meet it. Holes do not cut a
// plate into segments: a holed plate is one segment of its gross thickness
// over its full width, because that is the plate the width-to-thickness
// checks measure (b from end to end, t the plate's), and because a user that
// drops segments without thickness would otherwise see the pieces beside a
// hole as short plates of their own and count the parts wrongly. The hole
// lives in the section values: A, the centroid, Iy, Iz, Iyz, the shear areas
// and the static moments are those of the net section, and the static
// moments at both ends of a holed segment are the exact net values.
// Between the ends of a holed segment the net static moment stays constant
// over the hole; a user that rebuilds it from end 0 with the segment's
// thickness (t * integral f ds) counts the hole's strip as material and
// reaches end 1 with t d f(hole) more than the exact value. The segment's
// direction keeps that on the safe side: an outstand starts at its free tip
// (exact up to the first hole, larger in magnitude beyond it); a holed plate
// between two joints (a web) runs the way in which the rebuild falls short
// of the exact values least (a web with a hole below the neutral axis from
// the lower flange upwards).
// Only the links that tie plates lying flat on one another have no
// thickness (they carry no area); they follow the plates. Plates lying flat
// on one another are tied once, at the middle of their contact, and never
// close a cell.
// A section of separate parts (items that touch nowhere: two channels held
// by battens) has one pole for all parts: its shear centre, omega with a
// constant of its own in each part (zero integral over the part) and Iom
// from those; the static moments grow from the free ends of each part; It
// is the sum of the parts' own values (see thin_walled.cpp).
// Order: the segments of a rolled I, U or Z shape start with the first
// flange (outstand), then the web, then the other flanges: the web is always
// the second segment, the plate that the width-to-thickness checks of these
// shapes take as the internal one, with or without holes.
// A sloped flange of a rolled shape is one segment (one plate: the
// width-to-thickness checks need its full width) of its mean thickness. In a
// rolled channel it runs from the web's centre line to the tip along the line
// of the flange's mid-thickness (at half the flange slope to the outer face),
// and its thickness is the real flange's area over its length. Its values at
// both ends are the exact ones of the tapered flange (those the web
// continues with at the root). Between the ends the static moments of a
// tapered flange are not those of a plate of constant thickness: grown from
// end 0 with the segment's thickness, as above, they reach at the root more
// than the exact values wherever the coordinate grows towards the thin tip
// (for a UPN 200 flange Sy 0.2 %, Sz 25 %, Somega 53 % more, on the safe
// side); the exact root values are those of end 1. The segments of
// constant thickness (webs, parallel flanges, plates) are exact throughout.
// Torsion of closed walls: a torque T twists the section as a whole; the
// cells carry their part of it as circulating Saint-Venant flows. q_t is
// that flow in the segment, from end 0 towards end 1, per unit of the
// whole torque: q = T q_t, so that the shear stress of the wall is
// T q_t / t, uniform over its thickness. A positive torque turns about +x
// (from y towards z), and so does the flow it drives. For one cell q_t
// = 1 / (2 Am) (Bredt, Am the area the mid-line encloses), less where the
// open walls share the torque; in several cells it follows from the
// compatibility of their twist. Open walls carry their share of the torque
// by the linear stress across the thickness, T t / It at the faces; their
// q_t is 0.
struct DqsSegment {
  std::uint16_t o = 0;  // end at which the segment starts (always 0 here)
  std::uint8_t reserved1[22] = {};
  double t = 0.0;  // gross thickness of the plate [m]; 0 for a link
  double q_t = 0.0;  // Saint-Venant shear flow per unit torque [1/m]
                     // (see below); 0 in open walls
  double y[2] = {};  // ends, in the segment axes (see y0, z0) [m]
  double z[2] = {};
  double omega[2] = {};   // [m2]
  double Sy[2] = {};      // [m3]
  double Sz[2] = {};      // [m3]
  double Somega[2] = {};  // [m4]
};
static_assert(offsetof(DqsSegment, t) == 24 && offsetof(DqsSegment, y) == 40);
static_assert(offsetof(DqsSegment, z) == 56 && offsetof(DqsSegment, omega) == 72);
static_assert(offsetof(DqsSegment, Sy) == 88 && offsetof(DqsSegment, Sz) == 104);
static_assert(offsetof(DqsSegment, Somega) == 120 && sizeof(DqsSegment) == 136);

// Output record of one section.
struct DqsErgebnis {
  std::uint16_t typ = 0;  // 0 plate, 1..7 rolled, 20..25 welded, 44/45 mixed
                          // (see section type in section_values.cpp)
  std::uint8_t reserved1[6] = {};
  double winkel = 0.0;        // principal angle [rad]: from the y axis towards z
                              // to the axis of the larger principal moment I1,
                              // in (-pi/2, pi/2]
  double ys = 0.0, zs = 0.0;  // centroid in the input axes [m]
  double ym = 0.0, zm = 0.0;  // shear centre, measured from the centroid [m]
  double I1 = 0.0, I2 = 0.0;  // principal second moments [m4]
  double rest48[2] = {};
  double A = 0.0;             // area [m2]
  double Ay = 0.0, Az = 0.0;  // shear areas [m2]: the areas over which the
                              // shear forces Vy, Vz give the shear strain
                              // energy of the thin-walled shear flow,
                              // Az = D^2 / integral((Iz Sy - Iyz Sz)^2 / t ds),
                              // Ay = D^2 / integral((Iy Sz - Iyz Sy)^2 / t ds),
                              // at most 5/6 A (the solid rectangle's value)
  double rest104[3] = {};
  double Iy = 0.0;   // integral z^2 dA about the centroid [m4]
  double Iz = 0.0;   // integral y^2 dA [m4]
  double Iyz = 0.0;  // integral y z dA [m4]
  double rest152[2] = {};
  double It = 0.0;   // Saint-Venant torsion constant [m4]
  double Iom = 0.0;  // warping constant integral omega^2 dA [m6]
  double rest184 = 0.0;
  double y0 = 0.0, z0 = 0.0;  // origin of the segment axes in the input axes
  double rest208[28] = {};
  double b1 = 0.0, b2 = 0.0;                              // width of the upper (smaller z) and lower flange
  double t1 = 0.0, t2 = 0.0;                              // their thicknesses
  double hw = 0.0;                                        // web height between the flanges
  double s = 0.0;                                         // web thickness
  double ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;  // extreme fibres,
                                                          // measured from the centroid [m]
  double rest512[4] = {};
  std::uint16_t nSegmente = 0;
  std::uint8_t frei544[6] = {};
  DqsSegment* segmente = nullptr;  // allocated by this library
};
static_assert(offsetof(DqsErgebnis, winkel) == 8 && offsetof(DqsErgebnis, ys) == 16);
static_assert(offsetof(DqsErgebnis, zm) == 40 && offsetof(DqsErgebnis, A) == 80);
static_assert(offsetof(DqsErgebnis, Az) == 96 && offsetof(DqsErgebnis, Iy) == 128);
static_assert(offsetof(DqsErgebnis, Iyz) == 144 && offsetof(DqsErgebnis, It) == 168);
static_assert(offsetof(DqsErgebnis, Iom) == 176 && offsetof(DqsErgebnis, y0) == 192);
static_assert(offsetof(DqsErgebnis, z0) == 200 && offsetof(DqsErgebnis, b1) == 432);
static_assert(offsetof(DqsErgebnis, t1) == 448 && offsetof(DqsErgebnis, hw) == 464);
static_assert(offsetof(DqsErgebnis, s) == 472 && offsetof(DqsErgebnis, ymin) == 480);
static_assert(offsetof(DqsErgebnis, zmax) == 504 && offsetof(DqsErgebnis, nSegmente) == 544);
static_assert(offsetof(DqsErgebnis, segmente) == 552 && sizeof(DqsErgebnis) == 560);

// Failure description of this library. The caller keeps its own error record;
// it maps a failure of DuenQuerSchnitt onto it and may show the text.
struct DqsFehler {
  int code = 0;      // 0 no failure, see DqsFailureCode
  int teil = -1;     // index of the item concerned, -1 none
  std::string text;  // German message
};

enum DqsFailureCode : int {
  dqs_ok = 0,
  dqs_no_items = 1,       // no items
  dqs_item_type = 2,      // item type above 7
  dqs_dimension = 3,      // a dimension not positive or not a number
  dqs_hole = 4,           // a hole outside its plate or not positive
  dqs_not_connected = 5,  // not given: separate parts get their values
  dqs_cell = 6,           // a degenerate closed cell
  dqs_values = 7,         // area or second moments not positive
  dqs_overlap = 8,        // a plate overlaps another item
};

// Section values of one section. Returns 0 on success; otherwise 1 with
// `err` filled. On success and on failure `output` holds no dangling list:
// DuenQuerSchnittAusFrei(output) may always be called, and must be called after
// every use to free the segments.
int DuenQuerSchnitt(const DqsKopf& input_head, DqsErgebnis& output, DqsFehler& err);

// Frees the segment list attached to `output` (nothing when none is attached).
void DuenQuerSchnittAusFrei(DqsErgebnis& output);

}  // namespace kernels
