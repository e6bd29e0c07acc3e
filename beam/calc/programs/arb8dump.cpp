// arb8dump FILE: prints the records of a kavo2 result file, one line per
// record in the order of their byte positions: the position, the record's
// name and its fields as name=value.
//
// The reader stands on its own: it decodes the bytes itself (little-endian,
// packed records) and starts at the three head words, following every
// stored list position with the count that the referring record gives; the
// two joint lists are the records between head word 4 and the general block.
// A position or count that leads outside the file, or a file that does not
// end in its four zero words behind every record reached, ends the dump with
// exit 1 and a message naming the byte position.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/records/records.h"

namespace {

constexpr int dump_unit = 10;

// The end of the dump at a position that leads outside the file.
struct Outside {
  std::string message;
};

class Dump {
 public:
  explicit Dump(std::string bytes) : b_(std::move(bytes)) {}

  // Records of |size| bytes, |count| of them at |at|, referred to from the
  // field at |from|: all inside the file, else the dump ends there.
  void need(std::size_t from, std::int64_t at, std::int64_t count, std::size_t size, const char* what) const {
    const std::int64_t end = at + count * static_cast<std::int64_t>(size);
    if (at < 0 || end > static_cast<std::int64_t>(b_.size())) {
      throw Outside{"Byte " + std::to_string(from) + ": " + std::to_string(count) + " x " + what + " (" +
                    std::to_string(size) + " Byte) ab Position " + std::to_string(at) +
                    " liegen außerhalb der Datei (" + std::to_string(b_.size()) + " Byte)"};
    }
  }

  std::uint64_t le(std::size_t at, int n) const {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b_[at + static_cast<std::size_t>(i)]);
    return v;
  }
  std::int64_t i16(std::size_t at) const { return static_cast<std::int16_t>(le(at, 2)); }
  std::int64_t u16(std::size_t at) const { return static_cast<std::uint16_t>(le(at, 2)); }
  std::int64_t i32(std::size_t at) const { return static_cast<std::int32_t>(le(at, 4)); }
  float f32(std::size_t at) const {
    const auto u = static_cast<std::uint32_t>(le(at, 4));
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
  double r8(std::size_t at) const {
    const std::uint64_t u = le(at, 8);
    double d = 0;
    std::memcpy(&d, &u, 8);
    return d;
  }
  std::size_t size() const { return b_.size(); }
  const std::string& bytes() const { return b_; }

  // One line of the dump; the records reached end at |end| at the latest.
  void line(std::size_t at, std::size_t size, std::string text) {
    lines_.emplace(at, std::move(text));
    reached_ = std::max(reached_, at + size);
  }
  std::size_t reached() const { return reached_; }
  void print() const {
    for (const auto& [at, text] : lines_) std::printf("%zu %s\n", at, text.c_str());
  }

 private:
  std::string b_;
  std::multimap<std::size_t, std::string> lines_;
  std::size_t reached_ = 12;
};

std::string number(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
std::string number(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A record's fields, read one after another from its position.
class Fields {
 public:
  Fields(const Dump& d, std::size_t at, const char* name) : d_(d), at_(at), text_(name) {}
  std::int64_t i16(const char* n) { return put(n, d_.i16(next(2))); }
  std::int64_t u16(const char* n) { return put(n, d_.u16(next(2))); }
  std::int64_t i32(const char* n) { return put(n, d_.i32(next(4))); }
  void f32(const char* n) { text_ += std::string(" ") + n + "=" + number(d_.f32(next(4))); }
  double r8(const char* n) {
    const double v = d_.r8(next(8));
    text_ += std::string(" ") + n + "=" + number(v);
    return v;
  }
  void c1(const char* n) {
    const char c = static_cast<char>(d_.le(next(1), 1));
    text_ += std::string(" ") + n + "=" + (c >= 32 && c < 127 ? std::string(1, c) : "\\" + std::to_string(+c));
  }
  // A zero-terminated text of |width| characters.
  void text(const char* n, std::size_t width) {
    const std::size_t at = next(width);
    std::string s;
    for (std::size_t i = 0; i < width && d_.bytes()[at + i] != '\0'; ++i) s += d_.bytes()[at + i];
    text_ += std::string(" ") + n + "=" + s;
  }
  void skip(std::size_t n) { next(n); }
  // The position of the field read next.
  std::size_t here() const { return at_ + offset_; }
  std::size_t offset() const { return offset_; }
  const std::string& text() const { return text_; }

 private:
  std::size_t next(std::size_t n) {
    const std::size_t at = at_ + offset_;
    offset_ += n;
    return at;
  }
  std::int64_t put(const char* n, std::int64_t v) {
    text_ += std::string(" ") + n + "=" + std::to_string(v);
    return v;
  }
  const Dump& d_;
  std::size_t at_;
  std::size_t offset_ = 0;
  std::string text_;
};

// A list reference: its count, its position and where the position stands.
struct Ref {
  std::int64_t count = 0;
  std::int64_t at = 0;
  std::size_t from = 0;
  bool present() const { return count > 0 && at != 0; }
};

Ref ref(Fields& f, const char* count, const char* position, bool wide_count = false) {
  Ref r;
  r.count = wide_count ? f.i16(count) : f.u16(count);
  r.from = f.here();
  r.at = f.i32(position);
  return r;
}

// Values of 4-byte reals in one line.
void real_list(Dump& d, const Ref& r, const char* name, const char* what) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 4, what);
  std::string text = std::string(name) + " werte=";
  for (std::int64_t i = 0; i < r.count; ++i)
    text += (i > 0 ? "," : "") + number(d.f32(static_cast<std::size_t>(r.at + 4 * i)));
  d.line(static_cast<std::size_t>(r.at), static_cast<std::size_t>(4 * r.count), text);
}

void stress_lines(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 56, "Spannungszeile");
  static const char* const names[] = {"sigN",  "sigMy", "sigMz", "sigOmega", "sig", "sigLy", "sigLz",
                                      "tauVy", "tauVz", "tauMp", "tauMs",    "tau", "sigV"};
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 56 * i);
    Fields f(d, at, "Spannungszeile");
    f.u16("teil");
    f.u16("ecke");
    for (const char* n : names) f.f32(n);
    d.line(at, 56, f.text());
  }
}

