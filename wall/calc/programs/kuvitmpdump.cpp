// kuvitmpdump KUVI.TMP WANDDAT: prints every group of the scratch file of
// a retaining-structure calculation, one line per record: the group's name
// and its items as name=value. The conditions of the groups come from the
// position data of the wall and from the values read before (the resultant
// of block B decides the base-check and settlement blocks, as the
// calculation does). It reads the file with a layout of its own, apart
// from the calculation's group reader, so that the two check each other.
//
// The anchor-force iteration of the slip circles is left out by the
// calculation when every anchor root lies inside the governing circle (it
// then sets Opt(18) to 3 in memory only); the dump takes it as present only
// when the final pass behind it then starts at the governing circle's
// centre, and says so otherwise.
//
// Exit 0 when every record was accounted for, 1 when a count or a record
// leads past the end of the file (with the record number), the file holds
// records beyond the last group, or a file cannot be read; 2 for bad
// arguments.
#include <bit>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "incl/kuvicm.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "wall/model/position_data.h"

namespace {

using Int = std::int32_t;
using platform::records;

// The records of the file, read whole.
struct Records {
  std::vector<std::string> bytes;
};

struct Word {
  char type;  // 'i' or 'r'
  std::uint32_t bits;
  Int i() const { return static_cast<Int>(bits); }
  float r() const { return std::bit_cast<float>(bits); }
  std::string text() const { return type == 'i' ? std::to_string(i()) : platform::shortest_text(r()); }
};

// Thrown when the layout leads past the end of the file (or a record is
// shorter than its items, or a count beyond its list's capacity).
struct PastTheEnd {
  std::string message;
};
PastTheEnd past_the_end(std::size_t record, const std::string& group) {
  return {"kuvi.tmp endet vor Satz " + std::to_string(record) + " (" + group + ")"};
}
PastTheEnd beyond_capacity(std::size_t record, const std::string& group, Int n) {
  return {"kuvi.tmp Satz " + std::to_string(record) + ": Anzahl " + std::to_string(n) + " über der Kapazität (" +
          group + ")"};
}

class Dump {
 public:
  explicit Dump(const Records& r) : records_(r) {}

  // The next record with the items named, types "i" or "r" one a name.
  std::vector<Word> record(const std::string& group, const std::string& names, const std::string& types) {
    if (next_ >= records_.bytes.size()) throw past_the_end(next_ + 1, group);
    const std::string& b = records_.bytes[next_++];
    if (b.size() < 4 * types.size())
      throw PastTheEnd{"kuvi.tmp Satz " + std::to_string(next_) + " zu kurz (" + group + ")"};
    std::istringstream in(names);
    std::vector<Word> words;
    std::string line = group;
    for (std::size_t k = 0; k < types.size(); ++k) {
      std::uint32_t bits = 0;
      for (int j = 3; j >= 0; --j)
        bits = bits << 8 | static_cast<unsigned char>(b[4 * k + static_cast<std::size_t>(j)]);
      words.push_back({types[k], bits});
      std::string name;
      in >> name;
      line += " " + name + "=" + words.back().text();
    }
    lines.push_back(line);
    return words;
  }
  // A count record, checked against the list's capacity.
  int count(const std::string& group, int capacity) {
    const Int n = record(group, "n", "i")[0].i();
    if (n < 0 || n > capacity) throw beyond_capacity(next_, group, n);
    return n;
  }
  std::size_t position() const { return next_; }
  void reset(std::size_t at, std::size_t line_count) {
    next_ = at;
    lines.resize(line_count);
  }
  std::size_t remaining() const { return records_.bytes.size() - next_; }

  std::vector<std::string> lines;

