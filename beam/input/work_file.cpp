/*
 * Reads and writes the beam work file through one description of its record sequence, so both
 * directions go through the same code. Layout walks the blocks in file order and hands each record
 * to RecordIo, which moves it in its one direction and keeps the first failure, after which
 * nothing more is transferred. Counts from early records steer the later loops, and the format
 * number F selects the conversions of older files. Profiles travel through two hooks, one
 * supplying them on writing and one receiving them on reading. read_beam_file fills a BeamFile
 * only; take_beam_file then moves it into the shared input, section table and temporary profile
 * file. The write path closes that file and opens it again itself, and finish_temporary_profiles
 * comes after a successful write.
 */
#include "beam/input/work_file.h"

#include "beam/input/screen_settings.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "framework/core/file_open.h"
#include "incl/commal.h"
#include "incl/que_mqw.h"
#include "platform/system/codepage.h"
#include "section/profile_library.h"
#include "section/section_table.h"

namespace beam {
namespace {

using platform::InItem;
using platform::InItems;
using platform::records;
using platform::TextSpan;

// The span covers all N characters, so a text takes its fixed width in the record whatever its
// content. It points into t, which must outlive the transfer.
template <std::size_t N>
TextSpan span(platform::Text<N>& t) {
  return TextSpan{t.chars.data(), N};
}
TextSpan span(char& c) { return TextSpan{&c, 1}; }

using platform::item_text;
using platform::out_item;

// False for a real item that holds no finite number.
bool finite_item(const InItem& item) {
  // Only the two real types are tested; an item with any other target, such as an integer or a
  // text, counts as finite.
  if (const auto* p = std::get_if<float*>(&item.target())) return std::isfinite(**p);
  if (const auto* p = std::get_if<double*>(&item.target())) return std::isfinite(**p);
  return true;
}

// One unit in one direction: a record is described once by the items it
// holds, written from them or read into them.
class RecordIo {
 public:
  RecordIo(int unit, bool reading, BeamListing* listing) : unit_(unit), reading_(reading), listing_(listing) {}

  bool reading() const { return reading_; }
  bool ok() const { return status_ == 0; }
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }

  // Transfers one record; false once anything failed. With item names the
  // listing gets a line per item, else one line for the record.
  bool record(const std::string& name, const InItems& items, const std::vector<std::string>& item_names = {}) {
    // Once a transfer or check has failed this does nothing, so loops may issue further records
    // without testing each result, and the first reason is kept.
    if (!ok()) return false;
    int code = 0;
    if (reading_) {
      code = records().read_record(unit_, items);
    } else {
      // Writing needs the items in their output form, so they are converted one by one in the same
      // order, which is the order in the file.
      platform::OutItems out;
      out.reserve(items.size());
      for (const InItem& item : items) out.push_back(out_item(item));
      code = records().write_record(unit_, out);
    }
    if (code != 0) {
      status_ = code;
      reason_ = "Satz " + name;
      return false;
    }
    // A real read must be a number: an infinite or undefined value comes
    // from no input and would go into the calculation unseen.
    if (reading_) {
      // The values are already in their targets here, so a refused number stays in the data.
      // Without item names the text counts from 1: the third item of a record is reported as "Wert
      // 3".
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (finite_item(items[i])) continue;
        status_ = damaged_file;
        reason_ = "Satz " + name + ", " + (item_names.size() == items.size() ? item_names[i] : "Wert " + std::to_string(i + 1)) +
                  " = " + item_text(items[i]) + " ist keine endliche Zahl";
        return false;
      }
    }
    // A line is added once the record itself has passed. The bounds of counts are checked by the
    // caller afterwards, so a record with a bad count is still listed.
    if (listing_ != nullptr) {
      if (item_names.size() == items.size()) {
        for (std::size_t i = 0; i < items.size(); ++i) listing_->push_back(item_names[i] + " = " + item_text(items[i]));
      } else {
        std::string line = name + " =";
        for (const InItem& item : items) line += " " + item_text(item);
        listing_->push_back(line);
      }
    }
    return true;
  }

  // A count read that lies outside its bounds makes the file damaged.
  bool check(bool good, const std::string& what) {
    // After an earlier failure the answer is false even for a good value, and the earlier status
    // and reason stay.
    if (!ok()) return false;
    if (!good) {
      status_ = damaged_file;
      reason_ = what;
    }
    return good;
  }

