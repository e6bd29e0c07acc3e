/*
 * Runs one joint from input bytes to finished files, building each file as one string before it is
 * written. run_kernel splits the input into lines, read_input turns these into a joint or faults,
 * and design_joint turns the joint into a design or faults. Faults from either stage go through
 * fault_file, so a single write of arb3 serves every outcome once the input has been read. The
 * listing comes last and does not affect the exit status.
 */
#include "kernels/endplate/endplate_files.h"

#include <cstdio>
#include <variant>

#include "kernels/endplate/endplate_design.h"
#include "kernels/endplate/endplate_input.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace endplate {

namespace {

// Lines end in a line feed alone: a reader that strips only the line feed
// still sees the empty line after "BeginError" as empty.
constexpr const char* line_end = "\n";

void add(std::string& file, const std::string& line) {
  file += line;
  file += line_end;
}

}  // namespace

std::string error_line(const Fault& f) {
  char buf[16];
  // Two fields of three columns and a blank make seven characters, so code 23 with second code 0
  // gives " 23  0 " and the text starts in column 8.
  std::snprintf(buf, sizeof buf, "%3d%3d ", f.code, f.second);
  std::string line = std::string(buf) + platform::utf8_to_oem(f.text);
  // Cut after the conversion, so that the limit counts bytes of the output code page and not the
  // longer UTF-8 sequences of umlauts.
  if (line.size() > keyword_file::line_length) line.resize(keyword_file::line_length);
  return line;
}

std::optional<std::string> result_file(const Design& design) {
  std::string file;
  add(file, "BeginError");
  add(file, "");
  add(file, "EndError");
  for (const auto& v : design.values) {
    const auto text =
        v.integer ? keyword_file::format_int(static_cast<long>(v.value)) : keyword_file::format_real_wide(v.value);
    // One value that cannot be formatted drops the whole file; run_kernel then writes code 47
    // instead of a partial result.
    if (!text) return std::nullopt;
    add(file, keyword_file::format_line(v.key, *text));
  }
  const auto count = keyword_file::format_int(design.bolt_count);
  const auto utilisation = keyword_file::format_real_wide(design.max_utilisation);
  if (!count || !utilisation) return std::nullopt;
  add(file, "");
  add(file, bolt_heading);
  add(file, keyword_file::format_line("Typ", design.bolt_name));
  add(file, keyword_file::format_line("Anzahl", *count));
  add(file, keyword_file::format_line("Massgeb", design.governing));
  add(file, keyword_file::format_line("Ausnutz", *utilisation));
  return file;
}

std::string fault_file(const std::vector<Fault>& faults) {
  std::string file;
  add(file, "BeginError");
  for (const auto& f : faults) add(file, error_line(f));
  add(file, "EndError");
  return file;
}

std::string listing_file(const std::vector<std::string>& utf8_lines) {
  std::string file;
  for (const auto& line : utf8_lines) {
    std::string oem = platform::utf8_to_oem(line);
    if (oem.size() > keyword_file::line_length) oem.resize(keyword_file::line_length);
    // Trimmed after the cut, which may itself leave blanks at the end.
    add(file, std::string(platform::trim_right_blanks(oem)));
  }
  return file;
}

int run_kernel() {
  const platform::FileBytes input = platform::read_file_bytes("arb1");
  if (input.status != platform::ReadStatus::ok) {
    const Fault f{fault::unreadable, 0, "Eingabedatei ARB1 nicht lesbar"};
    const bool written = platform::write_file_atomic("arb3", fault_file({f}), platform::Durability::renamed);
    std::fprintf(stderr, "trovix_k: ARB1 nicht lesbar\n");
    return written ? 1 : 2;
  }
  const auto lines = keyword_file::split_lines(input.bytes);
  const InputResult read = read_input(lines);
  std::string result;
  // Points into read, which must therefore outlive every use of joint below.
  const JointInput* joint = std::get_if<JointInput>(&read);
  std::optional<Design> done;
  if (!joint) {
    result = fault_file(std::get<std::vector<Fault>>(read));
  } else {
    DesignResult designed = design_joint(*joint);
    if (auto* faults = std::get_if<std::vector<Fault>>(&designed)) {
      result = fault_file(*faults);
    } else {
      // Kept outside this branch because the listing below is taken from it, even when result_file
      // returns nothing.
      done = std::get<Design>(std::move(designed));
      const auto file = result_file(*done);
      result = file ? *file : fault_file({{fault::no_value, 0, "Ergebniswert passt nicht in die Ergebnisdatei"}});
    }
  }
  if (!platform::write_file_atomic("arb3", result, platform::Durability::renamed)) {
    std::fprintf(stderr, "trovix_k: ARB3 nicht geschrieben\n");
    return 2;
  }
  // Without a valid joint the Datei option is unknown, so no listing is written.
  if (joint && joint->kernel_listing == 1) {
    std::vector<std::string> lines_out;
    if (done) {
      lines_out = done->listing;
    } else {
      lines_out.push_back("trovix_k  Stirnplattenstoß: keine Bemessung, siehe Fehlerblock");
    }
    if (!platform::write_file_atomic("ARB3.TMP", listing_file(lines_out), platform::Durability::renamed))
      std::fprintf(stderr, "trovix_k: ARB3.TMP nicht geschrieben\n");
  }
  return 0;
}

}  // namespace endplate
