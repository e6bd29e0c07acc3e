/*
 * Turns the results of an output run into one note for the batch program: success, or failure with
 * a single German sentence as the reason. Only a failed listing leads to the result file, whose
 * error record is read through the unit and failure count shared in bilcom.
 */
#include "beam/output/calculation_outcome.h"

#include <string>

#include "beam/calc/bilcom.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/result_access.h"
#include "beam/output/error_report.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/calculation_outcome.h"

namespace kavo3 {
namespace {

constexpr int result_unit = 30;
// Head word 0 of the file that the calculation wrote when the disk was
// full: its record is the kernel's file error 20/0/5.
constexpr std::int32_t disk_full_file = 4;

// Why the listing of the results stopped, as the result file tells it.
std::string result_failure() {
  const ResultFileCheck check = check_result_file();
  if (!check.exists) return "die Ergebnisdatei ARB8 fehlt";
  if (!check.finished) return "die Ergebnisdatei ARB8 ist unvollständig";
  // Set before the first read: a count left from earlier reads would make the check below discard
  // a good error record.
  bilcom.unit = result_unit;
  bilcom.failed_reads = 0;
  if (platform::records().open(result_unit, kavo2::result_file, platform::Status::Old, platform::Form::Unformatted,
                               platform::Access::Direct, 8) != platform::ios::ok)
    return "die Ergebnisdatei ARB8 ist nicht lesbar";
  const std::int32_t error_position = Bil_i4(offset(arb8::Head::error));
  Fehlersatz fehler;
  // This head word is a marker, not a record position, so the codes are filled in without reading.
  if (error_position == disk_full_file) {
    fehler.Code1 = 20;
    fehler.Code3 = 5;
  } else {
    Sl_fehl(fehler, error_position);
  }
  // Covers the head word and the error record together; after a failed read neither is reported,
  // and the general sentence is returned.
  const bool read = bilcom.failed_reads == 0;
  platform::records().close(result_unit);
  if (read && report_error_record(1, fehler) == 1) return platform::oem_to_utf8(error_text(fehler));
  return "die Ergebnisse ließen sich nicht vollständig lesen";
}

}  // namespace

void note_outcome(const beam::ReadResult& read, int listing_status, bool print_list_written) {
  std::string reason;
  // The first cause wins: with read.status 0, listing_status 2 and no print list, only the result
  // file's reason is noted.
  if (read.status != 0) {
    reason = "die Eingabedaten der Position fehlen oder sind nicht lesbar";
    if (read.status == beam::damaged_file && !read.reason.empty())
      reason += " (die Arbeitsdatei ist beschädigt: " + read.reason + ")";
  } else if (listing_status != 0) reason = result_failure();
  else if (!print_list_written) reason = "die Druckliste konnte nicht geschrieben werden";
  else {
    positions::note_calculation_outcome(true);
    return;
  }
  positions::note_calculation_outcome(false, reason);
}

}  // namespace kavo3
