#include "positions/plan_file.h"

#include <algorithm>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "incl/commal.h"
#include "incl/que_mqw.h"
#include "services/general/file_services.h"
#include "services/general/program_start.h"

namespace positions {
namespace {

using platform::records;

constexpr std::size_t record_length = 400;

// Pieces of the record (0-based offsets).
constexpr std::size_t lock_holder_at = 95;
constexpr std::size_t creator_at = 145;
constexpr std::size_t created_at = 195;
constexpr std::size_t changed_at = 220;
constexpr std::size_t text_1_at = 245;
constexpr std::size_t text_2_at = 295;
constexpr std::size_t name_at = 345;
constexpr std::size_t code_at = 361;
constexpr std::size_t text_3_at = 366;

// The record as the copy or the file holds it; a record that cannot be read
// (beyond the end of the file: never written) is blank.
std::string stored_record(int position_number, int unit) {
  std::string record;
  if (framework::plan_list_loaded()) {
    record = framework::plan_record(position_number);
  } else if (records().read_direct_bytes(unit, position_number, record) != platform::ios::ok) {
    record.clear();
  }
  record.resize(record_length, ' ');
  return record;
}

template <std::size_t N>
Text<N> piece(const std::string& record, std::size_t at) {
  return Text<N>(std::string_view(record).substr(at, N));
}

bool date_well_formed(const Text<25>& date) { return date[2] == '/' && date[5] == '/'; }

// The nobody of the lock holder and the unknown creator of a repaired record.
Text<50> text_after_nul(std::string_view lead) {
  Text<50> text;
  text.assign(lead);
  text[lead.size()] = '\0';
  return text;
}

std::string head_text(const ProgramFlags& flags, const PositionNumbers& numbers) {
  std::string head(flags.begin(), flags.end());
  for (const std::int16_t n : numbers) {
    std::string field;
    platform::write_internal(field, "(I5)", {n});
    head += field;
  }
  return head;
}

bool is_free(const Text<16>& name) { return name.view() == free_slot_name; }

}  // namespace

void Plrr(int position_number, int unit, ProgramFlags& flags, PositionNumbers& numbers, PositionReals& reals,
          Text<50>& text_1, Text<50>& text_2, Text<34>& text_3, Text<16>& name, Text<5>& program_code) {
  const std::string record = stored_record(position_number, unit);

  std::copy_n(record.begin(), 20, flags.begin());
  for (std::size_t k = 0; k < 12; ++k) {
    std::int16_t value = 0;
    if (platform::read_internal(record.substr(20 + 5 * k, 5), "(I5)", {value}) == platform::ios::ok) numbers[k] = value;
  }
  if (record[81] == '.' || numbers[12] > 0) numbers[12] = 4;
  for (std::size_t k = 13; k < 15; ++k) {
    std::int16_t value = 0;
    if (platform::read_internal(record.substr(20 + 5 * k, 5), "(I5)", {value}) == platform::ios::ok) numbers[k] = value;
  }

  que_mqw.lock_holder = piece<50>(record, lock_holder_at);
  que_mqw.creator = piece<50>(record, creator_at);
  que_mqw.created = piece<25>(record, created_at);
  que_mqw.changed = piece<25>(record, changed_at);
  if (!date_well_formed(que_mqw.created) || !date_well_formed(que_mqw.changed)) {
    que_mqw.lock_holder = text_after_nul("");
    que_mqw.creator = text_after_nul("undefined");
    Text<14> data_file;
    framework::Posnsr(position_number, 1, data_file);
    const std::string path = framework::full_file_name(2, 11, data_file.view());
    que_mqw.changed = Text<25>(services::modify_date(path));
    que_mqw.created = que_mqw.changed;
  }
  reals.fill(0.0f);

  text_1 = piece<50>(record, text_1_at);
  text_2 = piece<50>(record, text_2_at);
  name = piece<16>(record, name_at);
  program_code = piece<5>(record, code_at);
  text_3 = piece<34>(record, text_3_at);
}

void Plwr(int position_number, int unit, const ProgramFlags& flags, const PositionNumbers& numbers,
          const PositionReals& reals, const Text<50>& text_1, const Text<50>& text_2, const Text<34>& text_3,
          const Text<16>& name, const Text<5>& program_code) {
  const bool in_memory = framework::plan_list_loaded();
  const std::string stored = stored_record(position_number, unit);

  std::string persons_and_dates;  // columns 96-245
  if (reals[0] > 0.5f) {
    persons_and_dates =
        que_mqw.lock_holder.str() + que_mqw.creator.str() + que_mqw.created.str() + que_mqw.changed.str();
  } else {
    persons_and_dates = stored.substr(lock_holder_at, text_1_at - lock_holder_at);
  }

  std::string head = head_text(flags, numbers);
  if (!in_memory || numbers[12] == version_placeholder) head.replace(80, 5, commal.version.view());

  std::string record = head + persons_and_dates;
  if (in_memory) {
    // The callers hand on blank position texts 1 and 2 when they save
    // through the copy; the texts of the record stay.
    record += stored.substr(text_1_at, name_at - text_1_at);
  } else {
    record += text_1.str() + text_2.str();
  }
  record += name.str() + program_code.str() + text_3.str();

  if (in_memory) {
    framework::put_plan_record(position_number, record);
    return;
  }
  records().write_direct_bytes(unit, position_number, record);
  int status = 0;
  framework::Closan(unit, status);
  services::Aktualisieren_QuendraQFManager();
}

void Porr(int plan, std::array<Text<16>, 20>& names, std::array<Text<5>, 20>& program_codes) {
  for (int k = 1; k <= plan_slots; ++k) {
    std::string record = framework::plan_record((plan - 1) * plan_slots + k);
    record.resize(record_length, ' ');
    auto& slot_name = names[static_cast<std::size_t>(k - 1)];
    auto& slot_code = program_codes[static_cast<std::size_t>(k - 1)];
    slot_name = piece<16>(record, name_at);
    slot_code = piece<5>(record, code_at);
    if (slot_name.trimmed().empty() && slot_code.trimmed().empty()) slot_name = Text<16>(free_slot_name);
  }
}

// Modes:
//   0     count the free slots
//   1     place for a new position: count and first free slot; result 1 when
//         the name is used (slot 0 unless a later slot is free), 3 when no
//         slot is free
//   3, 5  the position of this name and one of the program's codes (tried
//         in table order): slot, code and program index, result 0; else 2
//   4     as 3, and the position holds no temporary save (columns 91-95
//         "    0"): the positions a batch may compute
//   8     find the name: result 1 at its slot; else 0 with the first free
//         slot, or 3 when no slot is free
//   2, 6, 7 nothing
void Possr(int /*list_unit*/, int number_of_plans, int mode, int& count, int& result, int& slot, Text<5>& program_code,
           const Text<16>& name, int& program_index, const ProgramTable& program_table) {
  result = 0;
  slot = 0;
  if (mode != 0 && mode != 1 && mode != 3 && mode != 4 && mode != 5 && mode != 8) return;
  count = 0;
  bool matched = false;
  int g = 0;
  for (int p = 1; p <= number_of_plans; ++p) {
    std::array<Text<16>, 20> names;
    std::array<Text<5>, 20> codes;
    Porr(p, names, codes);
    for (std::size_t k = 0; k < 20; ++k) {
      if (mode != 0) ++g;
      const bool free = is_free(names[k]);
      const bool match = names[k] == name;
      switch (mode) {
        case 0:
          if (free) ++count;
          break;
        case 1:
          if (free) {
            ++count;
            if (slot == 0) slot = g;
          }
          if (match) {
            result = 1;
            slot = 0;
            matched = true;
          }
          break;
        case 8:
          if (free) {
            ++count;
            if (slot == 0) slot = g;
          }
          if (match) {
            result = 1;
            slot = g;
            return;
          }
          break;
        default: {  // 3, 4, 5
          if (!match) break;
          if (mode == 4) {
            const std::string record = framework::plan_record(g);
            if (record.size() < 95 || record.substr(90, 5) != "    0") break;
          }
          for (std::size_t t = 0; t < program_table.size(); ++t) {
            if (codes[k] == program_table[t]) {
              program_index = static_cast<int>(t) + 1;
              program_code = codes[k];
              slot = g;
              result = 0;
              return;
            }
          }
          break;
        }
      }
    }
  }
  if (mode == 3 || mode == 4 || mode == 5) {
    result = 2;
    slot = 0;
  } else if ((mode == 1 && !matched) || mode == 8) {
    if (count == 0) result = 3;
  }
}

int Posz(std::string_view name, int length) {
  const auto n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(std::max(length, 0)));
  for (std::size_t i = 0; i < n; ++i)
    if (name[i] == '*' || name[i] == '?') return static_cast<int>(i) + 1;
  return 0;
}

int Posuz(std::string_view name, int length) {
  const auto n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(std::max(length, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < ' ' || c > 253) return static_cast<int>(i) + 1;
  }
  return 0;
}

Text<16> positn_slot_name(std::string_view record, int k) {
  const auto at = static_cast<std::size_t>(k - 1) * positn_slot_length;
  if (k < 1 || k > plan_slots || at + 16 > record.size()) return Text<16>(free_slot_name);
  return Text<16>(record.substr(at, 16));
}

void change_plan_record(int position_number, const std::function<void(PlanRecordFields&)>& change) {
  const int unit = commal.unit_manager_a;
  int status = 0;
  framework::Openan(unit, status, 5, "PLANN", framework::open_old, framework::form_unformatted,
                    framework::access_direct, 400, 2);
  PlanRecordFields r;
  Plrr(position_number, unit, r.flags, r.numbers, r.reals, r.text_1, r.text_2, r.text_3, r.name, r.program_code);
  change(r);
  r.reals[0] = 0.0f;  // lock holder, creator and dates as stored
  Plwr(position_number, unit, r.flags, r.numbers, r.reals, r.text_1, r.text_2, r.text_3, r.name, r.program_code);
  framework::Closan(unit, status);
}

}  // namespace positions
