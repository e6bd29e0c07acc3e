/*
 * Writes the kernel's calculation model as blank-separated text lines into arb2, and the profile
 * candidates of automatic sections into arb4. Kavodat checks the input, opens the temporary
 * profile file and lets write_model put out the blocks in the fixed order in which Arb2les reads
 * them. The data come from the shared records strein and quer_psk, and profile values pass through
 * the shared buffer profil_com. Positions counted from 1 in the input go out counted from 0. A
 * failed write travels as WriteFailure up to Kavodat, which deletes both files and returns an
 * error record.
 */
#include "beam/calc/kernel_input_writer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "beam/calc/kernel_fields.h"
#include "beam/calc/kernel_files.h"
#include "beam/input/column_springs.h"
#include "beam/input/strein_words.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "positions/bind_table.h"
#include "section/profile_library.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int arb2_unit = 1;
constexpr int arb4_unit = 99;
constexpr const char* temporary_profiles = "pr_tmp.tmp";

// A real of the beam input as the kernel input writes it.
double v(float value) { return input_value(value); }

// One line of the kernel input: its fields, named by the formats they
// write (I3, I5, F20.8, F20.18, F20.6, A2; a real that does not fit its
// format goes in its shortest exact form), then written as a record.
class Line {
 public:
  Line& i3(int value) { return add(int_field(value, 3)); }
  Line& i5(int value) { return add(int_field(value, 5)); }
  Line& f20_8(double value) { return add(real_field(value, 20, 8)); }
  Line& f20_18(double value) { return add(real_field(value, 20, 18)); }
  Line& f20_6(double value) { return add(real_field(value, 20, 6)); }
  Line& a2(char letter) { return add(letter_field(letter)); }
  const std::string& text() const { return text_; }

 private:
  Line& add(const std::string& field) {
    // No separator is added here: the blank that leads each field is what keeps the items apart
    // for the reader.
    text_ += field;
    return *this;
  }
  std::string text_;
};

// A write that fails is the error 20/0/1 of the writer.
struct WriteFailure {};

// Writes to a unit that the caller has opened and must close; nothing is closed here. Because a
// failed write leaves as an exception, the block writers need no return codes and stop at the
// first bad line.
class Output {
 public:
  explicit Output(int unit) : unit_(unit) {}
  void header(const char* text) { put(text); }
  void line(const Line& l) { put(l.text()); }

 private:
  void put(const std::string& text) {
    if (records().write(unit_, "(A)", {text}) != platform::ios::ok) throw WriteFailure{};
  }
  int unit_;
};

// Position of a section in the kernel's list, counted from 0. A number that Qsindex does not find
// gives 0 - 1 = -1.
int section_index(int section_number) { return Qsindex(section_number) - 1; }

// The letter codes of hole regions, section changes and haunches.
int letter_code(char letter) {
  switch (letter) {
    case 'U': return 1;
    case 'O': return 2;
    case 'B': return 3;
    default: return 0;
  }
}

// The support values of a joint of kinds 0 to 8 (-1 rigid, 0 free, else
// the spring).
void support_values(const Knotsatz& node, double& translational, double& rotational) {
  const double c1 = v(node.spring_1), c2 = v(node.spring_2);
  // Only kinds 4 to 8 use a stored spring value; kind 7, for example, is rigid in translation and
  // takes c2 for the rotation. An unlisted kind leaves the joint free.
  switch (node.support_type) {
    case 0: translational = -1, rotational = -1; break;
    case 1: translational = 0, rotational = -1; break;
    case 2: translational = -1, rotational = 0; break;
    case 3: translational = 0, rotational = 0; break;
    case 4: translational = c1, rotational = c2; break;
    case 5: translational = 0, rotational = c2; break;
    case 6: translational = c1, rotational = 0; break;
    case 7: translational = -1, rotational = c2; break;
    case 8: translational = c1, rotational = -1; break;
    default: translational = 0, rotational = 0; break;
  }
}

