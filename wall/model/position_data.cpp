/*
 * Transfers the position model to and from its record file through one description of the records,
 * so both directions share order and content. Layout walks the groups in file order and hands each
 * record, as named items bound to model fields, to WallRecords, which writes or reads it as fixed
 * at construction. The first failure stops WallRecords for good: later record and count calls
 * return false, and Layout's loops end. When a read stops at a permitted boundary,
 * complete_earlier_version fills in fields of the absent groups. Kuvini sets the model of a new
 * position, and list_position_data turns a read into text lines.
 */
#include "wall/model/position_data.h"

#include <memory>
#include <string_view>
#include <utility>

#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"

namespace wall {
namespace {

using platform::InItem;
using platform::records;
using Int = std::int32_t;
namespace cap = kuvicm_capacity;

// The status of a count that lies outside its array.
constexpr int count_out_of_bounds = 0;

std::string listing_text(const InItem& item) { return platform::item_text(item, platform::TextItems::trimmed); }
using platform::out_item;

std::string indexed(std::string_view array, int i) { return std::string(array) + "(" + std::to_string(i) + ")"; }
std::string indexed(std::string_view array, int i, int j) {
  return std::string(array) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

// One named item of a record.
struct Item {
  // The name serves the listing only. The target is bound to the model's own field, so the same
  // item can be read into or written from.
  std::string name;
  InItem target;
};
using Items = std::vector<Item>;

// The records of one unit in one direction. Records come in groups W1 to
// W44; a read that meets the end of the file at the first record of a
// group from W24 on (other than the rows after a count) ends an earlier
// version, every other failure makes the file damaged.
class WallRecords {
 public:
  WallRecords(int unit, bool reading, PositionDataListing* listing)
      : unit_(unit), reading_(reading), listing_(listing) {}

  bool reading() const { return reading_; }
  // True while records are still to be transferred.
  bool going() const { return !stopped_; }
  const PositionDataRead& result() const { return result_; }
  // 0 as long as no write has failed; a read leaves it at 0 and reports through result() instead.
  int write_status() const { return write_status_; }
  // The first group the file lacks (45 after a complete read).
  int missing_from() const { return missing_from_; }

  // Starts group W<w>. A version may end before it unless it holds the
  // rows that a count of the group before it announced.
  void group(int w, bool version_boundary = true) {
    // Group 31 is opened with version_boundary false: a file that announced Nrv = 3 and then ends
    // is damaged, whereas an end at the first record of group 30 marks an earlier version.
    group_ = w;
    first_of_group_ = true;
    boundary_ = version_boundary && w >= 24;
  }

  // Transfers one record and returns true only when it went through. Callers may ignore the result
  // where nothing but further io calls follows, because a stopped object refuses those by itself.
  bool record(const Items& items) {
    if (stopped_) return false;
    const std::string name = "W" + std::to_string(group_);
    int code = 0;
    if (reading_) {
      platform::InItems targets;
      targets.reserve(items.size());
      for (const Item& item : items) targets.push_back(item.target);
      code = records().read_record(unit_, targets);
    } else {
      platform::OutItems out;
      out.reserve(items.size());
      for (const Item& item : items) out.push_back(out_item(item.target));
      code = records().write_record(unit_, out);
    }
    // The flag is cleared before the outcome is judged, so only the first record of a group can
    // ever count as a version boundary.
    const bool first = first_of_group_;
    first_of_group_ = false;
    if (code != 0) {
      stopped_ = true;
      if (!reading_) {
        write_status_ = code;
      } else if (code == platform::ios::end_of_file && first && boundary_) {
        result_.end = PositionDataEnd::earlier_version;
        result_.record = name;
        missing_from_ = group_;
      } else {
        result_.end = PositionDataEnd::damaged;
        result_.record = name;
        result_.io_status = code;
      }
      return false;
    }
    // Built after the transfer, so the line shows the values just read, and a failed record adds
    // no line.
    if (listing_ != nullptr) {
      std::string line = name;
      for (std::size_t i = 0; i < items.size(); ++i)
        line += (i == 0 ? " " : " | ") + items[i].name + " = " + listing_text(items[i].target);
      listing_->push_back(line);
    }
    return true;
  }

  // A count outside 0..high damages the file (in memory: the file is not
  // written on).
  bool count(Int value, int high, const std::string& name) {
    if (stopped_) return false;
    // Both ends pass: 0 gives an empty table and high fills the array exactly. The check has to
    // come between the count's record and the loop that uses the count as an index bound.
    if (value >= 0 && value <= high) return true;
    stopped_ = true;
    if (reading_) {
      result_.end = PositionDataEnd::damaged;
      result_.record = "W" + std::to_string(group_);
      result_.io_status = count_out_of_bounds;
      result_.detail = name + " = " + std::to_string(value);
    } else {
      write_status_ = platform::ios::bad_argument;
    }
    return false;
  }

 private:
  int unit_;
  bool reading_;
  PositionDataListing* listing_;
  // Set by the first failed record or refused count and never cleared, so one object serves for
  // one pass over the file.
  bool stopped_ = false;
  int group_ = 0;
  bool first_of_group_ = false;
  bool boundary_ = false;
  // One past the last group; with this value each g <= n test in complete_earlier_version would
  // fail.
  int missing_from_ = 45;
  int write_status_ = 0;
  PositionDataRead result_;
};

// Every record of Wanddat described once, for writing and for reading.
struct Layout {
  // Holds references only, so the model and the mask words must outlive the run; a read changes
  // them in place.
  WallRecords& io;
  Kuvicm& m;
  MaskState& mstat;

  // The order of these calls is the file order. Later parts also depend on earlier ones: the
  // option words decide which tables follow, and Nwp, Nsch and Nank set the number of later rows.
  void run() {
    header();
    wall();
    soil();
    options();
    tables();
    calculation_type();
    later_records();
  }

  // W1 to W6 with the copies of the polygon as read.
  void header() {
    for (int k = 1; k <= 3; ++k) {
      io.group(k);
      io.record({{indexed("Titel", k), m.Titel(k)}});
    }
    io.group(4);
    io.record({{"Wandw1", m.Wandw1}, {"Wandw2", m.Wandw2}});
    io.group(5);
    // Nwp is checked before it bounds the loop over Xw and Yw. After a failure the remaining parts
    // of run() are still called, but io lets nothing through.
    if (!io.record({{"Nwp", m.Nwp}, {"Iwp1", m.Iwp1}, {"Iwp2", m.Iwp2}}) || !io.count(m.Nwp, cap::wall_points, "Nwp"))
      return;
    io.group(6);
    for (int i = 1; i <= m.Nwp && io.going(); ++i) {
      if (!io.record({{indexed("Xw", i), m.Xw(i)}, {indexed("Yw", i), m.Yw(i)}})) return;
      if (io.reading()) {
        // Copied point by point as the records pass, so after a damaged read the copies hold just
        // the points that arrived.
        m.Xw0(i) = m.Xw(i);
        m.Yw0(i) = m.Yw(i);
      }
    }
    if (io.reading() && io.going()) {
      m.Nwp0 = m.Nwp;
      m.Iwp10 = m.Iwp1;
      m.Iwp20 = m.Iwp2;
    }
  }

  // W7 to W11.
  void wall() {
    io.group(7);
    io.record({{"Bgr(1)", m.Bgr(1)}, {"Bgr(2)", m.Bgr(2)}, {"Bgr(3)", m.Bgr(3)}});
    io.group(8);
    if (!io.record({{"Nsch", m.Nsch}}) || !io.count(m.Nsch, cap::layers, "Nsch")) return;
    io.group(9);
    for (int i = 1; i <= m.Nsch && io.going(); ++i) io.record({{indexed("Schname", i), m.Schname(i)}});
  }

  // W10 and W11. The lines start at 0, so even Nsch = 0 transfers one line. Each line's count is
  // followed at once by its points: with Nlp(0) = 2, three records pass before Nlp(1).
  void soil() {
    io.group(10);
    for (int j = 0; j <= m.Nsch && io.going(); ++j) {
      // A refused Nlp(j) has to leave the method before the inner loop, which would otherwise use
      // it as an index bound for Xl and Yl.
      if (!io.record({{indexed("Nlp", j), m.Nlp(j)}}) || !io.count(m.Nlp(j), cap::line_points, indexed("Nlp", j)))
        return;
      for (int k = 1; k <= m.Nlp(j) && io.going(); ++k)
        io.record({{indexed("Xl", j, k), m.Xl(j, k)}, {indexed("Yl", j, k), m.Yl(j, k)}});
    }
    io.group(11);
    for (int i = 1; i <= m.Nsch && io.going(); ++i) {
      Items items;
      for (int k = 1; k <= 7; ++k) items.push_back({indexed("Kennw", i, k), m.Kennw(i, k)});
      io.record(items);
    }
  }

  // W12 and the option words of earlier versions.
  void options() {
    io.group(12);
    for (int k = 1; k <= 20 && io.going(); ++k) io.record({{indexed("Opt", k), m.Opt(k)}});
    // Only a read that got through all twenty words goes on to the defaults; a write leaves the
    // words as they are. A word of 0 is replaced, any other value is kept.
    if (!io.reading() || !io.going()) return;
    if (m.Opt(20) == 0) m.Opt(20) = 1;
    if (m.Opt(19) == 0) m.Opt(19) = 1;
    if (m.Opt(18) == 0) m.Opt(18) = 2;
    if (m.Opt(17) == 0) {
      m.Opt(17) = 2;
      // Holds only until W30, where a file that reaches that far supplies its own Nrv.
      m.Nrv = 0;
    }
  }

  // W13 to W16 under their conditions.
  void tables() {
    // Each of these groups is in the file only when its option word is 1, so options() must have
    // run first: on reading, the words that decide here have just come from W12.
    if (!io.going()) return;
    if (m.Opt(1) == 1) {
      io.group(13);
      if (io.record({{"Ngw", m.Ngw}}) && io.count(m.Ngw, cap::groundwater_points, "Ngw")) {
        // Done in both directions, as the line does not ask reading().
        m.Ngw2 = m.Ngw;
        for (int i = 1; i <= m.Ngw && io.going(); ++i)
          io.record({{indexed("Xgw", i), m.Xgw(i)}, {indexed("Ygw", i), m.Ygw(i)}});
      }
    }
    if (io.going() && m.Opt(3) == 1) {
      io.group(14);
      if (io.record({{"Nla", m.Nla}}) && io.count(m.Nla, cap::table_rows, "Nla"))
        for (int i = 1; i <= m.Nla && io.going(); ++i)
          io.record({{indexed("Laa", i), m.Laa(i)}, {indexed("Lab", i), m.Lab(i)}, {indexed("Lak", i), m.Lak(i)}});
    }
    if (io.going() && m.Opt(4) == 1) {
      io.group(15);
      if (io.record({{"Nlb", m.Nlb}}) && io.count(m.Nlb, cap::table_rows, "Nlb"))
        for (int i = 1; i <= m.Nlb && io.going(); ++i)
          io.record({{indexed("Lbx", 1, i), m.Lbx(1, i)},
                     {indexed("Lbx", 2, i), m.Lbx(2, i)},
                     {indexed("Lbq", i), m.Lbq(i)},
                     {indexed("Lbk", i), m.Lbk(i)}});
    }
    if (io.going() && m.Opt(8) == 1) {
      io.group(16);
      if (io.record({{"Nank", m.Nank}}) && io.count(m.Nank, cap::table_rows, "Nank"))
        for (int i = 1; i <= m.Nank && io.going(); ++i) {
          // Leaving here keeps the correction of Ank5 below away from an anchor whose record
          // failed.
          if (!io.record({{indexed("Ank1", i), m.Ank1(i)},
                          {indexed("Ank2", i), m.Ank2(i)},
                          {indexed("Ank3", 1, i), m.Ank3(1, i)},
                          {indexed("Ank3", 2, i), m.Ank3(2, i)},
                          {indexed("Ank5", i), m.Ank5(i)}}))
            return;
          // An anchor without a free length has a small one.
          if (io.reading() && m.Ank5(i) == 0.0f) m.Ank5(i) = 0.001f;
        }
    }
  }

  // W17 to W23.
  void calculation_type() {
    // These groups carry no condition, and group() allows no version end below W24, so a file that
    // stops here is damaged.
    io.group(17);
    io.record({{"Bv1", m.Bv1}, {"Bv2", m.Bv2}, {"Bv3", m.Bv3}});
    io.group(18);
    io.record({{"Bv4", m.Bv4}});
    io.group(19);
    for (int k = 1; k <= 4 && io.going(); ++k)
      io.record({{indexed("Bva", k), m.Bva(k)}, {indexed("Bvb", k), m.Bvb(k)}});
    io.group(20);
    io.record({{"Bi1", m.Bi1}, {"Bi2", m.Bi2}});
    io.group(21);
    for (int k = 1; k <= cap::listing_switches && io.going(); ++k)
      io.record({{indexed("Listschalter", k), m.Listschalter(k)}});
    io.group(22);
    io.record({{"Bv5", m.Bv5}, {"Bv6", m.Bv6}});
    io.group(23);
    io.record({{"Bi3", m.Bi3}});
  }

  // W24 to W44, which earlier versions lack from some record on.
  void later_records() {
    io.group(24);
    io.record({{"Bi4", m.Bi4}});
    io.group(25);
    io.record({{"Bi5", m.Bi5}});
    io.group(26);
    io.record({{"Bi6", m.Bi6}});
    // Set ahead of their own records because complete_earlier_version has no line for them. A file
    // that ends at W28 therefore keeps Bv7 as read and gets Bv8 = 1.0 and Bv9 = 1.5.
    if (io.reading() && io.going()) {
      m.Bv7 = 0.0f;
      m.Bv8 = 1.0f;
      m.Bv9 = 1.5f;
    }
    io.group(27);
    io.record({{"Bv7", m.Bv7}});
    io.group(28);
    io.record({{"Bv8", m.Bv8}});
    io.group(29);
    io.record({{"Bv9", m.Bv9}});
    io.group(30);
    if (io.record({{"Nrv", m.Nrv}}) && io.count(m.Nrv, cap::redistribution_rows, "Nrv")) {
      // The rows follow from the count in W30, so an end of file at the first of them is no
      // version boundary.
      io.group(31, false);
      for (int i = 1; i <= m.Nrv && io.going(); ++i)
        io.record({{indexed("Rva", i), m.Rva(i)}, {indexed("Rvb", i), m.Rvb(i)}});
    }
    if (io.going() && m.Opt(8) == 1) {
      io.group(32);
      for (int i = 1; i <= m.Nank && io.going(); ++i) {
        // Set before the read. If the file ends at the first anchor's record, the loop stops there
        // and complete_earlier_version gives the remaining anchors the same 1.
        if (io.reading()) m.Ankint(i) = 1;
        if (i == 2) io.group(32, false);  // a version has all anchors' words or none
        io.record({{indexed("Ankint", i), m.Ankint(i)}});
      }
    }
    io.group(33);
    io.record({{"Iexport", m.Iexport}});
    io.group(34);
    io.record({{"Exportname", m.Exportname}});
    io.group(35);
    Items words;
    // The names count from 1 and the array from 0: Mstat(1) is mstat[0]. All hundred words form a
    // single record.
    for (int k = 1; k <= 100; ++k) words.push_back({indexed("Mstat", k), mstat[static_cast<std::size_t>(k - 1)]});
    io.record(words);
    io.group(36);
    io.record({{"Ibem", m.Ibem}, {"Ibo(1)", m.Ibo(1)}, {"Ibo(2)", m.Ibo(2)}, {"Ibo(3)", m.Ibo(3)}});
    // Ibem has to be transferred before this test, since its value alone tells whether W37 and W38
    // are in the file; otherwise W39 comes next.
    if (io.going() && m.Ibem == 4) {
      io.group(37);
      io.record({{"Ib47(1)", m.Ib47(1)}, {"Ib47(2)", m.Ib47(2)}, {"Ib47(3)", m.Ib47(3)}, {"Ib47(4)", m.Ib47(4)}});
      io.group(38);
      io.record({{"Bv47(1)", m.Bv47(1)}, {"Bv47(2)", m.Bv47(2)}});
    }
    io.group(39);
    Items bmat;
    for (int k = 1; k <= 6; ++k) bmat.push_back({indexed("Bmat", k), m.Bmat(k)});
    io.record(bmat);
    io.group(40);
    if (io.record({{"Nbs", m.Nbs}}) && io.count(m.Nbs, cap::table_rows, "Nbs")) {
      io.group(41, false);
      for (int i = 1; i <= m.Nbs && io.going(); ++i) {
        // Each row takes two records. Neither may meet the end of the file, so a file cut between
        // them counts as damaged.
        io.record({{indexed("Bsa", i), m.Bsa(i)}, {indexed("Bsb", i), m.Bsb(i)}, {indexed("Bsc", i), m.Bsc(i)}});
        io.record({{indexed("Bsi", i), m.Bsi(i)}, {indexed("Bsj", i), m.Bsj(i)}});
      }
    }
    io.group(42);
    if (io.record({{"Nbt", m.Nbt}}) && io.count(m.Nbt, cap::base_sections, "Nbt")) {
      io.group(43, false);
      for (int i = 1; i <= m.Nbt && io.going(); ++i) {
        io.record({{indexed("Bta", i), m.Bta(i)}, {indexed("Btb", i), m.Btb(i)}, {indexed("Btc", i), m.Btc(i)}});
        io.record({{indexed("Bti", i), m.Bti(i)}, {indexed("Btj", i), m.Btj(i)}});
      }
    }
    // The loop below does not ask going(). After a refused Nwp it would index Iwpart with a count
    // beyond the array, so a stopped transfer has to leave here.
    if (!io.going()) return;
    io.group(44);
    Items parts;
    for (int i = 1; i <= m.Nwp; ++i) parts.push_back({indexed("Iwpart", i), m.Iwpart(i)});
    io.record(parts);
  }
};

// The fields of the records an earlier version lacks, from group W<g> on.
// Tables whose count is not in the file are empty.
void complete_earlier_version(Kuvicm& m, int g) {
  // Set whatever W12 held, unlike the default in options(), which replaces only a 0.
  m.Opt(20) = 1;
  // The tests add up: each covers a file whose first absent group is the one named or an earlier
  // one. With g = 40, Nbs, Nbt and Iwpart are set here, while Bmat stays as read from W39.
  if (g <= 30) m.Nrv = 0;
  // Nank and Opt(8) can be relied on here, because W12 and W16 lie before the first permitted
  // version end.
  if (g <= 32 && m.Opt(8) == 1)
    for (int i = 1; i <= m.Nank; ++i) m.Ankint(i) = 1;
  if (g <= 33) m.Iexport = 2;
  if (g <= 36) {
    m.Ibem = 1;
    for (int k = 1; k <= 3; ++k) m.Ibo(k) = 1;
  }
  if (g <= 37) {
    m.Ib47(1) = 1;
    m.Ib47(2) = 1;
    m.Ib47(3) = 2;
    m.Ib47(4) = 1;
  }
  if (g <= 38) m.Bv47(1) = 90.0f;
  if (g <= 39) {
    for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
    m.Bmat(6) = 1.7f;
  }
  if (g <= 40) m.Nbs = 0;
  if (g <= 42) m.Nbt = 0;
  // An earlier version lacks W44 at the least, so this test holds whenever the function is called
  // after a read.
  if (g <= 44)
    for (int i = 1; i <= m.Nwp; ++i) m.Iwpart(i) = 1;
}

// Gives the registered block or, without one, a static block that lives as long as the program, so
// the reference stays valid. The pointer is looked up at each call, so a later registration takes
// effect at once.
MaskState& mask_state_of_seams() {
  static MaskState own{};
  MaskState* registered = position_data_seams().mask_state;
  return registered != nullptr ? *registered : own;
}

}  // namespace

std::string damaged_position_data_text(const std::string& record) {
  return "Die Positionsdaten sind beschädigt (Satz " + record + ").";
}

// One object for the whole program, created at the first call, so it can be filled in at any time
// before the first transfer.
PositionDataSeams& position_data_seams() {
  static PositionDataSeams seams;
  return seams;
}

// Later steps overwrite earlier ones, so their order matters: step 2 sets all twenty option words
// to 2 and step 5 then turns nine of them to 1; likewise switch 19 gets 1 first and 2 afterwards.
void Kuvini(Kuvicm& m) {
  // 1. Titles 2 and 3, the boundary lines and the groundwater line.
  m.Titel(2) = platform::Text<80>();
  m.Titel(3) = platform::Text<80>();
  for (int j = 0; j <= 20; ++j) {
    m.Nlp(j) = 0;
    for (int k = 1; k <= 30; ++k) {
      m.Xl(j, k) = 0.0f;
      m.Yl(j, k) = 0.0f;
    }
  }
  m.Ngw = 0;
  for (int i = 1; i <= 30; ++i) {
    m.Xgw(i) = 0.0f;
    m.Ygw(i) = 0.0f;
  }
  // 2. Per layer and per row of the load tables; the option words "no".
  for (int i = 1; i <= 20; ++i) {
    for (int k = 1; k <= 6; ++k) m.Kennw(i, k) = 0.0f;
    m.Schname(i) = platform::Text<80>();
    m.Laa(i) = 0.0f;
    m.Lab(i) = 0.0f;
    m.Lbx(1, i) = 0.0f;
    m.Lbx(2, i) = 0.0f;
    m.Lbq(i) = 0.0f;
    m.Opt(i) = 2;
    m.Lak(i) = 2;
    m.Lbk(i) = 2;
  }
  // 3. The wall and the counts.
  for (int i = 1; i <= 41; ++i) {
    m.Xw(i) = 0.0f;
    m.Yw(i) = 0.0f;
  }
  m.Wandw1 = 0.0f;
  m.Wandw2 = 0.0f;
  for (int k = 1; k <= 3; ++k) m.Bgr(k) = 0.0f;
  for (int k = 1; k <= 4; ++k) {
    m.Bva(k) = 0.0f;
    m.Bvb(k) = 0.0f;
  }
  m.Nla = m.Nlb = m.Nwp = m.Iwp1 = m.Iwp2 = m.Nsch = m.Ngw = m.Nank = m.Nrv = 0;
  // 4. Listing switches 1 to 27 print, 19 only the governing circle; 28
  // to 40 are not set here.
  for (int k = 1; k <= 27; ++k) m.Listschalter(k) = 1;
  m.Listschalter(19) = 2;
  // 5. The options that default to yes.
  for (const int k : {7, 10, 11, 12, 13, 14, 15, 19, 20}) m.Opt(k) = 1;
  // 6. The calculation values.
  m.Bv1 = 0.25f;
  m.Bv2 = 0.5f;
  m.Bv3 = 0.5f;
  m.Bv4 = 1.0f;
  m.Bv5 = 100.0f;
  m.Bv6 = 0.0f;
  m.Bv7 = 0.0f;
  m.Bv8 = 1.0f;
  m.Bv9 = 1.5f;
  m.Bi1 = 1;
  m.Bi2 = 1;
  m.Bi3 = 1;
  m.Bi4 = 2;
  m.Bi5 = 1;
  m.Bi6 = 1;
  // Any value but 4 keeps W37 and W38 out of the file.
  m.Ibem = 0;
  for (int i = 1; i <= 10; ++i) m.Btj(i) = -1;
}

void Kuvini() { Kuvini(kuvicm); }

int write_position_data(int unit, Kuvicm& m, const MaskState& mask_state) {
  if (m.Opt(1) == 1) m.Ngw2 = m.Ngw;
  // Layout takes the words by non-const reference because a read fills them; writing works on a
  // copy, and the caller's words stay as they are.
  MaskState words = mask_state;
  WallRecords io(unit, false, nullptr);
  Layout{io, m, words}.run();
  return io.write_status();
}

int Datout(int unit, int no_check) {
  // The checks come first because they may change the model that is written next. With none
  // registered, or with any no_check other than 0, the writing starts directly.
  if (no_check == 0 && position_data_seams().plausibility_checks) position_data_seams().plausibility_checks();
  return write_position_data(unit, kuvicm, mask_state_of_seams());
}

PositionDataRead read_position_data(int unit, Kuvicm& m, MaskState& mask_state, PositionDataListing* listing) {
  WallRecords io(unit, true, listing);
  Layout{io, m, mask_state}.run();
  const PositionDataRead result = io.result();
  // The number matches the record name in the result: "W27" goes with 27. A complete or damaged
  // read is returned without any filling.
  if (result.end == PositionDataEnd::earlier_version) complete_earlier_version(m, io.missing_from());
  return result;
}

PositionDataRead Datinp(int unit, int& status) {
  (void)status;  // left as the open routine set it
  return read_position_data(unit, kuvicm, mask_state_of_seams());
}

// Reads into a model of its own, so kuvicm and the seams' mask state stay untouched. lines is
// extended only at the very end; a failure sets error and adds nothing to it.
bool list_position_data(const std::string& name, std::vector<std::string>& lines, std::string& error) {
  constexpr int unit = 93;
  if (records().open(unit, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential) !=
      platform::ios::ok) {
    error = "Positionsdaten nicht lesbar: " + name;
    return false;
  }
  auto model = std::make_unique<Kuvicm>();
  MaskState mask_state{};
  PositionDataListing listing;
  const PositionDataRead read = read_position_data(unit, *model, mask_state, &listing);
  // Closed before the outcome is judged, since the damaged case returns from inside the switch and
  // would leave unit 93 open.
  records().close(unit);
  switch (read.end) {
    case PositionDataEnd::damaged:
      error = damaged_position_data_text(read.record);
      if (!read.detail.empty()) error += " " + read.detail;
      return false;
    case PositionDataEnd::earlier_version:
      listing.push_back("Ende: frühere Version, ohne " + read.record + " und die Sätze danach");
      break;
    case PositionDataEnd::complete: listing.push_back("Ende: vollständig bis W44"); break;
  }
  lines.insert(lines.end(), listing.begin(), listing.end());
  return true;
}

}  // namespace wall
