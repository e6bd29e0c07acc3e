#include "wall/calc/listing_design.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "incl/kuvicm.h"
#include "wall/calc/listing_lines.h"
#include "wall/calc/rc_design_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"

namespace wall {

namespace {

namespace t = listing_design_texts;

constexpr int line_length = 66;
constexpr float cm2_per_m2 = 10000.0f;
constexpr float degrees_per_radian = 180.0f / 3.1415925f;

// Item j (1-based) of a record as a real, or as an integer.
float real(const ScratchRecord& r, int j) {
  const ScratchWord& w = r[static_cast<std::size_t>(j - 1)];
  return std::holds_alternative<float>(w) ? std::get<float>(w) : static_cast<float>(std::get<std::int32_t>(w));
}
std::int32_t integer(const ScratchRecord& r, int j) {
  const ScratchWord& w = r[static_cast<std::size_t>(j - 1)];
  return std::holds_alternative<std::int32_t>(w) ? std::get<std::int32_t>(w)
                                                 : static_cast<std::int32_t>(std::get<float>(w));
}

// The section's two point numbers "(I2,1X,I2)" from column 1.
ListLine section_line(int table, int k) {
  const Kuvicm& m = kuvicm;
  ListLine l;
  const bool stem = table == 1;
  l.window(static_cast<std::int32_t>(stem ? m.Bsi(k) : m.Bti(k)), "(I2)", 1);
  l.window(static_cast<std::int32_t>(stem ? m.Bsj(k) : m.Btj(k)), "(I2)", 4);
  return l;
}

// The text of a failure code (first text for the first code), 0 for none.
int code_text(int code, int first, std::initializer_list<int> codes) {
  int n = first;
  for (const int c : codes) {
    if (code == c) return n;
    ++n;
  }
  return 0;
}

void area(ListLine& l, float a, int col) { l.window(a * cm2_per_m2, "(F6.2)", col); }

// ------------------------------------------------------------ DIN 1045
// Record B: k, h, -N, M, As1, As2, eps_s, code. The tension steel is
// followed by "______", a compression layer by "D"; a section the library
// could not design shows the text of its code in place of the areas.
void din_bending(int table, const DesignTable& d) {
  DRUEB2(t::bending, 8);
  DRTBUE(table == 1 ? t::din_bending_stem : t::din_bending_base, 2);
  bool compression = false;
  for (const ScratchRecord& r : d.bending) {
    ListLine l = section_line(table, integer(r, 1));
    l.window(real(r, 3), "(F10.2)", 7);
    const float m = real(r, 4);
    const int failure = code_text(static_cast<int>(std::lround(real(r, 8))), t::bending_codes, {1, 2, 4, 9});
    const float As1 = real(r, 5), As2 = real(r, 6);
    if (std::fabs(m) < 0.005f) {
      l.window(m, "(F10.2)", 18);
    } else if (m < 0.0f) {
      l.window(m, "(F10.2)", 18);
      if (failure == 0) {
        area(l, As1, 40);
        l.chars("______", 47);
        if (As2 > 0.0f) {
          area(l, As2, 54);
          l.chars("D", 60);
          compression = true;
        }
      }
    } else {
      l.window(m, "(F10.2)", 29);
      if (failure == 0) {
        if (As1 > 0.0f) {
          area(l, As1, 40);
          l.chars("D", 46);
          compression = true;
        }
        area(l, As2, 54);
        l.chars("______", 61);
      }
    }
    if (failure != 0) l.text(failure, 40);
    l.write(line_length);
  }
  if (compression) {
    DRLEER();
    listing_text_line(t::din_compression_note);
  }
  DRLEER();
}

// Records S (k, h, M, V, z) with R (r1 .. r8, r5 the shear range): V, M,
// z, the range, tau0 and the design stress (MN/m²), the stirrups of the
// range; range 4 (tau0 above tau02) and 5 (above tau03) by their words.
void din_shear(int table, const DesignTable& d) {
  DRUEB2(t::shear, 8);
  DRTBUE(t::din_shear, 2);
  bool footnote = false;
  for (const DesignShear& s : d.shear) {
    const ScratchRecord& q = s.record;
    const ScratchRecord& r = s.results;
    ListLine l = section_line(table, integer(q, 1));
    l.window(real(q, 4), "(F10.2)", 9);
    l.window(real(q, 3), "(F10.2)", 20);
    if (real(q, 5) > 0.0f) l.window(real(q, 5), "(F6.3)", 31);
    const std::int32_t range = integer(r, 5);
    const float r3 = real(r, 3), r4 = real(r, 4), r6 = real(r, 6), r7 = real(r, 7);
    if (range <= 3) l.window(range, "(I1)", 38);
    if (range == 3 && r3 == 999.99f) {
      l.text(t::din_range_3, 38);
    } else {
      l.window(r6 / 1000.0f, "(F6.2)", 40);
      if (range == 1) l.window(r6 / 1000.0f * 0.4f, "(F6.2)", 47);
      if (range == 2) l.window(r7 / 1000.0f, "(F6.2)", 47);
      if (range == 3) l.window(r6 / 1000.0f, "(F6.2)", 47);
      if (range == 4) l.chars("Tau-0>Tau-02", 54);
      if (range == 5) l.chars("Tau-0>Tau-03", 54);
      if (range < 4) {
        if (r4 >= 0.0f) area(l, r4, 54);
        if (r4 <= -3.0f) {
          l.chars("1)", 56);
          footnote = true;
        }
        if (range >= 1) area(l, real(r, range), 61);
      }
    }
    l.write(line_length);
  }
  if (footnote) listing_text_line(t::din_footnote);
  DRLEER();
}

// ------------------------------------------------------------ own Austrian design
// Record O: k, M, h, d, eps_c, eps_s, ratio, minimum, As1, As2 (cm²/m).
void own_bending(int table, const DesignTable& d) {
  DRUEB2(t::bending, 8);
  DRTBUE(table == 1 ? t::own_bending_stem : t::own_bending_base, 2);
  for (const ScratchRecord& r : d.bending) {
    ListLine l = section_line(table, integer(r, 1));
    l.window(real(r, 2), "(F10.2)", 9);
    l.window(real(r, 4), "(F7.3)", 20);
    l.window(real(r, 5), "(F6.2)", 28);
    l.window(real(r, 6), "(F6.2)", 35);
    l.window(real(r, 7) * 100.0f, "(F4.2)", 42);
    l.window(real(r, 8), "(F6.2)", 47);
    if (real(r, 9) > 0.0f) l.window(real(r, 9), "(F6.2)", 54);
    if (real(r, 10) > 0.0f) l.window(real(r, 10), "(F6.2)", 61);
    l.write(line_length);
  }
  DRLEER();
}

// Record P: k, z, V, h, tau_1, tau_0, the shear reinforcement, the
// reference and the minimum reinforcement.
void own_shear(int table, const DesignTable& d) {
  DRUEB2(t::shear, 8);
  DRTBUE(t::own_shear, 2);
  for (const DesignShear& s : d.shear) {
    const ScratchRecord& r = s.record;
    ListLine l = section_line(table, integer(r, 1));
    l.window(real(r, 3), "(F10.2)", 9);
    l.window(real(r, 2), "(F6.3)", 20);
    l.window(real(r, 6), "(F6.3)", 28);
    if (real(r, 5) != 0.0f) l.window(real(r, 6) / real(r, 5), "(F5.2)", 35);
    l.window(real(r, 8), "(F6.2)", 42);
    l.window(real(r, 9), "(F6.2)", 51);
    l.window(real(r, 7), "(F6.2)", 61);
    l.write(line_length);
  }
  DRLEER();
}

// ------------------------------------------------------------ B 4700
// Record Q: k, code, h, -N, M, As1, As2, As3, eps_s, z, eps_c, Fc. A
// library failure shows the text of its code; with Ib47(2) = 3 a line "*"
// with the symmetric area per layer follows.
void b4700_bending(int table, const DesignTable& d) {
  const Kuvicm& m = kuvicm;
  DRUEB2(t::bending, 8);
  DRTBUE(table == 1 ? t::b4700_bending_stem : t::b4700_bending_base, 2);
  bool symmetric_lines = false;
  for (const ScratchRecord& r : d.bending) {
    ListLine l = section_line(table, integer(r, 1));
    const std::int32_t code = integer(r, 2);
    l.window(real(r, 4), "(F8.2)", 7);
    l.window(real(r, 5), "(F8.2)", 16);
    const int failure = code_text(code, t::bending_codes, {1, 2, 4, 9});
    const float M = real(r, 5), As1 = real(r, 6), As2 = real(r, 7), As3 = real(r, 8);
    const bool symmetric = code < 1 && m.Ib47(2) == 3 && As3 > 0.0f;
    if (failure != 0) {
      // The text after the moment's field (the moment ends in column 23).
      l.text(failure, 25);
    } else {
      if (real(r, 10) > 0.0f && real(r, 10) < 10.0f) l.window(real(r, 10), "(F5.3)", 25);
      if (real(r, 9) < 10.0f) l.window(real(r, 9), "(F5.3)", 31);
      if (real(r, 11) > 0.0f) l.window(real(r, 11), "(F5.3)", 37);
      if (real(r, 12) < 0.0f) l.window(real(r, 12), "(F10.2)", 43);
      if (M >= 0.0f || As2 > 0.0f || (symmetric && As2 == 0.0f)) l.window(As2, "(F6.2)", 54);
      if (M < 0.0f || As1 > 0.0f || (symmetric && As1 == 0.0f)) l.window(As1, "(F6.2)", 61);
    }
    l.write(line_length);
    if (symmetric) {
      ListLine s;
      s.chars("*", 52);
      s.window(As3, "(F6.2)", 54);
      s.window(As3, "(F6.2)", 61);
      s.write(line_length);
      symmetric_lines = true;
    }
  }
  if (symmetric_lines) listing_text_line(t::symmetric_note);
  DRLEER();
}

// Records T (k, code, h, M, V) with U (V_Rd1, V_Rd2, theta, asw,
// asw,min, dAsl, the adopted stirrups).
void b4700_shear(int table, const DesignTable& d) {
  DRUEB2(t::shear, 8);
  DRTBUE(t::b4700_shear, 2);
  for (const DesignShear& s : d.shear) {
    const ScratchRecord& q = s.record;
    const ScratchRecord& u = s.results;
    ListLine l = section_line(table, integer(q, 1));
    l.window(real(q, 5), "(F10.2)", 9);
    const int failure = code_text(integer(q, 2), t::shear_codes, {1, 2, 6, 7});
    if (failure != 0) {
      l.text(failure, 20);
    } else {
      l.window(real(u, 1), "(F10.2)", 20);
      l.window(real(u, 2), "(F10.2)", 31);
      l.window(real(u, 3) * degrees_per_radian, "(F4.1)", 42);
      l.window(real(u, 4), "(F6.2)", 47);
      l.window(real(u, 5), "(F6.2)", 54);
      l.window(real(u, 7), "(F6.2)", 61);
    }
    l.write(line_length);
  }
  DRLEER();
}

// The heading of a table: its text, 913 and 914, the method lines of
// B 4700, a line for each section without its wall points; a blank line.
void heading(int table, int n) {
  const Kuvicm& m = kuvicm;
  DRUEBE(table == 1 ? t::stem_heading : t::base_heading, 10);
  listing_text_lines(t::heading_lines, t::heading_lines + 1);
  if (m.Ibem == 4) listing_text_lines(t::b4700_method_first, t::b4700_method_last);
  for (int k = 1; k <= n; ++k) {
    if (design_section_has_points(table, k)) continue;
    std::string text = text_of(t::section_without_points);
    const std::size_t at = text.find('%');
    if (at != std::string::npos) text.replace(at, 1, std::to_string(k));
    DRZEIL(text, static_cast<int>(text.size()));
  }
  DRLEER();
}

}  // namespace

// For table 1 (n = Nbs) and table 2 (n = Nbt), each with n > 0: block D's
// table read; with switch 32 or 33 the heading, then the bending table
// (switch 32) and the shear table (switch 33) of the design code.
int OBEMER() {
  const Kuvicm& m = kuvicm;
  if (m.Ibem < 2 || m.Ibem > 4) return 0;
  for (const int table : {1, 2}) {
    const int n = table == 1 ? m.Nbs : m.Nbt;
    if (n <= 0) continue;
    DesignTable d;
    if (read_design_table(m.Unit3, m.Ibem, d) != 0) return scratch_incomplete;
    const bool bending = listing_switch_on(32), shear = listing_switch_on(33);
    if (!bending && !shear) continue;
    heading(table, n);
    if (m.Ibem == 2) {
      if (bending) din_bending(table, d);
      if (shear) din_shear(table, d);
    } else if (m.Ibem == 3) {
      if (bending) own_bending(table, d);
      if (shear) own_shear(table, d);
    } else {
      if (bending) b4700_bending(table, d);
      if (shear) b4700_shear(table, d);
    }
  }
  return 0;
}

}  // namespace wall
