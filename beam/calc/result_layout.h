// The byte layout of the result file "arb8." (namespace arb8) and of the
// combination file "arb7." (namespace arb7): one table per record, each
// field with its name, its offset in the record and its type, the record's
// size behind it. Records are packed and little-endian; a field that refers
// to a list holds the list's absolute byte position in the file (0: the
// list is absent), and the list's count stands in the field before it.
//
// The writers (result_file.cpp, kernel_output.cpp, stress_step.cpp,
// combination_file.cpp), the typed readers of the access layer
// (result_access.cpp) and the dump program arb8dump take every offset from
// here; the names are the
// ones arb8dump prints. Nothing here reads or writes a byte: each of them
// decodes the fields in its own way.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kavo2::arb8 {

enum class FieldType {
  c1,      // one character
  i16,     // 2-byte integer
  u16,     // 2-byte count
  i32,     // 4-byte integer or byte position
  f32,     // 4-byte IEEE real
  r8,      // 8-byte IEEE real
  text,    // characters, ended by a zero byte inside the field
  zero,    // bytes that hold zero
  record,  // a record of another table inside this one
};

struct Field {
  std::string_view name;
  std::size_t offset = 0;
  FieldType type = FieldType::zero;
  std::size_t width = 0;  // bytes of one element; 0: the type's own width
  std::size_t count = 1;  // elements of that width one after another
};

constexpr std::size_t type_width(FieldType t) {
  switch (t) {
    case FieldType::c1: return 1;
    case FieldType::i16:
    case FieldType::u16: return 2;
    case FieldType::i32:
    case FieldType::f32: return 4;
    case FieldType::r8: return 8;
    case FieldType::text:
    case FieldType::zero:
    case FieldType::record: return 0;
  }
  return 0;
}
constexpr std::size_t element_width(const Field& f) { return f.width != 0 ? f.width : type_width(f.type); }
constexpr std::size_t field_end(const Field& f) { return f.offset + f.count * element_width(f); }

// The last field of a table ends at the record's size.
template <class Record>
constexpr bool ends_at_size() {
  return field_end(Record::fields.back()) == Record::size;
}

using enum FieldType;

// Head (at 0).
struct Head {
  static constexpr std::string_view name = "Kopf";
  static constexpr Field error{"fehlersatz", 0, i32};
  static constexpr Field joints{"knoten", 4, i32};
  static constexpr Field general{"allgemein", 8, i32};
  static constexpr std::array fields{error, joints, general};
  static constexpr std::size_t size = 12;
};
static_assert(ends_at_size<Head>());

// A count and the position of its list, as the records hold them.
struct ListReference {
  static constexpr std::string_view name = "Verweis";
  static constexpr Field count{"n", 0, u16};
  static constexpr Field position{"liste", 2, i32};
  static constexpr std::array fields{count, position};
  static constexpr std::size_t size = 6;
};
static_assert(ends_at_size<ListReference>());

// The kernel's error record (Fehlersatz).
struct Error {
  static constexpr std::string_view name = "Fehlersatz";
  static constexpr Field Code1{"Code1", 0, i32};
  static constexpr Field Code2{"Code2", 4, i32};
  static constexpr Field Code3{"Code3", 8, i32};
  static constexpr Field Code4{"Code4", 12, i32};
  static constexpr Field word5{"Wort5", 16, i32};
  static constexpr Field Warnung{"Warnung", 20, i32};
  static constexpr Field word7{"Wort7", 24, i32};
  static constexpr std::array fields{Code1, Code2, Code3, Code4, word5, Warnung, word7};
  static constexpr std::size_t size = 28;
};
static_assert(ends_at_size<Error>());

// A joint of the Y or Z joint list (Knoten): kind bits, three support
// values (-1 rigid, 0 free, > 0 spring), a word that is not 0 when the
// joint carries column data.
struct Joint {
  static constexpr std::string_view name = "Knoten";
  static constexpr Field kind{"art", 0, u16};
  static constexpr Field unused{"", 2, zero, 6};
  static constexpr Field translational{"translation", 8, r8};
  static constexpr Field rotational{"rotation", 16, r8};
  static constexpr Field third{"dritter", 24, r8};
  static constexpr Field columns{"stiel", 32, i32};
  static constexpr std::array fields{kind, unused, translational, rotational, third, columns};
  static constexpr std::size_t size = 36;
};
static_assert(ends_at_size<Joint>());

