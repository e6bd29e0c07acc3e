// Text description of a cross-section and the printout of its values.
#include "kernels/section_values/section_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace kernels {

namespace {

// Accepts a token only when strtod consumes it to its last character, so "0.2m" is refused. The
// empty token needs its own test: strtod would stop at once on the terminating zero and the token
// would pass as 0. The isfinite test turns away "inf", "nan" and overflowing input such as
// "1e999". `value` may be overwritten even when the result is false.
bool number(const std::string& token, double& value) {
  if (token.empty()) return false;
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(value);
}

// Index of a named value in the 24 values, -1 when the name is unknown.
int value_index(const std::string& name) {
  if (name == "N") return 22;
  if (name == "NS") return 23;
  // D1 to D9 are the slots 13 to 21, the same ones that L14 to L22 reach; D3 gives 12 + 3 = 15,
  // which is also L16.
  if (name.size() == 2 && name[0] == 'D' && name[1] >= '1' && name[1] <= '9') return 12 + (name[1] - '0');
  if (name.size() >= 2 && name[0] == 'L') {
    double k = 0.0;
    // The range and whole-number tests come before the cast, so L15 gives index 14 while L0, L25
    // and L1.5 fall through to -1.
    if (number(name.substr(1), k) && k >= 1 && k <= 24 && k == std::floor(k)) return static_cast<int>(k) - 1;
  }
  return -1;
}

// `format` must hold exactly one conversion for a double. Output beyond 127 characters is cut off
// by snprintf.
std::string line(const char* format, double value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

// Sets the hole pointers anew at each call, because the vectors may have moved their storage while
// items and holes were added. It relies on `holes` having an entry for each item, which the parser
// keeps up.
DqsKopf SectionText::input_head() {
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].nLoecher = static_cast<std::uint16_t>(holes[i].size());
    items[i].loecher = holes[i].empty() ? nullptr : holes[i].data();
  }
  DqsKopf head;
  head.item_count = static_cast<std::uint16_t>(items.size());
  head.items = items.empty() ? nullptr : items.data();
  return head;
}

bool parse_section_text(const std::string& text, SectionText& section, std::string& error) {
  // Drops whatever the caller's object held. After an error the section keeps the items read
  // before the faulty line.
  section = SectionText{};
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in a message matches the line in the text.
    ++line_no;
    const std::size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;
    const std::string where = "Zeile " + std::to_string(line_no) + ": ";
    std::vector<double> values;
    const std::string& key = tokens[0];
    if (key == "blech" || key == "profil") {
      // Counts the keyword itself: blech plus five numbers, profil plus four. Token k therefore
      // lands in values[k - 1].
      const std::size_t fixed = key == "blech" ? 6 : 5;
      if (tokens.size() < fixed) {
        error = where + "zu wenige Werte";
        return false;
      }
      for (std::size_t k = 1; k < fixed; ++k) {
        double v = 0.0;
        if (!number(tokens[k], v)) {
          error = where + "keine Zahl: " + tokens[k];
          return false;
        }
        values.push_back(v);
      }
      DqsTeil item;
      if (key == "blech") {
        item.typ = 0;
      } else {
        // Tested before the cast to an unsigned integer, which would otherwise turn 2.5 into type
        // 2.
        if (values[0] < 1 || values[0] > 7 || values[0] != std::floor(values[0])) {
          error = where + "Profiltyp 1 bis 7 erwartet";
          return false;
        }
        item.typ = static_cast<std::uint16_t>(values[0]);
      }
      // For a profil values[0] is the type, so position and angle sit one place further on than
      // for a blech.
      item.y = values[key == "blech" ? 0 : 1];
      item.z = values[key == "blech" ? 1 : 2];
      item.winkel = values[key == "blech" ? 2 : 3];
      if (key == "blech") {
        // Width and thickness go to the slots that section_values reads for a plate, the same as
        // D3 and D6 of a rolled shape.
        item.v[15] = values[3];
        item.v[18] = values[4];
        if (tokens.size() > fixed) {
          error = where + "zu viele Werte";
          return false;
        }
      } else {
        // The pairs may come in any order, and a slot named twice keeps the last value.
        for (std::size_t k = fixed; k < tokens.size(); ++k) {
          const std::size_t eq = tokens[k].find('=');
          double v = 0.0;
          // A token without "=" gets -1, which ends the test below before its number part is read.
          // "D3=0.2" gives index 15 and 0.2; "D3 = 0.2" fails, since the blanks split it into
          // three tokens.
          const int index = eq == std::string::npos ? -1 : value_index(tokens[k].substr(0, eq));
          if (index < 0 || !number(tokens[k].substr(eq + 1), v)) {
            error = where + "NAME=WERT erwartet: " + tokens[k];
            return false;
          }
          item.v[index] = v;
        }
      }
      section.items.push_back(item);
      // Keeps `holes` as long as `items`, so that holes.back() belongs to the item read last.
      section.holes.emplace_back();
    } else if (key == "loch") {
      if (section.items.empty()) {
        error = where + "Loch ohne Teil";
        return false;
      }
      if (tokens.size() < 3 || tokens.size() > 4) {
        error = where + "loch POSITION DURCHMESSER [CODE] erwartet";
        return false;
      }
      DqsLoch hole;
      double code = 1.0;
      // The code's range is checked here so that the cast to 16 bits cannot wrap. Whether the hole
      // lies in its plate is decided later, by hole_cut.
      if (!number(tokens[1], hole.position) || !number(tokens[2], hole.diameter) ||
          (tokens.size() == 4 && (!number(tokens[3], code) || code < 0 || code > 65535))) {
        error = where + "keine Zahl im Loch";
        return false;
      }
      hole.code = static_cast<std::uint16_t>(code);
      section.holes.back().push_back(hole);
    } else {
      error = where + "unbekannt: " + key;
      return false;
    }
  }
  // Reached by a text of nothing but blanks and comments; no single line is to blame, so the
  // message names none.
  if (section.items.empty()) {
    error = "Kein Teil beschrieben";
    return false;
  }
  return true;
}