  // A failure of something other than a record (a profile record of the
  // temporary profile file).
  void fail(int code, const std::string& what) {
    // The first failure wins; a later one would hide the cause.
    if (ok()) {
      status_ = code;
      reason_ = what;
    }
  }

 private:
  int unit_;
  bool reading_;
  BeamListing* listing_;
  int status_ = 0;
  std::string reason_;
};

// Builds the 1-based names used in reasons and listings: ("Qsteil", 2, 14) gives "Qsteil(2,14)".
std::string indexed(std::string_view array, int i) { return std::string(array) + "(" + std::to_string(i) + ")"; }
std::string indexed(std::string_view array, int i, int j) {
  return std::string(array) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

using ProfileHook = std::function<int(int record, Profilsatz& profile)>;

// The record sequence, bound by reference to the input and the section table it fills or writes. F
// starts at 7 and changes only when a header is read, so the branches for older formats are not
// taken on writing.
struct Layout {
  RecordIo& io;
  Strein& s;
  std::array<Qseintrag, 16>& q;
  const ProfileHook& profile_of;
  // The format being transferred; header() must have set it before a block that depends on it is
  // read.
  int F = work_file_format;

  void header(float& version) {
    // The format goes through a 4-byte local, so on writing F itself is not a target of the
    // record.
    std::int32_t format = F;
    io.record("Kopf", {format, version}, {"format", "version"});
    if (io.reading()) {
      F = format;
      // Each later block branches on F, so a number outside 1 to 7 ends the read here: 8 gives
      // damaged_file with "Formatnummer 8".
      io.check(within(F, 1, 7), "Formatnummer " + std::to_string(F));
    }
  }

  void control() {
    // Items and names grow in step to 214 each (100 + 100 + 9 + 5). RecordIo uses the names only
    // when both sizes agree, so an item added without its name would turn the listing into one
    // long line.
    InItems items;
    std::vector<std::string> names;
    for (int k = 1; k <= 100; ++k)
      items.emplace_back(s.Istr[static_cast<std::size_t>(k - 1)]), names.push_back(indexed("Istr", k));
    for (int k = 1; k <= 100; ++k)
      items.emplace_back(s.Rstr[static_cast<std::size_t>(k - 1)]), names.push_back(indexed("Rstr", k));
    for (int k = 1; k <= 9; ++k) {
      // The second of the nine places belongs to Richtung. Gcode[1] is therefore neither written
      // nor read, though the listing calls the item Gcode(2).
      if (k == 2) items.emplace_back(s.Richtung);
      else items.emplace_back(span(s.Gcode[static_cast<std::size_t>(k - 1)]));
      names.push_back(indexed("Gcode", k));
    }
    items.emplace_back(span(s.Einhl)), names.push_back("Einhl");
    items.emplace_back(span(s.Einhq)), names.push_back("Einhq");
    items.emplace_back(span(s.Einhk)), names.push_back("Einhk");
    items.emplace_back(span(s.Einhs)), names.push_back("Einhs");
    items.emplace_back(span(s.Einhm)), names.push_back("Einhm");
    // Writing ends here: the bounds and conversions below concern values that came from a file.
    if (!io.record("Steuerworte", items, names) || !io.reading()) return;
    // The counts bound the arrays; the step menu exists with and without
    // the extra segment lists only.
    const struct {
      istr::Word word;
      int high;
    } counts[] = {{istr::section_count, 16},
                  {istr::segment_count_x, 10},
                  {istr::segment_count_y, 10},
                  {istr::field_count, 10},
                  {istr::evaluation_point_count, 10},
                  {istr::extra_groups_y, 10},
                  {istr::extra_groups_z, 10},
                  {istr::load_count, 50},
                  {istr::action_count, 20}};
    // The first count out of bounds stops the read before a loop can use it as an index limit. A
    // field count of 11 is refused, since the lists are entered with count - 1.
    for (const auto& c : counts)
      if (!io.check(within(word(s, c.word), 0, c.high),
                    indexed("Istr", c.word) + " = " + std::to_string(word(s, c.word))))
        return;
    if (!io.check(within(word(s, istr::calculation_variant), 1, 2),
                  "Istr(19) = " + std::to_string(word(s, istr::calculation_variant))))
      return;
    // A format 1 file has no extra lists, and extra_lists() clears this word for it, so its
    // content is not judged.
    if (F >= 2)
      io.check(within(word(s, istr::extra_lists), 0, 1), "Istr(18) = " + std::to_string(word(s, istr::extra_lists)));
    // The record has 100 reals in every format, but before format 7 this one carries no stiffness
    // factor. What was read is replaced by the neutral 1.
    if (F < 7) word(s, rstr::stiffness_factor) = 1.0f;
  }

  // Records 3a, 3b and (kinds 1 and 3) 3c of one part slot.
  void part(int sec, int slot, int kind) {
    // Section and slot count from 1. Slot 1 stands alone, slots 2 to 13 are the plates and 14 to
    // 33 the placed parts.
    Qsteil& p = q[static_cast<std::size_t>(sec - 1)].parts[static_cast<std::size_t>(slot - 1)];
    InItems items{p.profile_type, p.family, span(p.name)};
    for (float& v : p.values) items.emplace_back(v);
    items.emplace_back(p.hole_count);
    if (!io.record(indexed("Qsteil", sec, slot), items)) return;
    // The holes array is indexed up to this count, so it must be known to lie in 0 to 6 before the
    // loop starts.
    if (io.reading() && !io.check(within(p.hole_count, 0, 6),
                                  indexed("Qsteil", sec, slot) + ": Löcher " + std::to_string(p.hole_count)))
      return;
    for (int k = 1; k <= p.hole_count; ++k) {
      QsLoch& h = p.holes[static_cast<std::size_t>(k - 1)];
      if (!io.record(indexed("Qsteil", sec, slot) + "." + indexed("Loch", k), {h.side, h.position, h.diameter})) return;
    }
    // A plate has no profile record; reading one here would take the next part's record and shift
    // everything after it.
    if (kind == 2) return;
    const int record = temporary_profile_record(sec, slot);
    Profilsatz profile;
    // On writing the profile must be fetched before the record can go out. A failed fetch becomes
    // the status of the whole write, and no profile record is written for this slot.
    if (!io.reading()) {
      const int code = profile_of(record, profile);
      if (code != 0) return io.fail(code, "pr_tmp.tmp Satz " + std::to_string(record));
    }
    // The receiver gets the profile only after the record was read and its reals were found
    // finite, so it does not see a partial one.
    if (io.record(indexed("Profil", sec, slot), section::profilsatz_targets(profile)) && io.reading())
      profile_read(record, profile);
  }
  // Called for each profile read, with its record number in the temporary file. The default drops
  // the profile; the readers set their own. Its counterpart profile_of is called on writing only,
  // which is why readers can pass an empty function there.
  std::function<void(int, const Profilsatz&)> profile_read = [](int, const Profilsatz&) {};

  void sections() {
    for (int sec = 1; sec <= word(s, istr::section_count) && io.ok(); ++sec) {
      Qseintrag& e = q[static_cast<std::size_t>(sec - 1)];
      auto& z = s.Qszuord[static_cast<std::size_t>(sec - 1)];
      if (!io.record(indexed("Qszuord", sec),
                     {z[0], z[1], span(e.type_letter), e.plate_count, e.part_count, span(e.w_name), span(e.s_name),
                      span(e.g_name), e.library_record, e.section_values[0], e.section_values[1]}))
        return;
      // The limits 12 and 20 keep the slots apart: the last plate gets slot 13, the last placed
      // part slot 33.
      if (io.reading() &&
          (!io.check(within(e.plate_count, 0, 12),
                     indexed("Qszuord", sec) + ": Bleche " + std::to_string(e.plate_count)) ||
           !io.check(within(e.part_count, 0, 20), indexed("Qszuord", sec) + ": Teile " + std::to_string(e.part_count))))
        return;
      // The slot order is the record order in the file. With 2 plates and 1 placed part the slots
      // are 1, 2, 3 and 14.
      part(sec, 1, 1);
      for (int k = 1; k <= e.plate_count; ++k) part(sec, 1 + k, 2);
      for (int k = 1; k <= e.part_count; ++k) part(sec, 13 + k, 3);
    }
  }

  void segments(std::array<Abschnsatz, 10>& list, int count, std::string_view name) {
    for (int i = 1; i <= count && io.ok(); ++i) {
      Abschnsatz& a = list[static_cast<std::size_t>(i - 1)];
      if (!io.record(indexed(name, i), {a.length, a.hinge_flag, a.hinge_count})) return;
      // With the switch at 0 or below no hinge records follow, so the hinge count is neither
      // checked nor used and may hold anything.
      if (a.hinge_flag <= 0) continue;
      if (io.reading() &&
          !io.check(within(a.hinge_count, 0, 2), indexed(name, i) + ": Gelenke " + std::to_string(a.hinge_count)))
        return;
      for (int k = 1; k <= a.hinge_count; ++k)
        io.record(indexed(name, i) + "." + indexed("Gelpos", k), {a.hinge_positions[static_cast<std::size_t>(k - 1)]});
    }
  }

  // Bounds one detail count of a field to the two places its arrays have. A count whose switch is
  // off passes unchecked, as no records depend on it; then, and on writing, the answer is simply
  // whether the transfer is still good.
  bool detail_count(int flag, int count, const std::string& what) {
    if (!io.reading() || flag <= 0) return io.ok();
    return io.check(within(count, 0, 2), what + " " + std::to_string(count));
  }

  void fields() {
    for (int i = 1; i <= word(s, istr::field_count) && io.ok(); ++i) {
      Feldsatz& f = s.Feld[static_cast<std::size_t>(i - 1)];
      const std::string name = indexed("Feld", i);
      if (!io.record(name, {f.length, f.section, f.elements, f.Gelflag, f.Gelanz, f.Vouflag, f.Vouanz, f.Absflag,
                            f.Absanz, f.Sprflag, f.Spranz, f.Lochflag, f.Lochanz}))
        return;
      // All five counts are checked before the first detail record, because each loop below trusts
      // its own count.
      if (!detail_count(f.Gelflag, f.Gelanz, name + ": Gelenke") ||
          !detail_count(f.Vouflag, f.Vouanz, name + ": Vouten") ||
          !detail_count(f.Absflag, f.Absanz, name + ": Absätze") ||
          !detail_count(f.Sprflag, f.Spranz, name + ": Querschnittssprünge") ||
          !detail_count(f.Lochflag, f.Lochanz, name + ": Lochbereiche"))
        return;
      auto k_ = [](int k) { return static_cast<std::size_t>(k - 1); };
      // The five groups follow in fixed order, each only when its switch is above 0. A failure
      // inside one needs no test here, since RecordIo ignores the records after it.
      if (f.Gelflag > 0)
        for (int k = 1; k <= f.Gelanz; ++k) io.record(name + "." + indexed("Gelpos", k), {f.Gelpos[k_(k)]});
      if (f.Vouflag > 0)
        for (int k = 1; k <= f.Vouanz; ++k)
          io.record(name + "." + indexed("Voute", k), {span(f.Voutyp[k_(k)]), f.Vouint[k_(k)], f.Voua[k_(k)],
                                                       f.Voul[k_(k)], f.Vouqa[k_(k)], f.Vouqe[k_(k)]});
      if (f.Absflag > 0)
        for (int k = 1; k <= f.Absanz; ++k)
          io.record(name + "." + indexed("Absatz", k), {f.Absa[k_(k)], f.Absl[k_(k)], f.Absd[k_(k)]});
      if (f.Sprflag > 0)
        for (int k = 1; k <= f.Spranz; ++k)
          io.record(name + "." + indexed("Sprung", k),
                    {span(f.Sprtyp[k_(k)]), f.Spra[k_(k)], f.Sprl[k_(k)], f.Sprq[k_(k)]});
      if (f.Lochflag > 0)
        for (int k = 1; k <= f.Lochanz; ++k)
          io.record(name + "." + indexed("Loch", k), {span(f.Lochtyp[k_(k)]), f.Locha[k_(k)], f.Lochl[k_(k)]});
    }
  }

  // The items refer to the plate passed in, so the same list serves the plate of a field and the
  // single plate of old files.
  static InItems plate_items(Stirnsatz& p) {
    return {p.Vorh, p.Xst, p.Svardo, p.Srund, p.Schrart, p.Dd, p.Sreihe, p.Ueberst};
  }

  void end_plates() {
    if (F > 2) {
      for (int i = 1; i <= word(s, istr::field_count) && io.ok(); ++i)
        io.record(indexed("Stplatte", i), plate_items(s.Stplatte[static_cast<std::size_t>(i - 1)]));
      return;
    }
    // One plate for the whole beam: it becomes the plate of field 1.
    if (!io.record("Stirnalt", plate_items(s.Stirnalt))) return;
    s.Stplatte[0] = s.Stirnalt;
    // Whether the plate exists is taken from the count in Istr, not from the record: exactly 1
    // means present, any other value absent.
    s.Stplatte[0].Vorh = word(s, istr::end_plate_count) == 1 ? 1 : 0;
  }

  void loads() {
    for (int i = 1; i <= word(s, istr::load_count) && io.ok(); ++i) {
      Lastsatz& l = s.Last[static_cast<std::size_t>(i - 1)];
      if (!io.record(indexed("Last", i), {l.action, l.reference_field, span(l.code), span(l.kind), l.position,
                                          l.coordinate_1, l.coordinate_2, l.length, l.value_1, l.value_2}))
        return;
      // The old load-code scheme named two points of attack differently.
      if (F < 5 && word(s, istr::load_code_scheme) > 2) {
        // The scheme word comes from the same file, so a file before format 5 with a scheme of 2
        // or less keeps its codes as read. Codes other than these two are kept as well.
        if (l.code.view() == "YHD") l.code = platform::Text<3>("YPD");
        if (l.code.view() == "ZVD") l.code = platform::Text<3>("ZSD");
      }
    }
  }

  void actions() {
    for (int i = 1; i <= word(s, istr::action_count) && io.ok(); ++i) {
      Einwsatz& e = s.Einw[static_cast<std::size_t>(i - 1)];
      InItems items{e.number, span(e.name), span(e.type), e.factor_1, e.factor_2, e.mark};
      // The record has 8 items from format 4 on and 6 before. Asking an old record for 8 would
      // read past its end.
      if (F >= 4) {
        items.emplace_back(e.factor_3);
        items.emplace_back(e.factor_4);
      }
      if (!io.record(indexed("Einw", i), items)) return;
      // The factors an old file lacks become 1, so they leave a product unchanged.
      if (F < 4) e.factor_3 = e.factor_4 = 1.0f;
    }
  }

  void node(Knotsatz& n, const std::string& name) {
    // Both codes take 4 bytes in the file but less in memory, so they pass through wide locals. A
    // ground code of -1 is written as -1, and on reading the low 16 bits 0xFFFF give -1 again.
    // After a failed read the two codes keep their old values.
    std::int32_t ground = n.ground_code, type = n.support_type;
    if (!io.record(name, {ground, type, n.spring_1, n.spring_2, n.third})) return;
    if (io.reading()) {
      // The 2-byte and the 1-byte word keep their low bits.
      n.ground_code = static_cast<std::int16_t>(static_cast<std::uint32_t>(ground) & 0xFFFFu);
      n.support_type = static_cast<std::int8_t>(static_cast<std::uint32_t>(type) & 0xFFu);
    }
  }

  void nodes() {
    // A list of n segments has n + 1 nodes, one at each end and one between neighbours: 3 segments
    // give Knoten1(1) to Knoten1(4). The fields follow the same rule.
    for (int j = 1; j <= word(s, istr::segment_count_x) + 1 && io.ok(); ++j)
      node(s.Knoten1[static_cast<std::size_t>(j - 1)], indexed("Knoten1", j));
    for (int j = 1; j <= word(s, istr::segment_count_y) + 1 && io.ok(); ++j)
      node(s.Knoten2[static_cast<std::size_t>(j - 1)], indexed("Knoten2", j));
    for (int j = 1; j <= word(s, istr::field_count) + 1 && io.ok(); ++j)
      node(s.Knoten3[static_cast<std::size_t>(j - 1)], indexed("Knoten3", j));
  }

  void options() {
    // The first word of each option list shares this record with the parameters; the remaining
    // words follow one per record. Parlen2 stands before Parlen1 in the file.
    if (!io.record("Optionen",
                   {s.Nopt1[0], s.Nopt2[0], s.Nopt3[0], s.Paralt.field, s.Paralt.position, s.Parlen2, s.Parlen1},
                   {"Nopt1(1)", "Nopt2(1)", "Nopt3(1)", "Paralt(1)", "Paralt(2)", "Parlen2", "Parlen1"}))
      return;
    for (int k = 2; k <= 16 && io.ok(); ++k) {
      const std::string name = indexed("Nopt1", k);
      // The name is passed for the record and again for its single item, so the listing takes the
      // item form, "Nopt1(2) = " and the value.
      io.record(name, {s.Nopt1[static_cast<std::size_t>(k - 1)]}, {name});
    }
    for (int k = 2; k <= 16 && io.ok(); ++k) {
      const std::string name = indexed("Nopt2", k);
      io.record(name, {s.Nopt2[static_cast<std::size_t>(k - 1)]}, {name});
    }
    // Calculation variant 2 with the lengths Parlen: these options do not
    // apply.
    if (io.reading() && word(s, istr::calculation_variant) == 2 && word(s, istr::deflection_check) == 1) {
      // The numbers are 1-based option numbers. The options are cleared after their records were
      // transferred, so a listing still shows the values in the file.
      for (int k : {12, 13, 14}) s.Nopt1[static_cast<std::size_t>(k - 1)] = 0;
      for (int k : {6, 7, 11}) s.Nopt2[static_cast<std::size_t>(k - 1)] = 0;
    }
    for (int k = 2; k <= 21 && io.ok(); ++k) {
      const std::string name = indexed("Nopt3", k);
      io.record(name, {s.Nopt3[static_cast<std::size_t>(k - 1)]}, {name});
    }
  }

  void parameters() {
    if (F > 3) {
      for (int i = 1; i <= word(s, istr::evaluation_point_count) && io.ok(); ++i) {
        Parampaar& p = s.Paramtab[static_cast<std::size_t>(i - 1)];
        io.record(indexed("Paramtab", i), {p.field, p.position});
      }
    } else if (word(s, istr::evaluation_point_count) == 1) {
      // Before format 4 there was a single pair, which options() has already read into Paralt;
      // parameters() must therefore run after it. It becomes the first table entry when the count
      // is 1.
      s.Paramtab[0] = s.Paralt;
    }
  }

  void support(Lagersatz& l, const std::string& name) {
    if (F >= 6) {
      io.record(name,
                {l.below, l.above, l.length_below, l.length_above, l.area_below, l.area_above, l.I_below, l.I_above,
                 l.E_below, l.E_above, l.rigid_below, l.rigid_above, l.section_below, l.section_above});
      return;
    }
    // Before format 6 a column had no area, second moment and modulus.
    io.record(name, {l.below, l.above, l.rigid_below, l.rigid_above, l.length_below, l.length_above, l.section_below,
                     l.section_above});
    l.area_below = l.area_above = l.I_below = l.I_above = l.E_below = l.E_above = 0.0f;
  }

  void supports() {
    for (int j = 1; j <= word(s, istr::field_count) + 1 && io.ok(); ++j)
      support(s.Lager3[static_cast<std::size_t>(j - 1)], indexed("Lager3", j));
    // Before format 6 this block is as long as the one for the fields. With 3 fields and 1 segment
    // in list 2 an old file holds 4 records here, a new one 2; the wrong count would leave the
    // reader at the wrong record.
    const int list_2 = F >= 6 ? word(s, istr::segment_count_y) + 1 : word(s, istr::field_count) + 1;
    for (int j = 1; j <= list_2 && io.ok(); ++j)
      support(s.Lager2[static_cast<std::size_t>(j - 1)], indexed("Lager2", j));
  }

  static InItems extra_items(Zusatzsatz& z) {
    return {z.first_field, z.last_field, z.start, z.end, z.length, z.sign, z.value};
  }

  void extra_lists() {
    if (F < 2) {
      // Format 1 ends before these lists, so the words that announce them are cleared and the
      // input says it has none.
      word(s, istr::extra_option_y) = word(s, istr::extra_option_z) = word(s, istr::extra_lists) = 0;
      return;
    }
    if (word(s, istr::extra_lists) != 1) return;
    // The list number comes first in the name but second in the array: Zusatz(2,3) is
    // s.Zusatz[2][1].
    for (int i = 1; i <= word(s, istr::extra_groups_y) && io.ok(); ++i)
      io.record(indexed("Zusatz", 1, i), extra_items(s.Zusatz[static_cast<std::size_t>(i - 1)][0]));
    for (int i = 1; i <= word(s, istr::extra_groups_z) && io.ok(); ++i)
      io.record(indexed("Zusatz", 2, i), extra_items(s.Zusatz[static_cast<std::size_t>(i - 1)][1]));
  }

  // The order is that of the file, and it also carries data: header() sets F, control() the
  // counts, sections() onwards use them. A block moved here moves in the file.
  void whole(float& version) {
    header(version);
    if (io.ok()) control();
    if (io.ok()) sections();
    if (io.ok()) segments(s.Abschn1, word(s, istr::segment_count_x), "Abschn1");
    if (io.ok()) segments(s.Abschn2, word(s, istr::segment_count_y), "Abschn2");
    if (io.ok()) fields();
    if (io.ok()) end_plates();
    if (io.ok()) loads();
    if (io.ok()) actions();
    if (io.ok()) nodes();
    if (io.ok()) options();
    if (io.ok()) parameters();
    if (io.ok()) supports();
    if (io.ok()) extra_lists();
    // What follows changes the input, so it is kept for a complete read; on writing the data
    // belongs to a caller who passed it as const.
    if (!io.ok() || !io.reading()) return;
    // The edit format of forces follows the force unit.
    switch (word(s, istr::force_unit)) {
      // This replaces the eighth Gcode word read from the file. check_beam_values uses it to
      // decide whether a load value fits its field. A force unit outside 1 to 3 keeps the word as
      // read.
      case 1: s.Gcode[7] = platform::Text<4>("f8.0"); break;
      case 2: s.Gcode[7] = platform::Text<4>("f9.3"); break;
      case 3: s.Gcode[7] = platform::Text<4>("f9.6"); break;
      default: break;
    }
  }
};

// The temporary profile file opened (or deleted): 0, or 1 when it cannot be opened (missing
// under "OLD", or a directory or an unreadable file in its place). The
// caller reports it: the calculation hands it on as its error record and
// still chains to the output program, which a stop here would prevent.
int open_temporary_profiles(int status_code) {
  if (status_code == framework::open_delete) {
    int status = 0;
    const std::string_view name = section::temporary_file;
    framework::Openan(section::temporary_unit, status, static_cast<int>(name.size()), name, status_code,
                      framework::form_unformatted, framework::access_direct, section::temporary_record_length, 0);
    return status;
  }
  // The cast passes the framework's open code on by its number, so those codes and
  // platform::Status must agree in value.
  const int code =
      records().open(section::temporary_unit, section::temporary_file, static_cast<platform::Status>(status_code),
                     platform::Form::Unformatted, platform::Access::Direct, section::temporary_record_length);
  return code == platform::ios::ok ? 0 : 1;
}

}  // namespace