// A z or y joint: kinds 0 to 8 by their support values; kind 9 by its
// columns: springs of columns given by A, I and E (kN/m and kNm from the
// MN-based column values), or the kind word with the column lines of
// columns given by their sections.
void write_node(Output& out, const Knotsatz& node, const Lagersatz& columns) {
  // The ground code acts as a factor: 0 drops the third value, -1 turns its sign.
  const double third = node.ground_code * v(node.third);
  if (node.support_type != 9) {
    double translational = 0, rotational = 0;
    support_values(node, translational, rotational);
    out.line(Line().i3(0).f20_8(translational).f20_8(rotational).f20_8(third));
    return;
  }
  const bool below = columns.below != 0, above = columns.above != 0;
  // One existing column with a section number is enough to choose the column lines; the section
  // number of an absent column is ignored.
  const bool by_section = (below && columns.section_below != 0) || (above && columns.section_above != 0);
  if (!by_section) {
    constexpr double kN_per_MN = 1000.0;
    // With neither column present both values are 0, so the joint goes out as free. The leading 0
    // on the line tells read_nodes to read it again with its two support values.
    const double axial = (below || above) ? kN_per_MN * beam::St_m4a(2, columns) : 0.0;
    const double rotational = (below || above) ? kN_per_MN * beam::St_m4a(1, columns) : 0.0;
    out.line(Line().i3(0).f20_8(axial).f20_8(rotational).f20_8(third));
    return;
  }
  // The kind word is a sum of bits: 1 column below, 2 column above, 4 and 8 when the lower or
  // upper one is not rigid. Two columns with only the lower one rigid give 1 + 2 + 8 = 11. At
  // least one of the low two bits is set on this path, and read_nodes relies on that to expect
  // column lines instead of springs. The column below must be written before the one above.
  int kind = 0;
  if (below) kind += 1;
  if (above) kind += 2;
  if (below && columns.rigid_below == 0) kind += 4;
  if (above && columns.rigid_above == 0) kind += 8;
  out.line(Line().i3(kind).f20_8(third));
  if (below) out.line(Line().i3(section_index(columns.section_below)).f20_8(v(columns.length_below)));
  if (above) out.line(Line().i3(section_index(columns.section_above)).f20_8(v(columns.length_above)));
}

// An additional division of direction y (0) or z (1): the records of the
// groups, kind and count from the control words.
void write_additional(Output& out, const Strein& input, int direction, istr::Word kind_word, istr::Word count_word) {
  // Without additional divisions the count line still goes out as 0, because read_additional
  // expects one in any case.
  if (word(input, istr::extra_lists) != 1) {
    out.line(Line().i3(0));
    return;
  }
  const int n = word(input, count_word);
  out.line(Line().i3(n));
  for (int g = 0; g < n && g < static_cast<int>(input.Zusatz.size()); ++g) {
    const Zusatzsatz& z = input.Zusatz[static_cast<std::size_t>(g)][static_cast<std::size_t>(direction)];
    // All groups of a direction share one kind word, and the start item is fixed at 0. The sign is
    // stored apart from the value: sign -1 with value 5 goes out as -5.
    out.line(Line()
                 .i3(word(input, kind_word))
                 .i3(z.first_field - 1)
                 .f20_8(0.0)
                 .f20_8(v(z.length))
                 .f20_8(z.sign * v(z.value)));
  }
}

template <class Each>
int count_over_fields(const Strein& input, int fields, Each each) {
  int n = 0;
  for (int f = 0; f < fields; ++f) n += each(input.Feld[static_cast<std::size_t>(f)]);
  return n;
}

// A count in the input matters only while its flag is above 0, so a count left behind under a
// cleared flag writes no entries.
int listed(std::int32_t flag, std::int32_t count) { return flag > 0 ? count : 0; }

