/*
 * Builds a wall model from lines of text and writes it as a position file. Each line is a key, a
 * blank and values separated by bars; apply looks up the key and either appends a row to a table
 * or sets a numbered value. The lines are taken in order, so rows keep the order of the text. The
 * first line that cannot be used ends the work with one message in the DemoResult, before a file
 * is opened. A file written completely is listed there by its path.
 */
#include "wall/input/demo_wall.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "framework/core/text_utils.h"
#include "incl/kuvicm.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "wall/model/position_data.h"

namespace wall {
namespace {

namespace fs = std::filesystem;
using platform::records;
using platform::Text;
namespace cap = kuvicm_capacity;

constexpr int target_unit = 91;

// "1 | 2.5" gives "1" and "2.5". An empty part between two bars is kept as an empty string, one
// after a final bar is dropped, and an empty text gives an empty list.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> list;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) list.emplace_back(framework::trim_blanks(part));
  return list;
}

// A description that does not fit the model.
struct BadEntry : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Positions count from 0. A missing value throws BadEntry, an unreadable one the std::logic_error
// of std::stof; write_demo_wall catches the two separately.
float real(const std::vector<std::string>& f, std::size_t k) {
  if (k >= f.size()) throw BadEntry("Wert fehlt");
  return std::stof(f[k]);
}
int whole(const std::vector<std::string>& f, std::size_t k) {
  if (k >= f.size()) throw BadEntry("Wert fehlt");
  return std::stoi(f[k]);
}
// The description is UTF-8, while the model's texts are kept in the OEM code page.
std::string text(const std::vector<std::string>& f, std::size_t k) {
  if (k >= f.size()) throw BadEntry("Text fehlt");
  return platform::utf8_to_oem(f[k]);
}

// The next row of a table of capacity high.
int next_row(std::int32_t& count, int high) {
  // Tested before the count rises, so a full table is left as it is. The count is the model's own
  // counter: at 3 it becomes 4, and 4 is the row to fill, as the tables start at 1.
  if (count >= high) throw BadEntry("Tabelle voll");
  return ++count;
}

// A value missing late in a line leaves a row counted but half filled. That does no harm because
// the caller then gives up the whole model.
void apply(Kuvicm& m, const std::string& key, const std::vector<std::string>& f) {
  if (key == "titel") {
    const int k = whole(f, 0);
    if (k < 1 || k > 3) throw BadEntry("Titel außerhalb");
    m.Titel(k) = Text<80>(text(f, 1));
  } else if (key == "wand") {
    m.Wandw1 = real(f, 0);
    m.Wandw2 = real(f, 1);
    m.Iwp1 = whole(f, 2);
    m.Iwp2 = whole(f, 3);
  } else if (key == "wandpunkt") {
    const int i = next_row(m.Nwp, cap::wall_points);
    m.Xw(i) = real(f, 0);
    m.Yw(i) = real(f, 1);
    m.Iwpart(i) = 1;
  } else if (key == "bgr") {
    for (int k = 1; k <= 3; ++k) m.Bgr(k) = real(f, static_cast<std::size_t>(k - 1));
  } else if (key == "schicht") {
    const int i = next_row(m.Nsch, cap::layers);
    m.Schname(i) = Text<80>(text(f, 0));
    // The name takes position 0, so the seven values sit at positions 1 to 7 and need no shift.
    for (int k = 1; k <= 7; ++k) m.Kennw(i, k) = real(f, static_cast<std::size_t>(k));
  } else if (key == "linienpunkt") {
    const int j = whole(f, 0);
    if (j < 0 || j > cap::layers) throw BadEntry("Grenzlinie außerhalb");
    const int k = next_row(m.Nlp(j), cap::line_points);
    m.Xl(j, k) = real(f, 1);
    m.Yl(j, k) = real(f, 2);
  } else if (key == "opt") {
    const int k = whole(f, 0);
    if (k < 1 || k > 20) throw BadEntry("Option außerhalb");
    m.Opt(k) = whole(f, 1);
  } else if (key == "grundwasser") {
    const int i = next_row(m.Ngw, cap::groundwater_points);
    m.Xgw(i) = real(f, 0);
    m.Ygw(i) = real(f, 1);
  } else if (key == "linienlast") {
    const int i = next_row(m.Nla, cap::table_rows);
    m.Laa(i) = real(f, 0);
    m.Lab(i) = real(f, 1);
    m.Lak(i) = whole(f, 2);
  } else if (key == "streifenlast") {
    const int i = next_row(m.Nlb, cap::table_rows);
    m.Lbx(1, i) = real(f, 0);
    m.Lbx(2, i) = real(f, 1);
    m.Lbq(i) = real(f, 2);
    m.Lbk(i) = whole(f, 3);
  } else if (key == "anker") {
    // The row alone does not make the anchor count as varied: varied_anchor also wants Opt(8) at
    // 1, which takes a line with the key opt.
    const int i = next_row(m.Nank, cap::table_rows);
    m.Ank1(i) = real(f, 0);
    m.Ank2(i) = real(f, 1);
    m.Ank3(1, i) = real(f, 2);
    m.Ank3(2, i) = real(f, 3);
    m.Ank5(i) = real(f, 4);
    m.Ankint(i) = whole(f, 5);
  } else if (key == "bv") {
    // Bv1 to Bv9 are separate members, so a list of their addresses turns the number in the text
    // into the member: 4 picks entry 3, Bv4.
    float* bv[] = {&m.Bv1, &m.Bv2, &m.Bv3, &m.Bv4, &m.Bv5, &m.Bv6, &m.Bv7, &m.Bv8, &m.Bv9};
    const int k = whole(f, 0);
    if (k < 1 || k > 9) throw BadEntry("Bv außerhalb");
    *bv[k - 1] = real(f, 1);
  } else if (key == "bi") {
    std::int32_t* bi[] = {&m.Bi1, &m.Bi2, &m.Bi3, &m.Bi4, &m.Bi5, &m.Bi6};
    const int k = whole(f, 0);
    if (k < 1 || k > 6) throw BadEntry("Bi außerhalb");
    *bi[k - 1] = whole(f, 1);
  } else if (key == "bvab") {
    const int k = whole(f, 0);
    if (k < 1 || k > 4) throw BadEntry("Bva außerhalb");
    m.Bva(k) = real(f, 1);
    m.Bvb(k) = real(f, 2);
  } else if (key == "umlagerung") {
    // The order of the levels is not checked here, unlike in the mask, so the text has to give
    // them from the top downwards.
    const int i = next_row(m.Nrv, cap::redistribution_rows);
    m.Rva(i) = real(f, 0);
    m.Rvb(i) = real(f, 1);
  } else if (key == "listschalter") {
    // The first value is read directly below, not through whole, so an empty list must be caught
    // here.
    if (f.empty()) throw BadEntry("Schalter fehlt");
    // "3-7|1" sets the switches 3 to 7 to 1. Without a dash, as in "5|1", both ends are 5 and one
    // switch is set.
    const std::size_t dash = f[0].find('-');
    const int from = std::stoi(f[0].substr(0, dash));
    const int to = dash == std::string::npos ? from : std::stoi(f[0].substr(dash + 1));
    if (from < 1 || to > cap::listing_switches || from > to) throw BadEntry("Schalter außerhalb");
    for (int k = from; k <= to; ++k) m.Listschalter(k) = whole(f, 1);
  } else if (key == "export") {
    m.Iexport = whole(f, 0);
    // The name may be left out and is then empty.
    m.Exportname = Text<40>(f.size() > 1 ? text(f, 1) : "");
  } else if (key == "bemessung") {
    m.Ibem = whole(f, 0);
    for (int k = 1; k <= 3; ++k) m.Ibo(k) = whole(f, static_cast<std::size_t>(k));
  } else if (key == "b4700") {
    for (int k = 1; k <= 4; ++k) m.Ib47(k) = whole(f, static_cast<std::size_t>(k - 1));
    m.Bv47(1) = real(f, 4);
    m.Bv47(2) = real(f, 5);
  } else if (key == "bmat") {
    const int k = whole(f, 0);
    if (k < 1 || k > 6) throw BadEntry("Bmat außerhalb");
    m.Bmat(k) = real(f, 1);
  } else if (key == "schnitt") {
    const int i = next_row(m.Nbs, cap::table_rows);
    m.Bsa(i) = real(f, 0);
    m.Bsb(i) = real(f, 1);
    m.Bsc(i) = real(f, 2);
    m.Bsi(i) = whole(f, 3);
    m.Bsj(i) = whole(f, 4);
  } else if (key == "sohlschnitt") {
    const int i = next_row(m.Nbt, cap::base_sections);
    m.Bta(i) = real(f, 0);
    m.Btb(i) = real(f, 1);
    m.Btc(i) = real(f, 2);
    m.Bti(i) = whole(f, 3);
    m.Btj(i) = whole(f, 4);
  } else {
    // A misspelt key stops the work instead of being passed over.
    throw BadEntry("unbekannter Eintrag");
  }
}

}  // namespace

