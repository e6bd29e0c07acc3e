/*
 * Keeps the batch list as a direct-access file of fixed-length records, built as plain strings and
 * addressed by character position. A list is written whole, with unused places filled by empty
 * records, and later read, counted or changed one record at a time. The routines that touch the
 * file open it on the caller's unit for that one call, so no state is held between calls. The
 * counts taken from the start marks feed the percentage of a running batch.
 */
#include "positions/batch_list.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/file_open.h"

namespace positions {
namespace {

using platform::records;

void open_batch_list(int unit, const char* name, int open_status) {
  int status = 0;
  framework::Openan(unit, status, 4, name, open_status, framework::form_unformatted, framework::access_direct,
                    batch_record_length, 4);
}

}  // namespace

std::string empty_batch_record() { return "xxxxxxxxxxxxxxxxxxxxxxxxx" + std::string(11, ' '); }

// The parts must add up to 36 characters: 16 + 5 + 4, then ten characters that begin with the
// start mark "   0", then one blank. The start mark therefore sits at offsets 25 to 28, where the
// other routines look for it.
std::string batch_record(const Text<16>& name, const Text<5>& program_code, int position_number) {
  char number[8];
  // Numbers outside -999 to 9999 need more than four characters and would shift the fields behind
  // them, so asterisks take their place.
  if (position_number < -999 || position_number > 9999) std::snprintf(number, sizeof number, "****");
  else std::snprintf(number, sizeof number, "%4d", position_number);
  return name.str() + program_code.str() + number + "   0      " + " ";
}

bool write_batch_list(int unit, const Text<16>& name, const Text<5>& program_code, int position_number) {
  open_batch_list(unit, "STAP", framework::open_unknown);
  bool written = true;
  // The write stands before "&& written", so a failed record does not keep the later ones from
  // being written.
  for (int r = 1; r <= batch_records; ++r)
    written = records().write_direct_bytes(unit, r, empty_batch_record()) == platform::ios::ok && written;
  written =
      records().write_direct_bytes(unit, 1, batch_record(name, program_code, position_number)) == platform::ios::ok &&
      written;
  int status = 0;
  framework::Closan(unit, status);
  return written;
}

std::string waiting_batch_record(const BatchEntry& entry) {
  std::string record = batch_record(entry.name, entry.program_code, entry.position_number);
  // Blanks over the start mark turn the record into a waiting one, which count_batch_list counts
  // as an entry but not as started.
  record.replace(25, 4, "    ");
  return record;
}

bool write_batch_list(int unit, const std::vector<BatchEntry>& entries) {
  if (entries.size() > static_cast<std::size_t>(batch_records)) return false;
  open_batch_list(unit, "STAP", framework::open_unknown);
  bool written = true;
  for (int r = 1; r <= batch_records; ++r) {
    const std::string record = r <= static_cast<int>(entries.size())
                                   ? waiting_batch_record(entries[static_cast<std::size_t>(r - 1)])
                                   : empty_batch_record();
    written = records().write_direct_bytes(unit, r, record) == platform::ios::ok && written;
  }
  int status = 0;
  framework::Closan(unit, status);
  return written;
}

std::vector<std::string> read_batch_list(int unit) {
  std::vector<std::string> list;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, 4, "STAP", framework::open_old, framework::form_unformatted,
                    framework::access_direct, batch_record_length, 4);
  if (status != 0) return list;
  for (int r = 1; r <= batch_records; ++r) {
    std::string record;
    if (records().read_direct_bytes(unit, r, record) != platform::ios::ok) break;
    // A short record is padded to full length, so callers can address its fields by fixed offsets.
    record.resize(batch_record_length, ' ');
    list.push_back(record);
  }
  framework::Closan(unit, status);
  return list;
}

bool write_batch_record(int unit, int record, const std::string& bytes) {
  if (record < 1 || record > batch_records) return false;
  std::string padded = bytes;
  padded.resize(batch_record_length, ' ');
  open_batch_list(unit, "STAP", framework::open_old);
  const bool written = records().write_direct_bytes(unit, record, padded) == platform::ios::ok;
  int status = 0;
  framework::Closan(unit, status);
  return written;
}

BatchCount count_batch_list(int unit) {
  open_batch_list(unit, "stap", framework::open_old);
  BatchCount count;
  for (int r = 1; r <= batch_records; ++r) {
    std::string record;
    if (records().read_direct_bytes(unit, r, record) != platform::ios::ok) break;
    record.resize(batch_record_length, ' ');
    // Empty records are skipped, not taken as the end, so entries behind a gap still count.
    if (record.compare(0, 16, "xxxxxxxxxxxxxxxx") == 0) continue;
    ++count.entries;
    if (record.compare(25, 4, "    ") != 0) ++count.started;
  }
  int status = 0;
  framework::Closan(unit, status);
  return count;
}

int batch_percentage(const BatchCount& count) {
  if (count.entries <= 0) return 0;
  // One start mark is taken off for the position now running: 3 started of 4 entries give (3 - 1)
  // / 4 = 50 percent. With none started the share is negative and the clamp makes it 0.
  const double share = static_cast<double>(count.started - 1) / count.entries * 100.0;
  return std::clamp(static_cast<int>(share), 0, 100);
}

}  // namespace positions
