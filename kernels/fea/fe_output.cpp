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

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "fe_input.h"

namespace kernels {
namespace {

// The powers of ten 10^0 .. 10^22, each exactly a double.
constexpr std::array<double, 23> exact_powers_of_ten = [] {
  std::array<double, 23> p{};
  double power = 1;
  for (double& q : p) {
    q = power;
    power *= 10;
  }
  return p;
}();

// a 10^s for |s| <= 44 with at most two roundings: a product with an exact
// power (or a quotient by one) is rounded once, so that the result is off
// the exact one by at most 2^-52 of itself.
double scaled_by_power_of_ten(double a, int s) {
  const auto& p = exact_powers_of_ten;
  if (s >= 0) return s <= 22 ? a * p[s] : a * p[22] * p[s - 22];
  return s >= -22 ? a / p[-s] : a / p[22] / p[-s - 22];
}

constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

// Ten significant digits of |x|: the mantissa m = round(|x| 10^(9 - e)) in
// [1e9, 1e10) with the decimal exponent e. The product |x| 10^(9 - e) is off
// the exact one by at most 2^-52 of itself (two roundings), an absolute
// error below 3e-6 at this size: only when its fraction lies within 1e-5 of
// one half can the rounding go either way, and then (about one number in
// fifty thousand) the exact conversion of the library decides, as it does
// for the magnitudes beyond 1e-33 .. 1e50, which a result hardly holds.
char* write_exponent_form(char* p, double x) {
  if (x == 0) {
    if (std::signbit(x)) *p++ = '-';
    constexpr char zero_text[] = "0.000000000e+00";
    std::memcpy(p, zero_text, sizeof zero_text - 1);
    return p + sizeof zero_text - 1;
  }
  const double a = std::abs(x);
  // The exponent tried below lies within two of the true one, so that the
  // scaling stays within 10^44 for these magnitudes.
  if (!(a >= 1e-33 && a < 1e50)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  // Decimal exponent from the binary one: floor(b log10 2), b the exponent of
  // the leading bit, with log10 2 ~ 78913 / 2^18. It is the true exponent or
  // up to two below it (one above for small magnitudes): one off is mended by
  // the range check of the scaled value, two off is left to the library.
  const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
  int e = (binary_exponent * 78913) >> 18;
  double y = scaled_by_power_of_ten(a, 9 - e);
  if (y >= 1e10) {
    ++e;
    y = scaled_by_power_of_ten(a, 9 - e);
  } else if (y < 1e9) {
    --e;
    y = scaled_by_power_of_ten(a, 9 - e);
  }
  if (!(y >= 1e9 && y < 1e10)) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  // y below 1e10: its integer part by the signed conversion of one instruction.
  auto m = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));
  const double frac = y - static_cast<double>(m);
  if (std::abs(frac - 0.5) < 1e-5) return std::to_chars(p, p + 24, x, std::chars_format::scientific, 9).ptr;
  if (frac > 0.5) ++m;
  if (m == 10000000000ULL) {
    m = 1000000000ULL;
    ++e;
  }
  if (x < 0) *p++ = '-';
  // Digits d0 . d1 .. d9: the leading two, then four pairs of the last eight.
  const auto high = static_cast<unsigned>(m / 100000000);
  const auto low = static_cast<unsigned>(m % 100000000);
  const unsigned upper = low / 10000, lower = low % 10000;
  auto pair = [](char* at, unsigned n) { std::memcpy(at, two_digits + 2 * n, 2); };
  p[0] = two_digits[2 * high];
  p[1] = '.';
  p[2] = two_digits[2 * high + 1];
  pair(p + 3, upper / 100);
  pair(p + 5, upper % 100);
  pair(p + 7, lower / 100);
  pair(p + 9, lower % 100);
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

// The result text gathers in a buffer. With a receiver it is handed on
// whenever a chunk of 64 KB has gathered, so that a large file never stands
// in memory as a whole; without one the buffer holds the whole text.
class ResultBuffer {
 public:
  using Sink = std::function<void(const char*, std::size_t)>;
  // room: the room to start with (at least the longest piece written at
  // once), or without a receiver the expected size of the whole text.
  ResultBuffer(std::size_t room, Sink sink) : sink_(std::move(sink)) {
    if (sink_) data_.resize(room);
    else data_.reserve(room);
  }
  // A pointer to write at, with room for n characters.
  char* at(std::size_t n) {
    if (end_ + n > data_.size()) data_.resize(end_ + n);
    return data_.data() + end_;
  }
  // The text written up to p is kept; handed on when a chunk has gathered.
  void advance(char* p) {
    end_ = static_cast<std::size_t>(p - data_.data());
    if (sink_ && end_ >= chunk) flush();
  }
  void flush() {
    if (sink_ && end_ > 0) sink_(data_.data(), end_);
    if (sink_) end_ = 0;
  }
  // The whole text (without a receiver).
  std::string take() {
    data_.resize(end_);
    return std::move(data_);
  }
  // One line of the headers, printf-formatted.
  [[gnu::format(printf, 2, 3)]] void line(const char* format, ...) {
    char* p = at(512);
    std::va_list values;
    va_start(values, format);
    const int n = std::vsnprintf(p, 512, format, values);
    va_end(values);
    p += std::clamp(n, 0, 511);
    *p++ = '\n';
    advance(p);
  }

  static constexpr std::size_t chunk = 1 << 16;

