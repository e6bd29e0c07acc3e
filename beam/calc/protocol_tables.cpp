/*
 * Turns the results held by the kernel into the fixed-width text lines of the protocol.
 * append_result_tables is the entry: it uses the kernel's error record to decide which groups of
 * tables are meaningful and hands one line vector through the builders, which only append to it,
 * so their call order is the order on paper. The builders form their rows with printf patterns
 * through one helper and place a common head above them. Running numbers are the zero-based
 * positions in the kernel's lists, and skipped entries leave gaps instead of renumbering the rest.
 * The kernel data is only read.
 */
#include "beam/calc/protocol_tables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/system/codepage.h"

namespace kavo2 {

namespace {

using Lines = std::vector<std::string>;

// One line by a conversion pattern of the protocol.
template <class... Values>
std::string printed(const char* pattern, Values... values) {
  // Holds one formatted piece, not necessarily a whole line; longer text is cut, not overrun.
  char buffer[256];
  const int n = std::snprintf(buffer, sizeof buffer, pattern, values...);
  // snprintf returns the length the full text would have had, so it is limited to what the buffer
  // really holds: for 300 characters n is 300, but 255 are taken. A negative return, a conversion
  // error, gives an empty string.
  return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// The count excludes the leading blank: separator(31) is 32 characters long.
std::string separator(int dashes) { return " " + std::string(static_cast<std::size_t>(dashes), '-'); }

// A table's head: its title (none when empty), the column header and the
// separator.
void head(Lines& out, std::string_view title, std::string_view header, int dashes) {
  // An empty title adds no line at all, not a blank one; tables that continue a group begin
  // directly with their column header.
  if (!title.empty()) out.emplace_back(title);
  out.emplace_back(header);
  out.push_back(separator(dashes));
}

// The views refer to string literals, so they stay valid after the return. A number without a
// case, such as 8 or 46, gets the default text instead of failing.
std::string_view section_type_text(int type) {
  switch (type) {
    case 0: return " Blech ";
    case 1: return " Gewalzte I-Profil ";
    case 2: return " Gewalzte U-Profil ";
    case 3: return " Gewalzte L-Profil ";
    case 4: return " Gewalzte Rohr-Profil ";
    case 5: return " Gewalzte Q-Rohr-Profil ";
    case 6: return " Gewalzte T-Profil ";
    case 7: return " Gewalzte Z-Profil ";
    case 20: return " Geschweisste I-Profil ";
    case 21: return " Geschweisste H-Profil ";
    case 22: return " Geschweisste U-Profil ";
    case 23: return " Geschweisste C-Profil ";
    case 24: return " Geschweisste Offene-Profil ";
    case 25: return " Geschweisste Geschlossene-Profil ";
    case 40: return " Vermischte I-Profil ";
    case 41: return " Vermischte H-Profil ";
    case 42: return " Vermischte U-Profil ";
    case 43: return " Vermischte C-Profil ";
    case 44: return " Vermischte Offene-Profil ";
    case 45: return " Vermischte Geschlossene-Profil ";
    default: return " Unbekantes Typ ";
  }
}

// Steps: the types; centroid, shear centre and angle; areas and torsion;
// second moments and design stresses; extreme fibres; per section with
// parts the corners' values along y, z and omega.
void section_tables(const std::vector<Qswert>& sections, Lines& out) {
  if (sections.empty()) return;
  head(out, " Querschnitte ", "  QS-Nr   Querschnittstyp ", 31);
  // The type name is appended as a string after the formatted number, because its length varies
  // and it is the last column.
  for (std::size_t i = 0; i < sections.size(); ++i)
    out.push_back(printed(" %3hi     ", static_cast<short>(i)) + std::string(section_type_text(sections[i].typ)));
  out.emplace_back();
  // The degree sign takes two bytes in UTF-8 and one in the output code page; without the
  // conversion the header would be one byte longer than its columns.
  head(out, " Querschnittswerte ",
       platform::utf8_to_oem("  QS-Nr   ys [m]   zs [m]   ym [m]   zm [m]   Win [°] "), 53);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Qswert& q = sections[i];
    // The width of 8 includes the sign and is filled with zeros: 0.125 is printed as "+0.12500". A
    // value too wide for it is not cut but pushes the columns after it to the right.
    out.push_back(printed(" %3hi     %+08.5lf %+08.5lf %+08.5lf %+08.5lf %+08.4lf ", static_cast<short>(i), q.ys, q.zs,
                          q.ym, q.zm, q.Win));
  }
  out.emplace_back();
  head(out, "", "  QS-Nr   Ax [m2]   Ay [m2]   Az [m2]   It [m4]    Iom [m6] ", 60);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Qswert& q = sections[i];
    // Areas and torsion values span many powers of ten, so %g chooses the notation by size: with
    // "%+010.3lg" 0.00001234 becomes "+01.23e-05", while 0.0123 stays in fixed notation.
    out.push_back(printed(" %3hi     %+09.4lg %+09.4lg %+09.4lg %+010.3lg %+010.3lg ", static_cast<short>(i), q.Ax, q.Ay,
                          q.Az, q.It, q.Iom));
  }
  out.emplace_back();
  head(out, "", "  QS-Nr   Iy [m4]    Iz [m4]    Iyz [m4]  SigRd[kN/m2]TauRd[kN/m2]", 65);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Qswert& q = sections[i];
    out.push_back(printed(" %3hi     %+010.3lg %+010.3lg %+010.3lg %+010.3lf %+010.3lf ", static_cast<short>(i), q.Iy,
                          q.Iz, q.Iyz, q.SigRd, q.TauRd));
  }
  out.emplace_back();
  head(out, "", "  QS-Nr   ymin [m] ymax [m] zmin [m] zmax [m] ", 45);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Qswert& q = sections[i];
    out.push_back(printed(" %3hi     %+08.5lf %+08.5lf %+08.5lf %+08.5lf ", static_cast<short>(i), q.ymin, q.ymax,
                          q.zmin, q.zmax));
  }
  out.emplace_back();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const std::vector<Teilsatz>& parts = sections[i].parts;
    // A section without parts has no corners to list. It is skipped, but the following sections
    // keep their own numbers, so these still match the QS-Nr of the tables above.
    if (parts.empty()) continue;
    out.push_back(printed(" Querschnitt %hi ", static_cast<short>(i)));
    out.emplace_back();
    // The three corner tables differ only in texts and in two fields of the corner. Pointers to
    // members let one loop print them all; a further table needs only another entry.
    struct Course {
      const char* title;
      const char* header;
      double Ecksatz::*coordinate;
      double Ecksatz::*moment;
    };
    // The pairs cross over: the course along y shows Sz and the course along z shows Sy, as their
    // headers say.
    const Course courses[] = {
        {" Querschnittswertenverlauf y ", "  Teil-Nr Eck-Nr  t [m]    y [m]    sz [m3] ", &Ecksatz::y, &Ecksatz::Sz},
        {" Querschnittswertenverlauf z ", "  Teil-Nr Eck-Nr  t [m]    z [m]    sy [m3] ", &Ecksatz::z, &Ecksatz::Sy},
        {" Querschnittswertenverlauf om ", "  Teil-Nr Eck-Nr  t [m]    om [m2]  som [m4] ", &Ecksatz::omega,
         &Ecksatz::Somega},
    };
    for (const Course& c : courses) {
      head(out, c.title, c.header, 45);
      for (std::size_t j = 0; j < parts.size(); ++j)
        for (std::size_t k = 0; k < parts[j].corners.size(); ++k) {
          const Ecksatz& corner = parts[j].corners[k];
          // The thickness belongs to the part, so it repeats in each corner row of that part; the
          // coordinate and the moment are the corner's own.
          out.push_back(printed(" %3hi     %3hi     %+08.5lf %+08.5lf %+010.3lg ", static_cast<short>(j),
                                static_cast<short>(k), parts[j].t, corner.*c.coordinate, corner.*c.moment));
        }
      out.emplace_back();
    }
    out.emplace_back();
  }
}

