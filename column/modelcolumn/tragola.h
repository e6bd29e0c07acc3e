// The model-column library Tragola (libTragola.so): the steps of the
// model-column method of EC2 (ENV 1992-1-1, 4.3.5) that an outside column
// program calls one by one. 14 functions with C linkage, exported by name;
// they keep no state, write no file and never stop the process. The national
// parameters come from Pirnesk32 (kernels/ec2_parameters).
//
// Units: lengths m, forces kN (MN where stated), moments kNm, eccentricities
// m, stresses MN/m², strains permille where stated. Axial forces are negative
// in compression. Reals are 4-byte (float) or 8-byte (double) IEEE values as
// each signature shows; every array and record is the caller's.
//
// The records below mirror the caller's memory byte for byte; their offsets
// are checked with static_assert. Pointers are 8 bytes on this platform: the
// design case's bar pointer at offset 64 takes the 4 bytes of padding that
// followed a 4-byte pointer, so the case stays 72 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modelcolumn {

// The axial force and the bending moments about the two section axes at a
// point; arrays of points are stored member by member, n points per member.
struct PointTriple {
  float N;
  float M1;
  float M2;
};

// The eccentricities of one axis at a point (group 1 for M1, group 2 for M2).
struct EccentricityGroup {
  float e0;  // first order
  float ea;  // imperfection
  float e2;  // second order
  float ec;  // creep
};

struct EccentricityBlock {
  EccentricityGroup group[2];
};

// Rectangular section with bars on its faces (for a circle: h the diameter,
// d_h the distance of the bar axes from the surface, b not read).
struct SectionRecord {
  std::int32_t n_b;  // bars along each face parallel to b
  std::int32_t n_h;  // bars along each face parallel to h, corners included
  float b;
  float h;
  float d_b;  // distance of the bar axes from the faces across b
  float d_h;  // distance of the bar axes from the faces across h
};

constexpr std::int32_t bar_single = 1;     // one bar at (x, y)
constexpr std::int32_t bar_on_circle = 3;  // bars on a circle of radius x

struct BarLayout {
  std::int32_t kind;
  float x;  // kind 3: radius of the bar circle
  float y;  // kind 3: 0
  float unused_12;
  float unused_16;
  float weight;  // relative weight of the bar, 1.0
  float unused_24;
};

// One design case for the cross-section design; the caller passes two of
// them one after the other, each with its bar array set.
struct DesignCase {
  float N;
  float M_first;
  float M_second;
  std::int32_t pad_12;
  double dimension_1;  // as passed, or reduced
  double dimension_2;
  EccentricityBlock eccentricities;
  BarLayout* bars;
};

// The error record of the second-order moments: (40, code, flag). Codes:
// 0 no error; 3 axial force above the section capacity N_ud; 4 height for the
// inclination below 1e-4 m (no column). Flag 1 with every code but 0.
struct ErrorRecord {
  std::int32_t group;
  std::int32_t code;
  std::int32_t flag;
};

constexpr std::int32_t error_group = 40;
constexpr std::int32_t error_overload = 3;
constexpr std::int32_t error_no_height = 4;

// State codes of the creep eccentricity, one per point.
constexpr std::int32_t creep_formula = 0;         // ec from the formula, <= e2
constexpr std::int32_t creep_euler_reached = 1;   // |N_g| >= N_E: ec := e2
constexpr std::int32_t creep_capped = 2;          // near N_E or above e2: ec := e2
constexpr std::int32_t creep_no_compression = 3;  // N_g not in compression: ec := 0
constexpr std::int32_t creep_negligible = 4;      // the member's creep share is small: ec := 0

static_assert(sizeof(PointTriple) == 12);
static_assert(sizeof(EccentricityBlock) == 8 * sizeof(float));
static_assert(sizeof(SectionRecord) == 24);
static_assert(offsetof(SectionRecord, b) == 8 && offsetof(SectionRecord, d_h) == 20);
static_assert(sizeof(BarLayout) == 28);
static_assert(offsetof(BarLayout, x) == 4 && offsetof(BarLayout, weight) == 20);
static_assert(sizeof(void*) == 8);
static_assert(sizeof(DesignCase) == 72);
static_assert(offsetof(DesignCase, M_second) == 8 && offsetof(DesignCase, dimension_1) == 16);
static_assert(offsetof(DesignCase, dimension_2) == 24 && offsetof(DesignCase, eccentricities) == 32);
static_assert(offsetof(DesignCase, bars) == 64);
static_assert(sizeof(ErrorRecord) == 3 * sizeof(std::int32_t));

