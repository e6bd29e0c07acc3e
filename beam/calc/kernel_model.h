// The calculation kernel of kavo2: one complete calculation of one candidate
// section (Rechkern) with its input model read from the kernel input file
// "arb2." and the candidate file "arb4.", the results of the steps, the
// seven check-kind summaries and the single error record.
//
// The lists are owning containers: what the readers and steps allocate is
// released by their destructors, also when an exception leaves a step or
// the constructor. A list's count is the size of its container; the readers
// size every container once with the count read before its lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beam/calc/fe_model.h"

namespace kavo2 {

// The error record: Code1 20 whenever the kernel set it (error or
// warning), Code2 the step (0 input and result files, 1 input checks,
// 2 cross-section values, 3 finite elements, 4 actions and combinations,
// 5 design checks, 6 end plates), Code3 the step's detail, Warnung the
// warning bits.
struct Fehlersatz {
  std::int32_t Code1 = 0;
  std::int32_t Code2 = 0;
  std::int32_t Code3 = 0;
  std::int32_t Code4 = 0;
  std::int32_t word5 = 0;
  std::int32_t Warnung = 0;
  std::int32_t word7 = 0;
  bool operator==(const Fehlersatz&) const = default;
};

// The steps as Code2 names them.
enum Step : std::int32_t {
  step_files = 0,
  step_input_checks = 1,
  step_sections = 2,
  step_fe = 3,
  step_combinations = 4,
  step_design_checks = 5,
  step_end_plates = 6,
};

// Details of the file step.
inline constexpr std::int32_t error_file_open = 1;     // cannot be opened, or closing fails
inline constexpr std::int32_t error_line_missing = 2;  // the file ends too early
inline constexpr std::int32_t error_bad_line = 3;      // a line does not hold what its pattern asks
inline constexpr std::int32_t error_no_memory = 4;
inline constexpr std::int32_t error_disk_full = 5;

// The input-check detail of a beam whose work file holds a value that its
// input would not have taken (Code2 = 1): Code4 the kind of value
// (beam::BeamValue, 0 for a work file that its reader refuses), word5 its
// number (the action's or load's row), word7 the factor or value.
inline constexpr std::int32_t error_work_file_value = 28;

// Warning bits.
inline constexpr std::int32_t warning_closed_section = 1;
inline constexpr std::int32_t warning_end_plate_remark = 2;  // the kept run of a joint names kernel codes
inline constexpr std::int32_t warning_second_order_small = 4;

// Sets an error: the step returns -1 afterwards.
void set_error(Fehlersatz& record, std::int32_t step, std::int32_t detail);
// Adds a warning bit; Code2 and Code3 stay.
void add_warning(Fehlersatz& record, std::int32_t bit);

// One stress line of a station: a corner of a part of the station's
// section with its thirteen stresses [kN/m2] in the order of the result
// file (sigma from N, My, Mz, the bimoment, sigma total, local sigma y and
// z, tau from Vy, Vz, primary and secondary torsion, tau total, sigma-v).
struct Spannungszeile {
  std::uint16_t part = 0;
  std::uint16_t corner = 0;
  std::array<float, 13> values{};
};
// Indexes into Spannungszeile::values.
enum StressValue : int {
  stress_sigma_N = 0,
  stress_sigma_My = 1,
  stress_sigma_Mz = 2,
  stress_sigma_omega = 3,
  stress_sigma = 4,
  stress_local_y = 5,
  stress_local_z = 6,
  stress_tau_Vy = 7,
  stress_tau_Vz = 8,
  stress_tau_Mp = 9,
  stress_tau_Ms = 10,
  stress_tau = 11,
  stress_sigma_v = 12,
};

// A rated station: an evaluation-point record, the kernel's current
// station and the governing station of a check kind. The design-rule
// codes: 747, or 750 with the plastic shape factors; 747, or 749 with the
// raised comparison-stress limit. The width-to-thickness result: 0
// fulfilled or not applicable, -1 not checked, else the table (12, 13, 14)
// whose limit a plate exceeds.
struct Auswertungssatz {
  std::int16_t code_shape = 747;
  std::int16_t code_comparison = 747;
  std::int16_t width_thickness = 0;
  double x = 0.0;  // m along the beam
  std::int16_t combination = 0;
  std::int16_t section = 0;
  std::vector<Spannungszeile> lines;
};

// One summary per check kind, in the order Sigma, Sigma-Lokal y,
// Sigma-Lokal z, Tau, Sigma-Vergleich, Durchbiegung Wy, Durchbiegung Wz;
// the driver counts a kind as failed when the flag is exactly 1 (2 and
// other values are reports of the design-check step, not failures).
// The governing value: its combination, station, line of the station's
// stress lines (0 for the deflections) and value code (the index into
// the stress line, 1 Wy, 2 Wz); the ratios per station (stress kinds)
// and the governing station with its own stress lines.
struct Nachweissumme {
  std::int16_t nicht_erfuellt = 0;
  std::int16_t combination = 0;
  std::int16_t station = 0;
  std::int16_t line = 0;
  std::int16_t value_code = 0;
  std::vector<float> ratios;
  Auswertungssatz governing;
};
// The flag of a check kind: fulfilled, not fulfilled, not checked
// ("nicht gefuehrt").
inline constexpr std::int16_t check_fulfilled = 0;
inline constexpr std::int16_t check_not_fulfilled = 1;
inline constexpr std::int16_t check_not_made = 2;
enum CheckKind : int {
  kind_sigma = 0,
  kind_local_y = 1,
  kind_local_z = 2,
  kind_tau = 3,
  kind_comparison = 4,
  kind_deflection_y = 5,
  kind_deflection_z = 6,
};
inline constexpr std::array<std::string_view, 7> check_kind_names = {
    "Sigma", "Sigma-Lokal y", "Sigma-Lokal z", "Tau", "Sigma-Vergleich", "Durchbiegung Wy", "Durchbiegung Wz"};

// A field (z) or segment (x, y): x and y carry the length only.
struct Feld {
  std::int16_t section = 0;    // index of the field's section
  std::int16_t divisions = 0;  // division count
  double length = 0.0;         // m
};

// A column below or above a joint, given by its section.
struct Stiel {
  std::int16_t section = 0;
  double length = 0.0;  // m
};

// A joint at a field end. z and y: the kind word (0 values, bits 0 and 1 a
// column below and above, bits 2 and 3 their far end not restrained) and
// the support values (-1 rigid, 0 free, above 0 a spring in kN/m or kNm);
// x: the axial, warping and torsion restraints.
struct Knoten {
  std::int16_t kind = 0;
  double translational = 0.0;
  double rotational = 0.0;
  double third = 0.0;
  std::vector<Stiel> columns;  // one per set bit of 0 and 1, below first
  double axial = 0.0;
  double warping = 0.0;
  double torsion = 0.0;
};

// The columns that a kind word announces: one for bit 0 or bit 1 alone,
// two for both.
int column_count(std::int16_t kind);

struct Bereich {  // additional division
  std::int16_t kind = 0;
  std::int16_t field = 0;
  double start = 0.0;
  double length = 0.0;
  double value = 0.0;
};

struct Lochbereich {        // hole region
  std::int16_t letter = 0;  // 1 "U", 2 "O", 3 "B", 0 other
  std::int16_t field = 0;
  double start = 0.0;
  double length = 0.0;
};

struct QsWechsel {  // section change
  std::int16_t letter = 0;
  std::int16_t field = 0;
  std::int16_t section = 0;
  double start = 0.0;
  double length = 0.0;
};

struct Gelenk {           // hinge
  std::int16_t kind = 0;  // x: the constant 2
  std::int16_t field = 0;
  double position = 0.0;
};

struct Voute {  // haunch
  std::int16_t letter = 0;
  std::int16_t field = 0;
  std::int16_t section_start = 0;
  std::int16_t section_end = 0;
  std::int16_t divisions = 0;
  double start = 0.0;
  double length = 0.0;
};

struct Absatz {  // step of the section
  std::int16_t field = 0;
  double start = 0.0;
  double length = 0.0;
  double value = 0.0;
};

// One direction of the model; the joints are always fields + 1.
struct Richtung {
  std::vector<Feld> felder;
  std::vector<Knoten> knoten;
  std::vector<Bereich> bereiche;
  std::vector<Lochbereich> loecher;
  std::vector<QsWechsel> qsWechsel;
  std::vector<Gelenk> gelenke;
  std::vector<Voute> vouten;
  std::vector<Absatz> absaetze;
};
inline constexpr int direction_x = 0;
inline constexpr int direction_y = 1;
inline constexpr int direction_z = 2;

struct Loch {
  double a = 0.0;
  double b = 0.0;
  std::int16_t word = 0;  // set only for part kinds other than 0 and 4
};

// A part of a section: a plate (kind 0, width in values[15], thickness in
// values[18]) or a rolled profile with its 24 section values in the order
// of the ten value lines (profile values 1, 2, 3, 8, 9, 7, 5, 6, 10, 4, 22,
// 11, 12, 23, 24, 13, 14, 15, 16, 17, 18, 19, 20, 21).
struct QsItem {
  std::int16_t kind = 0;
  double y = 0.0;
  double z = 0.0;
  double angle = 0.0;
  std::array<double, 24> values{};
  std::vector<Loch> holes;
};
inline constexpr int plate_width_slot = 15;
inline constexpr int plate_thickness_slot = 18;

// A cross-section: its corner division K and its items (none for a section
// chosen automatically until the candidate is read).
struct Qsgruppe {
  std::int16_t K = 0;
  std::vector<QsItem> items;
};

struct Last {
  char kind = ' ';
  char direction = ' ';
  std::int16_t application = 0;
  std::int16_t field = 0;
  std::int16_t action = 0;
  std::array<double, 4> values{};
  std::array<double, 2> further{};
};

struct Einwirkung {
  char letter = ' ';  // "G", "Q" or "F"
  std::int16_t word = 0;
  std::array<double, 4> factors{};  // design gamma, psi; deflection gamma, psi
};

struct Stirnstoss {
  std::int16_t slot = 0;
  double position = 0.0;
  std::int16_t word3 = 0, word8 = 0, word4 = 0, word7 = 0, word5 = 0;
  double word6 = 0.0;
};

struct Auswertungspunkt {
  std::int16_t field = 0;
  double position = 0.0;
};

// The input model, as the readers fill it (kN, m, kN/m², degrees).
struct Eingabemodell {
  std::int16_t theorie = 0;
  std::array<double, 3> werkstoff1{};
  std::array<double, 2> werkstoff2{};
  std::array<double, 5> werkstoff3{};
  std::array<double, 2> werkstoff4{};
  std::array<std::int16_t, 2> nachweisVerfahren{};
  std::array<double, 2> durchbiegung{};
  std::int16_t geometrieArt = 0;
  double geometrieWinkel = 0.0;
  std::array<Richtung, 3> richtung;  // x, y, z
  std::vector<Qsgruppe> qsGruppen;
  std::vector<Last> lasten;
  std::vector<Einwirkung> einwirkungen;
  std::vector<Stirnstoss> stirnstoesse;
  std::vector<Auswertungspunkt> auswertungspunkte;
};

// The calculation state of the steps (filled by the later steps).
struct Rechzustand {
  double gesamtlaenge = 0.0;
  double sin_angle = 0.0;
  double cos_angle = 0.0;
  std::int16_t theorie = 0;
  std::int16_t torsion = 0;
  // FE step: second order asked (stays set during both runs of a
  // second-order calculation) and the node list of the current run.
  std::int16_t zweiteOrdnung = 0;
  std::vector<Netzknoten> netzknoten;
  // The combination file's selection ended with no disk space or was
  // cancelled: the automatic profile choice ends with this candidate, since
  // every later one would find the same status.
  bool end_profile_choice = false;
};

// A corner of a part: a point on one face of a plate at which stresses
// are computed, with the sectorial coordinate and the static moments there.
struct Ecksatz {
  double reserved1 = 0.0;
  double reserved2 = 0.0;
  double y = 0.0, z = 0.0;    // m, from the centroid
  double omega = 0.0;         // m2
  double Sy = 0.0, Sz = 0.0;  // m3
  double Somega = 0.0;        // m4
};

// A part of a section value record: one plate with its signed thickness
// (the sign gives the plate's direction) and its corners; corners
// 0 .. n/2 - 1 run along one face, corner n-1-i lies opposite corner i.
// A shear stress of the part counts positive in the direction of the
// part's signed thickness: from its end towards its start for a positive
// sign, the other way for a negative one. q_t: the Saint-Venant shear flow
// per unit torque of a closed wall in that direction [1/m], 0 in open
// walls (memory only; the result file's part record has no place for it).
struct Teilsatz {
  double t = 0.0;  // m, signed
  std::vector<Ecksatz> corners;
  double q_t = 0.0;
};

// The section values of one section (m, m2, m4, m6, kN/m2, degrees).
struct Qswert {
  std::int16_t typ = 0;  // as the section-values library returns it
  double Win = 0.0;      // angle of the principal axes
  double ys = 0.0, zs = 0.0;
  double ym = 0.0, zm = 0.0;
  double Ax = 0.0;
  double Ay = 0.0, Az = 0.0;
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0;
  double It = 0.0;
  double Iom = 0.0;
  double lambda = 0.0;  // sqrt(G It / (E Iom)), 1/m
  double hw = 0.0, s = 0.0;
  double b1 = 0.0, t1 = 0.0, b2 = 0.0, t2 = 0.0;
  double ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  double SigRd = 0.0;
  double TauRd = 0.0;
  double SigRd_raised = 0.0;  // 1.1 SigRd
  std::vector<Teilsatz> parts;
};

// A haunch's share of the generated sections: 0 for the haunch that
// generates them, 1 when it repeats an earlier one in the same order, -1 in
// reverse order; the number of its first generated section.
struct Voutzuordnung {
  std::int16_t orientation = 0;
  std::uint16_t first = 0;
};

// An input section with holes and the section number of its holed copy.
struct Lochkopie {
  std::uint16_t input = 0;
  std::uint16_t copy = 0;
};

// An entry of the combination table: its type and one factor per load
// case for the load-bearing checks (T) and the serviceability checks (G);
// a factor of 0 leaves the load case out. The load-case count is the size
// of both arrays.
struct Lastkombination {
  std::uint16_t typ = 0;  // 1 basic combination 1, 2 basic combination 2, 3 accidental; 0 dropped
  std::vector<float> factors_T;
  std::vector<float> factors_G;
};
inline constexpr std::uint16_t combination_basic_1 = 1;
inline constexpr std::uint16_t combination_basic_2 = 2;
inline constexpr std::uint16_t combination_accidental = 3;

// Results of the finite-element step, one Lastfall per FE load case.
//
// A support reaction at a joint of one direction: what the support exerts
// on the beam. X holds Fx, Mx and the bimoment Bx; Y holds Fy and Mz; Z
// holds Fz and My. A joint without a reaction line keeps zeros, its
// position included.
struct Reaktion {
  double x = 0.0;         // m, position of the joint along the beam
  float force = 0.0f;     // kN
  float moment = 0.0f;    // kNm
  float bimoment = 0.0f;  // kNm2, direction X only
};

// Deformations and internal forces at one station along the beam, in the
// section axes (y, z). N positive in tension, My positive with tension at
// +z, Mz positive with tension at -y; Ms = Mx - Mp.
struct Station {
  std::uint16_t qs = 0;                                   // section number of the element's start node
  double x = 0.0;                                         // m along the beam
  float Wx = 0.0f, Wy = 0.0f, Wz = 0.0f;                  // m
  float Fix = 0.0f, Fiy = 0.0f, Fiz = 0.0f, Fixd = 0.0f;  // rad; Fixd = Fix' [1/m]
  float Nx = 0.0f, Vy = 0.0f, Vz = 0.0f;                  // kN
  float Mx = 0.0f, My = 0.0f, Mz = 0.0f;                  // kNm
  float Bx = 0.0f;                                        // kNm2
  float Mp = 0.0f, Ms = 0.0f;                             // kNm, St Venant and warping torsion
};

// The reaction lists of a load case, one per direction.
inline constexpr int reaction_x = 0;
inline constexpr int reaction_y = 1;
inline constexpr int reaction_z = 2;

// One FE load case: the head comes from the combination step (action kind
// "G", "Q" or "F", the action's index or -1 for self weight, the field of a
// field-wise load case or -1, the direction letter, and the factors gamma,
// psi for the load-bearing and for the serviceability check); the results
// from the result file of the solver. Every load case has the same stations.
struct Lastfall {
  char kind = 0;
  std::int16_t action = 0;
  std::int16_t group = 0;
  char direction = 0;
  std::array<double, 4> factors{};
  std::array<std::vector<Reaktion>, 3> reaktionen;  // X, Y, Z: one per joint of the direction
  std::vector<Station> stationen;
};

// A row of the first-order deflection table of a second-order calculation
// (Erstordnungszeile of the FE model): the first-order deflection at a
// station, later overwritten with the imperfection at node positions.
using Erstordnung = Erstordnungszeile;

// One end-plate joint as the end-plate step leaves it: the two error codes
// of its kept kernel run (0 and 0 for a run that reported none), that run's
// combination, station and section, and the names of the kept kernel input
// and result files (empty for a joint that no run designed).
struct Stirnplattensatz {
  std::int16_t code1 = 0, code2 = 0;
  std::int16_t combination = 0, station = 0, section = 0;
  std::string input_file, result_file;
  double utilisation = 0.0;  // of the kept run (memory only)
};

// The results of the steps; the check-kind summaries.
struct Ergebnismodell {
  std::array<Nachweissumme, 7> nachweise{};
  // Cross-section step: one working copy and one value record per section
  // number (input sections, then haunch sections, then holed copies).
  std::vector<Qsgruppe> qsKopien;
  std::vector<Qswert> section_records;
  std::vector<Voutzuordnung> voutliste;
  std::vector<Lochkopie> lochliste;
  std::size_t stress_lines = 0;      // length of the stress-line buffer
  std::string section_library_text;  // the library's message when it refused a section
  // Combination step: the table of load combinations.
  std::vector<Lastkombination> kombinationen;
  // The candidate (from 1) of the automatic profile choice that this pass
  // computes, 0 when no section is chosen automatically.
  std::uint16_t candidate = 0;
  // The stress step of this candidate wrote the head and the combination
  // data of the result file in this run and closed it without a short
  // write; the result writer then appends to that file, otherwise it
  // creates the file anew (a file of an earlier candidate, or one that a
  // full disk cut short, holds no valid combination data).
  bool result_file_started = false;
  // Finite-element step: the load cases with their results, the
  // first-order deflection table (second order only), and the solver's
  // status number and message of a failed run (20/3/6).
  std::vector<Lastfall> lastfaelle;
  std::vector<Erstordnung> erstordnung;
  int solver_status = 0;
  std::string solver_text;
  // The load generation's lines for the protocol's input listing: one per
  // load whose axial part acts at a point on no wall of its section.
  std::vector<std::string> load_notes;
  // Design checks: the evaluation-point records (per evaluation point and
  // combination, in combination order).
  std::vector<Auswertungssatz> evaluation_records;
  // End-plate step: one record per end-plate joint of the input.
  std::vector<Stirnplattensatz> stirnplatten;
};

class Rechkern {
 public:
  // Kreset: clears state, results, error record (Kmodinit) and the input.
  Rechkern();
  // Kfree: every list is an owning container and goes with the object.
  ~Rechkern() = default;
  Rechkern(const Rechkern&) = delete;
  Rechkern& operator=(const Rechkern&) = delete;

  // Reads the kernel input file; 0, or -1 with the error record set.
  int Arb2les(std::string_view file);
  // Reads candidate k of the candidate file into every section chosen
  // automatically; n receives the number of candidates (unchanged when
  // no section is chosen automatically). 0 or -1.
  int Arb4les(std::string_view file, std::uint16_t k, std::uint16_t& n);

  void Kmodinit();
  void Kmodfrei();

  // Writes the result file for the output program: reopened when the
  // stress step created it, else created under this name; head, error
  // record, joint lists, general block and the lists the kernel holds. 0,
  // or -1 (a short write leaves the disk-full record 20/0/5 in the file).
  int Arb8schr(std::string_view file);
  // Moves the scratch file into the protocol and appends the load
  // generation's notes, the error block with the text from the message
  // file and the closing print record. 0,
  // or -1 when the protocol cannot be opened or closed.
  int Arb9prot(std::string_view protocol, std::string_view messages);
  // Appends a line end and the message file's text for the error record
  // (or for each warning bit that is set).
  void Fehltext(std::string_view messages, std::string& text) const;

  Rechzustand rechzustand;
  Eingabemodell eingabe;
  Ergebnismodell ergebnis;
  Fehlersatz fehler;
};

}  // namespace kavo2
