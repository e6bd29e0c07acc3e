/*
 * Loads a profile library into memory, finds or creates the families for a user's own profiles,
 * converts between entered millimetres and the stored values, and saves the library again. A
 * typical edit runs from read_library through user_family and profile_of_dimensions to
 * save_library. The dimension functions share one order of dimensions for each kind and must be
 * changed together. Saving replaces the old file only after a candidate file has been written,
 * read back and compared with the library in memory.
 */
#include "tarlo/library_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "incl/prnam.h"
#include "platform/records/records.h"
#include "platform/system/files.h"
#include "section/profile_library.h"

namespace tarlo {
namespace {

using platform::Text;

constexpr int read_unit = 35;

// Removes the padding of the fixed-width text fields; blanks at the start stay.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return std::string(text);
}

// A null result marks a kind without a user family; user_family relies on it to refuse such kinds.
const char* user_family_name(int kind) {
  switch (kind) {
    case 1: return "Eigene I";
    case 2: return "Eigene U";
    case 3: return "Eigene L";
    case 4: return "Eigene RO";
    case 5: return "Eigene RR";
    default: return nullptr;
  }
}

// The class of the angle list of the composite-section mask, as the shipped
// families of the kind carry it (code 4).
short angle_list_class(int kind) {
  switch (kind) {
    case 4: return 0;
    case 1:
    case 5: return 1;
    case 2: return 2;
    default: return 3;
  }
}

}  // namespace

bool read_library(const std::string& path, Library& library, std::string& error) {
  // Cleared first, so a file that cannot be opened leaves the library empty. With a damaged file
  // the families read completely before the damage remain, so callers must heed the result.
  library.clear();
  auto& files = platform::records();
  if (files.open_host(read_unit, path, platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
                      section::library_record_length) != platform::ios::ok) {
    error = "Die Profilbibliothek kann nicht geöffnet werden: " + path;
    return false;
  }
  // The index spans two records: 64 numbers in the first, the rest in the second. Those 64 numbers
  // of 2 bytes take 128 bytes, as much as a profile with its 16 characters and 28 floats.
  std::array<std::int16_t, 2 * section::index_entries> index{};
  platform::InItems first, second;
  for (int k = 0; k < 64; ++k) first.emplace_back(index[static_cast<std::size_t>(k)]);
  for (int k = 64; k < 2 * section::index_entries; ++k) second.emplace_back(index[static_cast<std::size_t>(k)]);
  bool ok = files.read_direct(read_unit, 1, first) == platform::ios::ok &&
            files.read_direct(read_unit, 2, second) == platform::ios::ok;
  for (int i = 0; ok && i < section::index_entries; ++i) {
    // Entry i is a pair: the record of the family head and the number of its profiles. Entry 3
    // stands at places 6 and 7.
    const int head = index[static_cast<std::size_t>(2 * i)];
    const int count = index[static_cast<std::size_t>(2 * i + 1)];
    // The first entry without a valid head record ends the index; entries behind it are not looked
    // at.
    if (head <= 0) break;
    section::BuiltFamily family;
    Text<10> name;
    std::array<std::int16_t, 10> codes{};
    // The items must stand in the order of the record: the name first, then the ten codes.
    platform::InItems head_items{platform::InItem(name)};
    for (auto& c : codes) head_items.emplace_back(c);
    // A negative count is treated as damage and not as an empty family.
    ok = count >= 0 && files.read_direct(read_unit, head, head_items) == platform::ios::ok;
    family.name = trimmed(name.view());
    for (std::size_t k = 0; k < codes.size(); ++k) family.codes[k] = codes[k];
    // The profiles follow their head directly: with head 3 and count 2 they are records 4 and 5.
    for (int j = 1; ok && j <= count; ++j) {
      section::BuiltProfile p;
      Text<16> profile_name;
      platform::InItems items{platform::InItem(profile_name)};
      for (float& v : p.values) items.emplace_back(v);
      ok = files.read_direct(read_unit, head + j, items) == platform::ios::ok;
      p.name = trimmed(profile_name.view());
      family.profiles.push_back(p);
    }
    // A family enters the library only when its head and all its profiles could be read.
    if (ok) library.push_back(family);
  }
  files.close(read_unit);
  if (!ok) error = "Die Profilbibliothek ist beschädigt: " + path;
  return ok;
}