// Must keep step with read_z: fields, joints, additional divisions, hole regions, section changes,
// hinges, haunches, steps. The reader skips the "#" headers and knows each list only by its place,
// so a list without entries still needs its count line. A beam of n fields has n + 1 joints.
void write_z(Output& out, const Strein& input) {
  const int fields = word(input, istr::field_count);
  out.header("#Z-Richtung");
  out.line(Line().i3(fields));
  for (int f = 0; f < fields; ++f) {
    const Feldsatz& field = input.Feld[static_cast<std::size_t>(f)];
    out.line(Line().f20_8(v(field.length)).i3(field.elements).i3(section_index(field.section)));
  }
  for (int j = 0; j <= fields; ++j)
    write_node(out, input.Knoten3[static_cast<std::size_t>(j)], input.Lager3[static_cast<std::size_t>(j)]);
  write_additional(out, input, 1, istr::extra_option_z, istr::extra_groups_z);
  // Writes the total over the fields, then the entries field by field. The same count_of serves
  // both, which keeps the count line equal to the number of lines after it: fields with 1, 0 and 2
  // entries give the count 3 and entries naming the fields 0, 2 and 2. The reader refuses a total
  // above two per field.
  auto for_fields = [&](auto count_of, auto write_entry) {
    out.line(Line().i3(count_over_fields(input, fields, count_of)));
    for (int f = 0; f < fields; ++f) {
      const Feldsatz& field = input.Feld[static_cast<std::size_t>(f)];
      for (int e = 0; e < count_of(field); ++e) write_entry(f, field, static_cast<std::size_t>(e));
    }
  };
  for_fields([](const Feldsatz& fd) { return listed(fd.Lochflag, fd.Lochanz); },
             [&](int f, const Feldsatz& fd, std::size_t e) {
               out.line(Line().i3(letter_code(fd.Lochtyp[e])).i3(f).f20_8(v(fd.Locha[e])).f20_8(v(fd.Lochl[e])));
             });
  for_fields([](const Feldsatz& fd) { return listed(fd.Sprflag, fd.Spranz); },
             [&](int f, const Feldsatz& fd, std::size_t e) {
               out.line(Line()
                            .i3(letter_code(fd.Sprtyp[e]))
                            .i3(f)
                            .i3(section_index(fd.Sprq[e]))
                            .f20_8(v(fd.Spra[e]))
                            .f20_8(v(fd.Sprl[e])));
             });
  for_fields([](const Feldsatz& fd) { return listed(fd.Gelflag, fd.Gelanz); },
             [&](int f, const Feldsatz& fd, std::size_t e) { out.line(Line().i3(f).f20_8(v(fd.Gelpos[e]))); });
  // A haunch names two sections, at its start and at its end, followed by its number of divisions.
  // The integers must all come before the two reals, as the reader takes the items by position.
  for_fields([](const Feldsatz& fd) { return listed(fd.Vouflag, fd.Vouanz); },
             [&](int f, const Feldsatz& fd, std::size_t e) {
               out.line(Line()
                            .i3(letter_code(fd.Voutyp[e]))
                            .i3(f)
                            .i3(section_index(fd.Vouqa[e]))
                            .i3(section_index(fd.Vouqe[e]))
                            .i3(fd.Vouint[e])
                            .f20_8(v(fd.Voua[e]))
                            .f20_8(v(fd.Voul[e])));
             });
  for_fields([](const Feldsatz& fd) { return listed(fd.Absflag, fd.Absanz); },
             [&](int f, const Feldsatz& fd, std::size_t e) {
               out.line(Line().i3(f).f20_8(v(fd.Absa[e])).f20_8(v(fd.Absl[e])).f20_8(v(fd.Absd[e])));
             });
}

// Adds up the hinges by the same flag rule as the loops in write_y and write_x that write the
// positions; the count line and the hinge lines would part if only one of them changed.
int hinge_count(const std::array<Abschnsatz, 10>& list, int segments) {
  int n = 0;
  for (int s = 0; s < segments; ++s) {
    const Abschnsatz& a = list[static_cast<std::size_t>(s)];
    n += listed(a.hinge_flag, a.hinge_count);
  }
  return n;
}

// Shorter than the z block: a segment line holds its length alone, and after the additional
// divisions only the hinges follow, as read_y expects.
void write_y(Output& out, const Strein& input) {
  const int segments = word(input, istr::segment_count_y);
  out.header("#Y-Richtung");
  out.line(Line().i3(segments));
  for (int s = 0; s < segments; ++s) out.line(Line().f20_8(v(input.Abschn2[static_cast<std::size_t>(s)].length)));
  for (int j = 0; j <= segments; ++j)
    write_node(out, input.Knoten2[static_cast<std::size_t>(j)], input.Lager2[static_cast<std::size_t>(j)]);
  write_additional(out, input, 0, istr::extra_option_y, istr::extra_groups_y);
  out.line(Line().i3(hinge_count(input.Abschn2, segments)));
  for (int s = 0; s < segments; ++s) {
    const Abschnsatz& a = input.Abschn2[static_cast<std::size_t>(s)];
    for (int h = 0; h < listed(a.hinge_flag, a.hinge_count); ++h)
      out.line(Line().i3(s).f20_8(v(a.hinge_positions[static_cast<std::size_t>(h)])));
  }
}

// An x joint: the axial restraint from the bearing word, the warping and
// the torsion restraints from the support kind.
void write_x_node(Output& out, const Knotsatz& node) {
  const double axial = node.ground_code == -1 ? -1.0 : 0.0;
  // Both restraints start as the stored springs, and the two switches then override them
  // independently. Kind 7 keeps the warping spring and makes torsion rigid (-1); kind 6 frees
  // warping (0) and keeps the torsion spring; kind 4 keeps both springs.
  double warping = v(node.spring_1), torsion = v(node.spring_2);
  switch (node.support_type) {
    case 0:
    case 1:
    case 8: warping = -1; break;
    case 2:
    case 3:
    case 6: warping = 0; break;
    default: break;
  }
  switch (node.support_type) {
    case 0:
    case 2:
    case 7: torsion = -1; break;
    case 1:
    case 3:
    case 5: torsion = 0; break;
    default: break;
  }
  out.line(Line().f20_8(axial).f20_8(warping).f20_8(torsion));
}

