// Result file of the solver.
//
// Station block: a line starting with S, five lines of captions, then per
// element and load case a header "element load-case" and per station two
// lines of eight values (position, Wx, Wy, Wz, Fix, Fiy, Fiz, Fix'; Nx, Vy,
// Vz, Mx, My, Mz, Bx, Mp), closed by a line starting with *.
// Reaction block: a line starting with A, four lines of captions, then per
// restraint "node kind reference-node 0 load-case value" for its first load
// case and the short form "load-case value" for the following ones, closed
// by *. Every other line starts with a blank.
#include "fe_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fe_input.h"

namespace kernels {
namespace {

// Powers of ten 10^k, k = -300 .. 300, each the double nearest to the exact
// value (read from its decimal text, which the library converts exactly).
struct PowersOfTen {
  static constexpr int kMin = -300, kMax = 300;
  std::array<double, kMax - kMin + 1> p{};
  PowersOfTen() {
    for (int k = kMin; k <= kMax; ++k) {
      char t[8];
      t[0] = '1';
      t[1] = 'e';
      char* e = std::to_chars(t + 2, t + sizeof t, k).ptr;
      std::from_chars(t, e, p[k - kMin]);
    }
  }
  double operator()(int k) const { return p[k - kMin]; }
};

const PowersOfTen powers_of_ten;

constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

// Ten significant digits of |x|: the mantissa m = round(|x| 10^(9 - e)) in
// [1e9, 1e10) with the decimal exponent e. The product |x| 10^(9 - e) is off
// the exact one by at most two units of its last place (two roundings), an
// absolute error below 1e-5 at this size: only when its fraction lies that
// close to one half can the rounding go either way, and then (about one
// number in twenty thousand) the exact conversion of the library decides.
char* write_exponent_form(char* p, double x) {
  if (x == 0) {
    if (std::signbit(x)) *p++ = '-';
    constexpr char zero_text[] = "0.000000000e+00";
    std::memcpy(p, zero_text, sizeof zero_text - 1);
    return p + sizeof zero_text - 1;
  }
  const double a = std::abs(x);
  if (!(a >= 1e-290 && a <= 1e290)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  // Decimal exponent from the binary one: floor(b log10 2), b the exponent of
  // the leading bit, with log10 2 ~ 78913 / 2^18; one off at most, which the
  // range check of the scaled value mends.
  const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  int e = (binary_exponent * 78913) >> 18;
  const auto& ten = powers_of_ten;
  double y = a * ten(9 - e);
  if (y >= 1e10) {
    ++e;
    y = a * ten(9 - e);
  } else if (y < 1e9) {
    --e;
    y = a * ten(9 - e);
  }
  if (!(y >= 1e9 && y < 1e10)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  auto m = static_cast<std::uint64_t>(y);  // y positive: the integer part
  const double frac = y - static_cast<double>(m);
  if (std::abs(frac - 0.5) < 1e-5) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  if (frac > 0.5) ++m;
  if (m == 10000000000ULL) {
    m = 1000000000ULL;
    ++e;
  }
  if (x < 0) *p++ = '-';
  // Digits d0 . d1 .. d9: the leading two and four pairs of the last eight.
  const auto high = static_cast<unsigned>(m / 100000000);
  const auto low = static_cast<unsigned>(m % 100000000);
  const unsigned pairs[5] = {high, low / 1000000, low / 10000 % 100, low / 100 % 100, low % 100};
  char z[10];
  for (int i = 0; i < 5; ++i) std::memcpy(z + 2 * i, two_digits + 2 * pairs[i], 2);
  p[0] = z[0];
  p[1] = '.';
  std::memcpy(p + 2, z + 1, 9);
  p += 11;
  *p++ = 'e';
  *p++ = e < 0 ? '-' : '+';
  unsigned eb = static_cast<unsigned>(e < 0 ? -e : e);
  if (eb >= 100) {
    *p++ = static_cast<char>('0' + eb / 100);
    eb %= 100;
  }
  *p++ = two_digits[2 * eb];
  *p++ = two_digits[2 * eb + 1];
  return p;
}

namespace {

// One line of the result file's headers, printf-formatted.
[[gnu::format(printf, 2, 3)]] void line(std::string& s, const char* format, ...) {
  char buffer[512];
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  s += buffer;
  s += '\n';
}

// A whole number right-aligned in a field of six, preceded by a blank
// (printf " %6d").
char* integer6(char* p, int n) {
  char t[16];
  char* e = std::to_chars(t, t + sizeof t, n).ptr;
  const auto length = static_cast<int>(e - t);
  *p++ = ' ';
  for (int k = length; k < 6; ++k) *p++ = ' ';
  std::memcpy(p, t, length);
  return p + length;
}

// A value in exponent form right-aligned in a field of sixteen, preceded by
// a blank (printf " %16.9e").
char* value16(char* p, double x) {
  char t[32];
  char* e = write_exponent_form(t, x);
  const auto length = static_cast<int>(e - t);
  *p++ = ' ';
  for (int k = length; k < 16; ++k) *p++ = ' ';
  std::memcpy(p, t, length);
  return p + length;
}

// Eight values in exponent form with ten significant digits, each preceded
// by a blank.
char* eight_values(char* p, const double (&v)[8]) {
  for (double x : v) {
    *p++ = ' ';
    if (x == 0) x = 0;  // no negative zero
    p = write_exponent_form(p, x);
  }
  *p++ = '\n';
  return p;
}

}  // namespace

namespace {

// The result text into s. With a receiver `sink` the text is handed on
// whenever some 64 KB have gathered and s is emptied, so that a large file
// never stands in memory as a whole.
void result_text(const FeModel& m, const FeResult& e, std::string& s,
                 const std::function<void(const std::string&)>& sink) {
  constexpr std::size_t chunk = 1 << 16;
  auto pass_on = [&] {
    if (sink && s.size() >= chunk) {
      sink(s);
      s.clear();
    }
  };
  std::size_t stations = 0, most = 0;
  for (const auto& el : e.stations)
    for (const auto& lc : el) {
      stations += lc.size();
      most = std::max(most, lc.size());
    }
  // Room for the typical line of 8 values of 16 or 17 characters, and for the
  // longest possible block behind it.
  if (sink) s.reserve(chunk + 2 * 201 * most + 2000);
  else
    s.reserve(2 * 140 * stations + 2 * 201 * most + 50 * (e.stations.size() * e.n_load_cases + e.reactions.size()) +
              2000);
  line(s, " QUENDRA FE-LOESER FUER DUENNWANDIGE STAEBE - ERGEBNISSE");
  line(s, " Berechnung nach Theorie %s. Ordnung", m.order == 3 ? "II" : "I");
  if (m.order == 3) line(s, " Gleichgewichtsiterationen: %d", e.iterations);
  s += '\n';
  line(s, "S STABWERTE: VERFORMUNGEN UND SCHNITTGROESSEN IN STABACHSEN");
  line(s, " Element  Lastfall");
  line(s, " x [m]  Wx Wy Wz [m]  Fix Fiy Fiz [rad]  Fix' [1/m]");
  line(s, " Nx Vy Vz [kN]  Mx My Mz [kNm]  Bx [kNm2]  Mp [kNm]");
  line(s, " Verformungen der Systemlinie, Schnittgroessen positiv am positiven Schnittufer");
  line(s, " ----------------------------------------------------------------------");
  for (std::size_t b = 0; b < e.stations.size(); ++b) {
    for (int lc = 0; lc < e.n_load_cases; ++lc) {
      const auto& list = e.stations[b][lc];
      // Header and two lines of at most 8 * 25 characters per station.
      const std::size_t old = s.size();
      s.resize(old + 16 + list.size() * 2 * 201);
      char* p = s.data() + old;
      p = integer6(p, static_cast<int>(b) + 1);
      p = integer6(p, lc + 1);
      *p++ = '\n';
      for (const auto& st : list) {
        const auto& v = st.deformation;
        const auto& k = st.internal_forces;
        p = eight_values(p, {st.x, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        p = eight_values(p, {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
      }
      s.resize(static_cast<std::size_t>(p - s.data()));
      pass_on();
    }
  }
  line(s, "*");
  s += '\n';
  line(s, "A AUFLAGERREAKTIONEN (WIRKUNG DES LAGERS AUF DEN STAB)");
  line(s, " Knoten  Art  Referenzknoten  -  Lastfall  Wert");
  line(s, " TRAN Kraft [kN], ROT Moment [kNm], WOELB Bimoment [kNm2]");
  line(s, " Richtung vom Knoten zum Referenzknoten");
  line(s, " ----------------------------------------------------------------------");
  for (std::size_t i = 0; i < m.supports.size(); ++i) {
    const auto& l = m.supports[i];
    const char* kind = l.kind == 'T' ? "TRAN" : l.kind == 'R' ? "ROT" : "WOELB";
    for (int lc = 0; lc < e.n_load_cases; ++lc) {
      const double value = e.reactions[i * e.n_load_cases + lc].value;
      if (lc == 0) {
        line(s, " %6d %-5s %6d %12.6f %6d %16.9e", l.node, kind, l.ref_node, 0.0, lc + 1, value);
      } else {
        char buffer[64];
        char* p = value16(integer6(buffer, lc + 1), value);
        *p++ = '\n';
        s.append(buffer, p);
      }
      pass_on();
    }
  }
  line(s, "*");
  if (sink) {
    sink(s);
    s.clear();
  }
}

}  // namespace

std::string fe_result_text(const FeModel& m, const FeResult& e) {
  std::string s;
  result_text(m, e, s, nullptr);
  return s;
}

void write_fe_result(const std::string& file_path, const FeModel& m, const FeResult& e) {
  const std::string begin_block = file_path + ".neu";
  {
    std::ofstream file(begin_block, std::ios::binary | std::ios::trunc);
    if (!file) throw FeError("FE-Ergebnisdatei nicht schreibbar: " + file_path);
    std::string buffer;
    result_text(m, e, buffer, [&](const std::string& piece) {
      file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    file.close();
    if (!file) {
      std::error_code ec;
      std::filesystem::remove(begin_block, ec);
      throw FeError("FE-Ergebnisdatei nicht vollständig geschrieben: " + file_path);
    }
  }
  std::error_code ec;
  std::filesystem::rename(begin_block, file_path, ec);
  if (ec) {
    std::filesystem::remove(begin_block, ec);
    throw FeError("FE-Ergebnisdatei nicht schreibbar: " + file_path);
  }
}

}  // namespace kernels