void write_demo_wall(const std::vector<std::string>& lines, const fs::path& target, const fs::path&,
                     framework::DemoResult& result) {
  const auto fail = [&](const std::string& text) { result.errors.push_back(text + ": " + target.string()); };
  auto m = std::make_unique<Kuvicm>();
  // Has to come before the first line, because next_row counts on from the counters in the model.
  Kuvini(*m);
  MaskState mask_state;
  mask_state.fill(1);
  for (const std::string& raw : lines) {
    const std::string line(framework::trim_blanks(raw));
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    if (key == "art") continue;
    try {
      // A key without a blank after it gets an empty list, so the missing value is reported with
      // its line.
      apply(*m, key, fields(blank == std::string::npos ? "" : line.substr(blank + 1)));
    } catch (const BadEntry& e) {
      return fail(std::string(e.what()) + " in \"" + line + "\"");
    } catch (const std::logic_error&) {  // a number that std::stof or std::stoi cannot read
      return fail("Zahl nicht lesbar in \"" + line + "\"");
    }
  }
  if (records().open_host(target_unit, target, platform::Status::New, platform::Form::Unformatted,
                          platform::Access::Sequential) != 0)
    return fail("Datei nicht anlegbar");
  const int code = write_position_data(target_unit, *m, mask_state);
  // Closed before the code is examined, so the unit is released after a failed write too.
  records().close(target_unit);
  if (code != 0) return fail("Schreibfehler " + std::to_string(code));
  result.written.push_back(target.string());
}

}  // namespace wall
