// Qsgang: the cross-section step, the first step of a calculation pass. It
// turns the kernel's section definitions into one section value record per
// section number (the input sections, the sections generated along the
// haunches, the copies of holed sections), through the thin-walled section
// library, with the parts and corners for the stresses and the design
// strengths. Errors are 20/2/detail.
#pragma once

#include <array>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Detail codes of the cross-section step (Code3 with Code2 = 2).
enum SectionError : std::int32_t {
  section_library_failed = 0,
  section_no_memory_list = 1,
  section_no_memory = 2,
  section_none = 3,
  section_empty = 4,
  section_item_type = 5,
  section_dimension = 6,
  section_rolled_outline = 7,
  section_hole = 9,
  section_area = 11,
  section_moments = 12,
  section_haunch_ends = 13,
  section_strength = 16,
};

// Every code of the step.
inline constexpr std::array<SectionError, 13> section_error_codes{
    section_library_failed, section_no_memory_list, section_no_memory,      section_none, section_empty,
    section_item_type,      section_dimension,      section_rolled_outline, section_hole, section_area,
    section_moments,        section_haunch_ends,    section_strength,
};

// The material values the section values need (kN/m2, m).
struct Werkstoffwerte {
  double E = 0.0;
  double G = 0.0;
  double limit_thickness = 0.0;  // above it the yield strength is lowered
  double fy = 0.0;
  double gammaM = 0.0;
};
Werkstoffwerte material_values(const Eingabemodell& m);

int Qsgang(Rechkern& kern);

// The section values of one section definition into |record|: 0, or -1
// with |fehler| set (Code4 the item index where an item is at fault) and
// the library's message in |library_text| when the library refused.
int Qswerte(const Werkstoffwerte& material, const Qsgruppe& section, Qswert& record, Fehlersatz& fehler,
            std::string& library_text);

// The haunch assignment list; returns the section count with the
// generated haunch sections.
std::size_t Voutlist(const std::vector<Voute>& haunches, std::size_t input_sections, std::vector<Voutzuordnung>& list);
// The holed-copy list; returns the section count with the copies.
std::size_t Lochlist(const Eingabemodell& m, std::size_t sections, std::vector<Lochkopie>& list);
// A copy of a section definition, with or without its holes.
void Qskopie(const Qsgruppe& source, Qsgruppe& target, bool keep_holes);
// The sections along the haunches: 0, or -1 when two end sections differ
// in structure.
int Qsvoute(const Eingabemodell& m, const std::vector<Voutzuordnung>& list, std::vector<Qsgruppe>& copies);
// The section of a haunch from s1 to s2 at t (0 at s1, 1 at s2), by the
// rule of the haunch's own sections: 0, or -1 when the two end sections
// differ in structure.
int Qsvoute_at(const Qsgruppe& s1, const Qsgruppe& s2, double t, Qsgruppe& section);
// The items of a working copy turned by the system angle where the beam's
// section is turned by it (geometry kinds 2 and 3); others stay as they are.
void turn_by_system_angle(const Eingabemodell& m, Qsgruppe& section);
void Qsloch(const Eingabemodell& m, const std::vector<Lochkopie>& list, std::vector<Qsgruppe>& copies);

}  // namespace kavo2