// Each section owns 21 records, one for slot 1 and 20 for the placed parts. Section 2, slot 15
// gives 21 + 1 + 2 = 24; the highest is section 16, slot 33 with 336. A plate slot would yield the
// record of slot 1, so plates must not be passed.
int temporary_profile_record(int s, int slot) { return 21 * (s - 1) + 1 + (slot >= 14 ? slot - 13 : 0); }

ReadResult read_beam_file(int unit, BeamFile& file, BeamListing* listing) {
  RecordIo io(unit, true, listing);
  ProfileHook none;
  Layout layout{io, file.data, file.sections, none};
  // The profiles are collected with their record numbers, in file order, and reach the temporary
  // file only through take_beam_file.
  layout.profile_read = [&file](int record, const Profilsatz& p) { file.profiles.emplace_back(record, p); };
  layout.whole(file.version);
  // This is the format found in the file, while the data has already been converted to the current
  // form.
  file.format = layout.F;
  return {io.status(), io.reason()};
}

// With F at 7 none of the conversions in the layout runs, which is what keeps the const input
// unchanged despite the casts below.
int write_beam_file(int unit, const Strein& data, const std::array<Qseintrag, 16>& sections, float version,
                    const ProfileHook& profile_of) {
  RecordIo io(unit, false, nullptr);
  // The layout refers to its items; writing changes none of them.
  Layout layout{io, const_cast<Strein&>(data), const_cast<std::array<Qseintrag, 16>&>(sections), profile_of};
  layout.whole(version);
  return io.status();
}

