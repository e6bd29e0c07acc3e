// The end-plate step of a calculation pass: every end-plate splice joint
// of the beam designed with the end-plate kernel trovix_k, once per
// combination at each station of the joint, and the governing run kept.
//
// The kernel reads "arb1" and writes "arb3" in its current directory, and
// the beam's work file in the program directory is "arb1" as well: every
// run goes in the scratch folder "stp" under the program directory, made
// anew by each pass. There a run's input "sp00000x.000" is written, copied
// to "arb1", the kernel run, and its "arb3" copied to "sp00000x.001"; the
// governing run of joint i keeps its two files as sp<i>.000 and sp<i>.001
// (Spname), which the output program lists.
//
// The governing run: a run whose result names a fatal kernel code (23 to
// 25, 32 to 48) outranks every run that designed the joint, and of those
// the first is kept; otherwise the run with the largest utilisation that
// the kernel gives in its bolt block ("Ausnutz", above 1 the joint does not
// hold), the first of equal ones. A joint whose kept run is fatal or does
// not hold counts as not fulfilled for the automatic profile choice.
//
// Lengths go to the kernel in mm (the section values and the hole
// clearance, which the beam keeps in m), forces in kN and kNm; Myd keeps
// its sign (negative: tension at the upper flange), the kernel takes the
// tension side from it and from "Buendig" and "Oben".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The details of the step's errors (Code2 = 6); Code4 holds the starter's
// status (3) or the kernel's exit status (5).
inline constexpr std::int32_t plates_no_memory = 1;
inline constexpr std::int32_t plates_input_not_written = 2;
inline constexpr std::int32_t plates_kernel_not_run = 3;  // not started, or over its time
inline constexpr std::int32_t plates_result_not_read = 4;
inline constexpr std::int32_t plates_result_incomplete = 5;  // an exit status, no result, a result cut short

inline constexpr const char* end_plate_folder = "stp";
inline constexpr const char* end_plate_template = "sp00000x";

// The kernel run in a folder: its exit status, or a negative status of
// the starter (services::kernel_*: not installed, not started, timed out).
// By default trovix_k through "trovix_k.pif"; tests put a stand-in here.
using EndPlateKernel = std::function<int(const std::filesystem::path& folder)>;
EndPlateKernel& end_plate_kernel();

// Stirngang: the end-plate records of the pass (one per joint, the
// general block's count) and Stirnein; 0 without joints, -1 with the error
// record set.
int Stirngang(Rechkern& kern);

// Stirnein: the joints in order; -1 on a failure (20/6/x), otherwise the
// warning word when a joint could not be designed at its section (bit 4 +
// i for joint i), else 0.
int Stirnein(Rechkern& kern);

// Spname: the template with the joint index written right-aligned into its
// first eight characters, then "." and the extension: ("sp00000x.001", 12)
// gives "sp000012.001".
std::string Spname(std::string_view template_name, int index);

// The outcome of one kernel run read from its result file.
struct EndPlateRun {
  std::int16_t code1 = 0, code2 = 0;  // of the first error line, 0 0 for none
  bool fatal = false;                 // an error line with a fatal code
  double value = 0.0;                 // the bolt block's utilisation; 0 for a failed run
};

// Stirnaus: reads the run's result file; 0, or -1 with 20/6/4 (not
// readable) or 20/6/5 (no error block, a block cut short, a run without
// error and without its utilisation).
int Stirnaus(const std::filesystem::path& result_file, EndPlateRun& run, Fehlersatz& fehler);

// A fatal code of the kernel's error block: the joint is not designed.
bool fatal_end_plate_code(int code);

// Whether the kept run of a joint leaves it not fulfilled: a fatal run, or
// a utilisation above 1.
bool end_plate_not_fulfilled(const Stirnplattensatz& p);

}  // namespace kavo2
