// The list of the beam's cross-sections (at most 16, numbered 1 to 99): the
// references of the system and the columns to a section number, and the
// changes of the list that keep them whole: a new number, a new type
// letter, deleting and inserting a section with its 21 records of the
// temporary profile file. Each change returns 0 or the message that
// refuses it (then nothing has changed).
#pragma once

#include <vector>

namespace beam {

inline constexpr int max_sections = 16;

// Messages of the input mask file.
inline constexpr int message_delete_nothing = -34;
inline constexpr int message_insert_nothing = -36;
inline constexpr int message_sixteen_sections = -37;
inline constexpr int message_number_used = -69;
inline constexpr int message_bad_type = -70;
inline constexpr int message_partner_of_other = -71;
inline constexpr int message_type_with_partner = -89;
inline constexpr int message_delete_partner = -90;
inline constexpr int message_section_in_use = -91;
inline constexpr int message_number_range = -121;
inline constexpr int message_partner_not_offered = -122;

// Section number and haunch partner of section s (list position 1..16).
int section_number(int s);
int section_partner(int s);

// 1 when a field (its own section, those of its section changes and of its
// haunches) or a column of a node with columns refers to section number n.
int Qs_verw(int n);

// The smallest number from 1 to 99 that no defined section uses (0 when
// all are used).
int free_section_number();

// Whether another defined section than s has the number n as its partner.
bool is_partner_of_other(int s, int n);

// The number of section s := value (rounded, halves away from zero); with
// creating, section s is the empty row and becomes a section. Partners of
// the old number follow it.
int renumber_section(int s, float value, bool creating);

// The type letter of section s ("w", "s", "g" taken as capitals).
int set_section_type(int s, char letter);

// Deletes section s; the following sections move up one place, the
// vacated entry is reset (no partner, blank profile records). temp_unit is
// the open temporary profile file.
int delete_section(int s, int temp_unit);

// Inserts a copy of section s in front of it with the smallest free number
// and the same partner; an automatic W copy takes the concrete profile name
// of its profile record.
int insert_section(int s, int temp_unit);

// The sections that section s may take as haunch partner, in list order:
// defined sections other than s, of type "S" or "G", without a partner of
// their own.
std::vector<int> haunch_candidates(int s);

// The haunch partner of section s := value (rounded); only 0 or the number
// of a candidate is taken. With copy, a partner's whole entry (but the
// three names of s) and its 21 profile records are copied over section s.
int set_haunch_partner(int s, float value, bool copy, int temp_unit);

}  // namespace beam
