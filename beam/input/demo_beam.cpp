/*
 * Turns a text description of a beam into its work file, an empty bind table (.016) and a
 * reactions data set (.017) beside it. Keyword lines overwrite the defaults in a Strein and fill
 * the section entries, with rolled profiles looked up in the profile library. Counts and the
 * system length are derived after the last line, and only then is the work file written. The
 * reactions come last, exported through the global strein, which is swapped for the new position
 * and put back. The first failure adds a message to the result and ends the run.
 */
#include "beam/input/demo_beam.h"

#include <map>
#include <memory>
#include <sstream>

#include "beam/input/defaults.h"
#include "beam/input/options_file.h"
#include "beam/input/reactions.h"
#include "beam/input/strein_words.h"
#include "beam/input/work_file.h"
#include "framework/core/text_utils.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "section/profile_library.h"
#include "services/loadtransfer/bind_data.h"

namespace beam {
namespace {

namespace fs = std::filesystem;
using platform::records;
using platform::Text;

// The units must differ: the library stays open while the lines are read, and find_profile relies
// on that.
constexpr int target_unit = 91;
constexpr int mask_unit = 92;
constexpr int library_unit = 93;

// Splits at '|' and trims each part. An empty part in the middle stays as an empty string, but one
// after a final '|' is dropped: "1|2|" gives two parts. The exact size checks in write_demo_beam
// depend on this.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> list;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) list.emplace_back(framework::trim_blanks(part));
  return list;
}

// Quotes protect blanks from the trimming in fields: " m" written with quotes keeps its leading
// blank. A lone quote sign is returned as it is.
std::string unquoted(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// A missing field counts as 0, but a field that is present and not a number makes the conversion
// throw, which write_demo_beam catches. whole stops at the decimal point, so "2.7" gives 2.
float real(const std::vector<std::string>& f, std::size_t k) { return k < f.size() ? std::stof(f[k]) : 0.0f; }
int whole(const std::vector<std::string>& f, std::size_t k) { return k < f.size() ? std::stoi(f[k]) : 0; }

// Index i (1-based) of an array, or nothing out of range.
template <class Array>
typename Array::value_type* element(Array& a, int i) {
  // Number 0, which is also what a missing field gives, yields nullptr. Callers use that as their
  // range check before they dereference.
  return i >= 1 && i <= static_cast<int>(a.size()) ? &a[static_cast<std::size_t>(i - 1)] : nullptr;
}

// The library record of a rolled profile by its name, with its profile
// record as the temporary profile file holds it; 0 when not found.
int find_profile(const std::string& name, Profilsatz& profile, int& family) {
  section::Pr_lese(library_unit);
  for (int f = 1; f <= prnam.count; ++f) {
    const int head = prnam.head[static_cast<std::size_t>(f - 1)];
    // The profiles of a family lie directly behind its head record: with head 40 and 12 profiles
    // they are records 41 to 52.
    for (int k = 1; k <= prnam.profiles[static_cast<std::size_t>(f - 1)]; ++k) {
      Text<16> found;
      section::Prnamles(found, head + k, library_unit);
      // The name must match exactly, including case and inner blanks. The first match ends the
      // search, and without one profile and family stay untouched.
      if (found.trimmed() != name) continue;
      section::Prwertles(head + k, library_unit, profile.values);
      profile.profile_name = found;
      profile.family_name = prnam.name[static_cast<std::size_t>(f - 1)];
      for (int c = 1; c <= section::family_codes; ++c)
        profile.codes[static_cast<std::size_t>(c - 1)] =
            static_cast<std::int16_t>(section::Prcodeles(head + k, library_unit, c));
      family = f;
      return head + k;
    }
  }
  return 0;
}

// The header text lines of mask n of a shipped mask file (UTF-8 source),
// in the suite's character set.
std::map<int, std::string> header_lines(const fs::path& file, int n) {
  std::map<int, std::string> lines;
  // An unreadable mask file is not an error here; the map stays empty and the caller falls back to
  // empty names.
  if (records().open_host(mask_unit, file, platform::Status::Old, platform::Form::Formatted,
                          platform::Access::Sequential) != 0)
    return lines;
  std::vector<std::string> all;
  for (std::string line; records().read(mask_unit, "(A)", {line}) == 0; line.clear()) all.push_back(line);
  records().close(mask_unit);
  // A block is read as a '#' line, the mask number, one skipped line, a line with three numbers,
  // then the texts. With '#' at index 10 the number is at 11, the parameters at 13 and text 1 at
  // 14. The bound keeps the look-ahead of 3 inside the file.
  for (std::size_t i = 0; i + 3 < all.size(); ++i) {
    if (all[i].empty() || all[i][0] != '#') continue;
    if (std::atoi(all[i + 1].c_str()) != n) continue;
    std::stringstream parameters(all[i + 3]);
    int p1 = 0, p2 = 0, count = 0;
    parameters >> p1 >> p2 >> count;
    // The third parameter gives the number of texts; if it can't be read, count is 0 and no text
    // is taken. A file that ends early gives just the texts it has.
    for (int k = 1; k <= count && i + 3 + static_cast<std::size_t>(k) < all.size(); ++k)
      lines[k] = platform::utf8_to_oem(all[i + 3 + static_cast<std::size_t>(k)]);
    break;
  }
  return lines;
}

}  // namespace

void write_demo_beam(const std::vector<std::string>& lines, const fs::path& target, const fs::path& data_dir,
                     framework::DemoResult& result) {
  auto s = std::make_unique<Strein>();
  // Both calls must come before the lines are read, so that a line need only state what differs
  // from a new position.
  set_default_options(*s);
  set_new_position_words(*s);
  std::array<Qseintrag, 16> sections{};
  std::map<int, Profilsatz> profiles;
  // Only records the message; each caller returns with it, which ends the function.
  const auto fail = [&](const std::string& text) { result.errors.push_back(text + ": " + target.string()); };
  if (records().open_host(library_unit, data_dir / "qwerte_n.bib", platform::Status::Old, platform::Form::Unformatted,
                          platform::Access::Direct, section::library_record_length) != 0)
    return fail("Profilbibliothek nicht lesbar");

  // These hold the highest number used, not how many lines were read: fields 1 and 3 alone give 3,
  // and field 2 then counts with its default length 0.
  int fields_count = 0, segments_1 = 0, segments_2 = 0, loads = 0, actions = 0, section_count = 0;
  int groups_y = 0, groups_z = 0;
  try {
    for (const std::string& raw : lines) {
      const std::string line(framework::trim_blanks(raw));
      if (line.empty() || line[0] == '#') continue;
      const std::size_t blank = line.find(' ');
      const std::string key = line.substr(0, blank);
      const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
      // The rest of the line is prepared in two ways: blank-separated words for the numbered-word
      // keys, '|'-separated fields for the other entries.
      std::stringstream words(rest);
      const auto f = fields(rest);
      if (key == "art") continue;
      if (key == "istr" || key == "rstr" || key == "nopt1" || key == "nopt2" || key == "nopt3") {
        int k = 0;
        double v = 0;
        // A missing number leaves k at 0, which no array accepts, so the line fails. The value is
        // read as a double and cut for the integer arrays: 2.9 becomes 2.
        words >> k >> v;
        if (key == "istr" && element(s->Istr, k)) *element(s->Istr, k) = static_cast<int>(v);
        else if (key == "rstr" && element(s->Rstr, k)) *element(s->Rstr, k) = static_cast<float>(v);
        else if (key == "nopt1" && element(s->Nopt1, k)) *element(s->Nopt1, k) = static_cast<int>(v);
        else if (key == "nopt2" && element(s->Nopt2, k)) *element(s->Nopt2, k) = static_cast<int>(v);
        else if (key == "nopt3" && element(s->Nopt3, k)) *element(s->Nopt3, k) = static_cast<int>(v);
        else return fail("Wort außerhalb: " + line);
      } else if (key == "einheiten" && f.size() == 5) {
        s->Einhl = Text<2>(unquoted(f[0])), s->Einhq = Text<2>(unquoted(f[1])), s->Einhk = Text<4>(unquoted(f[2]));
        s->Einhs = Text<4>(unquoted(f[3])), s->Einhm = Text<4>(unquoted(f[4]));
      } else if ((key == "querschnitt" || key == "querschnitt_auto") && f.size() == 4) {
        const int n = whole(f, 0);
        if (n < 1 || n > 16) return fail("Querschnitt außerhalb: " + line);
        Qseintrag& e = sections[static_cast<std::size_t>(n - 1)];
        Profilsatz p;
        int family = 0;
        const int record = find_profile(f[1], p, family);
        if (record == 0) return fail("Profil nicht in der Bibliothek: " + f[1]);
        e.type_letter = 'W';
        // An automatic section keeps the name that asks for the choice; the
        // profile given stands as its candidate and names the family.
        e.w_name = key == "querschnitt_auto" ? Text<16>("automatisch") : p.profile_name;
        e.library_record = record;
        e.section_values = {real(f, 2), real(f, 3)};  // total width and height, m
        e.parts[0].profile_type = p.codes[2] * p.codes[4];
        e.parts[0].family = family;
        e.parts[0].name = p.profile_name;
        // Section n refers to itself, in place of the default reference to section 1.
        s->Qszuord[static_cast<std::size_t>(n - 1)] = {n, 0};
        // Stored under the record number by which the write callback later looks the profile up.
        profiles[temporary_profile_record(n, 1)] = p;
        section_count = std::max(section_count, n);
      } else if (key == "feld" && element(s->Feld, whole(f, 0))) {
        Feldsatz& field = *element(s->Feld, whole(f, 0));
        // Fields left out become 0 and do not keep their default: "feld 2|4.5" sets the length to
        // 4.5 and the elements to 0, not 10.
        field.length = real(f, 1), field.section = whole(f, 2), field.elements = whole(f, 3);
        fields_count = std::max(fields_count, whole(f, 0));
      } else if ((key == "abschnitt1" || key == "abschnitt2") && whole(f, 0) >= 1 && whole(f, 0) <= 10) {
        auto& list = key == "abschnitt1" ? s->Abschn1 : s->Abschn2;
        // element can't return nullptr here, because the branch has already limited the number to
        // 1 to 10. Widening that range means checking the array sizes too.
        element(list, whole(f, 0))->length = real(f, 1);
        (key == "abschnitt1" ? segments_1 : segments_2) =
            std::max(key == "abschnitt1" ? segments_1 : segments_2, whole(f, 0));
      } else if ((key == "knoten1" || key == "knoten2" || key == "knoten3") && whole(f, 0) >= 1 && whole(f, 0) <= 11) {
        // Nodes run to 11, one more than the 10 segments, since a segment list has a node at both
        // ends.
        auto& list = key == "knoten1" ? s->Knoten1 : key == "knoten2" ? s->Knoten2 : s->Knoten3;
        Knotsatz& n = *element(list, whole(f, 0));
        n.ground_code = static_cast<std::int16_t>(whole(f, 1));
        n.support_type = static_cast<std::int8_t>(whole(f, 2));
        n.spring_1 = real(f, 3), n.spring_2 = real(f, 4);
      } else if (key == "einwirkung" && f.size() == 9 && element(s->Einw, whole(f, 0))) {
        Einwsatz& e = *element(s->Einw, whole(f, 0));
        // The values are assigned by position, so their order must follow the members of Einwsatz.
        e = {whole(f, 1),   Text<16>(platform::utf8_to_oem(f[2])),
             Text<2>(f[3]), real(f, 4),
             real(f, 5),    whole(f, 6),
             real(f, 7),    real(f, 8)};
        actions = std::max(actions, whole(f, 0));
      } else if (key == "last" && f.size() == 11 && element(s->Last, whole(f, 0))) {
        // The third text is unquoted so that its blanks can be kept, and an empty load letter
        // becomes 'P'.
        Lastsatz& l = *element(s->Last, whole(f, 0));
        l = {whole(f, 1),
             whole(f, 2),
             Text<3>(unquoted(f[3])),
             f[4].empty() ? 'P' : f[4][0],
             real(f, 5),
             real(f, 6),
             real(f, 7),
             real(f, 8),
             real(f, 9),
             real(f, 10)};
        loads = std::max(loads, whole(f, 0));
      } else if (key == "parlen" && f.size() == 2) {
        s->Parlen1 = real(f, 0), s->Parlen2 = real(f, 1);
      } else if ((key == "zusatz_y" || key == "zusatz_z") && f.size() == 8 && whole(f, 0) >= 1 && whole(f, 0) <= 10) {
        const int direction = key == "zusatz_y" ? 0 : 1;
        // Replaces the whole entry, including the default first and last field.
        s->Zusatz[static_cast<std::size_t>(whole(f, 0) - 1)][static_cast<std::size_t>(direction)] = {
            whole(f, 1), whole(f, 2), real(f, 3), real(f, 4), real(f, 5), whole(f, 6), real(f, 7)};
        int& groups = direction == 0 ? groups_y : groups_z;
        groups = std::max(groups, whole(f, 0));
      } else if (key == "stirnplatte" && f.size() == 9 && element(s->Stplatte, whole(f, 0))) {
        *element(s->Stplatte, whole(f, 0)) = {whole(f, 1), real(f, 2), whole(f, 3), whole(f, 4),
                                              whole(f, 5), real(f, 6), whole(f, 7), whole(f, 8)};
      } else {
        // Known keys also end here when their field count or entry number does not fit the
        // conditions above.
        return fail("Unbekannter Eintrag: " + line);
      }
    }
  } catch (const std::exception&) {
    // Reached when a number can't be converted or is out of range for its type.
    records().close(library_unit);
    return fail("Zahl nicht lesbar");
  }
  records().close(library_unit);

  // Set after the loop, so these counts override values given for the same words by istr lines.
  word(*s, istr::field_count) = fields_count, word(*s, istr::segment_count_x) = segments_1,
           word(*s, istr::segment_count_y) = segments_2;
  word(*s, istr::load_count) = loads, word(*s, istr::action_count) = actions,
           word(*s, istr::section_count) = section_count;
  word(*s, istr::extra_groups_y) = groups_y, word(*s, istr::extra_groups_z) = groups_z;
  // Counts the plates marked with Vorh 1 instead of taking the highest number: plates 1 and 3 give
  // 2.
  word(*s, istr::end_plate_count) = static_cast<int>(
      std::count_if(s->Stplatte.begin(), s->Stplatte.end(), [](const Stirnsatz& p) { return p.Vorh == 1; }));
  float total = 0.0f;
  // Fields of 4.5 m and 6.0 m give a system length of 10.5 m.
  for (int i = 1; i <= fields_count; ++i) total += s->Feld[static_cast<std::size_t>(i - 1)].length;
  word(*s, rstr::system_length) = total;

  // The work file.
  std::error_code ec;
  fs::remove(target, ec);
  if (records().open_host(target_unit, target, platform::Status::New, platform::Form::Unformatted,
                          platform::Access::Sequential) != 0)
    return fail("Datei nicht anlegbar");
  // The callback serves profile records from the map. A record without a profile is answered with
  // an empty one and code 0, so unused sections do not stop the writing.
  const int code = write_beam_file(target_unit, *s, sections, 4.503f, [&profiles](int record, Profilsatz& p) {
    const auto it = profiles.find(record);
    p = it == profiles.end() ? Profilsatz{} : it->second;
    return 0;
  });
  // Closed before the code is checked, so the unit is released after a write error as well.
  records().close(target_unit);
  if (code != 0) return fail("Schreibfehler " + std::to_string(code));
  result.written.push_back(target.string());

  // The empty bind table and the names-only data set of the reactions,
  // written by the store by their bare names in the position's folder.
  const std::string stem = target.stem().string();
  const fs::path bind = target.parent_path() / (stem + ".016");
  const fs::path reactions = target.parent_path() / (stem + ".017");
  // The current folder belongs to the whole process. The old one is stored before the constructor
  // body changes it, and the destructor restores it on every return below, without throwing.
  struct InFolder {
    fs::path previous = fs::current_path();
    explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InFolder() {
      std::error_code e;
      fs::current_path(previous, e);
    }
  } in_folder(target.parent_path());
  int none = 0;
  // The second call runs only if the first one succeeded. The free that follows is done in both
  // cases, before the result is checked.
  const bool bind_written =
      services::InitBindData(stem + ".016" + '\0', 0, none) >= 0 && services::LoadBindSerializeData(0) >= 0;
  services::LoadBindFree();
  if (!bind_written) return fail("Bindungstabelle nicht geschrieben");
  result.written.push_back(bind.string());
  const auto names = header_lines(data_dir / "masks" / "stahtaus.msk", 127);
  // export_reactions takes no Strein as an argument, so the position is passed through the global,
  // whose former content is kept here.
  const Strein saved = strein;
  strein = *s;
  const ReactionExportFailure failure = export_reactions(
      0,
      [&names](int k) {
        const auto it = names.find(k);
        return it == names.end() ? std::string() : it->second;
      },
      nullptr, stem + ".017");
  // Restored before the failure check, so the global has its former content after a reported
  // failure too.
  strein = saved;
  if (!failure.text.empty()) return fail("Lastweiterleitung " + failure.text);
  result.written.push_back(reactions.string());
}

}  // namespace beam
