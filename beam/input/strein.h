// The beam input common of the steel-beam programs: the control words, the
// real words, the number formats and unit texts, and the record arrays of
// the structural system, the supports, the loads, the actions, the check
// options and the end plates of one position. Lengths in m, forces in kN,
// angles in degrees; texts in code page 850. Word k of an array of the
// input (Istr(k), Feld(i), ...) is element k - 1 here.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

// A segment of segment list 1 (x) or 2 (y).
struct Abschnsatz {
  float length = 0.0f;                     // m
  std::int32_t hinge_flag = 0;             // > 0 when hinges follow
  std::int32_t hinge_count = 0;            // 0..2
  std::array<float, 2> hinge_positions{};  // m from the segment start
};

// A field (span) of the beam, 44 words, with its five detail lists.
struct Feldsatz {
  float length = 0.0f;                   // m
  std::int32_t section = 0;              // Qszuord number of the field's section
  std::int32_t elements = 10;            // finite elements of the field
  std::int32_t Gelflag = 0, Gelanz = 0;  // hinges
  std::array<float, 2> Gelpos{};
  std::int32_t Vouflag = 0, Vouanz = 0;  // haunches
  std::array<char, 2> Voutyp{'Z', 'Z'};
  std::array<std::int32_t, 2> Vouint{5, 5};
  std::array<float, 2> Voua{}, Voul{};
  std::array<std::int32_t, 2> Vouqa{}, Vouqe{};
  std::int32_t Absflag = 0, Absanz = 0;  // steps
  std::array<float, 2> Absa{}, Absl{}, Absd{};
  std::int32_t Sprflag = 0, Spranz = 0;  // section changes
  std::array<char, 2> Sprtyp{'Z', 'Z'};
  std::array<float, 2> Spra{}, Sprl{};
  std::array<std::int32_t, 2> Sprq{};
  std::int32_t Lochflag = 0, Lochanz = 0;  // hole regions
  std::array<char, 2> Lochtyp{'\0', '\0'};
  std::array<float, 2> Locha{}, Lochl{};
};

// A node of a segment list.
struct Knotsatz {
  std::int16_t ground_code = 1;  // list 1: 1 sliding, -1 fixed in the beam axis
  std::int8_t support_type = 2;  // 0..9
  float spring_1 = 0.0f;         // y, z: translation; x: warping
  float spring_2 = 0.0f;         // y, z: rotation; x: twist
  float third = 0.0f;
};

// The columns at a node, 14 words; all 0 without columns.
struct Lagersatz {
  std::int32_t below = 0, above = 0;               // column present
  float length_below = 0.0f, length_above = 0.0f;  // m
  float area_below = 0.0f, area_above = 0.0f;      // m²
  float I_below = 0.0f, I_above = 0.0f;            // m⁴
  float E_below = 0.0f, E_above = 0.0f;            // MN/m²
  std::int32_t rigid_below = 0, rigid_above = 0;   // far end rigid 1, hinged 0
  std::int32_t section_below = 0, section_above = 0;
};

// A load, 36 bytes.
struct Lastsatz {
  std::int32_t action = 1;
  std::int32_t reference_field = 0;
  platform::Text<3> code{"Z"};  // direction letter and point of attack
  char kind = 'P';              // "q", "P", "M", "B", "t"
  float position = 0.0f;
  float coordinate_1 = 0.0f;
  float coordinate_2 = 0.0f;
  float length = 0.0f;
  float value_1 = 0.0f;
  float value_2 = 0.0f;
};

// An action (load case), 44 bytes.
struct Einwsatz {
  std::int32_t number = -1;  // 0 the self weight
  platform::Text<16> name;
  platform::Text<2> type{"G "};  // "G ", "Q ", "FA"
  float factor_1 = 1.35f;
  float factor_2 = 0.9f;
  std::int32_t mark = 0;  // 1: two values per reaction in the load transfer
  float factor_3 = 1.0f;
  float factor_4 = 1.0f;
};

