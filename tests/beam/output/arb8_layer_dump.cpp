// arb8_layer_dump FILE: the records of a result file as kavo3's access
// layer reads them, in the line form of the kernel side's arb8dump (byte
// position, record name, fields as name=value, ordered by position), so
// that the two readers can be compared line by line on the same file. A
// read that the layer counts as failed ends with exit 1.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "beam/calc/result_access.h"
#include "beam/calc/bilcom.h"
#include "platform/records/records.h"

namespace {

using namespace kavo3;

// Ordered by byte position, so the walk in dump may read the records in whatever order the
// references lead it. A multimap because two records may name the same position: both lines stay,
// in the order they were added.
std::multimap<std::int32_t, std::string> lines;

// Without a precision, to_chars gives the shortest digits that read back to the same value, with
// no influence from the locale. It writes no terminating zero, so r.ptr marks the end of the text.
std::string number(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
// Kept apart from the double version because the shortest digits depend on the type: 0.1f prints
// as 0.1 here, but widened to double it would print as 0.10000000149011612.
std::string number(float v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Each call appends " name=value" and returns the line itself, so calls chain and the order of the
// calls is the order of the fields in the output. Swapping two calls changes the text that is
// compared.
struct Line {
  std::string text;
  explicit Line(const char* name) : text(name) {}
  // Callers cast their integers to long long: a plain int would convert equally well to long long,
  // double or float, and the call would be ambiguous.
  Line& operator()(const char* n, long long v) {
    text += std::string(" ") + n + "=" + std::to_string(v);
    return *this;
  }
  Line& operator()(const char* n, double v) {
    text += std::string(" ") + n + "=" + number(v);
    return *this;
  }
  Line& operator()(const char* n, float v) {
    text += std::string(" ") + n + "=" + number(v);
    return *this;
  }
  // Printable ASCII (32 to 126) stands as itself, any other byte as a backslash and its decimal
  // value, so 'G' gives G and a zero byte gives \0. The unary plus makes a number of the char, and
  // the line stays free of control characters.
  Line& ch(const char* n, char c) {
    text += std::string(" ") + n + "=" + (c >= 32 && c < 127 ? std::string(1, c) : "\\" + std::to_string(+c));
    return *this;
  }
  // Writes count and position as stored, even for an empty list; whether the list is followed is
  // decided separately by present.
  Line& ref(const char* count, const char* position, const ListReference& r) {
    return (*this)(count, static_cast<long long>(r.count))(position, static_cast<long long>(r.position));
  }
};

void put(std::int32_t at, const Line& l) { lines.emplace(at, l.text); }
// Position 0 is the head of the file, so it can't be the start of a list and counts as "no list",
// as does a count of 0 or less.
bool present(const ListReference& r) { return r.count > 0 && r.position != 0; }

// Shared by the evaluation points and the governing point inside a check kind, so both print the
// same fields in the same order. The line comes in by value because callers pass one they have
// just started with their own record name.
Line point_fields(Line l, const PointRecord& p) {
  return l("code1", static_cast<long long>(p.codes[0]))("code2", static_cast<long long>(p.codes[1]))(
             "bt", static_cast<long long>(p.codes[2]))("x", p.x)("lk", static_cast<long long>(p.combination))(
             "qs", static_cast<long long>(p.section))
      .ref("nZeilen", "zeilen", ListReference{p.line_count, p.line_position});
}

// The records lie packed one after another, so record i starts at position + i * record size. The
// names must stay in the order of s.values, since they are paired by index.
void stress_lines(const ListReference& r) {
  if (!present(r)) return;
  static const char* const names[] = {"sigN",  "sigMy", "sigMz", "sigOmega", "sig", "sigLy", "sigLz",
                                      "tauVy", "tauVz", "tauMp", "tauMs",    "tau", "sigV"};
  for (int i = 0; i < r.count; ++i) {
    const std::int32_t at = r.position + i * record_size<arb8::StressLine>;
    StressLine s;
    Sl_werte(s, at);
    Line l("Spannungszeile");
    l("teil", static_cast<long long>(s.part))("ecke", static_cast<long long>(s.corner));
    for (std::size_t k = 0; k < 13; ++k) l(names[k], s.values[k]);
    put(at, l);
  }
}

void reactions(const ListReference& r) {
  if (!present(r)) return;
  for (int i = 0; i < r.count; ++i) {
    const std::int32_t at = r.position + i * record_size<arb8::Reaction>;
    ReactionRecord q;
    Sl_reak(q, at);
    put(at, Line("Reaktion")("x", q.x)("kraft", q.values[0])("moment", q.values[1])("dritter", q.values[2]));
  }
}

void stations(const ListReference& r) {
  if (!present(r)) return;
  static const char* const d[] = {"Wx", "Wy", "Wz", "Fix", "Fiy", "Fiz", "Fix'"};
  static const char* const f[] = {"Nx", "Vy", "Vz", "Mx", "My", "Mz", "Bx", "Mp", "Ms"};
  for (int i = 0; i < r.count; ++i) {
    const std::int32_t at = r.position + i * record_size<arb8::Station>;
    StationRecord s;
    Sl_punkt(s, at, 1, 1);
    Line l("Station");
    // The cast to 16 bits without sign prints a stored -1 as 65535.
    l("qs", static_cast<long long>(static_cast<std::uint16_t>(s.section)))("x", s.x);
    for (std::size_t k = 0; k < 7; ++k) l(d[k], s.deformations[k]);
    for (std::size_t k = 0; k < 9; ++k) l(f[k], s.forces[k]);
    put(at, l);
  }
}

// The whole list becomes one line at the position of its first value. The values are 4-byte reals
// without gaps: a list of 3 at position 100 is read at 100, 104 and 108.
void reals(const ListReference& r, const char* name) {
  if (!present(r)) return;
  std::string text = std::string(name) + " werte=";
  for (int i = 0; i < r.count; ++i) text += (i > 0 ? "," : "") + number(Bil_r4(r.position + 4 * i));
  lines.emplace(r.position, text);
}

// Follows the positions stored in the file, from the head words to the general block and from
// there into each list and its sublists. A reference that is empty or 0 ends that branch.
void dump() {
  const std::int32_t error_at = Bil_i4(0);
  const auto error_record = [](std::int32_t at) {
    Fehlersatz f;
    Sl_fehl(f, at);
    put(at, Line("Fehlersatz")("Code1", static_cast<long long>(f.Code1))("Code2", static_cast<long long>(f.Code2))(
                "Code3", static_cast<long long>(f.Code3))("Code4", static_cast<long long>(f.Code4))(
                "Wort5", static_cast<long long>(f.word5))("Warnung", static_cast<long long>(f.Warnung))(
                "Wort7", static_cast<long long>(f.word7)));
  };
  // Here the error record begins directly behind head word 0, so the words at 4 and 8 are its
  // codes and no positions. In the fixture's "voll" file they hold 20 and 0; read as positions
  // they would send the walk to joints at 20. Hence the return before they are used.
  if (error_at == 4) {
    put(0, Line("Kopf")("fehlersatz", 4LL));
    error_record(4);
    return;
  }
  const std::int32_t joints_at = Bil_i4(4), general_at = Bil_i4(8);
  put(0, Line("Kopf")("fehlersatz", static_cast<long long>(error_at))("knoten", static_cast<long long>(joints_at))(
             "allgemein", static_cast<long long>(general_at)));
  if (error_at != 0) error_record(error_at);
  // The lists below hang on the general block, and its position also ends the joint loop, so
  // without it there is nothing further to follow. The line "Ende" is left out as well.
  if (general_at == 0) return;
  // The joints carry no count: they run from their own position up to the general block. The
  // fixture's one field in y and in z gives 2 + 2 = 4 joints of 36 bytes, 144 bytes in total.
  for (std::int32_t at = joints_at; joints_at != 0 && at < general_at; at += record_size<arb8::Joint>) {
    JointRecord j;
    Sl_feder(j, at);
    put(at, Line("Knoten")("art", static_cast<long long>(static_cast<std::uint16_t>(j.kind)))(
                "translation", j.translational)("rotation", j.rotational)("dritter", j.third)(
                "stiel", static_cast<long long>(j.columns)));
  }
  GeneralBlock g;
  Sl_allg(g, general_at);
  put(general_at,
      Line("Allgemein")("nQuerschnitte", static_cast<long long>(g.section_count))(
          "kandidat", static_cast<long long>(g.kernel_word))("querschnitte", static_cast<long long>(g.section_position))
          .ref("nErstordnung", "erstordnung", g.deflections)
          .ref("nLastfaelle", "lastfaelle", g.load_cases)
          .ref("nKombinationen", "kombinationen", g.combinations)
          .ref("nAuswertungspunkte", "auswertungspunkte", g.points)
          .ref("nStirnplatten", "stirnplatten", g.end_plates));
  // the check kinds in file order
  std::array<CheckKindRecord, 7> kinds{};
  // The seven check kinds lie inside the general block at a fixed offset, not behind a reference.
  // They are kept in kinds because their ratio and stress lists are followed at the end of the
  // walk.
  for (int k = 0; k < 7; ++k) {
    const std::int32_t at = general_at + offset(arb8::General::check_kinds) + record_size<arb8::CheckKind> * k;
    CheckKindRecord& c = kinds[static_cast<std::size_t>(k)];
    Sl_nwart(c, at);
    put(at, point_fields(Line("Nachweissumme")("ergebnis", static_cast<long long>(c.result))(
                             "LK", static_cast<long long>(c.combination))("S", static_cast<long long>(c.station))(
                             "Pkt", static_cast<long long>(c.line))("Nachw", static_cast<long long>(c.value_code))
                             .ref("nVerhaeltnisse", "verhaeltnisse", ListReference{c.ratio_count, c.ratio_position}),
                         c.governing));
  }
  // Paired by index with s.values. The fixture agrees: it writes the area at 2 + 8 * 5 and the
  // second moment at 2 + 8 * 8, and the names at 5 and 8 are Ax and Iy.
  static const char* const values[] = {"Win", "ys",  "zs",   "ym",   "zm",     "Ax",   "Ay",    "Az",    "Iy",
                                       "Iz",  "Iyz", "It",   "Iom",  "lambda", "hw",   "s",     "b1",    "t1",
                                       "b2",  "t2",  "ymin", "ymax", "zmin",   "zmax", "SigRd", "TauRd", "SigRd11"};
  for (int i = 0; g.section_position != 0 && i < g.section_count; ++i) {
    const std::int32_t at = g.section_position + i * record_size<arb8::Section>;
    SectionRecord s;
    Sl_quers(s, at);
    Line l("Querschnitt");
    l("typ", static_cast<long long>(s.type));
    for (std::size_t k = 0; k < 27; ++k) l(values[k], s.values[k]);
    put(at, l.ref("nTeile", "teile", ListReference{s.part_count, s.part_position}));
    // Parts hang on their section and corners on their part, so the positions are taken from the
    // record just read.
    for (int j = 0; s.part_position != 0 && j < s.part_count; ++j) {
      const std::int32_t pat = s.part_position + j * record_size<arb8::Part>;
      PartRecord p;
      Sl_teil(p, pat);
      put(pat, Line("Teil")("t", p.t).ref("nEcken", "ecken", ListReference{p.corner_count, p.corner_position}));
      for (int k = 0; p.corner_position != 0 && k < p.corner_count; ++k) {
        const std::int32_t cat = p.corner_position + k * record_size<arb8::Corner>;
        CornerRecord c;
        Sl_ecke(c, cat);
        Line e("Ecke");
        const char* const names[] = {"r1", "r2", "y", "z", "omega", "Sy", "Sz", "Somega"};
        for (std::size_t m = 0; m < 8; ++m) e(names[m], c.values[m]);
        put(cat, e);
      }
    }
  }
  for (int i = 0; present(g.deflections) && i < g.deflections.count; ++i) {
    const std::int32_t at = g.deflections.position + i * record_size<arb8::Deflection>;
    DeflectionRecord v;
    Sl_vek3(v, at);
    put(at, Line("Erstordnung")("x", v.x)("Wy", v.Wy)("Wz", v.Wz));
  }
  for (int i = 0; present(g.load_cases) && i < g.load_cases.count; ++i) {
    const std::int32_t at = g.load_cases.position + i * record_size<arb8::LoadCase>;
    LoadCaseRecord c;
    Sl_einw(c, at);
    Line l("Lastfall");
    l.ch("art", c.head.kind)("einwirkung", static_cast<long long>(c.head.action))("gruppe",
                                                                                  static_cast<long long>(c.head.group))
        .ch("richtung", c.head.direction)("gammaT", c.head.factors[0])("psiT", c.head.factors[1])(
            "gammaG", c.head.factors[2])("psiG", c.head.factors[3])
        .ref("nX", "X", c.reactions[0])
        .ref("nY", "Y", c.reactions[1])
        .ref("nZ", "Z", c.reactions[2])
        .ref("nStationen", "stationen", ListReference{c.station_count, c.station_position});
    put(at, l);
    // The three lists give lines of the same name, "Reaktion"; their direction shows only in the
    // X, Y and Z references of the load case line.
    for (const ListReference& r : c.reactions) reactions(r);
    stations(ListReference{c.station_count, c.station_position});
  }
  for (int i = 0; present(g.combinations) && i < g.combinations.count; ++i) {
    const std::int32_t at = g.combinations.position + i * record_size<arb8::Combination>;
    CombinationRecord c;
    Sl_kombi(c, at);
    put(at,
        Line("Kombination")("typ", static_cast<long long>(c.type))("nLastfaelle", static_cast<long long>(c.load_cases))(
            "beiwertT", static_cast<long long>(c.T_position))("beiwertG", static_cast<long long>(c.G_position))
            .ref("nX", "X", c.reactions[0])
            .ref("nY", "Y", c.reactions[1])
            .ref("nZ", "Z", c.reactions[2])
            .ref("nStationen", "stationen", ListReference{c.station_count, c.station_position}));
    // Both factor lists have no count of their own and use the number of load cases of the
    // combination.
    reals(ListReference{c.load_cases, c.T_position}, "Beiwerte art=T");
    reals(ListReference{c.load_cases, c.G_position}, "Beiwerte art=G");
    for (const ListReference& r : c.reactions) reactions(r);
    stations(ListReference{c.station_count, c.station_position});
  }
  for (int i = 0; present(g.points) && i < g.points.count; ++i) {
    const std::int32_t at = g.points.position + i * record_size<arb8::EvaluationPoint>;
    PointRecord p;
    Sl_extr(p, at);
    put(at, point_fields(Line("Auswertungspunkt"), p));
    stress_lines(ListReference{p.line_count, p.line_position});
  }
  for (int i = 0; present(g.end_plates) && i < g.end_plates.count; ++i) {
    const std::int32_t at = g.end_plates.position + i * record_size<arb8::EndPlate>;
    EndPlateRecord e;
    Sl_stirn(e, at);
    // Ends at the first zero byte or after the full width, so a name that fills the field needs no
    // terminator.
    const auto text = [](const platform::Text<13>& t) {
      std::string s;
      for (char c : t.chars) {
        if (c == '\0') break;
        s += c;
      }
      return s;
    };
    Line l("Stirnplatte");
    l("fehler1", static_cast<long long>(e.words[0]))("fehler2", static_cast<long long>(e.words[1]))(
        "lk", static_cast<long long>(e.words[2]))("s", static_cast<long long>(e.words[3]))(
        "qs", static_cast<long long>(e.words[4]));
    l.text += " eingabe=" + text(e.input_file) + " ergebnis=" + text(e.result_file);
    put(at, l);
  }
  // A governing point may refer to stress lines that an evaluation point has already listed; they
  // then appear twice at the same position.
  for (const CheckKindRecord& c : kinds) {
    reals(ListReference{c.ratio_count, c.ratio_position}, "Verhaeltnisse");
    stress_lines(ListReference{c.governing.line_count, c.governing.line_position});
  }
  std::error_code ec;
  const auto size =
      static_cast<std::int32_t>(std::filesystem::file_size(platform::records().inquire(bilcom.unit).path, ec));
  // The tail is the last 16 bytes, as the fixture appends it: in a file of 4000 bytes the line
  // stands at 3984.
  lines.emplace(size - 16, "Ende");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: arb8_layer_dump DATEI\n");
    return 2;
  }
  // The Sl_ and Bil_ readers get no unit as an argument; it is set here and must match the number
  // used for opening and closing. The error count starts at 0 so that it covers this run alone.
  bilcom.unit = 30;
  bilcom.failed_reads = 0;
  if (platform::records().open_host(30, argv[1], platform::Status::Old, platform::Form::Unformatted,
                                    platform::Access::Direct, 8) != platform::ios::ok) {
    std::fprintf(stderr, "arb8_layer_dump: %s nicht lesbar\n", argv[1]);
    return 1;
  }
  dump();
  platform::records().close(30);
  // The lines are printed even if reads have failed, so the output can still be compared; the
  // message goes to stderr and stays out of it.
  for (const auto& [at, text] : lines) std::printf("%d %s\n", at, text.c_str());
  if (bilcom.failed_reads != 0) {
    std::fprintf(stderr, "arb8_layer_dump: %d Lesefehler\n", bilcom.failed_reads);
    return 1;
  }
  return 0;
}