// An evaluation-point record or the governing station record of a check
// kind; returns its stress-line reference.
Ref station_record(Fields& f) {
  f.i16("code1");
  f.i16("code2");
  f.i16("bt");
  f.r8("x");
  f.i16("lk");
  f.i16("qs");
  return ref(f, "nZeilen", "zeilen");
}

void reactions(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 20, "Reaktion");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 20 * i);
    Fields f(d, at, "Reaktion");
    f.r8("x");
    f.f32("kraft");
    f.f32("moment");
    f.f32("dritter");
    d.line(at, 20, f.text());
  }
}

void stations(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 74, "Station");
  static const char* const names[] = {"Wx", "Wy", "Wz", "Fix", "Fiy", "Fiz", "Fix'", "Nx",
                                      "Vy", "Vz", "Mx", "My",  "Mz",  "Bx",  "Mp",   "Ms"};
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 74 * i);
    Fields f(d, at, "Station");
    f.u16("qs");
    f.r8("x");
    for (const char* n : names) f.f32(n);
    d.line(at, 74, f.text());
  }
}

void sections(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 224, "Querschnitt");
  static const char* const values[] = {"Win", "ys",  "zs",   "ym",   "zm",     "Ax",   "Ay",    "Az",    "Iy",
                                       "Iz",  "Iyz", "It",   "Iom",  "lambda", "hw",   "s",     "b1",    "t1",
                                       "b2",  "t2",  "ymin", "ymax", "zmin",   "zmax", "SigRd", "TauRd", "SigRd11"};
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 224 * i);
    Fields f(d, at, "Querschnitt");
    f.i16("typ");
    for (const char* n : values) f.r8(n);
    const Ref parts = ref(f, "nTeile", "teile");
    d.line(at, 224, f.text());
    if (!parts.present()) continue;
    d.need(parts.from, parts.at, parts.count, 14, "Teil");
    for (std::int64_t j = 0; j < parts.count; ++j) {
      const auto pat = static_cast<std::size_t>(parts.at + 14 * j);
      Fields p(d, pat, "Teil");
      p.r8("t");
      const Ref corners = ref(p, "nEcken", "ecken");
      d.line(pat, 14, p.text());
      if (!corners.present()) continue;
      d.need(corners.from, corners.at, corners.count, 64, "Ecke");
      for (std::int64_t k = 0; k < corners.count; ++k) {
        const auto cat = static_cast<std::size_t>(corners.at + 64 * k);
        Fields c(d, cat, "Ecke");
        for (const char* n : {"r1", "r2", "y", "z", "omega", "Sy", "Sz", "Somega"}) c.r8(n);
        d.line(cat, 64, c.text());
      }
    }
  }
}