// Steps, per load case with stations: its line; the reactions in z, y and
// x; the five station tables.
void load_case_tables(const std::vector<Lastfall>& cases, Lines& out) {
  // Remembers whether a load case was printed, so that the closing empty line is added only behind
  // real output.
  bool any = false;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Lastfall& lf = cases[i];
    // Without stations the whole load case is left out, its reactions included. The index i still
    // counts it, so the printed numbers remain the positions in the list.
    if (lf.stationen.empty()) continue;
    any = true;
    out.push_back(printed(" Lastfall %hi    Einwirkung %1c ", static_cast<short>(i), lf.kind));
    struct Direction {
      int list;
      const char* name;
      const char* header;
    };
    // The order here is the order of printing. The list constant selects the matching reaction
    // vector, so the entries can be reordered without mixing up directions.
    const Direction directions[] = {
        {reaction_z, " Z ", "  K-Nr     x [m]    Fz [m]   My [kNm] "},
        {reaction_y, " Y ", "  K-Nr     x [m]    Fy [m]   Mz [kNm] "},
        {reaction_x, " X ", "  K-Nr     x [m]    Fx [m]   Mx [kNm]  Bx [kNm2] "},
    };
    for (const Direction& d : directions) {
      out.emplace_back();
      out.push_back(std::string(" Reaktionen in Richtung") + d.name);
      head(out, "", d.header, 48);
      const std::vector<Reaktion>& reactions = lf.reaktionen[static_cast<std::size_t>(d.list)];
      // A direction without reactions still shows its title and column header, followed by no
      // rows.
      for (std::size_t j = 0; j < reactions.size(); ++j) {
        const Reaktion& r = reactions[j];
        out.push_back(printed(" %3hi      %+08.4lf %+08.3f %+08.3f  %+08.3f ", static_cast<short>(j), r.x,
                              static_cast<double>(r.force), static_cast<double>(r.moment),
                              static_cast<double>(r.bimoment)));
      }
      out.emplace_back();
    }
    // Describes one station table. The number of member pointers sets the number of value columns,
    // so header, dashes and values must be changed together.
    struct StationTable {
      const char* title;
      const char* header;
      int dashes;
      const char* value_pattern;
      std::vector<float Station::*> values;
    };
    // Deformations are printed with five decimals, forces and moments with three, both in a width
    // of 8. The blank that begins each pattern separates the columns.
    const StationTable tables[] = {
        {" Verformungen W ", "  S-Nr     x [m]    Wx [m]   Wy [m]   Wz [m] ", 45, " %+08.5f",
         {&Station::Wx, &Station::Wy, &Station::Wz}},
        {" Verformungen Fi ", "  S-Nr     x [m]    Fix [-]  Fiy [-]  Fiz [-]  Fix'[-] ", 54, " %+08.5f",
         {&Station::Fix, &Station::Fiy, &Station::Fiz, &Station::Fixd}},
        {" Schnittskraefte V ", "  S-Nr     x [m]    Nx [kN]  Vy [kN]  Vz [kN] ", 45, " %+08.3f",
         {&Station::Nx, &Station::Vy, &Station::Vz}},
        {" Schnittsmomente M ", "  S-Nr     x [m]    Mx [kN]  My [kN]  Mz [kN] ", 45, " %+08.3f",
         {&Station::Mx, &Station::My, &Station::Mz}},
        {" Schnittsmomente B ", "  S-Nr     x [m]    Bx [kN]  Mp [kN]  Ms [kN] ", 45, " %+08.3f",
         {&Station::Bx, &Station::Mp, &Station::Ms}},
    };
    for (const StationTable& t : tables) {
      head(out, t.title, t.header, t.dashes);
      for (std::size_t j = 0; j < lf.stationen.size(); ++j) {
        const Station& s = lf.stationen[j];
        // The row starts with station number and position and grows by one value per member
        // pointer: three for most tables, four for the rotations.
        std::string row = printed(" %3hi      %+08.4lf", static_cast<short>(j), s.x);
        for (float Station::*v : t.values) row += printed(t.value_pattern, static_cast<double>(s.*v));
        out.push_back(row + " ");
      }
      out.emplace_back();
    }
  }
  if (any) out.emplace_back();
}

