// The plan and position list "PLANN" of a project: one record of 400
// characters per position number, twenty positions to a plan, and the
// position slot file "POSITN". Reads and writes go to the in-memory copy
// while it is loaded (framework/core/plan_list.h), to the file on the caller's
// unit otherwise.
//
// Record layout (columns 1-based):
//   1-20    program flags, "1" when the position has a data file of code k
//   21-95   fifteen numbers of five columns ("(15I5)"); columns 81-85
//           (number 13) hold the version text of the saving program,
//           86-90 the input step of a temporary save, 91-95 1 while the
//           position holds a temporary save
//   96-145  lock holder        146-195 creator
//   196-220 created            221-245 changed ("dd/mm/yyyy hh:mm:ss")
//   246-295 position text 1    296-345 position text 2
//   346-361 position name      362-366 program code ("K.418")
//   367-400 position text 3
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace positions {

using platform::Text;

using ProgramFlags = std::array<char, 20>;
using PositionNumbers = std::array<std::int16_t, 15>;
using PositionReals = std::array<float, 15>;
using ProgramTable = std::array<Text<5>, 5>;

inline constexpr int plan_slots = 20;
// The name by which the plan routines report a free slot.
inline constexpr std::string_view free_slot_name = "xxxxxxxxxxxxxxxx";
// Number 13 passed with this value asks for the version text in the record.
inline constexpr std::int16_t version_placeholder = 410;

// Reads record position_number: flags, numbers 1-12 and 14-15 (number 13
// becomes 4 for a record saved with a version text, or when it was positive
// already), the texts, name and program code; the reals become 0. Also fills
// the current position's lock holder, creator and dates (que_mqw); a record
// whose dates are malformed (never written, damaged) gets them repaired in
// memory: nobody holds it, creator "undefined", both dates the change date
// of the position's data file of code 1.
void Plrr(int position_number, int unit, ProgramFlags& flags, PositionNumbers& numbers, PositionReals& reals,
          Text<50>& text_1, Text<50>& text_2, Text<34>& text_3, Text<16>& name, Text<5>& program_code);

// Writes record position_number. First real above 0.5: lock holder,
// creator and dates from the current position, otherwise as stored. Into the
// in-memory copy when it is loaded (version text only for number 13 = 410;
// position texts 1 and 2 stay as the record holds them, since the callers
// hand on blank texts there), else directly on the unit, which is then
// closed, with the version text always, and the manager program is told to
// re-read the list.
void Plwr(int position_number, int unit, const ProgramFlags& flags, const PositionNumbers& numbers,
          const PositionReals& reals, const Text<50>& text_1, const Text<50>& text_2, const Text<34>& text_3,
          const Text<16>& name, const Text<5>& program_code);

// The fields of one record of the plan list, as Plrr reads and Plwr writes
// them.
struct PlanRecordFields {
  ProgramFlags flags{};
  PositionNumbers numbers{};
  PositionReals reals{};
  Text<50> text_1, text_2;
  Text<34> text_3;
  Text<16> name;
  Text<5> program_code;
};

// Opens "PLANN" on the manager's unit, reads record position_number, lets
// `change` alter its fields and writes it back (the first real 0: lock
// holder, creator and dates as stored), then closes the file.
void change_plan_record(int position_number, const std::function<void(PlanRecordFields&)>& change);

// Names and program codes of the twenty slots of plan p from the in-memory
// copy; a free slot is named "xxxxxxxxxxxxxxxx".
void Porr(int plan, std::array<Text<16>, 20>& names, std::array<Text<5>, 20>& program_codes);

// Searches plans 1 to number_of_plans (modes 0, 1, 3, 4, 5 and 8; see
// plan_file.cpp). Slots are counted over the whole list: slot g is position
// number g.
void Possr(int list_unit, int number_of_plans, int mode, int& count, int& result, int& slot, Text<5>& program_code,
           const Text<16>& name, int& program_index, const ProgramTable& program_table);

// Position of the first "*" or "?" in name(1:length); 0 when none.
int Posz(std::string_view name, int length);
// Position of the first character below a blank or above code 253; 0 when
// none.
int Posuz(std::string_view name, int length);

// "POSITN": record p of 600 characters holds the 20 slots of plan p, 30
// characters each, the position name in the first 16.
inline constexpr int positn_record_length = 600;
inline constexpr int positn_slot_length = 30;
// The name in slot k (1-20) of a POSITN record.
Text<16> positn_slot_name(std::string_view record, int k);

}  // namespace positions
