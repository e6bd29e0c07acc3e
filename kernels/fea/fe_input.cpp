// Reader of the solver input file: sections in a fixed vocabulary, header
// lines starting in column 1, data lines starting with a blank.
#include "fe_input.h"

#include "platform/system/files.h"
#include "platform/system/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kernels {
namespace {

// The sections the reader can stand in. header_line sets the current one and data_line picks the
// record parser by it; none, steuer and randb take no data records, so a data line there is an
// error.
enum class InputBlock {
  none,
  steuer,
  randb,
  sysknoten,
  imperfection,
  ref_node,
  stahlbalken,
  stbalkexc,
  stbalkausw,
  material,
  property,
  auflager,
  stbalklast,
  temperatur
};

std::string_view trim(std::string_view s) { return platform::trim_whitespace(s); }

// The words of a line, split at white space as a stream reads them, into
// words (which keeps its room from line to line).
void split_words(std::string_view s, std::vector<std::string_view>& words) {
  // Blank, tab, newline, vertical tab, form feed, carriage return: all of
  // them at or below the blank, where no character of a word lies.
  auto is_space = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && (u == ' ' || (u >= '\t' && u <= '\r'));
  };
  words.clear();
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (true) {
    while (i < n && is_space(s[i])) ++i;
    // Trailing white space ends here without adding an empty word, so a line of blanks gives no
    // words at all.
    if (i == n) break;
    const std::size_t a = i;
    while (i < n && !is_space(s[i])) ++i;
    // Each word is a view into s, not a copy, so the text of the line must outlive the list of
    // words.
    words.push_back(s.substr(a, i - a));
  }
}

using Words = std::vector<std::string_view>;

// Being noreturn, it lets callers go straight on after a failed test as if the test had held, and
// lets a switch case end with it without a break.
[[noreturn]] void fail_at(int line, const std::string& text) {
  throw FeError("FE-Eingabe Zeile " + std::to_string(line) + ": " + text);
}

// Takes the whole word or fails: from_chars accepts a leading minus but no plus and no blank, and
// the end pointer must reach the end of the word. "12" gives 12, while "12a", "3.0", "+5", an
// empty text and a number too large for int are refused.
int to_int(std::string_view s, int line) {
  int v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    fail_at(line, "ganze Zahl erwartet: \"" + std::string(s) + "\"");
  return v;
}

// The powers of ten 10^0 .. 10^22, each exactly a double.
constexpr std::array<double, 23> exact_powers_of_ten = [] {
  std::array<double, 23> p{};
  double power = 1;
  for (double& q : p) {
    // Stored before the multiplication, so the first entry is 10^0. The products stay exact up to
    // 10^22 because 5^22 is below 2^53; the last one, 10^23, is no longer exact but is not stored.
    q = power;
    power *= 10;
  }
  return p;
}();