// Per combination its type and the factors of its load cases.
void combination_tables(const std::vector<Lastkombination>& combinations, const std::vector<Lastfall>& cases,
                        Lines& out) {
  if (combinations.empty()) return;
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    const Lastkombination& k = combinations[c];
    std::string line = printed(" Lastkombination %hi   ", static_cast<short>(c));
    // An unknown type adds no name; the line then ends after the number and the factors are still
    // listed.
    switch (k.typ) {
      case combination_basic_1: line += " Grundkombination 1 "; break;
      case combination_basic_2: line += " Grundkombination 2 "; break;
      case combination_accidental: line += " Aussergewoehnliche Kombination "; break;
      default: break;
    }
    out.push_back(line);
    out.emplace_back();
    out.emplace_back(" Kombinationsbeiwerte      GammaM*Psi ");
    head(out, "", "  GP-Nr    Einwirkung  Beiwert-T  Beiwert-G ", 43);
    // factors_T sets the number of rows. The load case and factors_G are matched by the same index
    // and may be shorter: with three T factors and two G factors, row 2 prints +0.00000 for G.
    for (std::size_t l = 0; l < k.factors_T.size(); ++l) {
      const char letter = l < cases.size() ? cases[l].kind : ' ';
      const float G = l < k.factors_G.size() ? k.factors_G[l] : 0.0f;
      out.push_back(printed(" %3hi       %1c          %+08.5f   %+08.5f ", static_cast<short>(l), letter,
                            static_cast<double>(k.factors_T[l]), static_cast<double>(G)));
    }
    out.emplace_back();
  }
  out.emplace_back();
}