void write_x(Output& out, const Strein& input) {
  const int segments = word(input, istr::segment_count_x);
  out.header("#X-Richtung");
  out.line(Line().i3(segments));
  for (int s = 0; s < segments; ++s) out.line(Line().f20_8(v(input.Abschn1[static_cast<std::size_t>(s)].length)));
  for (int j = 0; j <= segments; ++j) write_x_node(out, input.Knoten1[static_cast<std::size_t>(j)]);
  out.line(Line().i3(hinge_count(input.Abschn1, segments)));
  // An x hinge line starts with the constant 2, which fills the kind item that read_hinges takes
  // for this direction only; the y lines start with the segment.
  for (int s = 0; s < segments; ++s) {
    const Abschnsatz& a = input.Abschn1[static_cast<std::size_t>(s)];
    for (int h = 0; h < listed(a.hinge_flag, a.hinge_count); ++h)
      out.line(Line().i3(2).i3(s).f20_8(v(a.hinge_positions[static_cast<std::size_t>(h)])));
  }
}

// The ten value lines of a rolled profile; the hole count at the end of
// the last line when given (not in a candidate block).
void write_profile_values(Output& out, const std::array<float, 28>& p, int hole_count) {
  // The lambda takes value numbers counted from 1, so value(8) is p[7]. The lines hold 3, 3, 3, 2,
  // 2, 2, 2, 2, 3 and 2 values, 24 in all, which must agree with line_items in
  // read_profile_values; the last four of the 28 array values are not written. The reader fills
  // its slots in line order, so moving a value here changes its meaning there.
  auto value = [&p](int k) { return v(p[static_cast<std::size_t>(k - 1)]); };
  out.line(Line().f20_18(value(1)).f20_18(value(2)).f20_18(value(3)));
  out.line(Line().f20_18(value(8)).f20_18(value(9)).f20_18(value(7)));
  out.line(Line().f20_18(value(5)).f20_18(value(6)).f20_18(value(10)));
  out.line(Line().f20_18(value(4)).f20_18(value(22)));
  out.line(Line().f20_6(value(11)).f20_6(value(12)));
  out.line(Line().f20_6(value(23)).f20_6(value(24)));
  out.line(Line().f20_6(value(13)).f20_6(value(14)));
  out.line(Line().f20_6(value(15)).f20_6(value(16)));
  out.line(Line().f20_6(value(17)).f20_6(value(18)).f20_6(value(19)));
  Line last;
  last.f20_8(value(20)).f20_8(value(21));
  // A count of 0 is written, since read_part demands the item; only a negative count, as
  // write_candidates passes it, leaves it out.
  if (hole_count >= 0) last.i3(hole_count);
  out.line(last);
}

// The head line that read_part and Arb4les take as kind, y, z and angle. The sign of the profile
// type is dropped; write_section still tests the signed type, which makes no difference for its
// test against 0.
Line part_line(const Qsteil& part) {
  return Line()
      .i3(std::abs(part.profile_type))
      .f20_8(v(part.values[2]))
      .f20_8(v(part.values[3]))
      .f20_8(v(part.values[4]));
}

// The letter alone does not decide: a W section with another name is an ordinary single profile.
bool is_automatic(const Qseintrag& q) { return q.type_letter == 'W' && q.w_name.trimmed() == "automatisch"; }