// user_family_code counts from 1, the array from 0.
bool is_user_family(const section::BuiltFamily& family) { return family.codes[user_family_code - 1] == 1; }

// Returns the existing user family of the kind or appends an empty one. The pointer leads into the
// library itself, so do not keep it across later changes to the library.
section::BuiltFamily* user_family(Library& library, int kind) {
  const char* name = user_family_name(kind);
  if (name == nullptr) return nullptr;
  for (section::BuiltFamily& f : library)
    if (is_user_family(f) && f.codes[2] == kind) return &f;
  // The index has one entry per family, so a full library takes no new one. This comes after the
  // search, so an existing user family is still found then.
  if (library.size() >= static_cast<std::size_t>(section::index_entries)) return nullptr;
  section::BuiltFamily family;
  family.name = name;
  // The third code holds the kind; the search above and the comparison in save_library both depend
  // on it.
  family.codes[2] = static_cast<short>(kind);
  family.codes[3] = angle_list_class(kind);
  family.codes[4] = 1;
  family.codes[user_family_code - 1] = 1;
  library.push_back(family);
  return &library.back();
}

// The order of entries is the order of the numbers in the two functions below. The column keys are
// handed to section::profile_values_of_row, and the last field permits a zero.
std::vector<Dimension> dimensions_of_kind(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {{"Höhe h", "h_mm", false},
              {"Breite b", "b_mm", false},
              {"Stegdicke tw", "tw_mm", false},
              {"Flanschdicke tf", "tf_mm", false},
              {"Ausrundung r", "r_mm", true}};
    case 3:
      return {{"Schenkel h", "h_mm", false},
              {"Schenkel b", "b_mm", false},
              {"Dicke t", "t_mm", false},
              {"Ausrundung r1", "r1_mm", true},
              {"Randrundung r2", "r2_mm", true}};
    case 4: return {{"Durchmesser D", "D_mm", false}, {"Wanddicke t", "t_mm", false}};
    case 5: return {{"Höhe h", "h_mm", false}, {"Breite b", "b_mm", false}, {"Wanddicke t", "t_mm", false}};
    default: return {};
  }
}

// The helper takes value numbers counted from 1 and rounds to hundredths of a millimetre, which
// removes float noise: 0.0071 m becomes 710 and then 7.1 mm.
std::vector<double> dimensions_of_profile(int kind, const std::array<float, 28>& v) {
  // Values 13 to 18 (index 12 to 17): D3 width, D4 height, D5, D6, D7, D8, in m.
  const auto mm = [&](int k) { return std::round(static_cast<double>(v[static_cast<std::size_t>(k - 1)]) * 1e5) / 100; };
  switch (kind) {
    case 1:
    // Height comes before width although the record stores width first, hence 14 before 13.
    case 2: return {mm(14), mm(13), mm(15), mm(16), mm(17)};
    // The angle has no entry for value 16; its two radii come from 17 and 18.
    case 3: return {mm(14), mm(13), mm(15), mm(17), mm(18)};
    case 4: return {mm(13), mm(15)};
    case 5: return {mm(14), mm(13), mm(15)};
    default: return {};
  }
}