// Reads the segment array through the record's pointer, so call it before DuenQuerSchnittAusFrei;
// afterwards the count is 0 and only the table's heading is printed.
std::string format_section_values(const DqsErgebnis& a) {
  std::string out;
  out += "Querschnittstyp                    " + std::to_string(a.typ) + "\n";
  // The record holds the angle in radians; pi/2 prints as 90.
  out += line("Hauptachsenwinkel      Win   %14.6f Grad\n", a.winkel * 180.0 / 3.14159265358979323846);
  out += line("Schwerpunkt            ys    %14.8f m\n", a.ys);
  out += line("                       zs    %14.8f m\n", a.zs);
  out += line("Schubmittelpunkt       ym    %14.8f m (vom Schwerpunkt)\n", a.ym);
  out += line("                       zm    %14.8f m (vom Schwerpunkt)\n", a.zm);
  out += line("Flaeche                A     %14.8e m2\n", a.A);
  out += line("Schubflaeche           Ay    %14.8e m2\n", a.Ay);
  out += line("                       Az    %14.8e m2\n", a.Az);
  out += line("Flaechenmoment 2. Gr.  Iy    %14.8e m4\n", a.Iy);
  out += line("                       Iz    %14.8e m4\n", a.Iz);
  out += line("                       Iyz   %14.8e m4\n", a.Iyz);
  out += line("Hauptwerte             I1    %14.8e m4\n", a.I1);
  out += line("                       I2    %14.8e m4\n", a.I2);
  out += line("Torsionstraegheitsm.   It    %14.8e m4\n", a.It);
  out += line("Woelbwiderstand        Iom   %14.8e m6\n", a.Iom);
  out += line("Bezugspunkt            y0    %14.8f m\n", a.y0);
  out += line("                       z0    %14.8f m\n", a.z0);
  // With several items these six values are filled only for types 20, 21 and 22.
  out += line("Obergurt               b1    %14.8f m\n", a.b1);
  out += line("                       t1    %14.8f m\n", a.t1);
  out += line("Untergurt              b2    %14.8f m\n", a.b2);
  out += line("                       t2    %14.8f m\n", a.t2);
  out += line("Steg                   hw    %14.8f m\n", a.hw);
  out += line("                       s     %14.8f m\n", a.s);
  // Edge distances count from the centroid, unlike ys and zs: a plate 0.2 wide, unturned and
  // centred at y = 1, prints ys 1, ymin -0.1 and ymax 0.1.
  out += line("Randabstaende          ymin  %14.8f m\n", a.ymin);
  out += line("                       ymax  %14.8f m\n", a.ymax);
  out += line("                       zmin  %14.8f m\n", a.zmin);
  out += line("                       zmax  %14.8f m\n", a.zmax);
  out += "Blechabschnitte                    " + std::to_string(a.nSegmente) + "\n";
  out += " Nr Ende       t [m]       y [m]       z [m]   om [m2]       Sy [m3]       Sz [m3]      Som [m4]\n";
  for (int k = 0; k < a.nSegmente; ++k) {
    const DqsSegment& s = a.segmente[k];
    // Two rows per segment, its start and its end. The sign of the static moments depends on the
    // direction the segment runs, hence the forced sign in the format. A thickness of 0 marks a
    // link between plates lying flat on each other.
    for (int e = 0; e < 2; ++e) {
      char buffer[200];
      std::snprintf(buffer, sizeof buffer, "%3d  %d  %10.6f  %10.6f  %10.6f %+.5e %+.5e %+.5e %+.5e\n", k, e, s.t,
                    s.y[e], s.z[e], s.omega[e], s.Sy[e], s.Sz[e], s.Somega[e]);
      out += buffer;
    }
  }
  return out;
}

}  // namespace kernels
