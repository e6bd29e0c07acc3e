// The text description of a cross-section, read and, when it is read, its
// section values computed: failures come back as a status.
#include "fuzz_file.h"
#include "kernels/section_values/section_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kernels::SectionText section;
  std::string error;
  if (!kernels::parse_section_text(std::string(fuzz::as_text(data, size)), section, error)) return 0;
  const kernels::DqsKopf head = section.input_head();
  kernels::DqsErgebnis output;
  kernels::DqsFehler error_record;
  if (kernels::DuenQuerSchnitt(head, output, error_record) == 0) kernels::format_section_values(output);
  kernels::DuenQuerSchnittAusFrei(output);
  return 0;
}