// An evaluation point; also the governing station inside a check-kind
// record.
struct EvaluationPoint {
  static constexpr std::string_view name = "Auswertungspunkt";
  static constexpr Field code_shape{"code1", 0, i16};       // 747, 750 with plastic shape factors
  static constexpr Field code_comparison{"code2", 2, i16};  // 747, 749 with the raised limit
  static constexpr Field width_thickness{"bt", 4, i16};
  static constexpr Field x{"x", 6, r8};
  static constexpr Field combination{"lk", 14, i16};
  static constexpr Field section{"qs", 16, i16};
  static constexpr Field line_count{"nZeilen", 18, u16};
  static constexpr Field lines{"zeilen", 20, i32};  // stress lines
  static constexpr std::array fields{code_shape, code_comparison, width_thickness, x, combination, section, line_count,
                                     lines};
  static constexpr std::size_t size = 24;
};
static_assert(ends_at_size<EvaluationPoint>());

// A check kind's summary (Nachweissumme).
struct CheckKind {
  static constexpr std::string_view name = "Nachweissumme";
  static constexpr Field result{"ergebnis", 0, i16};
  static constexpr Field combination{"LK", 2, i16};
  static constexpr Field station{"S", 4, i16};
  static constexpr Field line{"Pkt", 6, i16};
  static constexpr Field value_code{"Nachw", 8, i16};
  static constexpr Field ratio_count{"nVerhaeltnisse", 10, u16};
  static constexpr Field ratios{"verhaeltnisse", 12, i32};  // f32 per station
  static constexpr Field governing{"", 16, record, EvaluationPoint::size};
  static constexpr std::array fields{result, combination, station, line, value_code, ratio_count, ratios, governing};
  static constexpr std::size_t size = 40;
};
static_assert(ends_at_size<CheckKind>());

// The general block; the seven check kinds in file order: Sigma,
// Sigma-Lokal y, Sigma-Lokal z, Tau, Sigma-Vergleich, Durchbiegung Wy,
// Durchbiegung Wz.
struct General {
  static constexpr std::string_view name = "Allgemein";
  static constexpr Field section_count{"nQuerschnitte", 0, u16};
  // The kernel's own word; here the candidate (from 1) of an automatic
  // profile choice whose results the file holds, 0 without one.
  static constexpr Field kernel_word{"kandidat", 2, i32};
  static constexpr Field sections{"querschnitte", 6, i32};
  static constexpr Field deflection_count{"nErstordnung", 10, u16};
  static constexpr Field deflections{"erstordnung", 12, i32};
  static constexpr Field load_case_count{"nLastfaelle", 16, u16};
  static constexpr Field load_cases{"lastfaelle", 18, i32};
  static constexpr Field combination_count{"nKombinationen", 22, u16};
  static constexpr Field combinations{"kombinationen", 24, i32};  // 12 with combination data, else 0
  static constexpr Field point_count{"nAuswertungspunkte", 28, u16};
  static constexpr Field points{"auswertungspunkte", 30, i32};
  static constexpr Field end_plate_count{"nStirnplatten", 34, u16};
  static constexpr Field end_plates{"stirnplatten", 36, i32};
  static constexpr Field check_kinds{"", 40, record, CheckKind::size, 7};
  static constexpr std::array fields{section_count,     kernel_word, sections,        deflection_count, deflections,
                                     load_case_count,   load_cases,  combination_count, combinations,   point_count,
                                     points,            end_plate_count, end_plates,    check_kinds};
  static constexpr std::size_t size = 320;
};
static_assert(ends_at_size<General>());

