/*
 * Separates a text rewrite, which touches no file, from a driver that does the input and output.
 * The driver runs the project test, reads the kernel input, calls Lwinit and hands the rewrite a
 * callback that looks up bind cells. Failures come back as German text and end as one message line
 * with status 1.
 */
#include "endplate/design_forces.h"

#include <cmath>

#include "endplate/keyword_files.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "positions/bind_table.h"
#include "positions/project_test.h"

namespace joint {
namespace {

constexpr std::string_view kernel_input_file = "arb1";

void message(const std::string& utf8) { keyword_message_sink()(platform::utf8_to_oem(utf8)); }

}  // namespace

DesignForceRewrite with_bound_design_forces(std::string_view kernel_input, const CellFetch& fetch) {
  DesignForceRewrite out;
  std::size_t at = 0;
  while (at < kernel_input.size()) {
    std::size_t end = kernel_input.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? kernel_input.size() : end + 1;
    if (end == std::string_view::npos) end = kernel_input.size();
    std::size_t content_end = end;
    // The carriage return is kept out of the key match but stays in the range from content_end to
    // next, so CRLF, LF and a last line with no end each survive a rewrite.
    if (content_end > at && kernel_input[content_end - 1] == '\r') --content_end;
    const std::string_view content = kernel_input.substr(at, content_end - at);
    const std::string line = keyword_file::line80(content);
    bool rewritten = false;
    for (const BoundForceCell& cell : bound_force_cells) {
      if (!keyword_file::key_matches(line, cell.key)) continue;
      const CellValue got = fetch(cell.i, cell.j, cell.k);
      // An unbound cell leaves rewritten false, so the line is copied below as it stands.
      if (!got.bound) break;
      const std::string what = std::string(cell.key) + " aus der Lastübernahme";
      if (got.status < 0) {
        out.failure = what + " nicht lesbar (Status " + std::to_string(got.status) + ")";
      } else if (std::isfinite(got.value) && positions::is_no_load_value(got.value)) {
        out.failure = what + ": die Quellposition hat keine Ergebnisse";
      } else if (const auto text = keyword_file::format_real(got.value); !text) {
        out.failure = what + ": Wert nicht darstellbar";
      } else {
        out.bytes += keyword_file::format_line(cell.key, *text);
        out.bytes += kernel_input.substr(content_end, next - content_end);  // the line's own end
        rewritten = true;
      }
      if (!out.failure.empty()) {
        // Replacements already made in earlier lines are dropped too: if Myd was written and Nd
        // then fails, the caller gets the whole input back.
        out.bytes = std::string(kernel_input);
        return out;
      }
      break;
    }
    if (!rewritten) out.bytes += kernel_input.substr(at, next - at);
    at = next;
  }
  return out;
}

void Arb1_vor(int& status) {
  positions::Projtest("drelwik4.exe", positions::project_test_before_calculation);

  const platform::FileBytes input = platform::read_file_bytes(kernel_input_file);
  if (input.status != platform::ReadStatus::ok) {
    message("ARB1 FEHLER: Eingabedatei für die Lastübernahme nicht lesbar!");
    status = 1;
    return;
  }
  positions::Lwinit(1, 1, 3, 2);
  const DesignForceRewrite rewrite = with_bound_design_forces(input.bytes, [](int i, int j, int k) {
    CellValue v;
    v.bound = positions::Lwflag(i, j, k) != 0;
    if (v.bound) v.status = positions::Lwholwert(v.value, i, j, k);
    return v;
  });
  // The callback has run for the last time here. The call stands before the failure test so that
  // both outcomes pass through it.
  positions::Lwverwerfen();
  if (!rewrite.failure.empty()) {
    message("ARB1 FEHLER: " + rewrite.failure + ": keine Berechnung.");
    status = 1;
    return;
  }
  // Equal bytes skip the write, so a position with nothing bound leaves the file untouched.
  if (rewrite.bytes != input.bytes &&
      !platform::write_file_atomic(kernel_input_file, rewrite.bytes, platform::Durability::renamed)) {
    message("FEHLER: Allgemeiner Schreibfehler in \"ARB1.\"!");
    status = 1;
    return;
  }
  status = 0;
}

}  // namespace joint
