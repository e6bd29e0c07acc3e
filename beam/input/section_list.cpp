/*
 * Keeps three parallel stores in step for the cross-sections: the number and partner pairs in
 * strein.Qszuord, the entries in quer_psk.sections and the 21 records per section in the temporary
 * file. Position s, counted from 1, addresses the same section in all three, and the section count
 * word tells how many positions are defined. The changing functions finish their checks before the
 * first write, so a refusal leaves the list as it was. Deleting and inserting shift whole sections
 * through move_section, which carries all three stores along.
 */
#include "beam/input/section_list.h"

#include <cmath>
#include <string>

#include "beam/input/strein_words.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "section/profile_library.h"
#include "section/section_table.h"

namespace beam {
namespace {

constexpr int records_per_section = 21;
constexpr int support_with_columns = 9;
const platform::Text<16> automatic_name("automatisch");

std::array<std::int32_t, 2>& zuord(int s) { return strein.Qszuord[static_cast<std::size_t>(s - 1)]; }
Qseintrag& entry(int s) { return quer_psk.sections[static_cast<std::size_t>(s - 1)]; }
int count() { return word(strein, istr::section_count); }
bool defined(int s) { return s >= 1 && s <= count(); }

// The 21 records of section `from` copied over those of section `to`.
void copy_records(int temp_unit, int from, int to) {
  std::string bytes;
  for (int k = 1; k <= records_per_section; ++k) {
    // Record numbers also start at 1: section 3 owns records 43 (21 * 2 + 1) to 63 (21 * 3).
    platform::records().read_direct_bytes(temp_unit, records_per_section * (from - 1) + k, bytes);
    platform::records().write_direct_bytes(temp_unit, records_per_section * (to - 1) + k, bytes);
  }
}

void move_section(int temp_unit, int from, int to) {
  copy_records(temp_unit, from, to);
  zuord(to) = zuord(from);
  entry(to) = entry(from);
}

}  // namespace

int section_number(int s) { return zuord(s)[0]; }
int section_partner(int s) { return zuord(s)[1]; }

int Qs_verw(int n) {
  // The clamp keeps both loops inside the ten fields and eleven nodes, whatever the count word
  // holds.
  const int fields = std::clamp(word(strein, istr::field_count), 0, 10);
  for (int i = 0; i < fields; ++i) {
    const Feldsatz& f = strein.Feld[static_cast<std::size_t>(i)];
    if (f.section == n) return 1;
    for (int k = 0; k < 2; ++k) {
      if (f.Sprq[static_cast<std::size_t>(k)] == n) return 1;
      if (f.Vouqa[static_cast<std::size_t>(k)] == n || f.Vouqe[static_cast<std::size_t>(k)] == n) return 1;
    }
  }
  // A beam of n fields has n + 1 nodes, hence the inclusive bound. A column's section number
  // counts only while its presence flag is 1.
  for (int i = 0; i <= fields; ++i) {
    if (strein.Knoten3[static_cast<std::size_t>(i)].support_type != support_with_columns) continue;
    const Lagersatz& l = strein.Lager3[static_cast<std::size_t>(i)];
    if ((l.below == 1 && l.section_below == n) || (l.above == 1 && l.section_above == n)) return 1;
  }
  return 0;
}

int free_section_number() {
  int free = 0;
  // Counting down leaves the smallest unused number in free: with 1, 2 and 4 taken, it ends at 3.
  for (int n = 99; n >= 1; --n) {
    bool used = false;
    for (int s = 1; s <= count() && !used; ++s) used = section_number(s) == n;
    if (!used) free = n;
  }
  return free;
}

bool is_partner_of_other(int s, int n) {
  for (int k = 1; k <= count(); ++k)
    if (k != s && section_partner(k) == n) return true;
  return false;
}

int renumber_section(int s, float value, bool creating) {
  const long number = std::lround(value);
  // 0 is "no partner" in the partner words and the haunch sections.
  if (number < 1 || number > 99) return message_number_range;
  const int n = static_cast<int>(number);
  for (int k = 1; k <= count(); ++k)
    if (k != s && section_number(k) == n) return message_number_used;
  // Only the count grows here, so s must be the position right after the last section; its entry
  // and records stay as they are.
  if (creating) {
    zuord(s) = {n, 0};
    ++word(strein, istr::section_count);
    return 0;
  }
  const int old = section_number(s);
  if (n == old) return 0;
  // Fields and columns store the number itself and are not rewritten here, so a number they use
  // must stay. Partner words are updated just below.
  if (Qs_verw(old) == 1) return message_section_in_use;
  for (int k = 1; k <= count(); ++k)
    if (k != s && section_partner(k) == old) zuord(k)[1] = n;
  zuord(s)[0] = n;
  return 0;
}

int set_section_type(int s, char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter != 'W' && letter != 'S' && letter != 'G') return message_bad_type;
  // A pairing in either direction blocks a change of letter, while entering the present letter
  // again passes.
  if (letter != entry(s).type_letter && (section_partner(s) != 0 || is_partner_of_other(s, section_number(s))))
    return message_type_with_partner;
  entry(s).type_letter = letter;
  return 0;
}