// A number of the plain form [-]digits[.digits][e[+-]digits] with at most 15
// digits and a decimal exponent within 22 of them: its digits m and the
// power 10^k are exact doubles, so that one product m 10^k (or quotient
// m / 10^-k), rounded once, is the correctly rounded value, the same as any
// exact conversion gives (Clinger 1990). False for every other text.
bool plain_decimal(std::string_view s, double& value) {
  const char* p = s.data();
  const char* const end = p + s.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t m = 0;
  int digits = 0, scale = 0;
  const char* const first = p;
  // Leading zeros count as digits too. On a very long number m wraps around, which is harmless
  // because the limit of 15 digits below discards it.
  for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits) m = 10 * m + static_cast<unsigned>(*p - '0');
  bool any = p > first;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits) m = 10 * m + static_cast<unsigned>(*p - '0');
    // Each digit after the point has made m ten times too large, which the scale takes back:
    // "12.5e3" gives m = 125 and scale -1, the exponent raises it to 2, and the value is 125 * 100
    // = 12500.
    scale = -static_cast<int>(p - fraction);
    // One digit on either side of the point is enough: "5." and ".5" pass, "." alone does not.
    any = any || p > fraction;
  }
  // With 15 digits m stays below 10^15 and so below 2^53, which makes its conversion to double
  // exact.
  if (!any || digits > 15) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char* const exponent = p;
    int k = 0;
    // Stopping once k reaches 1000 keeps it from overflowing. Digits left over then fail the test
    // for the end of the word, and a k that large fails the scale test.
    for (; p < end && *p >= '0' && *p <= '9' && k < 1000; ++p) k = 10 * k + (*p - '0');
    // An exponent mark without digits, as in "1e" or "1e+", is not a number.
    if (p == exponent) return false;
    scale += down ? -k : k;
  }
  // The range test must come before the table is read, since scale or -scale is its index.
  if (p != end || scale < -22 || scale > 22) return false;
  const double digits_value = static_cast<double>(m);
  // A negative scale divides by the exact power instead of multiplying by its inverse, which would
  // already be rounded: "0.1" is 1 / 10, since 0.1 itself is not exactly a double.
  value = scale >= 0 ? digits_value * exact_powers_of_ten[scale] : digits_value / exact_powers_of_ten[-scale];
  // The sign goes on last, so "-0" yields a negative zero.
  if (negative) value = -value;
  return true;
}

double to_real(std::string_view s, int line) {
  // The plain decimal forms of up to 15 digits directly, the others by the
  // library's exact conversion; what it does not take whole (a leading +,
  // hexadecimal, out of range) by strtod.
  double value = 0;
  if (plain_decimal(s, value)) return value;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // The finite test is needed because from_chars also accepts the words inf and nan.
  if (r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value)) return value;
  // strtod needs a terminated string, which a view into the middle of a line is not, hence the
  // copy.
  const std::string text(s);
  char* end_ptr = nullptr;
  const double v = std::strtod(text.c_str(), &end_ptr);
  // Overflow shows up as an infinite result, so "1e999" is refused here, while a value too small
  // for a double passes as zero or a tiny number.
  if (end_ptr != text.c_str() + text.size() || !std::isfinite(v)) fail_at(line, "Zahl erwartet: \"" + text + "\"");
  return v;
}

// The record parsers index their words without a bounds test of their own, so this has to run
// before the first access to a word it covers.
void expect_count(const Words& t, std::size_t n, int line) {
  if (t.size() != n) fail_at(line, std::to_string(n) + " Werte erwartet, " + std::to_string(t.size()) + " gelesen");
}

template <class T>
T& entry(std::vector<T>& list, int number, int line, const char* what) {
  // The upper limit also bounds the memory one mistyped number can claim, since the list grows to
  // the number given.
  if (number < 1 || number > 1000000) fail_at(line, std::string("ungültige Nummer für ") + what);
  // Records may come in any order and with gaps. Number 5 on a list of two makes five entries, of
  // which 3 and 4 keep defined = false until their own line arrives. Growing may move the list, so
  // a returned reference holds only until the next growth.
  if (static_cast<std::size_t>(number) > list.size()) list.resize(number);
  return list[number - 1];
}

template <class T>
bool is_defined(const std::vector<T>& list, int number) {
  // The range is tested before the access, so any number from the file may be passed, including
  // zero and negative ones.
  return number >= 1 && static_cast<std::size_t>(number) <= list.size() && list[number - 1].defined;
}