// An end plate of a field.
struct Stirnsatz {
  std::int32_t Vorh = 0;  // 1: the field has an end plate
  float Xst = 0.0f;       // m from the field start
  std::int32_t Svardo = 0;
  std::int32_t Srund = 0;
  std::int32_t Schrart = 0;
  float Dd = 0.0f;  // m
  std::int32_t Sreihe = 0;
  std::int32_t Ueberst = 0;
};

// A group of an extra segment list.
struct Zusatzsatz {
  std::int32_t first_field = 0;
  std::int32_t last_field = 0;
  float start = 0.0f;   // m
  float end = 0.0f;     // m
  float length = 0.0f;  // m
  std::int32_t sign = 1;
  float value = 0.0f;  // m
};

// A pair of a field number (or 0) and a position in m.
struct Parampaar {
  std::int32_t field = 0;
  float position = 0.0f;
};

// The captions that the defaults take from mask 100 of the input mask file
// (line k of the mask in caption_k).
struct SteinTexte {
  platform::Text<80> scratch;    // names of the work-file routines, reaction-name line
  platform::Text<6> caption_1;   // delete button of the load tables
  platform::Text<7> caption_2;   // insert button
  platform::Text<10> caption_5;  // sketch button
  platform::Text<16> caption_6;
  platform::Text<26> caption_7;                   // total-length box of the actions step
  std::array<platform::Text<3>, 3> length_units;  // lines 8 to 10
  std::array<platform::Text<13>, 3> caption_11;   // lines 11 to 13
  platform::Text<6> caption_14;
  platform::Text<7> caption_15;
  platform::Text<23> caption_16;
  platform::Text<14> caption_17;  // self-weight button
  platform::Text<24> caption_19;
  platform::Text<80> count_line;  // number of load combinations, written by Kombanz
};

struct Strein {
  std::array<Abschnsatz, 10> Abschn1{};                   // segment list 1 (x), Istr(47)
  std::array<Abschnsatz, 10> Abschn2{};                   // segment list 2 (y), Istr(48)
  std::array<Feldsatz, 10> Feld{};                        // fields (z), Istr(49)
  std::array<std::array<std::int32_t, 2>, 16> Qszuord{};  // section number, haunch partner
  std::array<Lastsatz, 50> Last{};                        // Istr(9)
  std::array<Einwsatz, 20> Einw{};                        // Istr(45)
  std::array<Knotsatz, 11> Knoten1{};                     // Istr(47) + 1
  std::array<Knotsatz, 11> Knoten2{};                     // Istr(48) + 1
  std::array<Knotsatz, 11> Knoten3{};                     // Istr(49) + 1
  std::array<Lagersatz, 11> Lager2{};                     // Istr(48) + 1
  std::array<Lagersatz, 11> Lager3{};                     // Istr(49) + 1
  Stirnsatz Stirnalt{};                                   // the single end plate of formats 1 and 2
  std::array<std::int32_t, 16> Nopt1{};
  std::array<std::int32_t, 16> Nopt2{};
  std::array<std::int32_t, 21> Nopt3{};
  float Parlen2 = 0.0f;  // m
  float Parlen1 = 0.0f;  // m
  Parampaar Paralt{};    // the single pair of formats 1 to 3
  // Zusatz[group][direction]: direction 0 the y list, 1 the z list.
  std::array<std::array<Zusatzsatz, 2>, 10> Zusatz{};
  std::array<Stirnsatz, 10> Stplatte{};  // plate i belongs to field i
  std::array<Parampaar, 10> Paramtab{};  // Istr(26)
  std::array<std::int32_t, 100> Istr{};
  std::array<float, 100> Rstr{};
  // Gcode(1), Gcode(3) .. Gcode(9) are edit formats; Gcode(2) is the
  // integer Richtung (1 x, 2 y, 3 z), kept beside them.
  std::array<platform::Text<4>, 9> Gcode;
  std::int32_t Richtung = 3;
  platform::Text<2> Einhl, Einhq;
  platform::Text<4> Einhk, Einhs, Einhm;
  SteinTexte texte;
};

inline Strein strein;
