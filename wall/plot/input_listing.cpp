#include "wall/plot/input_listing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/core/file_open.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/paracm.h"
#include "platform/records/records.h"
#include "wall/plot/design_pictures.h"
#include "wall/plot/list_conversion.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/screen_seam.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

// The drawing window of the listing: text rows 2 to 21, from column 2.
constexpr int drawing_row = 23;
constexpr int drawing_column = 2;
// Base numbers of the choice texts: text base + value.
constexpr int yes_no_base = 82;

using Line = ListLine;

int text_length(int n) {
  std::string t;
  int len = 0;
  Extvel(n, t, len);
  return len;
}

// A line of text n alone, from column col.
void text_line(int n, int col = 1) {
  Line l;
  l.write(l.text(n, col) - 1);
}

// A line: text n from column col, a value with its format at column at.
void value_line(int n, int col, const platform::OutItem& v, std::string_view format, int at, int length) {
  Line l;
  l.text(n, col);
  l.value(v, format, at);
  l.write(length);
}

// Text n and text m after one blank, from column col.
void two_texts(int n, int m, int col = 1) {
  Line l;
  const int after = l.text(n, col);
  l.write(l.text(m, after + 1) - 1);
}

bool switch_on(int k) { return kuvicm.Listschalter(k) == 1; }

bool anchor_with_body() {
  if (kuvicm.Opt(8) != 1) return false;
  for (int i = 1; i <= kuvicm.Nank; ++i)
    if (kuvicm.Ankint(i) == 1) return true;
  return false;
}

// A drawing as a plot block of the listing, with the notes the picture left.
void drawing(int heading, void (*picture)()) {
  DRUEBE(heading, 28);
  Grawin(drawing_row, drawing_column);
  picture();
  Graclo(0, 0);
  write_picture_notes();
  DRLEER();
  DRLEER();
}

// The concrete and steel grades of a design code: the first text number of
// each range less one.
struct GradeTexts {
  int concrete, steel;
};
GradeTexts grade_texts(int design_code) {
  switch (design_code) {
    case 2: return {767, 772};
    case 3: return {775, 782};
    default: return {789, 795};
  }
}

// A label from column col and a choice text from column at.
void choice_line(int label, int choice_text, int col, int at) {
  Line l;
  l.text(label, col);
  l.write(l.text(choice_text, at) - 1);
}

}  // namespace

// 1. Page heading, sub-heading, table head. 2. The wall points. 3. The base
// from point to point. 4. Unit weight and base friction angle.
void OSTUET() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(1)) return;
  DRUEBE(710, 10);
  DRUEB2(42, 5);
  DRTBUE(391, 1);
  for (int i = 1; i <= m.Nwp; ++i) {
    Line l;
    l.value(std::int32_t{i}, "(I5)", 1);
    l.value(m.Xw(i), "(F10.2)", 9);
    l.value(m.Yw(i), "(F10.2)", 20);
    l.write(29);
  }
  DRLEER();
  Line l;
  l.text(44, 1);
  l.value(m.Iwp1, "(I5)", 21);
  l.text(45, 27);
  l.value(m.Iwp2, "(I5)", 36);
  l.write(40);
  DRLEER();
  value_line(711, 1, m.Wandw1, "(F10.2)", 32, 41);
  value_line(399, 1, m.Wandw2, "(F10.2)", 32, 41);
  DRLEER();
}

// Each boundary line (0 the terrain) with its points; the first point's
// line carries the line's number and the first 20 characters of its name.
void OSCHIG() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(2)) return;
  DRUEBE(400, 10);
  DRTBUE(403, 1);
  for (int l = 0; l <= m.Nsch; ++l) {
    for (int j = 1; j <= m.Nlp(l); ++j) {
      Line line;
      if (j == 1) {
        const std::string_view name = m.Schname(l).view();
        line.value(std::int32_t{l}, "(I3)", 1);
        line.chars(name.substr(0, 20), 5);
        line.clear_from(Strlen(name) + 5);
      }
      line.value(m.Xl(l, j), "(F9.2)", 32);
      line.value(m.Yl(l, j), "(F9.2)", 42);
      line.write(50);
    }
    DRLEER();
  }
}