void control_value(FeModel& m, std::string_view line_text, int line) {
  // header_line calls this only for a line containing '=', so the position is valid. The split is
  // at the first one; a second '=' would end up in the value and fail as an integer.
  const auto eq_pos = line_text.find('=');
  const std::string name(trim(line_text.substr(0, eq_pos)));
  const int value = to_int(trim(line_text.substr(eq_pos + 1)), line);
  if (name == "BERECHNUNG") {
    if (value != 1 && value != 3) fail_at(line, "BERECHNUNG muss 1 oder 3 sein");
    m.order = value;
  } else if (name == "LAST_SCHRITTE") {
    if (value < 1) fail_at(line, "LAST_SCHRITTE muss mindestens 1 sein");
    m.load_steps = value;
  } else if (name == "BALANCE_SCHRITTE") {
    if (value < 1) fail_at(line, "BALANCE_SCHRITTE muss mindestens 1 sein");
    m.balance_steps = value;
  } else if (name == "ITERATION_SCHRITTE") {
    if (value < 0) fail_at(line, "ITERATION_SCHRITTE darf nicht negativ sein");
    m.iteration_steps = value;
  } else if (name == "EIGENGEWICHT-LF") {
    if (value < 1) fail_at(line, "EIGENGEWICHT-LF muss mindestens 1 sein");
    m.self_weight_case = value;
  } else {
    fail_at(line, "unbekannter Steuerwert \"" + name + "\"");
  }
}