// A section: its head line and parts (none for an automatic section).
void write_section(Output& out, int s, const Qseintrag& q) {
  // The parts of all section types share one array and differ in their first slot, counted from 1:
  // W uses slot 1, S starts at 2 and G at 14. Part j therefore lies at index first_slot + j - 2,
  // which is 13 for the first part of a G section. An automatic section gets no parts, and this
  // empty group is what Arb4les looks for when it fills in a candidate.
  int parts = 0, first_slot = 1;
  switch (q.type_letter) {
    case 'W': parts = is_automatic(q) ? 0 : 1, first_slot = 1; break;
    case 'S': parts = q.plate_count, first_slot = 2; break;
    case 'G': parts = q.part_count, first_slot = 14; break;
    default: break;
  }
  out.line(Line().i3(parts).i3(4));
  for (int j = 1; j <= parts; ++j) {
    const Qsteil& part = q.parts[static_cast<std::size_t>(first_slot + j - 2)];
    out.line(part_line(part));
    if (part.profile_type != 0) {
      // Each section owns 21 records in the temporary file, counted from 1, and a G section starts
      // one record later. The first part of section 2 is record 21 + 1 = 22, or 23 for a G
      // section.
      const int record = q.type_letter == 'G' ? 21 * (s - 1) + 1 + j : 21 * (s - 1) + j;
      // The profile of the part from the temporary profile file; a record
      // that cannot be read must not leave the values of another part.
      profil_com = Profilsatz{};
      if (records().read_direct(section::temporary_unit, record, section::profilsatz_targets(profil_com)) !=
          platform::ios::ok)
        throw WriteFailure{};
      write_profile_values(out, profil_com.values, part.hole_count);
    } else {
      // A plate has no profile record: two values and the hole count share one line, the form
      // read_part expects for kind 0.
      out.line(Line().f20_8(v(part.values[0])).f20_8(v(part.values[1])).i3(part.hole_count));
    }
    // The side goes out with every hole, although read_part takes it only for kinds other than 0
    // and 4; for those two it stays unread at the end of the line.
    for (int h = 0; h < part.hole_count && h < static_cast<int>(part.holes.size()); ++h) {
      const QsLoch& hole = part.holes[static_cast<std::size_t>(h)];
      out.line(Line().f20_8(v(hole.position)).f20_8(v(hole.diameter)).i3(hole.side));
    }
  }
}

// The candidates of an automatic section: every profile of its family.
void write_candidates(const Qseintrag& q, std::string_view library) {
  const Qsteil& part = q.parts[0];
  if (records().open(arb4_unit, candidate_file, platform::Status::Unknown, platform::Form::Formatted,
                     platform::Access::Sequential) != platform::ios::ok)
    throw WriteFailure{};
  if (records().open(section::library_unit, library, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Direct, section::library_record_length) != platform::ios::ok) {
    // The candidate file is already open at this point and would otherwise stay open, since the
    // caller does not close its unit.
    records().close(arb4_unit);
    throw WriteFailure{};
  }
  section::Pr_lese(section::library_unit);
  const std::size_t family = static_cast<std::size_t>(part.family - 1);
  // A family number of 0 wraps to a huge index, fails the range test and gives an empty list
  // instead of a read outside the table.
  const int count = family < prnam.profiles.size() ? prnam.profiles[family] : 0;
  Output out(arb4_unit);
  try {
    out.header("#Anzahl");
    out.line(Line().i3(count));
    out.header("#Querschnitte");
    for (int j = 1; j <= count; ++j) {
      std::array<float, 28> values{};
      // Candidate records are counted from 0 within the family. Each block repeats the part's head
      // line, because Arb4les clears its item before every candidate it reads and keeps only the
      // last one, number k.
      section::Prwertles(section::candidate_record(part.family, j - 1), section::library_unit, values);
      out.line(part_line(part));
      write_profile_values(out, values, -1);
    }
  } catch (const WriteFailure&) {
    records().close(section::library_unit);
    records().close(arb4_unit);
    throw;
  }
  records().close(section::library_unit);
  // Only the close of the written file is tested: the library was just read, while a failed close
  // of arb4 means that the list may be incomplete.
  if (records().close(arb4_unit) != platform::ios::ok) throw WriteFailure{};
}

// The action index of a load: the first action of its number, counted
// without the self-weight action when it is included; -1 for none.
int action_index(const Strein& input, int action_number) {
  for (int a = 1; a <= word(input, istr::action_count) && a <= static_cast<int>(input.Einw.size()); ++a) {
    if (input.Einw[static_cast<std::size_t>(a - 1)].number == action_number)
      return a - (word(input, istr::self_weight) == 1 ? 1 : 0) - 1;
  }
  return -1;
}

int application_code(const Strein& input, const std::string& code) {
  // SD is the one code that depends on the load code scheme: from 3 on it counts as VD does, below
  // that as 0, which is also the result for an unlisted code.
  if (code == "SD") return word(input, istr::load_code_scheme) >= 3 ? 1 : 0;
  if (code == "VD") return 1;
  if (code == "PD" || code == "HD") return 2;
  if (code == "SG") return 3;
  if (code == "SA") return 4;
  return 0;
}