void OSCHIK() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(3)) return;
  DRUEBE(66, 10);
  DRTBUE(406, 3);
  for (int i = 1; i <= m.Nsch; ++i) {
    Line l;
    l.value(std::int32_t{i}, "(I3)", 2);
    l.value(m.Kennw(i, 1), "(F7.2)", 8);
    l.value(m.Kennw(i, 2), "(F7.2)", 16);
    l.value(m.Kennw(i, 3), "(F8.2)", 24);
    l.value(m.Kennw(i, 4), "(F6.2)", 34);
    l.value(m.Kennw(i, 5), "(F6.2)", 41);
    l.value(m.Kennw(i, 6), "(F6.2)", 49);
    l.value(m.Kennw(i, 7), "(E9.3)", 56);
    l.write(64);
  }
  DRLEER();
}

void OGRUND() {
  const Kuvicm& m = kuvicm;
  if (m.Opt(1) != 1 || !switch_on(4)) return;
  DRUEBE(86, 10);
  DRTBUE(411, 1);
  for (int i = 1; i <= m.Ngw; ++i) {
    Line l;
    l.value(std::int32_t{i}, "(I3)", 2);
    l.value(m.Xgw(i), "(F8.2)", 11);
    l.value(m.Ygw(i), "(F8.2)", 23);
    l.write(30);
  }
  DRLEER();
}

// Line loads (table A) and strip loads (table B), each with its mark.
void OLASTE() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(5) || (m.Opt(3) != 1 && m.Opt(4) != 1)) return;
  DRUEBE(852, 10);
  if (m.Opt(3) == 1) {
    DRUEB2(414, 8);
    DRTBUE(416, 2);
    for (int i = 1; i <= m.Nla; ++i) {
      Line l;
      l.value(m.Laa(i), "(F8.2)", 6);
      l.value(m.Lab(i), "(F8.2)", 19);
      l.text(yes_no_base + m.Lak(i), 38);
      l.write(37 + text_length(yes_no_base + m.Lak(i)));
    }
    DRLEER();
  }
  if (m.Opt(4) == 1) {
    DRUEB2(420, 8);
    DRTBUE(422, 2);
    for (int j = 1; j <= m.Nlb; ++j) {
      Line l;
      l.value(m.Lbx(1, j), "(F8.2)", 8);
      l.value(m.Lbx(2, j), "(F8.2)", 19);
      l.value(m.Lbq(j), "(F8.2)", 30);
      l.text(yes_no_base + m.Lbk(j), 53);
      l.write(52 + text_length(yes_no_base + m.Lbk(j)));
    }
    DRLEER();
  }
}

// Head, force, mark and, for an anchor with a body, its length.
void OANKER() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(6) || m.Opt(8) != 1) return;
  DRUEBE(104, 10);
  DRTBUE(426, 2);
  for (int i = 1; i <= m.Nank; ++i) {
    Line l;
    l.value(m.Ank1(i), "(F8.2)", 1);
    l.value(m.Ank2(i), "(F8.2)", 11);
    l.value(m.Ank3(1, i), "(F8.2)", 23);
    l.value(m.Ank3(2, i), "(F8.2)", 33);
    l.text(yes_no_base + m.Ankint(i), 47);
    if (m.Ankint(i) == 1) l.value(m.Ank5(i), "(F8.2)", 55);
    l.write(62);
  }
  DRLEER();
}