 private:
  const Records& records_;
  std::size_t next_ = 0;
};

std::string reals(int n, const std::string& prefix = "r") {
  std::string names;
  for (int k = 1; k <= n; ++k) names += prefix + std::to_string(k) + " ";
  return names;
}

void earth_pressure(Dump& d, const Kuvicm& m) {
  d.record("A1", "area weight", "rr");
  for (int n = d.count("A2", 30), i = 0; i < n; ++i) d.record("A2", "area weight", "rr");
  const int nwp = d.record("A3", "Nwp Iwp1 Iwp2", "iii")[0].i();
  if (nwp < 0 || nwp > 150) throw beyond_capacity(d.position(), "A3", nwp);
  for (int i = 1; i <= nwp; ++i) d.record("A3", "Xw(" + std::to_string(i) + ") Yw(" + std::to_string(i) + ")", "rr");
  d.record("A4", "toe_x level force", "rrr");
  for (int n = d.count("A5", 100000), i = 0; i < n; ++i)
    d.record("A5", "x y dx dy direction magnitude H V x_centre x_line_of_action M", "rrrrrrrrrrr");
  d.record("A6", "x_wall y_wall x_terrain y_terrain", "rrrr");
  for (int n = d.count("A7", 50), i = 0; i < n; ++i) d.record("A7", "x y", "rr");
  if (m.Opt(8) == 1 && m.Opt(19) > 1)
    for (int i = 1; i <= m.Nank; ++i) d.record("A8", "Fx Fy", "rr");
  if (m.Opt(1) == 1) {
    d.record("A9", "Opt(2)", "i");
    for (int n = d.count("A9", 150), i = 0; i < n; ++i)
      d.record("A9", "x_upper y_upper x_lower y_lower nx ny p_upper p_lower Rx Ry x_action y_action", "rrrrrrrrrrrr");
  }
}

// Block D: per table its bending and shear records; the section k, the
// library's code (B 4700) and the shear range (DIN, r5) are integers.
void design(Dump& d, const Kuvicm& m) {
  struct Layout {
    std::string bending, bending_types, shear, shear_types, results, result_types;
  };
  const Layout layouts[3] = {
      {"k h minus_N M " + reals(4), "irrrrrrr", "k h M V z", "irrrr", reals(8), "rrrrirrr"},
      {"k M h " + reals(7), "irrrrrrrrr", "k z V h " + reals(5), "irrrrrrrr", "", ""},
      {"k code h minus_N M " + reals(7), "iirrrrrrrrrr", "k code h M V", "iirrr", reals(7), "rrrrrrr"},
  };
  const Layout& l = layouts[m.Ibem - 2];
  for (const int table : {1, 2}) {
    if ((table == 1 ? m.Nbs : m.Nbt) <= 0) continue;
    const std::string g = "D" + std::to_string(table);
    for (int n = d.count(g + " bending", 21), i = 0; i < n; ++i) d.record(g + " bending", l.bending, l.bending_types);
    for (int n = d.count(g + " shear", 21), i = 0; i < n; ++i) {
      d.record(g + " shear", l.shear, l.shear_types);
      if (!l.results.empty()) d.record(g + " shear results", l.results, l.result_types);
    }
  }
}

void base_checks(Dump& d) {
  const int pass = d.record("E", "Igpass", "i")[0].i();
  d.record("E", "Bw Bw2", "rr");
  d.record("E", "Alfa Delta Deltas Deltak", "rrrr");
  d.record("E", "Xe Ye", "rr");
  d.record("E", "Xb2 Xb1 Yb2 Yb1", "rrrr");
  for (int n = d.count("E Neg", 30), i = 0; i < n; ++i) d.record("E", "Xeg Yeg", "rr");
  d.record("E", "Omega Beta", "rr");
  for (int n = d.count("E Nsp", 20), i = 0; i < n; ++i) d.record("E", "Xsp Ysp", "rr");
  d.record("E", "Xp Yp", "rr");
  d.record("E", "Gamm Cm Phim", "rrr");
  d.record("E", "Nd Nc Nb", "rrr");
  d.record("E", "Nud Nuc Nub", "rrr");
  d.record("E", "Kad Kac Kab", "rrr");
  d.record("E", "Lmd Lmc Lmb", "rrr");
  d.record("E", "Xid Xic Xib", "rrr");
  d.record("E", "Abr(1) Bbr(1) Dbr(1) Pbr(1)", "rrrr");
  d.record("E", "Abr(2) Bbr(2) Dbr(2) Pbr(2)", "rrrr");
  for (int k = 0; k < 16; ++k) d.record("E", "Tnb Tnc Tnd", "rrr");
  d.record("E", "Rend Dmax", "rr");
  d.record("E", "Sigf Vb Eta", "rrr");
  d.record("E", "Tr Nr", "rr");
  d.record("E", "Etag Iexz", "ri");
  if (pass != 1) return;
  for (int n = d.count("E Nalt", 30), i = 0; i < n; ++i) d.record("E", "Xalt Yalt", "rr");
  d.record("E repeat", "Sigf Vb Eta", "rrr");
}

// The final pass; returns the centre of its second record.
std::pair<float, float> final_pass(Dump& d) {
  const int nsm = d.record("F5", "Nsm Blm", "ir")[0].i();
  if (nsm < 0 || nsm > 150) throw beyond_capacity(d.position(), "F5", nsm);
  const std::vector<Word> centre = d.record("F5", "Xm Ym", "rr");
  d.record("F5", "Wl Zl Wr Zr", "rrrr");
  d.record("F5", "Za Ha Zb Hb", "rrrr");
  for (int i = 0; i < nsm; ++i) d.record("F5", "Gs Ws Whs Us Als Hs Vs Xs y_base", "rrrrrrrrr");
  d.record("F5", "Xm Ym Rk Fk Mr Ms", "rrrrrr");
  return {centre[0].r(), centre[1].r()};
}

void slip_circles(Dump& d, const Kuvicm& m) {
  for (int n = d.count("F1", 100000), i = 0; i < n; ++i)
    d.record("F1", "kind Xm Ym Rk Fk Mr/Rk Ms/Rk code", "irrrrrri");
  const std::vector<Word> g = d.record("F2", "kind Xm Ym Rk Fk Mr/Rk Ms/Rk code", "irrrrrri");
  const Int code = g[7].i();
  d.record("F3", "x_left x_right", "rr");
  for (const bool piece : {code / 10 == 2, code % 10 == 2}) {
    if (!piece) continue;
    const int n = d.record("F3", "state n", "ii")[1].i();
    if (n < 0 || n > 150) throw beyond_capacity(d.position(), "F3", n);
    for (int i = 0; i < n; ++i) d.record("F3", "x y", "rr");
  }
  const std::pair<float, float> governing{g[1].r(), g[2].r()};
  if (m.Opt(18) == 1 && m.Opt(8) != 2) {
    const std::size_t at = d.position();
    const std::size_t lines = d.lines.size();
    try {
      const int k = d.record("F4", "k Fk", "ir")[0].i();
      if (k > 21) throw beyond_capacity(d.position(), "F4", k);
      for (int i = 0; i < k; ++i) d.record("F4", "Fx Fy", "rr");
      if (final_pass(d) == governing) return;
    } catch (const PastTheEnd&) {
    }
    d.reset(at, lines);
    d.lines.push_back("F4 fehlt: alle Ankerwurzeln im maßgebenden Kreis (Opt(18) = 3 in der Rechnung)");
  }
  final_pass(d);
}

bool read_all(const std::string& name, Records& r, std::string& error) {
  constexpr int unit = 61;
  if (records().open(unit, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential) !=
      0) {
    error = "Datei nicht lesbar: " + name;
    return false;
  }
  for (std::string bytes;;) {
    const int code = records().read_record_bytes(unit, bytes);
    if (code == platform::ios::end_of_file) break;
    if (code != 0) {
      error =
          name + ": Satz " + std::to_string(r.bytes.size() + 1) + " nicht lesbar (Status " + std::to_string(code) + ")";
      records().close(unit);
      return false;
    }
    r.bytes.push_back(bytes);
  }
  records().close(unit);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: kuvitmpdump KUVI.TMP WANDDAT\n";
    return 2;
  }
  for (int k = 1; k <= 2; ++k)
    if (argv[k][0] == '/') platform::set_drive_root('C', "/");
  auto m = std::make_unique<Kuvicm>();
  {
    constexpr int unit = 62;
    if (records().open(unit, argv[2], platform::Status::Old, platform::Form::Unformatted,
                       platform::Access::Sequential) != 0) {
      std::cerr << "Datei nicht lesbar: " << argv[2] << "\n";
      return 1;
    }
    wall::MaskState mask{};
    const wall::PositionDataRead read = wall::read_position_data(unit, *m, mask);
    records().close(unit);
    if (!read.ok()) {
      std::cerr << wall::damaged_position_data_text(read.record) << "\n";
      return 1;
    }
  }
  Records file;
  std::string error;
  if (!read_all(argv[1], file, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  Dump d(file);
  try {
    if (m->Opt(10) == 1) earth_pressure(d, *m);
    const std::vector<Word> b = d.record("B", "x y H V on_base", "rrrri");
    // A resultant that misses the base switches off the base checks and
    // the settlement.
    const bool on_base = b[4].i() != 0;
    d.record("C", "mean toe_x toe_y toe_p1 toe_p2 toe_normal heel_x heel_y heel_p1 heel_p2 heel_normal", "rrrrrrrrrrr");
    if (m->Ibem > 1 && m->Ibem <= 4) design(d, *m);
    const bool checks = m->Opt(11) == 1 || m->Opt(12) == 1 || m->Opt(13) == 1;
    if (b[2].r() >= 0.0f && checks && on_base) base_checks(d);
    if (m->Opt(14) != 2) slip_circles(d, *m);
    if (m->Opt(15) == 1 && on_base) d.record("G", "s1 s2", "rr");
  } catch (const PastTheEnd& e) {
    for (const std::string& line : d.lines) std::cout << line << "\n";
    std::cerr << e.message << "\n";
    return 1;
  }
  for (const std::string& line : d.lines) std::cout << line << "\n";
  if (d.remaining() > 0) {
    std::cerr << "nach Satz " << d.position() << " folgen " << d.remaining() << " weitere Sätze\n";
    return 1;
  }
  return 0;
}