int write_input(int unit, const Strein& data) {
  // The input may still have the file open on this unit, so it is closed before it is opened as an
  // existing file. If it cannot be opened, nothing has been written to the output unit yet.
  records().close(section::temporary_unit);
  if (const int status = open_temporary_profiles(framework::open_old); status != 0) return status;
  const int status =
      write_beam_file(unit, data, quer_psk.sections, st_bd.program_version, [](int record, Profilsatz& profile) {
        // Each profile passes through the shared buffer profil_com, so its former content is lost
        // and the last profile read stays in it.
        const int code =
            records().read_direct(section::temporary_unit, record, section::profilsatz_targets(profil_com));
        profile = profil_com;
        return code;
      });
  int closed = 0;
  // The file is closed after a failed write too; the status returned is that of the write.
  framework::Closan(section::temporary_unit, closed);
  return status;
}

int write_input(int unit) {
  // The user's values, not those a step set for its own screens.
  const auto input = std::make_unique<Strein>(screen_settings().user_input());
  return write_input(unit, *input);
}

void reopen_temporary_profiles() { open_temporary_profiles(framework::open_unknown); }

void finish_temporary_profiles() {
  // The temporary profile file stays while the input goes on after a
  // temporary save.
  if (que_mqw.temporary_save == 0) {
    open_temporary_profiles(framework::open_delete);
  } else if (commal.field_return_code != 3) {
    // With a return code of 3 the file is neither removed nor opened; after write_input it stays
    // closed.
    open_temporary_profiles(framework::open_unknown);
  }
}