std::array<double, 3> triple(const Words& t, std::size_t from, int line) {
  // The elements of a braced list are evaluated from left to right, so the first bad number of the
  // three is the one reported.
  return {to_real(t[from], line), to_real(t[from + 1], line), to_real(t[from + 2], line)};
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Completeness and plausibility of the model as a whole.
void check_model(const FeModel& m) {
  // For faults of the model as a whole, which belong to no single line. Loads and temperatures
  // have kept their line number and are reported with fail_at instead.
  auto fail = [](const std::string& text) { throw FeError("FE-Eingabe: " + text); };
  if (m.nodes.empty()) fail("Abschnitt SYSKNOTEN fehlt");
  if (m.beams.empty()) fail("Abschnitt STAHLBALKEN fehlt");
  if (m.materials.empty()) fail("Abschnitt MATERIAL fehlt");
  if (m.properties.empty()) fail("Abschnitt PROPERTY fehlt");
  for (std::size_t i = 0; i < m.materials.size(); ++i) {
    const auto& mat = m.materials[i];
    // Gaps in the numbering of materials are allowed; an element that refers to one is refused
    // further down.
    if (!mat.defined) continue;
    if (!(mat.E > 0)) fail("Material " + std::to_string(i + 1) + ": E-Modul nicht positiv");
    // nu is E/(2G) - 1, so with E positive, nu > -1 is the same as G > 0. A nu of 0.3 means G = E
    // / 2.6.
    if (!(mat.nu > -1)) fail("Material " + std::to_string(i + 1) + ": Schubmodul nicht positiv");
  }
  for (std::size_t i = 0; i < m.beams.size(); ++i) {
    const auto& b = m.beams[i];
    const std::string nr = "Element " + std::to_string(i + 1);
    // Unlike nodes and materials, elements must be numbered without gaps. The load and temperature
    // checks below rely on this when they test only the range.
    if (!b.defined) fail(nr + " fehlt in STAHLBALKEN");
    // Has to precede element_length, which reads both nodes without checking their numbers.
    if (!is_defined(m.nodes, b.node_a) || !is_defined(m.nodes, b.node_e)) fail(nr + ": Knoten nicht definiert");
    if (!is_defined(m.materials, b.material)) fail(nr + ": Material nicht definiert");
    if (!is_defined(m.properties, b.property)) fail(nr + ": Querschnitt (PROPERTY) nicht definiert");
    if (!is_defined(m.ref_nodes, b.ref_node)) fail(nr + ": Referenzknoten nicht definiert");
    const auto& p = m.properties[b.property - 1];
    if (!(p.A > 0) || !(p.Iy > 0) || !(p.Iz > 0) || p.It < 0 || p.Iw < 0)
      fail(nr + ": Querschnittswerte unzulässig (A, Iy, Iz > 0, It, Iw >= 0)");
    // One of the two torsional stiffnesses may be zero, but not both.
    if (p.It <= 0 && p.Iw <= 0) fail(nr + ": Querschnitt ohne Torsionssteifigkeit");
    const double L = element_length(m, static_cast<int>(i) + 1);
    // Also protects the division by L that forms the unit vector below.
    if (!(L > 1e-12)) fail(nr + ": Elementlänge null");
    for (int f : {b.release_start, b.release_end}) {
      // Each of the four decimal digits must be 0 or 1. 1010 passes as release_torsion +
      // release_y; 120 fails because its tens digit is 2.
      if (f < 0 || f > 1111 || f % 10 > 1 || f / 10 % 10 > 1 || f / 100 % 10 > 1 || f / 1000 > 1)
        fail(nr + ": ungültiger Freigabecode " + std::to_string(f));
    }
    // Direction of the v axis: the reference point must lie off the axis.
    const auto& A = m.nodes[b.node_a - 1].xyz;
    const auto& E = m.nodes[b.node_e - 1].xyz;
    const auto& R = m.ref_nodes[b.ref_node - 1].xyz;
    std::array<double, 3> u{}, r{};
    for (int k = 0; k < 3; ++k) {
      u[k] = (E[k] - A[k]) / L;
      r[k] = R[k] - A[k];
    }
    // Length of the part of r along the axis; what remains of r after taking it away is
    // perpendicular to the element. With A at the origin, E = (2,0,0) and R = (5,0,1), ur is 5 and
    // the rest (0,0,1), so R lies 1 m off the axis.
    const double ur = u[0] * r[0] + u[1] * r[1] + u[2] * r[2];
    double transverse = 0;
    for (int k = 0; k < 3; ++k) transverse += (r[k] - ur * u[k]) * (r[k] - ur * u[k]);
    if (std::sqrt(transverse) < 1e-9) fail(nr + ": Referenzknoten liegt auf der Stabachse");
  }
  for (const auto& l : m.supports) {
    const std::string nr = "Auflager Knoten " + std::to_string(l.node);
    if (!is_defined(m.nodes, l.node)) fail(nr + ": Knoten nicht definiert");
    if (!is_defined(m.ref_nodes, l.ref_node)) fail(nr + ": Referenzknoten nicht definiert");
    // A restraint takes its direction from the node to the reference node, and coinciding points
    // give none. The test applies to warping restraints as well.
    if (distance(m.nodes[l.node - 1].xyz, m.ref_nodes[l.ref_node - 1].xyz) < 1e-9)
      fail(nr + ": Referenzknoten fällt mit dem Knoten zusammen");
    if (!(l.spring >= 0)) fail(nr + ": Federsteifigkeit negativ");
  }
  for (const auto& l : m.loads) {
    // Checked here and not in load_line, so that STBALKLAST may stand before STAHLBALKEN in the
    // file.
    if (l.beam < 1 || static_cast<std::size_t>(l.beam) > m.beams.size())
      fail_at(l.line, "Last auf unbekanntem Element");
    const double L = element_length(m, l.beam);
    // Room for rounding in the written positions: for L = 10 m it is about 1.01e-6 m at either
    // end.
    const double tol = 1e-6 + 1e-9 * L;
    if (l.a < -tol || l.a > L + tol) fail_at(l.line, "Lastposition außerhalb des Elements");
    // Only codes starting with S have their end position checked; for the others e is not looked
    // at. The end may equal the start, or fall short of it by the tolerance.
    if (l.code[0] == 'S' && (l.e < -tol || l.e > L + tol || l.e < l.a - tol))
      fail_at(l.line, "Lastende außerhalb des Elements");
  }
  for (const auto& t : m.temperatures) {
    if (t.beam < 1 || static_cast<std::size_t>(t.beam) > m.beams.size())
      fail_at(t.line, "Temperatur auf unbekanntem Element");
  }
}

}  // namespace

