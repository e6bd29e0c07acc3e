// The elements of a shipped mask file read as the mask reader reads them
// (a "#" line, the mask number, then per element a type line, a parameter
// line of up to 15 integers, p3 text lines (at most 24) and a separator
// line), for the tests of the mask files' layout. The files are UTF-8; a
// line that should be a type line or a parameter line and is none fails the
// calling test with its line number.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace mask_files {

struct Element {
  int type = 0;
  bool header = false;
  std::vector<int> p;  // p1 to p15, missing ones 0
  std::vector<std::string> texts;
};

struct Mask {
  std::vector<Element> elements;
  // The header element: the one marked "*", else the last.
  const Element* header() const {
    for (const Element& e : elements)
      if (e.header) return &e;
    return elements.empty() ? nullptr : &elements.back();
  }
};

// Characters of a line as the screen shows them.
inline int characters(const std::string& s) {
  int n = 0;
  for (const unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

inline std::string trim_right(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// All masks of data/masks/<name> by number.
inline std::map<int, Mask> read_masks(const std::string& name) {
  std::ifstream in(std::string(QUENDRA_SOURCE_DIR) + "/data/masks/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(trim_right(l));
  std::map<int, Mask> masks;
  const std::regex type_line(R"(^ *(-?\d+)(\*?)$)");
  const std::regex parameter_line(R"(^( *-?\d+)* *$)");
  std::size_t i = 0;
  while (i < lines.size() && (lines[i].empty() || lines[i][0] != '#')) ++i;
  while (i < lines.size()) {
    ++i;  // the "#" line
    if (i >= lines.size()) break;
    const int number = std::stoi(lines[i++]);
    Mask& mask = masks[number];
    while (i < lines.size()) {
      std::smatch m;
      if (!std::regex_match(lines[i], m, type_line)) {
        ADD_FAILURE() << name << " Zeile " << i + 1 << ": keine Elementzeile: [" << lines[i] << "]";
        return masks;
      }
      Element e;
      e.type = std::stoi(m[1]);
      e.header = m[2] == "*";
      ++i;
      if (i >= lines.size() || !std::regex_match(lines[i], parameter_line)) {
        ADD_FAILURE() << name << " Zeile " << i + 1 << ": keine Parameterzeile";
        return masks;
      }
      std::istringstream ps(lines[i++]);
      for (int v; ps >> v;) e.p.push_back(v);
      e.p.resize(15, 0);
      const int count = std::min(e.p[2], 24);
      for (int k = 0; k < count && i < lines.size(); ++k) e.texts.push_back(lines[i++]);
      mask.elements.push_back(e);
      if (i >= lines.size()) break;
      if (lines[i].empty() || lines[i][0] != '#') {
        ++i;  // separator: another element follows
        continue;
      }
      break;  // "#": the next mask
    }
  }
  return masks;
}

}  // namespace mask_files