extern "C" {

// --- design cases and bar layouts ---

// Bars of a rectangle in centred coordinates: n_b bars on the faces across h
// (bottom, then top, for each position along b), then the n_h - 2 inner bars
// on the faces across b (left, then right). Writes 2 n_b + 2 max(0, n_h - 2)
// records.
void GetBewehrDef_t(const SectionRecord* section, BarLayout* bars);
// One record of kind 3 for a circle: radius (h - 2 d_h)/2. Returns 0.
std::int32_t GetBewehrDefCir_t(const SectionRecord* section, BarLayout* bar);
// 1 when the section may be designed for each axis separately (the relative
// eccentricities differ by a factor of 5 or one is nil), 0 otherwise and
// without axial force.
std::int32_t sectors(float N, float M2, float M1, float dimension_1, float dimension_2);
// The design cases (kind 1 rectangle, 2 circle): 1 two uniaxial cases, 0 one
// biaxial case, -1 any other kind.
std::int32_t inputs_for_dimensioning(std::int32_t flag_a, std::int32_t flag_b, std::int32_t kind, double dimension_1,
                                     double dimension_2, const PointTriple* first_order, const PointTriple* design,
                                     const EccentricityBlock* eccentricities, const SectionRecord* section,
                                     DesignCase* cases);
// Reduced depth of a rectangle for the separate design about one axis.
double h_s(std::int32_t kind, float N, float M, double h, double ea);

// --- small checks and formulas ---

// The per-member flags (one int32 each) from the axial forces and
// eccentricities of its points.
void test_okolo(const PointTriple* points, std::int32_t m, std::int32_t n, std::int32_t* F1, std::int32_t* F2,
                std::int32_t* F3);
// Limit slenderness of a braced member, 25 (2 - e01/e02); -1 to -4 where it
// does not apply.
double lambda_crit(std::int32_t flag, std::int32_t end_case, double M01, double N01, double M02, double N02);
// Remainders la, lb of the effective length beside the length beta l; the
// code 0 or 1 to 9.
std::int32_t Calculation_la_lb(double l, double beta, std::int32_t end_case, double k_a, double k_b, double* la,
                               double* lb);
// Minimum moment 0.05 |N h| of a member that is not slender.
void h_20(std::int32_t flag, std::int32_t flag2, float N, double h, double lambda_lim, double lambda, float* M,
          std::int32_t* raised);
// M + sign(M) (|N e2| + |N ea|).
double Calculation_M_tot(double N, double M, double ea, double e2);
// Balanced axial force of a circular section, MN (eps_yd permille, radius and
// cover m, concrete stress MN/m²).
double ci_n_bal(double eps_yd, double r, double c, double f);

// --- second-order moments ---

// Design moments of all m x n points for one axis (1 or 2) by the model-column
// method: imperfection, second-order and creep eccentricities, the equivalent
// first-order moment of braced members and the minimum moments.
void MomentenII_Ordnung(std::int32_t m, std::int32_t n, const PointTriple* first_order, std::int32_t axis,
                        double column_length, double length_factor, std::int32_t end_case, double k_a, double k_b,
                        double l0, double l0_other, std::int32_t braced, const std::int32_t* not_computed,
                        double lambda, std::int32_t small_eccentricity, const double* lambda_limit,
                        const std::int32_t* no_equivalent_moment, double Ac, double h, double d1, double b,
                        std::int32_t kind, double As, double Ic, double fcd, double Ecm, double fyd, double Es,
                        double alpha, std::int32_t K2_flag, ErrorRecord* error, std::int32_t unused_32, double l_i,
                        double members_together, double E_factor, const double* N_g, const double* M_g,
                        std::int32_t environment, std::int32_t phi_given_flag, double phi_given,
                        std::int32_t second_order, std::int32_t* creep_state, double* phi_used,
                        EccentricityBlock* eccentricities, std::int32_t* minimum_first, std::int32_t* minimum_last,
                        PointTriple* design);
// Second-order eccentricity e2 of the model column, m (N in MN).
double ModKon(double e0, double ea, double N, double l0, double h, double d1, double Ac, double i, double I, double fcd,
              double Ecm, double fyd, double Es, double alpha, std::int32_t K2_flag, double As,
              std::int32_t small_eccentricity, std::int32_t kind, ErrorRecord* error);
// Creep eccentricity ec under the quasi-permanent load (N_g kN, M_g kNm), with
// the creep coefficient used and the state code.
void creep(double E, double I, double l0, double N_g, double M_g, double h, double b, std::int32_t kind, double ea,
           double e2, std::int32_t environment, std::int32_t phi_given_flag, double phi_given, double* phi, double* ec,
           std::int32_t* state);
}

}  // namespace modelcolumn