// Accepts P or M with one of the six axes, BU and BX, and S with an axis and L, G or M. A final B
// goes with U and X alone: "SUB" is known, "SYB" is not.
bool is_known_load_code(const std::string& c) {
  const std::string axes = "UVWXYZ";
  auto axis = [&](char a) { return axes.find(a) != std::string::npos; };
  if (c.size() == 2) {
    if (c[0] == 'P' || c[0] == 'M') return axis(c[1]);
    if (c[0] == 'B') return c[1] == 'U' || c[1] == 'X';
    return false;
  }
  if (c.size() == 3 && c[0] == 'S' && axis(c[1])) {
    if (c[2] == 'L' || c[2] == 'G' || c[2] == 'M') return true;
    if (c[2] == 'B') return c[1] == 'U' || c[1] == 'X';
  }
  return false;
}

// Neither b nor the node numbers are checked, so both must be known to be valid. The length is
// that of the system line: imperfection offsets and eccentricities do not enter.
double element_length(const FeModel& m, int b) {
  const auto& el = m.beams[b - 1];
  return distance(m.nodes[el.node_a - 1].xyz, m.nodes[el.node_e - 1].xyz);
}

namespace {

// The reader between two lines: the model so far, the section it is in.
struct Reader {
  FeModel m;
  InputBlock block = InputBlock::none;
  bool output_points = false;  // within KOORDLIST .. ENDLIST of STBALKAUSW
  // 0 means that no element line has been read yet in this section.
  int output_beam = 0;         // element of the STBALKAUSW line before
  // Set by each AUFLAGER header and copied into every restraint line that follows it.
  int support_node = 0;        // node of the AUFLAGER section
  bool control_read = false;
  Words words;  // of the current data line
};

// The lines KOORDLIST and ENDLIST that enclose the output points of an
// element in STBALKAUSW; false for any other line.
bool output_list_line(Reader& r, std::string_view t, int line) {
  // Tested on the trimmed line before the column rule applies, so both words may be indented.
  // Outside STBALKAUSW they get no special treatment.
  if (r.block != InputBlock::stbalkausw || (t != "KOORDLIST" && t != "ENDLIST")) return false;
  if (t == "KOORDLIST") {
    // Needs an element line before it and no list already open. The element stays current after
    // ENDLIST, so a second KOORDLIST adds to the same one.
    if (r.output_beam == 0 || r.output_points) fail_at(line, "KOORDLIST ohne Element");
    r.output_points = true;
  } else {
    if (!r.output_points) fail_at(line, "ENDLIST ohne KOORDLIST");
    r.output_points = false;
  }
  return true;
}

// A header line: a control value of STEUER, or the start of a section.
void header_line(Reader& r, std::string_view t, int line) {
  FeModel& m = r.m;
  // An open list must be closed before any header; otherwise the data lines of the next section
  // would be read as output points.
  if (r.output_points) fail_at(line, "ENDLIST fehlt");
  // RANDB carries an '=' of its own in TYP= and would be taken for a control value if it were not
  // excluded here.
  if (r.block == InputBlock::steuer && t.find('=') != std::string_view::npos && !t.starts_with("RANDB")) {
    control_value(m, t, line);
    return;
  }
  if (t == "STEUER") {
    r.block = InputBlock::steuer;
    r.control_read = true;
  } else if (t.starts_with("RANDB")) {
    r.block = InputBlock::randb;
    const auto eq_pos = t.find("TYP=");
    if (eq_pos == std::string_view::npos) fail_at(line, "RANDB ohne TYP");
    // Skips the four characters of "TYP=". All that follows must be one integer: "RANDB TYP=12"
    // gives 12.
    m.boundary_type = to_int(trim(t.substr(eq_pos + 4)), line);
  } else if (t == "SYSKNOTEN") {
    r.block = InputBlock::sysknoten;
  } else if (t == "IMPERFECTION") {
    r.block = InputBlock::imperfection;
    m.has_imperfection = true;
  } else if (t == "REFKNOTEN") {
    r.block = InputBlock::ref_node;
  } else if (t == "STAHLBALKEN") {
    r.block = InputBlock::stahlbalken;
  } else if (t == "STBALKEXC") {
    r.block = InputBlock::stbalkexc;
  } else if (t == "STBALKAUSW") {
    r.block = InputBlock::stbalkausw;
    m.has_output_block = true;
    // Forgets the element of an earlier STBALKAUSW section, so that a KOORDLIST cannot attach to
    // it.
    r.output_beam = 0;
  } else if (t == "MATERIAL") {
    r.block = InputBlock::material;
  } else if (t == "PROPERTY") {
    r.block = InputBlock::property;
  } else if (t.starts_with("AUFLAGER")) {
    r.block = InputBlock::auflager;
    const auto eq_pos = t.find("KNOTEN=");
    if (eq_pos == std::string_view::npos) fail_at(line, "AUFLAGER ohne KNOTEN=");
    // The node itself is looked up in check_model, so supports may precede SYSKNOTEN.
    r.support_node = to_int(trim(t.substr(eq_pos + 7)), line);
  } else if (t == "STBALKLAST") {
    r.block = InputBlock::stbalklast;
  } else if (t == "TEMPERATUR") {
    r.block = InputBlock::temperatur;
  } else {
    fail_at(line, "unbekannter Abschnitt \"" + std::string(t) + "\"");
  }
}

// A numbered point with its coordinates: a node (SYSKNOTEN) or a
// reference node (REFKNOTEN).
template <class T>
void point_line(std::vector<T>& list, const Words& w, int line, const std::string& what) {
  expect_count(w, 4, line);
  auto& k = entry(list, to_int(w[0], line), line, what.c_str());
  // The entry may already exist as a gap filled in by a higher number; only the defined flag tells
  // a real duplicate.
  if (k.defined) fail_at(line, what + " doppelt");
  k.defined = true;
  k.xyz = triple(w, 1, line);
}

void imperfection_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 4, line);
  const int nr = to_int(w[0], line);
  // The offset is stored in the node itself, so SYSKNOTEN must come before IMPERFECTION. A second
  // line for the same node replaces the first.
  if (!is_defined(m.nodes, nr)) fail_at(line, "Imperfektion an unbekanntem Knoten");
  m.nodes[nr - 1].imperfection_offset = triple(w, 1, line);
}