// The check kinds: the governing values with the result; for sigma the
// width-to-thickness result; the governing station's stresses.
void check_kind_blocks(const std::array<Nachweissumme, 7>& kinds, Lines& out) {
  // The index k is the check kind itself: it selects the name and is compared with kind_sigma, so
  // the array must keep the order of check_kind_names.
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const Nachweissumme& n = kinds[k];
    out.push_back(" Nachweis  - " + std::string(" ") + std::string(check_kind_names[k]) + " ");
    head(out, "", "  LK-Nr S-Nr Pkt-Nr Nachw-Nr  Egebniss ", 54);
    std::string row = printed("  %3hi  %3hi     %3hi     %3hi   ", n.combination, n.station, n.line, n.value_code);
    // A state other than these three adds no text, and the row ends after its numbers.
    if (n.nicht_erfuellt == check_fulfilled) row += " Nachweis erfuellt ";
    else if (n.nicht_erfuellt == check_not_fulfilled) row += " Nachweis nicht erfuellt ! ";
    else if (n.nicht_erfuellt == check_not_made) row += platform::utf8_to_oem(" Nachweis nicht geführt ");
    out.push_back(row);
    // The width-to-thickness result is printed only under sigma. It holds 0 when fulfilled, -1
    // when not checked, and otherwise the number of the table whose limit was missed: 13 prints
    // "Tab. 13".
    if (k == kind_sigma) {
      head(out, "", "  Beulnachweis b/t            Egebniss ", 50);
      const std::int16_t table = n.governing.width_thickness;
      // -1: the section of several items, whose plates are not checked
      if (table == -1) out.push_back(platform::utf8_to_oem("  Nachweis nicht geführt "));
      else if (table != 0) out.push_back(printed("  Nachweis erfuellt nicht nach Tab.%3hi ! ", table));
      else out.emplace_back("  Nachweis erfuellt ");
    }
    out.emplace_back();
    const Auswertungssatz& g = n.governing;
    // Without stress lines the kind ends after its result. The empty line above has already been
    // added, so the next block stays separated.
    if (g.lines.empty()) continue;
    struct Stress {
      std::string title;
      const char* header;
      int value;
    };
    // The titles are strings because the sigma and comparison titles contain a code known only at
    // run time; the one for tau is constant. The last entry is the index into a line's values.
    const Stress stresses[] = {
        {printed(" Spannungen Sigma    E(%3hi) ", g.code_shape),
         "  x [m]     QS-Nr Pkt-Nr Teil-Nr Eck-Nr  Sigma [kN/m2] ", stress_sigma},
        {printed(" Spannungen Tau    E(%3hi) ", static_cast<short>(747)),
         "  x [m]     QS-Nr Pkt-Nr Teil-Nr Eck-Nr  Tau [kN/m2] ", stress_tau},
        {printed(" Spannungen Sigma-Vergleich    E(%3hi) ", g.code_comparison),
         "  x [m]     QS-Nr Pkt-Nr Teil-Nr Eck-Nr  SigV [kN/m2] ", stress_sigma_v},
    };
    for (const Stress& s : stresses) {
      head(out, s.title, s.header, 55);
      // All three tables walk the same lines and differ only in the value column, so a Pkt-Nr
      // means the same point in each of them. Position and section are those of the governing
      // station and repeat in every row.
      for (std::size_t i = 0; i < g.lines.size(); ++i) {
        const Spannungszeile& line = g.lines[i];
        out.push_back(printed(" %+08.4lf   %3hi    %3hi     %3hi    %3hi   %+015.3f ", g.x, g.section,
                              static_cast<short>(i), line.part, line.corner,
                              static_cast<double>(line.values[static_cast<std::size_t>(s.value)])));
      }
      out.emplace_back();
    }
  }
  out.emplace_back();
}