bool profile_of_dimensions(int kind, const std::vector<double>& mm, std::array<float, 28>& values, std::string& error) {
  const std::vector<Dimension> dims = dimensions_of_kind(kind);
  // An unknown kind has no dimensions and ends here, so user_family_name below gives no null
  // pointer: both know the kinds 1 to 5.
  if (dims.empty() || mm.size() != dims.size()) {
    error = "Profile dieser Querschnittsform legt die Bibliothek nicht an.";
    return false;
  }
  std::map<std::string, std::string> row;
  for (std::size_t i = 0; i < dims.size(); ++i) {
    // Written as a negated test so that NaN, for which each comparison is false, is refused too;
    // isfinite catches infinity. A radius of 0 passes, a thickness of 0 does not.
    if (!(mm[i] > 0.0 || (dims[i].may_be_zero && mm[i] == 0.0)) || !std::isfinite(mm[i])) {
      error = std::string(dims[i].label) + (dims[i].may_be_zero ? " darf nicht negativ sein." : " muß größer als 0 sein.");
      return false;
    }
    char text[32];
    // Six significant digits are kept: 7.1 becomes "7.1" and 1234.567 becomes "1234.57".
    std::snprintf(text, sizeof text, "%.6g", mm[i]);
    row[dims[i].column] = text;
  }
  // A user channel has parallel flanges (the family is no UPN).
  return section::profile_values_of_row(kind, user_family_name(kind), row, values, error);
}

bool save_library(const Library& library, const std::string& path, std::string& error) {
  // The candidate name is fixed, so two saves to the same path must not run at once.
  const std::string candidate = path + ".neu";
  if (!section::write_library(library, candidate, error)) {
    std::error_code ec;
    // The error_code form does not throw, and a failure to remove the rest of the candidate does
    // not hide the write error.
    std::filesystem::remove(candidate, ec);
    error = "Die neue Profilbibliothek kann nicht geschrieben werden (" + error + ").";
    return false;
  }
  // Read back as the cross-section masks read it.
  bool same = platform::records().open_host(section::library_unit, candidate, platform::Status::Old,
                                            platform::Form::Unformatted, platform::Access::Direct,
                                            section::library_record_length) == platform::ios::ok;
  if (same) {
    section::Pr_lese(section::library_unit);
    // Only families with kinds 1 to 7 are expected in prnam, in library order; others are left out
    // of the comparison.
    std::vector<const section::BuiltFamily*> offered;
    for (const section::BuiltFamily& f : library)
      if (f.codes[2] >= 1 && f.codes[2] <= 7) offered.push_back(&f);
    same = prnam.count == static_cast<int>(offered.size());
    for (int i = 0; same && i < prnam.count; ++i) {
      const section::BuiltFamily& f = *offered[static_cast<std::size_t>(i)];
      // Only the first 10 characters are compared, because the family name field in the file holds
      // no more.
      same = trimmed(prnam.name[static_cast<std::size_t>(i)].view()) == f.name.substr(0, 10) &&
             prnam.profiles[static_cast<std::size_t>(i)] == static_cast<int>(f.profiles.size());
      for (std::size_t j = 0; same && j < f.profiles.size(); ++j) {
        // Same numbering as in read_library: the profile with index 0 is the record right after
        // the head.
        const int record = prnam.head[static_cast<std::size_t>(i)] + static_cast<int>(j) + 1;
        Text<16> name;
        std::array<float, 28> values{};
        section::Prnamles(name, record, section::library_unit);
        section::Prwertles(record, section::library_unit, values);
        // The floats are compared exactly, which is right here because they are stored in binary
        // and not as text.
        same = trimmed(name.view()) == f.profiles[j].name.substr(0, 16) && values == f.profiles[j].values &&
               section::Prcodeles(record, section::library_unit, 3) == f.codes[2];
      }
    }
    platform::records().close(section::library_unit);
  }
  // Read after the unit is closed. These very bytes go to the target, so what replaces the library
  // is the content of the file just compared.
  const platform::FileBytes bytes = platform::read_host_file_bytes(candidate);
  std::error_code ec;
  // Removed before the result is judged, so the candidate is cleared away on success and on
  // failure alike.
  std::filesystem::remove(candidate, ec);
  if (!same || bytes.status != platform::ReadStatus::ok) {
    error = "Die neue Profilbibliothek liest sich nicht so, wie sie geschrieben wurde; die alte bleibt.";
    return false;
  }
  if (!platform::write_host_file_atomic(path, bytes.bytes)) {
    error = "Die Profilbibliothek kann nicht ersetzt werden (" + path + "); die alte bleibt.";
    return false;
  }
  return true;
}

}  // namespace tarlo