void beam_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 8, line);
  auto& b = entry(m.beams, to_int(w[0], line), line, "Element");
  if (b.defined) fail_at(line, "Element doppelt");
  b.defined = true;
  // The numbers are stored unchecked; check_model resolves them once the whole file is read, so
  // the sections they refer to may come later.
  b.node_a = to_int(w[1], line);
  b.node_e = to_int(w[2], line);
  b.material = to_int(w[3], line);
  b.property = to_int(w[4], line);
  b.ref_node = to_int(w[5], line);
  b.release_start = to_int(w[6], line);
  b.release_end = to_int(w[7], line);
}

void eccentricity_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 7, line);
  const int nr = to_int(w[0], line);
  // Needs the element already read, so STAHLBALKEN must precede STBALKEXC. A repeated line
  // overwrites both offsets.
  if (!is_defined(m.beams, nr)) fail_at(line, "Exzentrizität an unbekanntem Element");
  m.beams[nr - 1].ecc_start = triple(w, 1, line);
  m.beams[nr - 1].ecc_end = triple(w, 4, line);
}

// An element of STBALKAUSW; its output points follow in KOORDLIST.
int output_line(const FeModel& m, const Words& w, int line) {
  if (w.size() < 4) fail_at(line, "Auswertungszeile unvollständig");
  const int nr = to_int(w[0], line);
  if (!is_defined(m.beams, nr)) fail_at(line, "Auswertung für unbekanntes Element");
  // These three values are parsed just to insist on integers; the results are dropped. Words after
  // the fourth are ignored.
  to_int(w[1], line);
  to_int(w[2], line);
  to_int(w[3], line);
  return nr;
}

