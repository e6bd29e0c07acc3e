// The step driver of the retaining-structure calculation kuvi2: Kuvirk runs
// the calculation steps in their fixed order under the error flag Ifehl of
// the model, and TEILSI sets the partial safety factors of the calculation
// common. The steps are registered: a step whose module is not part of
// this build ends the run with its message (the error window's text
// "... ist in dieser Ausgabe noch nicht verfügbar.") and Ifehl = 1, so that
// no step is ever passed over silently.
#pragma once

#include <functional>
#include <string>

namespace wall {

// The step drivers in the order Kuvirk runs them.
struct CalculationSteps {
  std::function<void()> Kuvi21;  // earth pressure (always)
  std::function<void()> kuvi25;  // reinforced-concrete design, when Ibem > 1
  std::function<void()> Kuvi22;  // bearing capacity and base checks, when Bgr(2) >= 0
  std::function<void()> Kuvi23;  // slip circles (the step tests Opt(14))
  std::function<void()> Kuvi24;  // settlement (the step tests Opt(15))
};

// The steps Kuvirk runs: the earth-pressure step Kuvi21 of this build,
// the stand-ins below for the others (the modules of the build register
// theirs).
CalculationSteps& calculation_steps();

// The stand-ins of steps that are not part of this build. Each tests its
// own option words as the step would (Kuvi22 nothing when Opt(11), Opt(12)
// and Opt(13) are all 2, Kuvi23 nothing when Opt(14) = 2, Kuvi24 nothing
// when Opt(15) = 2) and otherwise fails as a step fails: its text in the
// error window, window 0 cleared with colour 4, Bi4 = 0, Ifehl = 1.
CalculationSteps steps_not_available();

// Text numbers of the stand-ins' messages.
namespace step_texts {
inline constexpr int earth_pressure = 940;
inline constexpr int design = 941;
inline constexpr int base_checks = 942;
inline constexpr int slip_circles = 943;
inline constexpr int settlement = 944;
}  // namespace step_texts

// Told the name of each step driver before it runs ("Kuvi21", ...).
std::function<void(const std::string& step)>& step_observer();

// Partial safety factors Tsf(1..7): mode 1 all 1.0 (earth-pressure run),
// any other value those of the Austrian standard B 4700: 1.0 wall weight,
// 1.35 soil bodies on the wall, water pressure, active earth pressure,
// 1.2 earth pressure at rest, 1.35 passive resistance and loads on the
// wall section.
void TEILSI(int mode);

// Runs the whole calculation on kuvicm and kuvikr; its result is Ifehl.
//   1. Ifehl = 0.
//   2. kuvi.tmp created anew on Unit3 in the project directory.
//   3. The anchor forces Ank3 of the input saved.
//   4. The steps, each only while Ifehl is not 1.
//   5. Without a failure: the layer angles back to degrees with the pi in
//      force, Bv5 and Bv6 times 100, the wall polygon as read, the anchor
//      forces of the input.
//   6. In every case window 0 cleared with colour 4 and kuvi.tmp closed.
//   7. Without a failure every listing switch that holds 0 becomes 1.
int Kuvirk();

}  // namespace wall
