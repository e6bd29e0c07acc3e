// The batch list "stap" (path-table entry 4): 60 records of 36 characters,
// one per position of a batch, unformatted, direct access.
//   1-16  position name ("xxxxxxxxxxxxxxxx" in an empty record)
//   17-21 program code ("xxxxx")     22-25 position number "(I4)" ("xxxx")
//   26-29 start mark: blank in an empty record, "   0" for a written entry;
//         a mark that is not blank counts the entry as started
//   30-36 status, blank
#pragma once

#include <string>
#include <vector>

#include "platform/records/records.h"

namespace positions {

using platform::Text;

inline constexpr int batch_records = 60;
inline constexpr int batch_record_length = 36;

// An empty record: "xxxxxxxxxxxxxxxx", "xxxxx", "xxxx" and eleven blanks.
std::string empty_batch_record();
// The record of a position written by the batch list: name, code, number,
// start mark "   0", blank status.
std::string batch_record(const Text<16>& name, const Text<5>& program_code, int position_number);

// Writes "STAP" on the unit: record 1 the position, records 2 to 60 empty.
// False when the file cannot be written.
bool write_batch_list(int unit, const Text<16>& name, const Text<5>& program_code, int position_number);

// One position of a batch of several, written not started yet (blank start
// mark): the batch program takes them in list order.
struct BatchEntry {
  Text<16> name;
  Text<5> program_code;
  int position_number = 0;
};
std::string waiting_batch_record(const BatchEntry& entry);
// Writes "STAP" on the unit: the entries (at most 60) in records 1 to n,
// the rest empty. False when the file cannot be written.
bool write_batch_list(int unit, const std::vector<BatchEntry>& entries);

// The records of "STAP" on the unit as they stand, 36 characters each
// (records 1 to 60, stopping at the end of the file); empty when there is
// no batch list.
std::vector<std::string> read_batch_list(int unit);
// Writes record r (1 to 60) of "STAP" on the unit; false when it cannot be
// written.
bool write_batch_record(int unit, int record, const std::string& bytes);

struct BatchCount {
  int entries = 0;  // non-empty records
  int started = 0;  // of those, with a start mark
};
// Counts "stap" on the unit (records 1 to 60, stopping at the end of the
// file). A missing "stap" ends the program through the central open.
BatchCount count_batch_list(int unit);

// The share of positions already started before this one, 0 to 100: the
// position's own start mark is not counted. A batch in which no entry is
// started, or an empty batch, gives 0.
int batch_percentage(const BatchCount& count);

}  // namespace positions