int delete_section(int s, int temp_unit) {
  if (!defined(s)) return message_delete_nothing;
  if (Qs_verw(section_number(s)) == 1) return message_section_in_use;
  if (is_partner_of_other(s, section_number(s))) return message_delete_partner;
  // Taken before the count drops, because the vacated position must still be addressed afterwards.
  const int last = count();
  // Ascending order reads each section before it is overwritten: deleting 2 of 4 moves 3 to 2,
  // then 4 to 3.
  for (int k = s + 1; k <= last; ++k) move_section(temp_unit, k, k - 1);
  --word(strein, istr::section_count);
  // The vacated entry is a fresh one: a section created there later must
  // not inherit the partner, type or geometry of the one that moved up.
  zuord(last) = {0, 0};
  section::reset_entry(entry(last));
  const std::string blank(section::temporary_record_length, ' ');
  for (int k = 1; k <= records_per_section; ++k)
    platform::records().write_direct_bytes(temp_unit, records_per_section * (last - 1) + k, blank);
  return 0;
}

int insert_section(int s, int temp_unit) {
  if (!defined(s)) return message_insert_nothing;
  if (count() == max_sections) return message_sixteen_sections;
  ++word(strein, istr::section_count);
  // Descending order, for the same reason as the ascending one in delete_section. The last step
  // copies s to s + 1, so s itself is left holding the duplicate that gets the new number.
  for (int k = count(); k >= s + 1; --k) move_section(temp_unit, k - 1, k);
  zuord(s)[0] = free_section_number();
  // The original, now at s + 1, keeps the automatic name.
  if (entry(s).w_name == automatic_name) {
    section::Pr_tmp(temp_unit, 2, records_per_section * (s - 1) + 1);
    entry(s).w_name = profil_com.profile_name;
  }
  return 0;
}

std::vector<int> haunch_candidates(int s) {
  std::vector<int> candidates;
  for (int k = 1; k <= count(); ++k)
    if (section_partner(k) == 0 && section_number(k) != section_number(s) && entry(k).type_letter != 'W')
      candidates.push_back(k);
  return candidates;
}

int set_haunch_partner(int s, float value, bool copy, int temp_unit) {
  const long v = std::lround(value);
  int partner = 0;
  if (v != 0) {
    // A number typed into the field, not taken from the list, may be the
    // section's own, a W section, one with a partner of its own or none.
    for (int k : haunch_candidates(s))
      if (section_number(k) == v) partner = k;
    if (partner == 0) return message_partner_not_offered;
  }
  zuord(s)[1] = static_cast<int>(v);
  if (partner == 0 || !copy) return 0;
  Qseintrag& e = entry(s);
  // Held by value, since the assignment of the partner's entry overwrites the names along with the
  // type letter and the rest.
  const auto w_name = e.w_name, s_name = e.s_name, g_name = e.g_name;
  e = entry(partner);
  e.w_name = w_name;
  e.s_name = s_name;
  e.g_name = g_name;
  copy_records(temp_unit, partner, s);
  return 0;
}

}  // namespace beam
