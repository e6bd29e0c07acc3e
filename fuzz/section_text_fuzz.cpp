// The text description of a cross-section, read and, when it is read, its
// section values computed: failures come back as a status.
#include "fuzz_file.h"
#include "kernels/section_values/section_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kernels::SectionText section;
  std::string error;
  if (!kernels::parseSectionText(std::string(fuzz::as_text(data, size)), section, error)) return 0;
  const kernels::DqsKopf kopf = section.kopf();
  kernels::DqsErgebnis aus;
  kernels::DqsFehler fehler;
  if (kernels::DuenQuerSchnitt(kopf, aus, fehler) == 0) kernels::formatSectionValues(aus);
  kernels::DuenQuerSchnittAusFrei(aus);
  return 0;
}