void deflections(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 24, "Erstordnung");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 24 * i);
    Fields f(d, at, "Erstordnung");
    f.r8("x");
    f.r8("Wy");
    f.r8("Wz");
    d.line(at, 24, f.text());
  }
}

void load_cases(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 62, "Lastfall");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 62 * i);
    Fields f(d, at, "Lastfall");
    f.c1("art");
    f.i16("einwirkung");
    f.i16("gruppe");
    f.c1("richtung");
    for (const char* n : {"gammaT", "psiT", "gammaG", "psiG"}) f.r8(n);
    const Ref x = ref(f, "nX", "X");
    const Ref y = ref(f, "nY", "Y");
    const Ref z = ref(f, "nZ", "Z");
    const Ref s = ref(f, "nStationen", "stationen");
    d.line(at, 62, f.text());
    for (const Ref& list : {x, y, z}) reactions(d, list);
    stations(d, s);
  }
}

void combinations(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 36, "Kombination");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 36 * i);
    Fields f(d, at, "Kombination");
    f.u16("typ");
    const std::int64_t n = f.u16("nLastfaelle");
    Ref T{n, 0, f.here()};
    T.at = f.i32("beiwertT");
    Ref G{n, 0, f.here()};
    G.at = f.i32("beiwertG");
    const Ref x = ref(f, "nX", "X");
    const Ref y = ref(f, "nY", "Y");
    const Ref z = ref(f, "nZ", "Z");
    const Ref s = ref(f, "nStationen", "stationen");
    d.line(at, 36, f.text());
    real_list(d, T, "Beiwerte art=T", "Beiwert");
    real_list(d, G, "Beiwerte art=G", "Beiwert");
    for (const Ref& list : {x, y, z}) reactions(d, list);
    stations(d, s);
  }
}

void evaluation_points(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 24, "Auswertungspunkt");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 24 * i);
    Fields f(d, at, "Auswertungspunkt");
    const Ref lines = station_record(f);
    d.line(at, 24, f.text());
    stress_lines(d, lines);
  }
}

void end_plates(Dump& d, const Ref& r) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, 36, "Stirnplatte");
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at + 36 * i);
    Fields f(d, at, "Stirnplatte");
    f.i16("fehler1");
    f.i16("fehler2");
    f.i16("lk");
    f.i16("s");
    f.i16("qs");
    f.text("eingabe", 13);
    f.text("ergebnis", 13);
    d.line(at, 36, f.text());
  }
}

void error_record(Dump& d, std::size_t from, std::int64_t at) {
  d.need(from, at, 1, 28, "Fehlersatz");
  Fields f(d, static_cast<std::size_t>(at), "Fehlersatz");
  for (const char* n : {"Code1", "Code2", "Code3", "Code4", "Wort5", "Warnung", "Wort7"}) f.i32(n);
  d.line(static_cast<std::size_t>(at), 28, f.text());
}

