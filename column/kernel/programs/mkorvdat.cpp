// mkorvdat TEXT OUT: writes the polygon-section library ORVDAT.POL of the
// column kernel from its readable description.
//
// The description, line by line ("#" starts a comment):
//   section N        a new section with the number N (its key "%4.4d")
//   outline          the rows that follow are outline vertices "x y" (m),
//                    counter-clockwise, without the closing repetition of the
//                    first vertex (mkorvdat adds it)
//   bars             the rows that follow are bars "x y [weight]" (m; the
//                    weight 1.0 unless given)
// A section has 3 to 50 vertices and at most 100 bars; its outline must run
// counter-clockwise.
#include "column/kernel/polygon_library.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Description {
  std::vector<orvastil::PolygonRecord> records;
  std::string error;
};

Description read_description(std::istream& in) {
  Description d;
  enum class Rows { none, outline, bars } rows = Rows::none;
  int outline_count = 0;
  std::string line;
  int line_number = 0;
  auto fail = [&](const std::string& what) {
    d.error = "Zeile " + std::to_string(line_number) + ": " + what;
    return d;
  };
  auto finish_section = [&]() -> std::string {
    if (d.records.empty()) return "";
    orvastil::PolygonRecord& r = d.records.back();
    if (outline_count < 3) return "Abschnitt " + std::to_string(r.number) + ": weniger als 3 Umrisspunkte";
    r.x[outline_count] = r.x[0];
    r.y[outline_count] = r.y[0];
    r.nA = static_cast<std::int16_t>(outline_count + 1);
    float area2 = 0.0f;
    for (int i = 0; i < outline_count; ++i) area2 += r.x[i] * r.y[i + 1] - r.x[i + 1] * r.y[i];
    if (area2 <= 0.0f) return "Abschnitt " + std::to_string(r.number) + ": Umriss nicht gegen den Uhrzeigersinn";
    return "";
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "section") {
      if (const std::string e = finish_section(); !e.empty()) return fail(e);
      int number = -1;
      if (!(words >> number) || number < 0 || number > 9999) return fail("Abschnittsnummer 0 bis 9999 erwartet");
      orvastil::PolygonRecord r;
      r.number = static_cast<std::int16_t>(number);
      d.records.push_back(r);
      outline_count = 0;
      rows = Rows::none;
      continue;
    }
    if (first == "outline" || first == "bars") {
      if (d.records.empty()) return fail("\"section\" fehlt");
      rows = first == "outline" ? Rows::outline : Rows::bars;
      continue;
    }
    if (rows == Rows::none) return fail("unbekannte Zeile \"" + first + "\"");
    std::istringstream values(line);
    float x, y, w = 1.0f;
    if (!(values >> x >> y)) return fail("zwei Koordinaten erwartet");
    orvastil::PolygonRecord& r = d.records.back();
    if (rows == Rows::outline) {
      if (outline_count >= orvastil::polygon_max_outline - 1) return fail("mehr als 50 Umrisspunkte");
      r.x[outline_count] = x;
      r.y[outline_count] = y;
      ++outline_count;
    } else {
      values >> w;
      if (r.nB >= orvastil::polygon_max_bars) return fail("mehr als 100 Stäbe");
      r.bar_x[r.nB] = x;
      r.bar_y[r.nB] = y;
      r.bar_w[r.nB] = w;
      ++r.nB;
    }
  }
  if (const std::string e = finish_section(); !e.empty()) {
    d.error = e;
    return d;
  }
  if (d.records.empty()) d.error = "keine Abschnitte";
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: mkorvdat BESCHREIBUNG AUSGABE\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "mkorvdat: " << argv[1] << " nicht lesbar\n";
    return 1;
  }
  const Description d = read_description(in);
  if (!d.error.empty()) {
    std::cerr << "mkorvdat: " << argv[1] << ": " << d.error << "\n";
    return 1;
  }
  if (!orvastil::write_polygon_library(argv[2], d.records)) {
    std::cerr << "mkorvdat: " << argv[2] << " nicht schreibbar\n";
    return 1;
  }
  std::printf("%s: %zu Abschnitte\n", argv[2], d.records.size());
  return 0;
}