void material_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 5, line);
  auto& mat = entry(m.materials, to_int(w[0], line), line, "Material");
  if (mat.defined) fail_at(line, "Material doppelt");
  mat.defined = true;
  mat.E = to_real(w[1], line);
  mat.nu = to_real(w[2], line);
  mat.gamma = to_real(w[3], line);
  mat.alpha_T = to_real(w[4], line);
}

void property_line(FeModel& m, const Words& w, int line) {
  // Ten values, or twelve with the asymmetry constants ry, rz.
  if (w.size() != 12) expect_count(w, 10, line);
  auto& p = entry(m.properties, to_int(w[0], line), line, "Querschnitt");
  if (p.defined) fail_at(line, "Querschnitt doppelt");
  p.defined = true;
  p.A = to_real(w[1], line);
  p.Iy = to_real(w[2], line);
  p.Iz = to_real(w[3], line);
  p.It = to_real(w[4], line);
  p.Iw = to_real(w[5], line);
  p.ym = to_real(w[6], line);
  p.zm = to_real(w[7], line);
  p.type = to_int(w[8], line);
  p.dof_count = to_int(w[9], line);
  // Type and number of degrees of freedom must agree; no other pair is accepted.
  if (!((p.type == 1 && p.dof_count == 12) || (p.type == 2 && p.dof_count == 8)))
    fail_at(line, "Elementtyp muss 1 12 oder 2 8 sein");
  if (w.size() == 12) {
    p.ry = to_real(w[10], line);
    p.rz = to_real(w[11], line);
  }
}

void support_line(FeModel& m, int node, const Words& w, int line) {
  expect_count(w, 4, line);
  if (w[0] != "T" && w[0] != "R" && w[0] != "W") fail_at(line, "Lagerart muss T, R oder W sein");
  FeSupport l;
  l.node = node;
  l.kind = w[0][0];
  l.number = to_int(w[1], line);
  l.ref_node = to_int(w[2], line);
  l.spring = to_real(w[3], line);
  m.supports.push_back(l);
}

void load_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 7, line);
  FeLoad l;
  l.beam = to_int(w[0], line);
  l.load_case = to_int(w[1], line);
  // Copied into a string of its own because the words are views into the input text, which the
  // model may outlive.
  l.code = std::string(w[2]);
  l.value_a = to_real(w[3], line);
  l.a = to_real(w[4], line);
  l.value_e = to_real(w[5], line);
  l.e = to_real(w[6], line);
  // Kept so that check_model can still name the line when the element or the position turns out
  // wrong.
  l.line = line;
  if (l.load_case < 1 || l.load_case > 30000) fail_at(line, "ungültiger Lastfall");
  if (!is_known_load_code(l.code)) fail_at(line, "unbekannter Lasttyp \"" + l.code + "\"");
  m.loads.push_back(l);
}

void temperature_line(FeModel& m, const Words& w, int line) {
  expect_count(w, 8, line);
  if (w[0] != "T") fail_at(line, "Temperaturzeile muss mit T beginnen");
  FeTemperature tp;
  tp.beam = to_int(w[1], line);
  tp.load_case = to_int(w[2], line);
  if (w[3] != "Y" && w[3] != "Z") fail_at(line, "Temperaturrichtung muss Y oder Z sein");
  tp.direction = w[3][0];
  tp.depth = to_real(w[4], line);
  tp.t0 = to_real(w[5], line);
  tp.t_plus = to_real(w[6], line);
  tp.t_minus = to_real(w[7], line);
  tp.line = line;
  if (tp.load_case < 1 || tp.load_case > 30000) fail_at(line, "ungültiger Lastfall");
  // The depth divides the difference of the face temperatures to give the curvature. It may
  // therefore be zero only if they are equal: 20 and 20 pass without a depth, 20 and 10 do not.
  if (!(tp.depth > 1e-9) && tp.t_plus != tp.t_minus) fail_at(line, "Querschnittshöhe null");
  m.temperatures.push_back(tp);
}