// 1. The design code. 2. The grades (with the Austrian standard's own
// concrete class as "B" and its number). 3. The distances of the
// reinforcement. 4. The Austrian standard's safety factor. 5. The options
// of B 4700. 6.-8. The design sections. 9. Their drawing.
void OBEMES() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(30) || m.Ibem <= 1) return;
  DRUEBE(839, 10);
  {
    Line l;
    const int after = l.text(853, 1);
    l.write(l.text(754 + m.Ibem, after) - 1);
  }
  DRLEER();
  const GradeTexts g = grade_texts(m.Ibem);
  if (m.Ibem == 3 && m.Ibo(1) == 7) {
    Line l;
    l.text(759, 1);
    l.value(static_cast<std::int32_t>(m.Bmat(1)), "('B',I3)", 20);
    l.write(23);
  } else {
    choice_line(759, g.concrete + m.Ibo(1), 1, 20);
  }
  choice_line(760, g.steel + m.Ibo(2), 1, 20);
  choice_line(761, g.steel + m.Ibo(3), 1, 20);
  text_line(763);
  for (int k = 0; k < 4; ++k) value_line(764 + k, 4, m.Bmat(2 + k), "(F8.2)", 28, 35);
  if (m.Ibem == 3) value_line(762, 1, m.Bmat(6), "(F8.2)", 13, 20);
  DRLEER();
  if (m.Ibem == 4) {
    DRUEBE(819, 10);
    text_line(820);
    choice_line(821, 821 + m.Ib47(1), 4, 25);
    choice_line(824, 914 + m.Ib47(2), 4, 25);
    DRLEER();
    text_line(827);
    choice_line(828, 828 + m.Ib47(3), 4, 34);
    if (m.Ib47(3) == 1) value_line(833, 4, m.Bv47(2), "(F8.2)", 41, 48);
    two_texts(835 + m.Ib47(4), 834, 4);
    text_line(835, 10);
    value_line(838, 4, m.Bv47(1), "(F8.2)", 41, 48);
    DRLEER();
  }
  if (m.Nbs > 0 || m.Nbt > 0) DRUEBE(843, 10);
  // A table of design sections: level or position, the two wall points,
  // the two distances of the reinforcement.
  const auto sections = [](int heading, int head, int n, const auto& at, const auto& p1, const auto& p2,
                           const auto& a, const auto& b) {
    if (n <= 0) return;
    DRUEB2(heading, 10);
    DRTBUE(head, 2);
    for (int i = 1; i <= n; ++i) {
      Line l;
      l.value(at(i), "(F7.2)", 3);
      l.value(p1(i), "(I3)", 13);
      l.value(p2(i), "(I3)", 19);
      l.value(a(i), "(F5.1)", 24);
      l.value(b(i), "(F5.1)", 31);
      l.write(35);
    }
    DRLEER();
  };
  sections(845, 806, m.Nbs, m.Bsa, m.Bsi, m.Bsj, m.Bsb, m.Bsc);
  sections(846, 810, m.Nbt, m.Bta, m.Bti, m.Btj, m.Btb, m.Btc);
  if (switch_on(31) && m.Ibem >= 2 && (m.Nbs > 0 || m.Nbt > 0)) drawing(843, PLSCHA);
}

