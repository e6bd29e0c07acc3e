#include "beam/calc/result_walk.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "beam/calc/result_layout.h"

namespace kavo2::arb8 {

namespace {

// The end of the dump at a position that leads outside the file.
struct Outside {
  std::string message;
};

class Dump {
 public:
  Dump(std::string_view bytes, bool with_lines) : b_(bytes), with_lines_(with_lines) {}

  // Records of |size| bytes, |count| of them at |at|, referred to from the
  // field at |from|: all inside the file, else the dump ends there.
  // The lists of a file written once never share a byte, so together they
  // hold no more bytes than the file: a file whose references lead into
  // the same lists again and again ends the walk as well, before it takes
  // long.
  void need(std::size_t from, std::int64_t at, std::int64_t count, std::size_t size, const char* what) {
    const std::int64_t bytes = count * static_cast<std::int64_t>(size);
    const std::int64_t end = at + bytes;
    if (at < 0 || end > static_cast<std::int64_t>(b_.size())) {
      throw Outside{"Byte " + std::to_string(from) + ": " + std::to_string(count) + " x " + what + " (" +
                    std::to_string(size) + " Byte) ab Position " + std::to_string(at) +
                    " liegen außerhalb der Datei (" + std::to_string(b_.size()) + " Byte)"};
    }
    listed_ += bytes;
    if (listed_ > static_cast<std::int64_t>(b_.size())) {
      throw Outside{"Byte " + std::to_string(from) + ": die Listen ab Position " + std::to_string(at) +
                    " überdecken schon gelesene Datensätze"};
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
  std::string_view bytes() const { return b_; }
  bool with_lines() const { return with_lines_; }

  // One record reached, of |size| bytes at |at|; its line when lines are
  // kept.
  void line(std::size_t at, std::size_t size, std::string text) {
    if (with_lines_) lines_.emplace(at, std::move(text));
    reached_ = std::max(reached_, at + size);
  }
  std::size_t reached() const { return reached_; }
  std::vector<WalkLine> lines() const {
    std::vector<WalkLine> out;
    for (const auto& [at, text] : lines_) out.push_back({at, text});
    return out;
  }

 private:
  std::string_view b_;
  bool with_lines_;
  std::multimap<std::size_t, std::string> lines_;
  std::size_t reached_ = 12;
  // Bytes of the lists that need() passed; the head is not counted, since
  // the record of the disk-full file covers two of its words.
  std::int64_t listed_ = -static_cast<std::int64_t>(Head::size);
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

namespace L = kavo2::arb8;

// A record's fields as name=value, each decoded at the record's position
// plus its offset in the record's table.
class Fields {
 public:
  Fields(const Dump& d, std::size_t at, std::string_view name) : d_(d), at_(at), text_(name) {}

  // One field; an integer field's value is returned as well.
  std::int64_t field(const L::Field& f, std::size_t base = 0) {
    const std::size_t at = at_ + base + f.offset;
    switch (f.type) {
      case L::FieldType::i16: return put(f, d_.i16(at));
      case L::FieldType::u16: return put(f, d_.u16(at));
      case L::FieldType::i32: return put(f, d_.i32(at));
      case L::FieldType::f32: add(f, number(d_.f32(at))); break;
      case L::FieldType::r8: add(f, number(d_.r8(at))); break;
      case L::FieldType::c1: {
        const char c = static_cast<char>(d_.le(at, 1));
        add(f, c >= 32 && c < 127 ? std::string(1, c) : "\\" + std::to_string(+c));
        break;
      }
      case L::FieldType::text: {
        // up to the zero byte inside the field
        std::string s;
        for (std::size_t i = 0; i < f.width && d_.bytes()[at + i] != '\0'; ++i) s += d_.bytes()[at + i];
        add(f, s);
        break;
      }
      case L::FieldType::zero:
      case L::FieldType::record: break;
    }
    return 0;
  }
  // Every field of a record of table R that stands at |base| in this one;
  // zero bytes and inner records are not printed.
  template <class R>
  void all(std::size_t base = 0) {
    for (const L::Field& f : R::fields) field(f, base);
  }
  // The position of a field.
  std::size_t at(const L::Field& f, std::size_t base = 0) const { return at_ + base + f.offset; }
  const std::string& text() const { return text_; }

 private:
  std::int64_t put(const L::Field& f, std::int64_t v) {
    add(f, std::to_string(v));
    return v;
  }
  void add(const L::Field& f, const std::string& value) {
    if (!d_.with_lines()) return;
    text_ += " ";
    text_ += f.name;
    text_ += "=" + value;
  }
  const Dump& d_;
  std::size_t at_;
  std::string text_;
};

// A list reference: its count, its position and where the position stands.
struct Ref {
  std::int64_t count = 0;
  std::int64_t at = 0;
  std::size_t from = 0;
  bool present() const { return count > 0 && at != 0; }
};

// The count and position fields of a record (at |base| in the record that
// |f| reads), as the line printed them.
Ref ref(const Dump& d, const Fields& f, const L::Field& count, const L::Field& position, std::size_t base = 0) {
  Ref r;
  r.count = count.type == L::FieldType::i16 ? d.i16(f.at(count, base)) : d.u16(f.at(count, base));
  r.from = f.at(position, base);
  r.at = d.i32(r.from);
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

// Every record of a list of table R, one line each; |follow| sees each
// record's fields after its line is made.
template <class R, class Follow>
void records(Dump& d, const Ref& r, Follow follow) {
  if (!r.present()) return;
  d.need(r.from, r.at, r.count, R::size, R::name.data());
  for (std::int64_t i = 0; i < r.count; ++i) {
    const auto at = static_cast<std::size_t>(r.at) + R::size * static_cast<std::size_t>(i);
    Fields f(d, at, R::name);
    f.template all<R>();
    d.line(at, R::size, f.text());
    follow(f);
  }
}
template <class R>
void records(Dump& d, const Ref& r) {
  records<R>(d, r, [](const Fields&) {});
}

void stress_lines(Dump& d, const Ref& r) { records<L::StressLine>(d, r); }

void reactions(Dump& d, const Ref& r) { records<L::Reaction>(d, r); }

void stations(Dump& d, const Ref& r) { records<L::Station>(d, r); }

void sections(Dump& d, const Ref& r) {
  records<L::Section>(d, r, [&d](const Fields& s) {
    records<L::Part>(d, ref(d, s, L::Section::part_count, L::Section::parts), [&d](const Fields& p) {
      records<L::Corner>(d, ref(d, p, L::Part::corner_count, L::Part::corners));
    });
  });
}

void deflections(Dump& d, const Ref& r) { records<L::Deflection>(d, r); }

// The reaction lists X, Y, Z and the stations of a load case or a
// combination.
template <class R>
void reactions_and_stations(Dump& d, const Fields& f) {
  for (std::size_t k = 0; k < R::reactions.size(); ++k)
    reactions(d, ref(d, f, R::reaction_counts[k], R::reactions[k]));
  stations(d, ref(d, f, R::station_count, R::stations));
}

void load_cases(Dump& d, const Ref& r) {
  records<L::LoadCase>(d, r, [&d](const Fields& f) { reactions_and_stations<L::LoadCase>(d, f); });
}

void combinations(Dump& d, const Ref& r) {
  using C = L::Combination;
  records<C>(d, r, [&d](const Fields& f) {
    real_list(d, ref(d, f, C::load_case_count, C::T_factors), "Beiwerte art=T", "Beiwert");
    real_list(d, ref(d, f, C::load_case_count, C::G_factors), "Beiwerte art=G", "Beiwert");
    reactions_and_stations<C>(d, f);
  });
}

void evaluation_points(Dump& d, const Ref& r) {
  using E = L::EvaluationPoint;
  records<E>(d, r, [&d](const Fields& f) { stress_lines(d, ref(d, f, E::line_count, E::lines)); });
}

void end_plates(Dump& d, const Ref& r) { records<L::EndPlate>(d, r); }

void error_record(Dump& d, std::size_t from, std::int64_t at) {
  d.need(from, at, 1, L::Error::size, L::Error::name.data());
  Fields f(d, static_cast<std::size_t>(at), L::Error::name);
  f.all<L::Error>();
  d.line(static_cast<std::size_t>(at), L::Error::size, f.text());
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
  d.need(0, 0, 1, L::Head::size, L::Head::name.data());
  Fields head(d, 0, L::Head::name);
  const std::int64_t error_at = head.field(L::Head::error);
  // the disk-full record stands right behind head word 0
  constexpr std::size_t disk_full_at = L::Head::error.offset + 4;
  if (error_at == static_cast<std::int64_t>(disk_full_at)) {
    d.line(0, disk_full_at, head.text());
    error_record(d, L::Head::error.offset, error_at);
    return false;
  }
  const std::int64_t joints_at = head.field(L::Head::joints);
  const std::int64_t general_at = head.field(L::Head::general);
  d.line(0, L::Head::size, head.text());
  if (error_at != 0) error_record(d, L::Head::error.offset, error_at);
  if (general_at == 0) return true;
  d.need(L::Head::general.offset, general_at, 1, L::General::size, L::General::name.data());
  if (joints_at != 0) {
    constexpr auto joint_size = static_cast<std::int64_t>(L::Joint::size);
    if (joints_at < 0 || joints_at > general_at || (general_at - joints_at) % joint_size != 0) {
      throw Outside{"Byte " + std::to_string(L::Head::joints.offset) + ": die Knotenlisten ab Position " +
                    std::to_string(joints_at) + " enden nicht am allgemeinen Block bei " +
                    std::to_string(general_at)};
    }
    for (std::int64_t at = joints_at; at < general_at; at += joint_size) {
      Fields f(d, static_cast<std::size_t>(at), L::Joint::name);
      f.all<L::Joint>();
      d.line(static_cast<std::size_t>(at), L::Joint::size, f.text());
    }
  }
  using G = L::General;
  const auto general = static_cast<std::size_t>(general_at);
  Fields g(d, general, G::name);
  g.all<G>();
  d.line(general, G::check_kinds.offset, g.text());
  std::vector<std::pair<Ref, Ref>> kinds;
  using K = L::CheckKind;
  using E = L::EvaluationPoint;
  for (std::size_t k = 0; k < G::check_kinds.count; ++k) {
    const std::size_t at = g.at(G::check_kinds) + K::size * k;
    Fields f(d, at, K::name);
    f.all<K>();
    f.all<E>(K::governing.offset);
    d.line(at, K::size, f.text());
    kinds.emplace_back(ref(d, f, K::ratio_count, K::ratios),
                       ref(d, f, E::line_count, E::lines, K::governing.offset));
  }
  sections(d, ref(d, g, G::section_count, G::sections));
  deflections(d, ref(d, g, G::deflection_count, G::deflections));
  load_cases(d, ref(d, g, G::load_case_count, G::load_cases));
  combinations(d, ref(d, g, G::combination_count, G::combinations));
  evaluation_points(d, ref(d, g, G::point_count, G::points));
  end_plates(d, ref(d, g, G::end_plate_count, G::end_plates));
  for (const auto& [ratios, lines] : kinds) {
    real_list(d, ratios, "Verhaeltnisse", "Verhältniswert");
    stress_lines(d, lines);
  }
  return true;
}

}  // namespace

Walk walk_result_file(std::string_view bytes, bool with_lines) {
  Walk w;
  Dump d(bytes, with_lines);
  try {
    if (bytes.size() >= L::Head::size) {
      const std::int64_t error_at = d.i32(L::Head::error.offset);
      w.error_record = error_at != 0;
      w.general_block = d.i32(L::Head::general.offset) != 0;
    }
    if (!dump(d)) {
      w.disk_full = true;
      w.whole = true;
      w.general_block = false;
    } else {
      constexpr std::size_t tail_size = L::Tail::size;
      const std::size_t tail = d.size() >= tail_size ? d.size() - tail_size : 0;
      if (d.size() < d.reached() + tail_size || d.bytes().substr(tail, tail_size) != std::string(tail_size, '\0')) {
        throw Outside{"Byte " + std::to_string(tail) + ": die Datei endet nicht mit vier Nullwörtern hinter Byte " +
                      std::to_string(d.reached())};
      }
      d.line(tail, tail_size, std::string(L::Tail::name));
      w.whole = true;
    }
  } catch (const Outside& e) {
    w.fault = e.message;
  }
  w.lines = d.lines();
  return w;
}

}  // namespace kavo2::arb8