void write_loads(Output& out, const Strein& input, const BoundValues& bound_values) {
  const int n = word(input, istr::load_count);
  out.header("#Belastungen");
  out.line(Line().i3(n));
  for (int l = 1; l <= n; ++l) {
    const Lastsatz& load = input.Last[static_cast<std::size_t>(l - 1)];
    char direction = load.code[0];
    // For a moment, Y and Z change places; another direction letter passes unchanged.
    if (load.kind == 'M') direction = direction == 'Y' ? 'Z' : direction == 'Z' ? 'Y' : direction;
    // A reference field of 0 stands for the first field, so 0 and 1 both give 0, while 3 gives 2.
    const int field = (load.reference_field == 0 ? 1 : load.reference_field) - 1;
    out.line(Line()
                 .a2(load.kind)
                 .a2(direction)
                 .i3(application_code(input, std::string{load.code[1], load.code[2]}))
                 .i3(field)
                 .i3(action_index(input, load.action)));
    out.line(
        Line().f20_8(v(load.position)).f20_8(v(load.coordinate_1)).f20_8(v(load.coordinate_2)).f20_8(v(load.length)));
    // Only the first load value can come from a bound cell; the second is taken from the input.
    // Without a callback, or with no cell bound, the entered value stays. Loads and cells are
    // counted from 1 in the call.
    double first = v(load.value_1);
    for (int cell = 1; cell <= 3; ++cell) {
      const BoundValue b = bound_values ? bound_values(l, cell) : BoundValue{};
      if (b.bound) first = b.value;  // a later bound cell overrides an earlier one
    }
    out.line(Line().f20_8(first).f20_8(v(load.value_2)));
  }
}

void write_actions(Output& out, const Strein& input) {
  // The actions are collected first because entries with number 0 are left out and the count must
  // stand before the lines. The pointers refer to the caller's input, which does not change
  // meanwhile.
  std::vector<const Einwsatz*> written;
  for (int a = 1; a <= word(input, istr::action_count) && a <= static_cast<int>(input.Einw.size()); ++a) {
    const Einwsatz& e = input.Einw[static_cast<std::size_t>(a - 1)];
    if (e.number != 0) written.push_back(&e);
  }
  const bool deflection = word(input, istr::deflection_check) == 1;
  out.header("#Beiwerte");
  out.line(Line().i3(static_cast<int>(written.size())));  // the lines that follow
  // Each line carries four factors. Without a deflection check the second pair repeats the first:
  // factors 1.5 and 0.7 go out as 1.5, 0.7, 1.5, 0.7.
  for (const Einwsatz* e : written) {
    const double g = v(e->factor_1), psi = v(e->factor_2);
    out.line(Line()
                 .a2(e->type[0])
                 .i3(e->mark)
                 .f20_8(g)
                 .f20_8(psi)
                 .f20_8(deflection ? v(e->factor_3) : g)
                 .f20_8(deflection ? v(e->factor_4) : psi));
  }
}

void write_end_plates(Output& out, const Strein& input) {
  // The option works as a factor, so 0 leaves no slots and the block ends after a count of 0.
  const int slots = nopt1(input, 14) * word(input, istr::field_count);  // end plates designed
  int count = 0;
  // Vorh is added up here but only compared with 0 in the loop below, so the count equals the
  // lines written as long as it holds 0 or 1.
  for (int i = 0; i < slots && i < static_cast<int>(input.Stplatte.size()); ++i)
    count += input.Stplatte[static_cast<std::size_t>(i)].Vorh;
  out.header("#Stirnplatte");
  out.line(Line().i3(count));
  for (int i = 0; i < slots && i < static_cast<int>(input.Stplatte.size()); ++i) {
    const Stirnsatz& p = input.Stplatte[static_cast<std::size_t>(i)];
    if (p.Vorh == 0) continue;
    // The slot index is written with the plate, so gaps survive: plates in slots 0 and 2 give the
    // count 2 and lines naming 0 and 2.
    out.line(Line().i3(i).f20_8(v(p.Xst)).i3(p.Svardo).i3(p.Ueberst));
    out.line(Line().i3(p.Srund).i3(p.Sreihe).i3(p.Schrart).f20_8(v(p.Dd)));
  }
}

// An evaluation point measured from the beam start (field 0) goes into
// the first field at whose end the summed lengths reach its position.
void write_points(Output& out, const Strein& input) {
  const bool asked = nopt1(input, 12) != 0 || nopt2(input, 6) != 0;  // evaluation points listed
  const int n = asked ? word(input, istr::evaluation_point_count) : 0;
  out.header("#Auswertungspunkte");
  out.line(Line().i3(n));
  for (int i = 0; i < n && i < static_cast<int>(input.Paramtab.size()); ++i) {
    const Parampaar& p = input.Paramtab[static_cast<std::size_t>(i)];
    int field = p.field;
    double position = v(p.position);
    if (field == 0) {
      // beyond the end of the beam: one past the last field, the position as given
      double before = 0.0;
      field = word(input, istr::field_count) + 1;
      // With fields of 5 m and 4 m, position 7 passes the first field (5 < 7) and lands in field 2
      // at 7 - 5 = 2. Position 5 stays in field 1, since an end that equals the position counts as
      // reached. Position 12 finds no field and goes out with index 2, still measured from the
      // beam start.
      for (int f = 1; f <= word(input, istr::field_count); ++f) {
        const double end = before + v(input.Feld[static_cast<std::size_t>(f - 1)].length);
        if (end >= position) {
          field = f;
          position -= before;
          break;
        }
        before = end;
      }
    }
    out.line(Line().i3(field - 1).f20_8(position));
  }
}