// The blocks of the calculation type: 1. computed earth pressure, 2. a
// given resultant, 3. bearing capacity, 4. slip circles, 5. settlement,
// 6. the loads that take part.
void OBERAR() {
  const Kuvicm& m = kuvicm;
  if (!switch_on(9)) return;
  if (m.Opt(10) == 1) {
    DRUEBE(854, 10);
    const float values[4] = {m.Bv1, m.Bv4, m.Bv5, m.Bv6};
    const int labels[4] = {110, 448, 449, 450};
    for (int k = 0; k < 4; ++k) value_line(labels[k], 1, values[k], "(F6.2)", 35, 40);
    text_line(m.Bi3 == 1 ? 585 : 855);
    two_texts(625, 626 + m.Opt(20));
    if (m.Opt(20) > 1) value_line(626, 1, m.Bv8, "(F6.2)", 35, 40);
    if (anchor_with_body()) two_texts(667, 688 + m.Opt(19));
    DRLEER();
    if (m.Opt(17) == 1) {
      DRUEB2(685, 10);
      DRTBUE(686, 1);
      for (int k = 1; k <= m.Nrv; ++k) {
        Line l;
        l.value(m.Rva(k), "(F6.2)", 11);
        l.value(m.Rvb(k), "(F6.2)", 27);
        l.write(32);
      }
      DRLEER();
    }
  }
  if (m.Opt(10) == 2) {
    DRUEBE(856, 6);
    value_line(114, 1, m.Bgr(1), "(F10.2)", 31, 40);
    value_line(115, 1, m.Bgr(2), "(F10.2)", 31, 40);
    value_line(113, 7, m.Bgr(3), "(F10.2)", 31, 40);
    DRLEER();
  }
  if (m.Opt(11) == 1) {
    DRUEBE(857, 4);
    Line l;
    const int after = l.text(858, 1);
    l.write(l.text(125 + m.Opt(6), after) - 1);
    DRLEER();
  }
  if (m.Opt(14) == 1) {
    DRUEBE(859, 10);
    value_line(110, 1, m.Bv2, "(F6.2)", 25, 30);
    {
      Line l;
      const int after = l.text(435, 1);
      l.write(l.text(437 + m.Bi5, after + 3) - 1);
    }
    if (anchor_with_body() && m.Opt(18) == 1) value_line(670, 1, m.Bv9, "(F6.2)", 55, 60);
    two_texts(433, 141 + m.Opt(7));
    if (m.Opt(7) == 1) {
      text_line(442);
      Line l;
      l.text(443, 4);
      l.value(m.Bva(1), "(F8.2)", 38);
      l.value(m.Bvb(1), "(F8.2)", 51);
      l.write(58);
      l.text(444, 4);
      l.value(m.Bva(3), "(F8.2)", 38);
      l.value(m.Bvb(3), "(F8.2)", 51);
      l.write(58);
      l.text(445, 4);
      l.value(m.Bi1, "(I3)", 43);
      l.write(46);
      l.text(446, 4);
      l.value(m.Bi2, "(I3)", 43);
      l.write(46);
      DRLEER();
    } else if (m.Opt(7) == 2) {
      value_line(603, 1, m.Bv7, "(F6.2)", 25, 30);
      DRLEER();
    }
  }
  if (m.Opt(15) == 1) {
    DRUEBE(860, 10);
    value_line(110, 1, m.Bv3, "(F6.2)", 25, 30);
    DRLEER();
  }
  DRUEBE(454, 3);
  {
    Line l;
    const int after = l.text(456, 1);
    const int end = m.Bi6 == 1 ? l.text(457, after + 1) : m.Bi6 == 2 ? l.text(458, after + 1) : after;
    l.write(end - 1);
  }
  DRLEER();
}

void OGEOME() {
  if (!switch_on(10)) return;
  drawing(861, Pgeoma);
}

// 1. The list writers on the program's list unit, in list mode. 2. "ARB2"
// opened for writing from its start. 3. The nine sections. 4. Mode 2: the
// "$AUSO" line; the file stays open. 5. Otherwise the file opened again at
// its start and converted into the print list; the message line's frame
// forgotten, the status line drawn again, the file closed.
void Geninp(int mode) {
  const int plot_mode = gracom.plot_mode, device_code = gracom.device_code;
  gracom.list_unit = kuvicm.Unit2;
  gracom.plot_mode = 2;
  gracom.device_code = 3;
  open_list_file();
  OSTUET();
  OSCHIG();
  OSCHIK();
  OGRUND();
  OLASTE();
  OANKER();
  OBEMES();
  OBERAR();
  OGEOME();
  if (mode == 2) {
    std::string line = "$AUSO";
    DRZEIL(line, 5);
    return;
  }
  int status = 0;
  framework::Closan(gracom.list_unit, status);
  open_list_file();
  Ausdru(1);
  paracm.msg_row = 0;
  if (plot_screen().Eas) plot_screen().Eas();
  framework::Closan(gracom.list_unit, status);
  gracom.plot_mode = plot_mode;
  gracom.device_code = device_code;
}

}  // namespace wall
