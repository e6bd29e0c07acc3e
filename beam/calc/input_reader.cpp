// The readers of the kernel input file "arb2." and of the candidate file
// "arb4.": each data line is read with its fixed pattern of blank-separated
// items; every line read is echoed into the scratch file "kavo.tmp".
//
// Errors (Code2 0): 1 a file that cannot be opened or closed, 2 a missing
// line, 3 a line that does not hold its items. A line also counts as bad
// when it is longer than 254 characters, when a real is not finite, and
// when a count is negative or above the limit of its list in the beam
// input. What was read before a bad line stays in the model.
#include "beam/calc/input_reader.h"

#include <limits>
#include <new>

#include "beam/calc/kernel_model.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/line_scan.h"
#include "platform/records/records.h"

namespace kavo2 {

using platform::records;

// Limits of the lists in the beam input.
namespace {
constexpr int max_fields = 10;      // fields (z) and segments (x, y)
constexpr int max_per_field = 2;    // hinges, haunches, steps, section changes, hole regions
constexpr int max_additional = 10;  // groups of an additional division
constexpr int max_sections = 16;
constexpr int max_parts = 20;  // placed parts of a built-up section
constexpr int max_holes = 6;   // per part
constexpr int max_loads = 50;
constexpr int max_actions = 20;
constexpr int max_end_plates = max_fields;
constexpr int max_points = 10;  // evaluation points
}  // namespace

LineRead Zeilles(int input, int echo, std::string& line) {
  for (;;) {
    line.clear();
    if (records().read(input, "(A)", {line}) != platform::ios::ok) return LineRead::end;
    if (echo >= 0) records().write(echo, "(A)", {line});
    if (line.size() > max_line_length) return LineRead::too_long;
    if (line.empty() || line.front() == '#') continue;
    return LineRead::data;
  }
}

namespace {

// A failed read: the detail code for the error record.
struct ReadFailure {
  std::int32_t detail;
};

class Reader {
 public:
  Reader() = default;
  ~Reader() { close_all(); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  void open_echo(platform::Access access) {
    if (records().open(echo_unit, scratch_file, platform::Status::Unknown, platform::Form::Formatted, access) ==
        platform::ios::ok) {
      echo_open_ = true;
      // The protocol reads the echo once the reader is done with it: the
      // lines go there whole.
      records().hold_writes(echo_unit);
    }
  }
  void open_input(std::string_view file) {
    if (records().open(input_unit, file, platform::Status::Old, platform::Form::Formatted,
                       platform::Access::Sequential) != platform::ios::ok)
      throw ReadFailure{error_file_open};
    input_open_ = true;
  }
  // Closes the input; a failing close is an error.
  void close_input() {
    input_open_ = false;
    if (records().close(input_unit) != platform::ios::ok) throw ReadFailure{error_file_open};
  }
  void close_all() {
    if (input_open_) records().close(input_unit);
    if (echo_open_) records().close(echo_unit);
    input_open_ = echo_open_ = false;
  }

  // The next data line.
  const std::string& line() {
    switch (Zeilles(input_unit, echo_open_ ? echo_unit : -1, line_)) {
      case LineRead::data: return line_;
      case LineRead::end: throw ReadFailure{error_line_missing};
      case LineRead::too_long: throw ReadFailure{error_bad_line};
    }
    throw ReadFailure{error_line_missing};
  }
  // One more line for its echo only, whatever it holds.
  void trailing_line() {
    std::string ignored;
    Zeilles(input_unit, echo_open_ ? echo_unit : -1, ignored);
  }
  static void require(bool ok) {
    if (!ok) throw ReadFailure{error_bad_line};
  }
  // A count line "%hi", 0 to limit.
  int count(int limit) {
    LineScan s(line());
    std::int16_t n = 0;
    require(s.i16(n));
    require(n >= 0 && n <= limit);
    return n;
  }

 private:
  std::string line_;
  bool input_open_ = false;
  bool echo_open_ = false;
};

// Sizes a list once with its final count, zero-filled.
template <class T>
void allocate(std::vector<T>& list, int n) {
  list.assign(static_cast<std::size_t>(n), T{});
}

void read_field_lines(Reader& r, Richtung& d, bool with_section) {
  allocate(d.felder, r.count(max_fields));
  for (Feld& f : d.felder) {
    LineScan s(r.line());
    Reader::require(s.real(f.length));
    if (with_section) Reader::require(s.i16(f.divisions) && s.i16(f.section));
  }
}

// The z and y joints: "%hi %lf" (kind word, third value), read again as
// "%hi %lf %lf %lf" for kind word 0 (low bits clear), else its column lines.
void read_nodes(Reader& r, Richtung& d) {
  allocate(d.knoten, static_cast<int>(d.felder.size()) + 1);
  for (Knoten& k : d.knoten) {
    const std::string& text = r.line();
    {
      LineScan s(text);
      Reader::require(s.i16(k.kind) && s.real(k.third));
    }
    if ((k.kind & 3) == 0) {
      LineScan s(text);
      Reader::require(s.i16(k.kind) && s.real(k.translational) && s.real(k.rotational) && s.real(k.third));
      continue;
    }
    allocate(k.columns, column_count(k.kind));
    for (Stiel& c : k.columns) {
      LineScan s(r.line());
      Reader::require(s.i16(c.section) && s.real(c.length));
    }
  }
}

void read_additional(Reader& r, Richtung& d) {
  allocate(d.bereiche, r.count(max_additional));
  for (Bereich& b : d.bereiche) {
    LineScan s(r.line());
    Reader::require(s.i16(b.kind) && s.i16(b.field) && s.real(b.start) && s.real(b.length) && s.real(b.value));
  }
}

void read_hinges(Reader& r, Richtung& d, bool with_kind) {
  allocate(d.gelenke, r.count(max_per_field * static_cast<int>(d.felder.size())));
  for (Gelenk& g : d.gelenke) {
    LineScan s(r.line());
    if (with_kind) Reader::require(s.i16(g.kind));
    Reader::require(s.i16(g.field) && s.real(g.position));
  }
}

void read_z(Reader& r, Richtung& d) {
  read_field_lines(r, d, true);
  read_nodes(r, d);
  read_additional(r, d);
  const int per_list = max_per_field * static_cast<int>(d.felder.size());
  allocate(d.loecher, r.count(per_list));
  for (Lochbereich& l : d.loecher) {
    LineScan s(r.line());
    Reader::require(s.i16(l.letter) && s.i16(l.field) && s.real(l.start) && s.real(l.length));
  }
  allocate(d.qsWechsel, r.count(per_list));
  for (QsWechsel& w : d.qsWechsel) {
    LineScan s(r.line());
    Reader::require(s.i16(w.letter) && s.i16(w.field) && s.i16(w.section) && s.real(w.start) && s.real(w.length));
  }
  read_hinges(r, d, false);
  allocate(d.vouten, r.count(per_list));
  for (Voute& v : d.vouten) {
    LineScan s(r.line());
    Reader::require(s.i16(v.letter) && s.i16(v.field) && s.i16(v.section_start) && s.i16(v.section_end) &&
                    s.i16(v.divisions) && s.real(v.start) && s.real(v.length));
  }
  allocate(d.absaetze, r.count(per_list));
  for (Absatz& a : d.absaetze) {
    LineScan s(r.line());
    Reader::require(s.i16(a.field) && s.real(a.start) && s.real(a.length) && s.real(a.value));
  }
}

void read_y(Reader& r, Richtung& d) {
  read_field_lines(r, d, false);
  read_nodes(r, d);
  read_additional(r, d);
  read_hinges(r, d, false);
}

void read_x(Reader& r, Richtung& d) {
  read_field_lines(r, d, false);
  allocate(d.knoten, static_cast<int>(d.felder.size()) + 1);
  for (Knoten& k : d.knoten) {
    LineScan s(r.line());
    Reader::require(s.real(k.axial) && s.real(k.warping) && s.real(k.torsion));
  }
  read_hinges(r, d, true);
}

// The ten value lines of a rolled profile; with_holes: the hole count at
// the end of the last line (not in a candidate block).
int read_profile_values(Reader& r, QsItem& item, bool with_holes) {
  constexpr int line_items[10] = {3, 3, 3, 2, 2, 2, 2, 2, 3, 2};
  std::int16_t holes = 0;
  int slot = 0;
  for (int line = 0; line < 10; ++line) {
    LineScan s(r.line());
    for (int i = 0; i < line_items[line]; ++i) Reader::require(s.real(item.values[slot++]));
    if (line == 9 && with_holes) Reader::require(s.i16(holes));
  }
  return holes;
}

void read_part(Reader& r, QsItem& item) {
  {
    LineScan s(r.line());
    Reader::require(s.i16(item.kind) && s.real(item.y) && s.real(item.z) && s.real(item.angle));
  }
  int holes = 0;
  if (item.kind == 0) {
    LineScan s(r.line());
    std::int16_t n = 0;
    Reader::require(s.real(item.values[plate_width_slot]) && s.real(item.values[plate_thickness_slot]) && s.i16(n));
    holes = n;
  } else {
    holes = read_profile_values(r, item, true);
  }
  Reader::require(holes >= 0 && holes <= max_holes);
  allocate(item.holes, holes);
  for (Loch& h : item.holes) {
    const std::string& text = r.line();
    LineScan s(text);
    Reader::require(s.real(h.a) && s.real(h.b));
    if (item.kind != 0 && item.kind != 4) Reader::require(s.i16(h.word));
  }
}

void read_sections(Reader& r, Eingabemodell& m) {
  allocate(m.qsGruppen, r.count(max_sections));
  for (Qsgruppe& g : m.qsGruppen) {
    std::int16_t parts = 0;
    {
      LineScan s(r.line());
      Reader::require(s.i16(parts) && s.i16(g.K));
    }
    Reader::require(parts >= 0 && parts <= max_parts);
    allocate(g.items, parts);
    for (QsItem& item : g.items) read_part(r, item);
  }
}

void read_loads(Reader& r, Eingabemodell& m) {
  allocate(m.lasten, r.count(max_loads));
  for (Last& l : m.lasten) {
    {
      LineScan s(r.line());
      Reader::require(s.letter(l.kind) && s.letter(l.direction) && s.i16(l.application) && s.i16(l.field) &&
                      s.i16(l.action));
    }
    {
      LineScan s(r.line());
      for (double& v : l.values) Reader::require(s.real(v));
    }
    LineScan s(r.line());
    for (double& v : l.further) Reader::require(s.real(v));
  }
}

void read_model(Reader& r, Eingabemodell& m) {
  {
    LineScan s(r.line());
    Reader::require(s.i16(m.theorie));
  }
  {
    LineScan s(r.line());
    for (double& v : m.werkstoff1) Reader::require(s.real(v));
  }
  {
    LineScan s(r.line());
    for (double& v : m.werkstoff2) Reader::require(s.real(v));
  }
  {
    LineScan s(r.line());
    for (double& v : m.werkstoff3) Reader::require(s.real(v));
  }
  {
    LineScan s(r.line());
    for (double& v : m.werkstoff4) Reader::require(s.real(v));
  }
  {
    LineScan s(r.line());
    Reader::require(s.i16(m.nachweisVerfahren[0]) && s.i16(m.nachweisVerfahren[1]));
  }
  {
    LineScan s(r.line());
    Reader::require(s.real(m.durchbiegung[0]) && s.real(m.durchbiegung[1]));
  }
  {
    LineScan s(r.line());
    Reader::require(s.i16(m.geometrieArt) && s.real(m.geometrieWinkel));
  }
  read_z(r, m.richtung[direction_z]);
  read_y(r, m.richtung[direction_y]);
  read_x(r, m.richtung[direction_x]);
  read_sections(r, m);
  read_loads(r, m);
  allocate(m.einwirkungen, r.count(max_actions));
  for (Einwirkung& e : m.einwirkungen) {
    LineScan s(r.line());
    Reader::require(s.letter(e.letter) && s.i16(e.word));
    for (double& v : e.factors) Reader::require(s.real(v));
  }
  allocate(m.stirnstoesse, r.count(max_end_plates));
  for (Stirnstoss& p : m.stirnstoesse) {
    {
      LineScan s(r.line());
      Reader::require(s.i16(p.slot) && s.real(p.position) && s.i16(p.word3) && s.i16(p.word8));
    }
    LineScan s(r.line());
    Reader::require(s.i16(p.word4) && s.i16(p.word7) && s.i16(p.word5) && s.real(p.word6));
  }
  allocate(m.auswertungspunkte, r.count(max_points));
  for (Auswertungspunkt& p : m.auswertungspunkte) {
    LineScan s(r.line());
    Reader::require(s.i16(p.field) && s.real(p.position));
  }
}

}  // namespace

int Rechkern::Arb2les(std::string_view file) {
  Kstatus("Eingaben ");
  Reader r;
  try {
    records().open(echo_unit, scratch_file, platform::Status::Delete, platform::Form::Formatted,
                   platform::Access::Sequential);
    r.open_echo(platform::Access::Sequential);
    r.open_input(file);
    read_model(r, eingabe);
    r.trailing_line();
    r.close_input();
  } catch (const ReadFailure& failure) {
    r.close_all();
    set_error(fehler, step_files, failure.detail);
    return -1;
  } catch (const std::bad_alloc&) {
    r.close_all();
    set_error(fehler, step_files, error_no_memory);
    return -1;
  }
  r.close_all();
  return 0;
}

int Rechkern::Arb4les(std::string_view file, std::uint16_t k, std::uint16_t& n) {
  for (Qsgruppe& group : eingabe.qsGruppen) {
    if (!group.items.empty()) continue;
    Reader r;
    try {
      r.open_echo(platform::Access::Append);
      r.open_input(file);
      n = static_cast<std::uint16_t>(r.count(std::numeric_limits<std::int16_t>::max()));
      allocate(group.items, 1);
      QsItem& item = group.items.front();
      for (int candidate = 0; candidate <= k; ++candidate) {
        item = QsItem{};
        {
          LineScan s(r.line());
          Reader::require(s.i16(item.kind) && s.real(item.y) && s.real(item.z) && s.real(item.angle));
        }
        read_profile_values(r, item, false);
      }
      r.close_input();
      ergebnis.candidate = static_cast<std::uint16_t>(k + 1);
    } catch (const ReadFailure& failure) {
      r.close_all();
      set_error(fehler, step_files, failure.detail);
      return -1;
    } catch (const std::bad_alloc&) {
      r.close_all();
      set_error(fehler, step_files, error_no_memory);
      return -1;
    }
  }
  return 0;
}

}  // namespace kavo2