// Calls the block writers in the order of read_model, which has nothing but this order to go by. A
// block without content must still write its lines, with zeros or a count of 0, or the reader
// would take the next block's items in its place.
void write_model(Output& out, const Strein& input, const BoundValues& bound_values) {
  out.header("#Berechnung");
  out.line(Line().i3(word(input, istr::calculation_variant) == 2 ? 1 : 0));
  const bool self_weight = word(input, istr::self_weight) == 1;
  const bool deflection = word(input, istr::deflection_check) == 1;
  const Einwsatz& first = input.Einw[0];
  out.header("#Werkstoff");
  out.line(Line().f20_8(v(word(input, rstr::E))).f20_8(v(word(input, rstr::G))).f20_8(0.04));
  out.line(Line().f20_8(v(word(input, rstr::fy))).f20_8(v(word(input, rstr::fu))));
  // Self-weight is left out by a density of 0, while the line keeps its five items. The third item
  // falls back to the factor of the second when no deflection check is asked for.
  out.line(Line()
               .f20_8(self_weight ? v(word(input, rstr::density)) : 0.0)
               .f20_8(v(first.factor_1))
               .f20_8(deflection ? v(first.factor_3) : v(first.factor_1))
               .f20_8(v(word(input, rstr::stiffness_factor)))
               .f20_8(v(word(input, rstr::gamma_M))));
  out.line(Line().f20_8(v(word(input, rstr::alpha_T))).f20_8(68.2));  // spread 1 : 2.5, atan(2.5) = 68.2°
  out.header("#Spannungsnachweis");
  out.line(Line()
               .i5(word(input, istr::raised_comparison_limit) == 1 ? 749 : 747)
               .i5(word(input, istr::plastic_shape_factors) == 1 ? 750 : 747));
  out.header("#Durchbiegung");
  if (deflection) out.line(Line().f20_8(v(input.Parlen1)).f20_8(v(input.Parlen2)));
  else out.line(Line().f20_8(0.0).f20_8(0.0));
  out.header("#Geometrie");
  const int geometry = word(input, istr::load_code_scheme);
  // Schemes 2, 3 and 4 become 1, 2 and 3; any other value becomes 0.
  out.line(Line().i3(geometry >= 2 && geometry <= 4 ? geometry - 1 : 0).f20_8(v(word(input, rstr::angle))));
  write_z(out, input);
  write_y(out, input);
  write_x(out, input);
  out.header("#Querschnitte");
  // Section references elsewhere in the file are positions in this list. They come from
  // strein.Qszuord through Qsindex, so quer_psk.sections must hold the sections in the same order.
  out.line(Line().i3(word(input, istr::section_count)));
  for (int s = 1; s <= word(input, istr::section_count); ++s)
    write_section(out, s, quer_psk.sections[static_cast<std::size_t>(s - 1)]);
  write_loads(out, input, bound_values);
  write_actions(out, input);
  write_end_plates(out, input);
  write_points(out, input);
}

// Every file failure of the writer shares one error record; only the message tells which file or
// stage it was.
WriterResult file_error(const std::string& message) {
  WriterResult r;
  set_error(r.fehler, step_files, error_file_open);
  r.message = message;
  return r;
}

}  // namespace

// Gives the position counted from 1, or 0 when the number is not listed. The search runs on after
// a match, so the last one wins: for the numbers 3, 5, 3 a call with 3 returns 3. It reads the
// shared strein, so the block writers depend on that record even though they are handed their
// input as a parameter.
int Qsindex(int section_number) {
  int found = 0;
  for (int s = 1; s <= word(strein, istr::section_count) && s <= static_cast<int>(strein.Qszuord.size()); ++s)
    if (strein.Qszuord[static_cast<std::size_t>(s - 1)][0] == section_number) found = s;
  return found;
}

