#include "section/profile_library.h"

#include <cstdint>

#include "incl/prnam.h"

namespace section {

namespace {

// A library family index entry.
struct IndexEntry {
  std::int16_t head = 0;
  std::int16_t count = 0;
};

// The accepted family that holds library record r: head(i) < r <=
// head(i) + count(i), the first in list order; -1 when none.
int family_of_record(int record) {
  for (int i = 0; i < prnam.count; ++i)
    if (prnam.head[i] < record && record <= prnam.head[i] + prnam.profiles[i]) return i;
  return -1;
}

// Name and codes of a family head record.
bool read_family_head(int unit, int record, platform::Text<10>& name, std::array<std::int16_t, 10>& codes) {
  platform::InItems items{platform::InItem(name)};
  for (auto& c : codes) items.emplace_back(c);
  return platform::records().read_direct(unit, record, items) == platform::ios::ok;
}

}  // namespace

platform::OutItems profilsatz_items(const Profilsatz& p) {
  platform::OutItems items{platform::OutItem(p.family_name)};
  for (std::int16_t c : p.codes) items.emplace_back(c);
  items.emplace_back(p.profile_name);
  for (float v : p.values) items.emplace_back(v);
  return items;
}

platform::InItems profilsatz_targets(Profilsatz& p) {
  platform::InItems items{platform::InItem(p.family_name)};
  for (std::int16_t& c : p.codes) items.emplace_back(c);
  items.emplace_back(p.profile_name);
  for (float& v : p.values) items.emplace_back(v);
  return items;
}

// Pr_lese:
//  1. clear the index and the accepted-family list;
//  2. read record 1 as 32 and record 2 as 18 pairs (head record, count);
//  3. for each entry up to the first head record that is 0 or negative,
//     read its head record and accept the family when its shape kind
//     (code 3) is 1 to 7.
void Pr_lese(int unit) {
  std::array<IndexEntry, index_entries> index{};
  prnam = PrnamCom{};
  platform::InItems first, second;
  for (int i = 0; i < 32; ++i) {
    first.emplace_back(index[i].head);
    first.emplace_back(index[i].count);
  }
  for (int i = 32; i < index_entries; ++i) {
    second.emplace_back(index[i].head);
    second.emplace_back(index[i].count);
  }
  platform::records().read_direct(unit, 1, first);
  platform::records().read_direct(unit, 2, second);
  for (const IndexEntry& entry : index) {
    if (entry.head <= 0) break;
    platform::Text<10> name;
    std::array<std::int16_t, 10> codes{};
    if (!read_family_head(unit, entry.head, name, codes)) continue;
    if (codes[2] < 1 || codes[2] > 7) continue;
    const int n = prnam.count++;
    prnam.head[n] = entry.head;
    prnam.profiles[n] = entry.count;
    prnam.name[n] = name;
  }
}

int candidate_record(int family, int k) {
  if (family < 1 || family > prnam.count || family > static_cast<int>(prnam.head.size())) return 0;
  const auto f = static_cast<std::size_t>(family - 1);
  if (k < 0 || k >= prnam.profiles[f]) return 0;
  return prnam.head[f] + k + 1;
}

void Prnamles(platform::Text<16>& name, int record, int unit) {
  platform::records().read_direct(unit, record, {platform::InItem(name)});
}

void Prwertles(int record, int unit, std::array<float, 28>& values) {
  platform::Text<16> name;
  platform::InItems items{platform::InItem(name)};
  for (float& v : values) items.emplace_back(v);
  platform::records().read_direct(unit, record, items);
}

int Prcodeles(int record, int unit, int k) {
  const int i = family_of_record(record);
  if (i < 0 || k < 1 || k > family_codes) return 0;
  platform::Text<10> name;
  std::array<std::int16_t, 10> codes{};
  if (!read_family_head(unit, prnam.head[i], name, codes)) return 0;
  return codes[k - 1];
}

void Prfamnam(platform::Text<10>& name, int record, int unit) {
  name = platform::Text<10>();
  const int i = family_of_record(record);
  if (i < 0) return;
  std::array<std::int16_t, 10> codes{};
  if (!read_family_head(unit, prnam.head[i], name, codes)) name = platform::Text<10>();
}

void Pr_tmp(int unit, int mode, int record) {
  if (mode == 1) {
    platform::records().write_direct(unit, record, profilsatz_items(profil_com));
  } else if (mode == 2) {
    platform::records().read_direct(unit, record, profilsatz_targets(profil_com));
  }
}

// Prtmpbib:
//  1. values, profile name and family name of library record r into the
//     profile buffer, codes 1..10 from the record's family;
//  2. a Z section (shape kind 7) keeps in value 11 the distance of the flange
//     tip from the web's centre line, value 13 - value 15 / 2;
//  3. write the buffer as record t of the temporary file.
void Prtmpbib(int library_record, int library_unit_, int temporary_unit_, int temporary_record) {
  Prwertles(library_record, library_unit_, profil_com.values);
  Prnamles(profil_com.profile_name, library_record, library_unit_);
  Prfamnam(profil_com.family_name, library_record, library_unit_);
  for (int k = 1; k <= family_codes; ++k)
    profil_com.codes[k - 1] = static_cast<std::int16_t>(Prcodeles(library_record, library_unit_, k));
  if (profil_com.codes[2] == 7) profil_com.values[10] = profil_com.values[12] - profil_com.values[14] / 2.0f;
  Pr_tmp(temporary_unit_, 1, temporary_record);
}

}  // namespace section