// A stress line: one corner of one part of a station's section.
struct StressLine {
  static constexpr std::string_view name = "Spannungszeile";
  static constexpr Field part{"teil", 0, u16};
  static constexpr Field corner{"ecke", 2, u16};
  // sigma from N, My, Mz, the bimoment, total; local sigma y, z; tau from
  // Vy, Vz, primary and secondary torsion, total; comparison stress
  static constexpr std::array<Field, 13> values{{
      {"sigN", 4, f32},
      {"sigMy", 8, f32},
      {"sigMz", 12, f32},
      {"sigOmega", 16, f32},
      {"sig", 20, f32},
      {"sigLy", 24, f32},
      {"sigLz", 28, f32},
      {"tauVy", 32, f32},
      {"tauVz", 36, f32},
      {"tauMp", 40, f32},
      {"tauMs", 44, f32},
      {"tau", 48, f32},
      {"sigV", 52, f32},
  }};
  static constexpr std::array fields{part,      corner,    values[0], values[1],  values[2],  values[3], values[4],
                                     values[5], values[6], values[7], values[8], values[9], values[10], values[11],
                                     values[12]};
  static constexpr std::size_t size = 56;
};
static_assert(ends_at_size<StressLine>());

// A section's values: angle, centroid, shear centre, areas, moments of
// area, the plate dimensions of the width-to-thickness check, extents and
// design strengths.
struct Section {
  static constexpr std::string_view name = "Querschnitt";
  static constexpr Field type{"typ", 0, i16};
  static constexpr std::array<Field, 27> values{{
      {"Win", 2, r8},      {"ys", 10, r8},     {"zs", 18, r8},     {"ym", 26, r8},      {"zm", 34, r8},
      {"Ax", 42, r8},      {"Ay", 50, r8},     {"Az", 58, r8},     {"Iy", 66, r8},      {"Iz", 74, r8},
      {"Iyz", 82, r8},     {"It", 90, r8},     {"Iom", 98, r8},    {"lambda", 106, r8}, {"hw", 114, r8},
      {"s", 122, r8},      {"b1", 130, r8},    {"t1", 138, r8},    {"b2", 146, r8},     {"t2", 154, r8},
      {"ymin", 162, r8},   {"ymax", 170, r8},  {"zmin", 178, r8},  {"zmax", 186, r8},   {"SigRd", 194, r8},
      {"TauRd", 202, r8},  {"SigRd11", 210, r8},
  }};
  static constexpr Field part_count{"nTeile", 218, u16};
  static constexpr Field parts{"teile", 220, i32};
  static constexpr std::array fields{
      type,       values[0],  values[1],  values[2],  values[3],  values[4],  values[5],  values[6],
      values[7],  values[8],  values[9],  values[10], values[11], values[12], values[13], values[14],
      values[15], values[16], values[17], values[18], values[19], values[20], values[21], values[22],
      values[23], values[24], values[25], values[26], part_count, parts};
  static constexpr std::size_t size = 224;
};
static_assert(ends_at_size<Section>());

// A part of a section: its signed thickness and its corners.
struct Part {
  static constexpr std::string_view name = "Teil";
  static constexpr Field t{"t", 0, r8};
  static constexpr Field corner_count{"nEcken", 8, u16};
  static constexpr Field corners{"ecken", 10, i32};
  static constexpr std::array fields{t, corner_count, corners};
  static constexpr std::size_t size = 14;
};
static_assert(ends_at_size<Part>());

// A corner of a part: two reserved reals, coordinates, sectorial
// coordinate, static moments.
struct Corner {
  static constexpr std::string_view name = "Ecke";
  static constexpr std::array<Field, 8> values{{
      {"r1", 0, r8},
      {"r2", 8, r8},
      {"y", 16, r8},
      {"z", 24, r8},
      {"omega", 32, r8},
      {"Sy", 40, r8},
      {"Sz", 48, r8},
      {"Somega", 56, r8},
  }};
  static constexpr std::array fields = values;
  static constexpr std::size_t size = 64;
};
static_assert(ends_at_size<Corner>());

// A first-order deflection of a second-order calculation.
struct Deflection {
  static constexpr std::string_view name = "Erstordnung";
  static constexpr Field x{"x", 0, r8};
  static constexpr Field Wy{"Wy", 8, r8};
  static constexpr Field Wz{"Wz", 16, r8};
  static constexpr std::array fields{x, Wy, Wz};
  static constexpr std::size_t size = 24;
};
static_assert(ends_at_size<Deflection>());