// Per end-plate joint its kept run: combination, station, section and the
// files, or the error codes of a run that failed.
void end_plate_blocks(const std::vector<Stirnplattensatz>& plates, Lines& out) {
  // Each joint gets its own title and header, so a joint's block can be read alone.
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const Stirnplattensatz& p = plates[i];
    head(out, " Stirnplattenbemessung ", "  STP-Nr LK-Nr S-Nr QS-Nr    Ein-Ausgabedateiname / Fehlerkode ", 63);
    std::string row = printed("   %3hi   %3hi  %3hi   %3hi      ", static_cast<short>(i), p.combination, p.station,
                              p.section);
    // A nonzero first code marks a failed run: the codes then take the place of the two file
    // names.
    if (p.code1 != 0) row += printed(" Fehler Kode1 = %2hi, Kode2 = %1hi ", p.code1, p.code2);
    else row += p.input_file + " - " + p.result_file + " ";
    out.push_back(row);
    out.emplace_back();
  }
}

}  // namespace

// Appends behind whatever the caller has already put into lines and does not clear it.
void append_result_tables(const Rechkern& kern, std::vector<std::string>& lines) {
  const Ergebnismodell& e = kern.ergebnis;
  // a cross-section step that failed leaves records that describe no
  // section
  const bool sections_valid = !(kern.fehler.Code1 != 0 && kern.fehler.Code2 == step_sections);
  if (sections_valid) section_tables(e.section_records, lines);
  load_case_tables(e.lastfaelle, lines);
  combination_tables(e.kombinationen, e.lastfaelle, lines);
  // the check kinds hold results only when the combinations were formed
  // and no step before the end plates stopped the calculation
  const Fehlersatz& f = kern.fehler;
  // An error in the end-plate step does not count as stopped, because the check kinds were
  // evaluated before it. With any other step in Code2 and an error set, they are left out.
  const bool stopped = (f.Code2 != 0 || f.Code3 != 0) && f.Code2 != step_end_plates;
  if (!stopped && !e.kombinationen.empty()) check_kind_blocks(e.nachweise, lines);
  // Not tied to the conditions above: joints already recorded are listed even after an error, each
  // with its own codes.
  end_plate_blocks(e.stirnplatten, lines);
}

}  // namespace kavo2