// Steps:
//  1. the head; a head word 0 of 4 is the disk-full file, whose record
//     covers the other two head words: the record alone follows;
//  2. the error record, the joints, the general block with the seven
//     check kinds;
//  3. the lists of the general block and of the check kinds;
//  4. the four zero words behind every record reached.
// False for the disk-full file, which has no tail.
bool dump(Dump& d) {
  d.need(0, 0, 1, 12, "Kopf");
  Fields head(d, 0, "Kopf");
  const std::int64_t error_at = head.i32("fehlersatz");
  if (error_at == 4) {
    d.line(0, 4, head.text());
    error_record(d, 0, 4);
    return false;
  }
  const std::int64_t joints_at = head.i32("knoten");
  const std::int64_t general_at = head.i32("allgemein");
  d.line(0, 12, head.text());
  if (error_at != 0) error_record(d, 0, error_at);
  if (general_at == 0) return true;
  d.need(8, general_at, 1, 320, "Allgemein");
  if (joints_at != 0) {
    if (joints_at < 0 || joints_at > general_at || (general_at - joints_at) % 36 != 0) {
      throw Outside{"Byte 4: die Knotenlisten ab Position " + std::to_string(joints_at) +
                    " enden nicht am allgemeinen Block bei " + std::to_string(general_at)};
    }
    for (std::int64_t at = joints_at; at < general_at; at += 36) {
      Fields f(d, static_cast<std::size_t>(at), "Knoten");
      f.u16("art");
      f.skip(6);
      for (const char* n : {"translation", "rotation", "dritter"}) f.r8(n);
      f.i32("stiel");
      d.line(static_cast<std::size_t>(at), 36, f.text());
    }
  }
  const auto G = static_cast<std::size_t>(general_at);
  Fields g(d, G, "Allgemein");
  Ref q;
  q.count = g.u16("nQuerschnitte");
  g.i32("intern");
  q.from = g.here();
  q.at = g.i32("querschnitte");
  const Ref first_order = ref(g, "nErstordnung", "erstordnung");
  const Ref cases = ref(g, "nLastfaelle", "lastfaelle");
  const Ref combis = ref(g, "nKombinationen", "kombinationen");
  const Ref points = ref(g, "nAuswertungspunkte", "auswertungspunkte");
  const Ref plates = ref(g, "nStirnplatten", "stirnplatten");
  d.line(G, 40, g.text());
  std::vector<std::pair<Ref, Ref>> kinds;
  for (int k = 0; k < 7; ++k) {
    const std::size_t at = G + 40 + 40 * static_cast<std::size_t>(k);
    Fields f(d, at, "Nachweissumme");
    f.i16("ergebnis");
    f.i16("LK");
    f.i16("S");
    f.i16("Pkt");
    f.i16("Nachw");
    const Ref ratios = ref(f, "nVerhaeltnisse", "verhaeltnisse");
    const Ref lines = station_record(f);
    d.line(at, 40, f.text());
    kinds.emplace_back(ratios, lines);
  }
  sections(d, q);
  deflections(d, first_order);
  load_cases(d, cases);
  combinations(d, combis);
  evaluation_points(d, points);
  end_plates(d, plates);
  for (const auto& [ratios, lines] : kinds) {
    real_list(d, ratios, "Verhaeltnisse", "Verhältniswert");
    stress_lines(d, lines);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: arb8dump DATEI\n");
    return 2;
  }
  const std::filesystem::path path = argv[1];
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > 0x7FFFFFFF) {
    std::fprintf(stderr, "arb8dump: %s ist keine lesbare Ergebnisdatei\n", path.string().c_str());
    return 1;
  }
  auto& records = platform::records();
  std::string bytes;
  if (records.open_host(dump_unit, path, platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
                        static_cast<int>(size)) != platform::ios::ok ||
      records.read_direct_bytes(dump_unit, 1, bytes) != platform::ios::ok) {
    std::fprintf(stderr, "arb8dump: %s nicht lesbar\n", path.string().c_str());
    return 1;
  }
  records.close(dump_unit);
  Dump d(bytes);
  try {
    if (!dump(d)) {
      d.print();
      return 0;
    }
    const std::size_t tail = d.size() >= 16 ? d.size() - 16 : 0;
    if (d.size() < d.reached() + 16 || d.bytes().compare(tail, 16, std::string(16, '\0')) != 0) {
      throw Outside{"Byte " + std::to_string(tail) + ": die Datei endet nicht mit vier Nullwörtern hinter Byte " +
                    std::to_string(d.reached())};
    }
    d.line(tail, 16, "Ende");
  } catch (const Outside& e) {
    d.print();
    std::fflush(stdout);
    std::fprintf(stderr, "arb8dump: %s\n", e.message.c_str());
    return 1;
  }
  d.print();
  return 0;
}