// A load case (Lastfall): its head (kind, action, group, direction and the
// four factors), then its reaction lists X, Y, Z and its stations.
struct LoadCase {
  static constexpr std::string_view name = "Lastfall";
  static constexpr Field kind{"art", 0, c1};
  static constexpr Field action{"einwirkung", 1, i16};
  static constexpr Field group{"gruppe", 3, i16};
  static constexpr Field direction{"richtung", 5, c1};
  // gamma and psi of the load-bearing checks, then of serviceability
  static constexpr std::array<Field, 4> factors{{
      {"gammaT", 6, r8},
      {"psiT", 14, r8},
      {"gammaG", 22, r8},
      {"psiG", 30, r8},
  }};
  static constexpr std::array<Field, 3> reaction_counts{{{"nX", 38, u16}, {"nY", 44, u16}, {"nZ", 50, u16}}};
  static constexpr std::array<Field, 3> reactions{{{"X", 40, i32}, {"Y", 46, i32}, {"Z", 52, i32}}};
  static constexpr Field station_count{"nStationen", 56, u16};
  static constexpr Field stations{"stationen", 58, i32};
  static constexpr std::array fields{kind,       action,       group,      direction,          factors[0],
                                     factors[1], factors[2],   factors[3], reaction_counts[0], reactions[0],
                                     reaction_counts[1], reactions[1], reaction_counts[2], reactions[2],
                                     station_count, stations};
  static constexpr std::size_t size = 62;
  // The head, which the combination file shares: up to the reactions.
  static constexpr std::size_t head_size = 38;
};
static_assert(ends_at_size<LoadCase>());

// A support reaction: position, force, moment, third value (the bimoment
// in the X list).
struct Reaction {
  static constexpr std::string_view name = "Reaktion";
  static constexpr Field x{"x", 0, r8};
  static constexpr Field force{"kraft", 8, f32};
  static constexpr Field moment{"moment", 12, f32};
  static constexpr Field third{"dritter", 16, f32};
  static constexpr std::array fields{x, force, moment, third};
  static constexpr std::size_t size = 20;
};
static_assert(ends_at_size<Reaction>());

// A station: section index and position, seven deformations, nine
// internal forces.
struct Station {
  static constexpr std::string_view name = "Station";
  static constexpr Field section{"qs", 0, u16};
  static constexpr Field x{"x", 2, r8};
  static constexpr std::array<Field, 7> deformations{{
      {"Wx", 10, f32},
      {"Wy", 14, f32},
      {"Wz", 18, f32},
      {"Fix", 22, f32},
      {"Fiy", 26, f32},
      {"Fiz", 30, f32},
      {"Fix'", 34, f32},
  }};
  static constexpr std::array<Field, 9> forces{{
      {"Nx", 38, f32},
      {"Vy", 42, f32},
      {"Vz", 46, f32},
      {"Mx", 50, f32},
      {"My", 54, f32},
      {"Mz", 58, f32},
      {"Bx", 62, f32},
      {"Mp", 66, f32},
      {"Ms", 70, f32},
  }};
  static constexpr std::array fields{section,         x,               deformations[0], deformations[1], deformations[2],
                                     deformations[3], deformations[4], deformations[5], deformations[6], forces[0],
                                     forces[1],       forces[2],       forces[3],       forces[4],       forces[5],
                                     forces[6],       forces[7],       forces[8]};
  static constexpr std::size_t size = 74;
};
static_assert(ends_at_size<Station>());

// A load combination of the stress step (behind the head): its factor
// lists T and G (one f32 per load case), its combined reactions and
// stations.
struct Combination {
  static constexpr std::string_view name = "Kombination";
  static constexpr Field type{"typ", 0, u16};
  static constexpr Field load_case_count{"nLastfaelle", 2, u16};
  static constexpr Field T_factors{"beiwertT", 4, i32};
  static constexpr Field G_factors{"beiwertG", 8, i32};
  static constexpr std::array<Field, 3> reaction_counts{{{"nX", 12, u16}, {"nY", 18, u16}, {"nZ", 24, u16}}};
  static constexpr std::array<Field, 3> reactions{{{"X", 14, i32}, {"Y", 20, i32}, {"Z", 26, i32}}};
  static constexpr Field station_count{"nStationen", 30, u16};
  static constexpr Field stations{"stationen", 32, i32};
  static constexpr std::array fields{type,         load_case_count,    T_factors,          G_factors,
                                     reaction_counts[0], reactions[0], reaction_counts[1], reactions[1],
                                     reaction_counts[2], reactions[2], station_count,      stations};
  static constexpr std::size_t size = 36;
};
static_assert(ends_at_size<Combination>());