// Both input checks run before a file is touched, so an input refused by them leaves an earlier
// arb2 and arb4 as they were. After that, each return path has to close the temporary profile
// unit.
WriterResult Kavodat(const BoundValues& bound_values, std::string_view library) {
  // The automatic sections share one candidate list: one family only.
  int family = 0;
  for (int s = 1; s <= word(strein, istr::section_count); ++s) {
    const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(s - 1)];
    if (!is_automatic(q)) continue;
    // A family of 0 means that no automatic section has been seen yet; each later one is compared
    // with the one before it.
    if (family != 0 && q.parts[0].family != family) {
      WriterResult r;
      set_error(r.fehler, step_input_checks, error_families_differ);
      r.message = "Automatische Profilwahl: Querschnitte verschiedener Profilreihen";
      return r;
    }
    family = q.parts[0].family;
  }
  // A column of its own values without a positive length or modulus has
  // no springs: a guessed value would be a wrong result.
  for (int j = 1; j <= word(strein, istr::field_count) + 1 && j <= static_cast<int>(strein.Knoten3.size()); ++j) {
    if (strein.Knoten3[static_cast<std::size_t>(j - 1)].support_type != 9) continue;
    const Lagersatz& c = strein.Lager3[static_cast<std::size_t>(j - 1)];
    const bool by_section = (c.below != 0 && c.section_below != 0) || (c.above != 0 && c.section_above != 0);
    // Columns given by sections and joints without columns need no springs from St_m4a and are
    // passed over. A negative result must not reach the joint line, where -1 stands for a rigid
    // support.
    if (by_section || (c.below == 0 && c.above == 0) || beam::St_m4a(2, c) >= 0.0f) continue;
    WriterResult r;
    set_error(r.fehler, step_input_checks, error_column_not_computable);
    r.message = "Auflager " + std::to_string(j) + ": Stützenlänge oder E-Modul nicht positiv";
    return r;
  }
  // Opened before the model is written, because write_section fetches profile records from this
  // unit while arb2 is being filled.
  if (records().open(section::temporary_unit, temporary_profiles, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Direct, section::temporary_record_length) != platform::ios::ok)
    return file_error("Datei \"pr_tmp.tmp\" nicht lesbar");
  // Status New wants no file in its place, so an earlier arb2 is removed first. The result is not
  // tested, as there may be none to remove.
  records().open(arb2_unit, kernel_input_file, platform::Status::Delete, platform::Form::Formatted,
                 platform::Access::Sequential);
  if (records().open(arb2_unit, kernel_input_file, platform::Status::New, platform::Form::Formatted,
                     platform::Access::Sequential) != platform::ios::ok) {
    records().close(section::temporary_unit);
    return file_error("Datei \"arb2\" nicht schreibbar");
  }
  Output out(arb2_unit);
  try {
    write_model(out, strein, bound_values);
    // The close belongs inside the try block: if it fails, the file counts as not written and is
    // removed.
    if (records().close(arb2_unit) != platform::ios::ok) throw WriteFailure{};
    // One list is enough, since the check above has made sure that all automatic sections share a
    // family. Without an automatic section no candidate file is written.
    bool candidates_written = false;
    for (int s = 1; s <= word(strein, istr::section_count) && !candidates_written; ++s) {
      const Qseintrag& q = quer_psk.sections[static_cast<std::size_t>(s - 1)];
      if (!is_automatic(q)) continue;
      write_candidates(q, library);
      candidates_written = true;
    }
  } catch (const WriteFailure&) {
    // no part of a kernel input may pass for a whole one
    records().close(arb2_unit);
    // A failure in the candidate list comes after arb2 was completed and closed. It is deleted all
    // the same, because its automatic sections have no parts without the candidates.
    for (const char* name : {kernel_input_file, candidate_file})
      records().open(arb2_unit, name, platform::Status::Delete, platform::Form::Formatted,
                     platform::Access::Sequential);
    records().close(section::temporary_unit);
    return file_error("Rechenkern-Eingabedatei nicht geschrieben");
  }
  records().close(section::temporary_unit);
  return WriterResult{};
}

// Runs the writer with the bind table as the source of load values. Lwinit has to come before the
// lookups, and Lwverwerfen follows them whether the result is an error or not.
WriterResult Kavodat() {
  positions::Lwinit(0, 1, 50, 3);
  const WriterResult result = Kavodat([](int load, int cell) {
    BoundValue b;
    // An unbound cell returns the default record, and write_loads then keeps the value it already
    // has.
    if (positions::Lwflag(1, load, cell) == 0) return b;
    double value = 0.0;
    positions::Lwholwert(value, 1, load, cell);
    b.bound = true;
    // A source without load-transfer data: no load.
    b.value = positions::is_no_load_value(value) ? 0.0 : value;
    return b;
  });
  positions::Lwverwerfen();
  return result;
}

}  // namespace kavo2