// A data line (starting with a blank): an output point within KOORDLIST,
// or a record of the section it stands in.
void data_line(Reader& r, std::string_view t, int line) {
  FeModel& m = r.m;
  Words& w = r.words;
  split_words(t, w);
  // Comes before the switch because inside a list a line holds a single position, not a record of
  // STBALKAUSW.
  if (r.output_points) {
    expect_count(w, 1, line);
    // output_beam is a valid element here: output_line checked it, and KOORDLIST refuses to open a
    // list while it is 0.
    m.beams[r.output_beam - 1].output_points.push_back(to_real(w[0], line));
    return;
  }
  switch (r.block) {
    case InputBlock::none:
    case InputBlock::steuer:
    case InputBlock::randb: fail_at(line, "Datenzeile außerhalb eines Abschnitts");
    case InputBlock::sysknoten: return point_line(m.nodes, w, line, "Knoten");
    case InputBlock::imperfection: return imperfection_line(m, w, line);
    case InputBlock::ref_node: return point_line(m.ref_nodes, w, line, "Referenzknoten");
    case InputBlock::stahlbalken: return beam_line(m, w, line);
    case InputBlock::stbalkexc: return eccentricity_line(m, w, line);
    // Remembers the element for a KOORDLIST that may follow.
    case InputBlock::stbalkausw: r.output_beam = output_line(m, w, line); return;
    case InputBlock::material: return material_line(m, w, line);
    case InputBlock::property: return property_line(m, w, line);
    case InputBlock::auflager: return support_line(m, r.support_node, w, line);
    case InputBlock::stbalklast: return load_line(m, w, line);
    case InputBlock::temperatur: return temperature_line(m, w, line);
  }
}

}  // namespace

FeModel read_fe_input(const std::string& text) {
  Reader r;
  std::size_t start = 0;  // start of the next line in text
  int line = 0;
  // Lines as a stream reads them: up to each newline, the last one also
  // without its newline. Header lines start in column 1, data lines with a
  // blank or a tab.
  while (start < text.size()) {
    // Without a further newline find returns npos, which min turns into the end of the text.
    const std::size_t line_end = std::min(text.find('\n', start), text.size());
    const std::string_view raw(text.data() + start, line_end - start);
    // Steps over the newline. After a last line without one, start is size + 1, which ends the
    // loop as well.
    start = line_end + 1;
    ++line;
    const std::string_view t = trim(raw);
    // Blank lines are skipped but counted, so the numbers in messages match the file. A non-empty
    // t also guarantees that raw[0] below exists.
    if (t.empty() || output_list_line(r, t, line)) continue;
    if (raw[0] != ' ' && raw[0] != '\t') header_line(r, t, line);
    else data_line(r, t, line);
  }
  // A list still open at the end of the text has no header after it to reveal the missing ENDLIST.
  if (r.output_points) fail_at(line, "ENDLIST fehlt");
  if (!r.control_read) throw FeError("FE-Eingabe: Abschnitt STEUER fehlt");
  // Runs after the last line, since references between sections can be judged only when all of
  // them are read.
  check_model(r.m);
  // r.m is a member and not a local variable of its own, so without the move the whole model would
  // be copied.
  return std::move(r.m);
}

FeModel read_fe_input_file(const std::string& file_path) {
  platform::FileBytes file = platform::read_host_file_bytes(file_path);
  if (file.status != platform::ReadStatus::ok) throw FeError("FE-Eingabedatei nicht lesbar: " + file_path);
  return read_fe_input(file.bytes);
}

}  // namespace kernels