 private:
  Sink sink_;
  std::string data_;
  std::size_t end_ = 0;
};

// A whole number right-aligned in a field of six, preceded by a blank
// (printf " %6d").
char* integer6(char* p, int n) {
  char t[16];
  char* e = std::to_chars(t, t + sizeof t, n).ptr;
  const auto length = static_cast<int>(e - t);
  const int blanks = 1 + std::max(0, 6 - length);
  std::memset(p, ' ', blanks);
  std::memcpy(p + blanks, t, length);
  return p + blanks + length;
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

// Room for the longest block of the station block: a header and two lines
// of at most 8 * 25 characters per station.
std::size_t block_room(const FeResult& e) {
  std::size_t most = 0;
  for (const auto& el : e.stations)
    for (const auto& lc : el) most = std::max(most, lc.size());
  return 16 + 2 * 201 * most;
}

// The result text into s.
void result_text(const FeModel& m, const FeResult& e, ResultBuffer& s) {
  const std::size_t room = block_room(e);
  s.line(" QUENDRA FE-LOESER FUER DUENNWANDIGE STAEBE - ERGEBNISSE");
  s.line(" Berechnung nach Theorie %s. Ordnung", m.order == 3 ? "II" : "I");
  if (m.order == 3) s.line(" Gleichgewichtsiterationen: %d", e.iterations);
  s.line("%s", "");
  s.line("S STABWERTE: VERFORMUNGEN UND SCHNITTGROESSEN IN STABACHSEN");
  s.line(" Element  Lastfall");
  s.line(" x [m]  Wx Wy Wz [m]  Fix Fiy Fiz [rad]  Fix' [1/m]");
  s.line(" Nx Vy Vz [kN]  Mx My Mz [kNm]  Bx [kNm2]  Mp [kNm]");
  s.line(" Verformungen der Systemlinie, Schnittgroessen positiv am positiven Schnittufer");
  s.line(" ----------------------------------------------------------------------");
  for (std::size_t b = 0; b < e.stations.size(); ++b) {
    for (int lc = 0; lc < e.n_load_cases; ++lc) {
      const auto& list = e.stations[b][lc];
      char* p = s.at(room);
      p = integer6(p, static_cast<int>(b) + 1);
      p = integer6(p, lc + 1);
      *p++ = '\n';
      for (const auto& st : list) {
        const auto& v = st.deformation;
        const auto& k = st.internal_forces;
        p = eight_values(p, {st.x, v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
        p = eight_values(p, {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]});
      }
      s.advance(p);
    }
  }
  s.line("*");
  s.line("%s", "");
  s.line("A AUFLAGERREAKTIONEN (WIRKUNG DES LAGERS AUF DEN STAB)");
  s.line(" Knoten  Art  Referenzknoten  -  Lastfall  Wert");
  s.line(" TRAN Kraft [kN], ROT Moment [kNm], WOELB Bimoment [kNm2]");
  s.line(" Richtung vom Knoten zum Referenzknoten");
  s.line(" ----------------------------------------------------------------------");
  for (std::size_t i = 0; i < m.supports.size(); ++i) {
    const auto& l = m.supports[i];
    const char* kind = l.kind == 'T' ? "TRAN" : l.kind == 'R' ? "ROT" : "WOELB";
    for (int lc = 0; lc < e.n_load_cases; ++lc) {
      const double value = e.reactions[i * e.n_load_cases + lc].value;
      if (lc == 0) {
        s.line(" %6d %-5s %6d %12.6f %6d %16.9e", l.node, kind, l.ref_node, 0.0, lc + 1, value);
      } else {
        char* p = value16(integer6(s.at(64), lc + 1), value);
        *p++ = '\n';
        s.advance(p);
      }
    }
  }
  s.line("*");
  s.flush();
}

}  // namespace

std::string fe_result_text(const FeModel& m, const FeResult& e) {
  // Room for the typical line of 8 values of 16 or 17 characters, so that
  // the text is not copied as it grows.
  std::size_t stations = 0;
  for (const auto& el : e.stations)
    for (const auto& lc : el) stations += lc.size();
  ResultBuffer s(
      2 * 140 * stations + block_room(e) + 50 * (e.stations.size() * e.n_load_cases + e.reactions.size()) + 2000,
      nullptr);
  result_text(m, e, s);
  return s.take();
}

void write_fe_result(const std::string& file_path, const FeModel& m, const FeResult& e) {
  // Written through the descriptor itself: no stream (and no locale) is set
  // up for a file that gets its text in a few large pieces.
  const std::string begin_block = file_path + ".neu";
  const int fd = ::open(begin_block.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw FeError("FE-Ergebnisdatei nicht schreibbar: " + file_path);
  bool written = true;
  ResultBuffer buffer(ResultBuffer::chunk + block_room(e) + 2000, [&](const char* piece, std::size_t n) {
    while (written && n > 0) {
      const ssize_t done = ::write(fd, piece, n);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) written = false;
      else {
        piece += done;
        n -= static_cast<std::size_t>(done);
      }
    }
  });
  try {
    result_text(m, e, buffer);
  } catch (...) {
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(begin_block, ec);
    throw;
  }
  if (::close(fd) != 0) written = false;
  std::error_code ec;
  if (!written) {
    std::filesystem::remove(begin_block, ec);
    throw FeError("FE-Ergebnisdatei nicht vollständig geschrieben: " + file_path);
  }
  std::filesystem::rename(begin_block, file_path, ec);
  if (ec) {
    std::filesystem::remove(begin_block, ec);
    throw FeError("FE-Ergebnisdatei nicht schreibbar: " + file_path);
  }
}

}  // namespace kernels