int Kavos(int unit) {
  const int status = write_input(unit);
  // After a failed write the profiles stay for the input in memory.
  if (status == 0) finish_temporary_profiles();
  return status;
}

// Writes one slot on its own, without a header. The profile comes from profil_com, whatever the
// record number, so for kinds 1 and 3 the caller must have filled the buffer first.
int Kavosqs(int unit, int s, int slot, int kind) {
  RecordIo io(unit, false, nullptr);
  ProfileHook from_buffer = [](int, Profilsatz& p) {
    p = profil_com;
    return 0;
  };
  Layout layout{io, strein, quer_psk.sections, from_buffer};
  layout.part(s, slot, kind);
  return io.status();
}

// No header is read, so the records are taken in the current format. The part goes straight into
// the shared section table; profil_com changes only once the profile record has been read whole.
int Kavolqs(int unit, int s, int slot, int kind) {
  RecordIo io(unit, true, nullptr);
  ProfileHook none;
  Layout layout{io, strein, quer_psk.sections, none};
  layout.profile_read = [](int, const Profilsatz& p) { profil_com = p; };
  layout.part(s, slot, kind);
  return io.status();
}

int Kavoskn(const Knotsatz& node, int unit) {
  RecordIo io(unit, false, nullptr);
  ProfileHook none;
  Layout layout{io, strein, quer_psk.sections, none};
  // node() takes a reference it could write to, so the const argument is copied first.
  Knotsatz copy = node;
  layout.node(copy, "Knoten");
  return io.status();
}

int Kavolkn(Knotsatz& node, int unit) {
  RecordIo io(unit, true, nullptr);
  ProfileHook none;
  Layout layout{io, strein, quer_psk.sections, none};
  layout.node(node, "Knoten");
  return io.status();
}

int take_beam_file(const BeamFile& file) {
  // The shared input is replaced before the profile file is opened. A failure below thus leaves
  // the new input beside an incomplete profile file, and the caller must act on the status.
  strein = file.data;
  quer_psk.sections = file.sections;
  st_bd.program_version = file.version;
  records().close(section::temporary_unit);
  if (const int status = open_temporary_profiles(framework::open_unknown); status != 0) return status;
  int code = 0;
  for (const auto& [record, profile] : file.profiles) {
    // Each profile goes to the record number computed on reading, so write_input later finds it by
    // section and slot.
    code = records().write_direct(section::temporary_unit, record, section::profilsatz_items(profile));
    if (code != 0) break;
  }
  // The buffer is left with the last profile of the file; when the file brought none it keeps its
  // content.
  if (!file.profiles.empty()) profil_com = file.profiles.back().second;
  int closed = 0;
  framework::Closan(section::temporary_unit, closed);
  return code;
}

}  // namespace beam