// An end plate: two error codes, governing combination, station and
// section, the names of its kernel input and result files.
struct EndPlate {
  static constexpr std::string_view name = "Stirnplatte";
  static constexpr std::array<Field, 5> words{{
      {"fehler1", 0, i16},
      {"fehler2", 2, i16},
      {"lk", 4, i16},
      {"s", 6, i16},
      {"qs", 8, i16},
  }};
  static constexpr Field input_file{"eingabe", 10, text, 13};
  static constexpr Field result_file{"ergebnis", 23, text, 13};
  static constexpr std::array fields{words[0], words[1], words[2], words[3], words[4], input_file, result_file};
  static constexpr std::size_t size = 36;
};
static_assert(ends_at_size<EndPlate>());

// Four zero words close the file.
struct Tail {
  static constexpr std::string_view name = "Ende";
  static constexpr Field words{"", 0, i32, 0, 4};
  static constexpr std::array fields{words};
  static constexpr std::size_t size = 16;
};
static_assert(ends_at_size<Tail>());

}  // namespace kavo2::arb8

// The combination file "arb7.": the header, one head per load case (the
// first 38 bytes of the result file's load-case record), one entry per
// combination, the factor lists of each combination (nA f32 "Beiwert-T",
// then nA f32 "Beiwert-G") and the result file's closing words.
namespace kavo2::arb7 {

using arb8::Field;
using enum arb8::FieldType;

// Header (at 0). After the selection size1 is 0 and size2 the selection's
// status (0 done, 5 not enough disk space, 6 cancelled).
struct Header {
  static constexpr std::string_view name = "Kopf";
  static constexpr Field load_case_count{"nLastfaelle", 0, u16};
  static constexpr Field heads{"koepfe", 2, i32};
  static constexpr Field combination_count{"nKombinationen", 6, u16};
  static constexpr Field entries{"tabelle", 8, i32};
  static constexpr Field size1{"groesse1", 12, i32};  // result file without the combinations' part
  static constexpr Field size2{"groesse2", 16, i32};  // the result file's part of one combination
  static constexpr Field time{"zeit", 20, r8};        // s of the stress step per combination
  static constexpr std::array fields{load_case_count, heads, combination_count, entries, size1, size2, time};
  static constexpr std::size_t size = 28;
};
static_assert(arb8::ends_at_size<Header>());

// The head of a load case: kind, action, group, direction, four factors.
struct LoadCaseHead {
  static constexpr std::string_view name = "Lastfallkopf";
  static constexpr Field kind = arb8::LoadCase::kind;
  static constexpr Field action = arb8::LoadCase::action;
  static constexpr Field group = arb8::LoadCase::group;
  static constexpr Field direction = arb8::LoadCase::direction;
  static constexpr std::array<Field, 4> factors = arb8::LoadCase::factors;
  static constexpr std::array fields{kind, action, group, direction, factors[0], factors[1], factors[2], factors[3]};
  static constexpr std::size_t size = arb8::LoadCase::head_size;
};
static_assert(arb8::ends_at_size<LoadCaseHead>());

// An entry of the combination table: type (1, 2, 3; 0 dropped by the
// selection), load-case count, the positions of its two factor lists.
struct Entry {
  static constexpr std::string_view name = "Kombination";
  static constexpr Field type{"typ", 0, i16};
  static constexpr Field load_case_count{"nLastfaelle", 2, i16};
  static constexpr Field T_factors{"beiwertT", 4, i32};
  static constexpr Field G_factors{"beiwertG", 8, i32};
  static constexpr std::array fields{type, load_case_count, T_factors, G_factors};
  static constexpr std::size_t size = 12;
};
static_assert(arb8::ends_at_size<Entry>());

using Tail = arb8::Tail;

}  // namespace kavo2::arb7
