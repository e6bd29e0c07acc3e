/*
 * Runs the calculation steps in a fixed order on the shared models kuvicm and kuvikr and puts
 * changed input back afterwards. Kuvirk takes the steps from a table that lives as long as the
 * program, so an entry replaced there holds for later runs too. Steps hand nothing back: a failing
 * one sets Ifehl to 1, on which the runner passes over the rest. TEILSI stands apart from this
 * sequence and fills the partial factors.
 */
#include "wall/calc/step_driver.h"

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/rc_design_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/settlement.h"
#include "wall/calc/slip_circles.h"
#include "wall/plot/plot_windows.h"

namespace wall {
namespace {

// A step of another module: its message, then the failure of a step.
std::function<void()> not_available(int text) {
  return [text] {
    Winerr(text, text);
    Winclr(0, 4);
    kuvicm.Bi4 = 0;
    kuvicm.Ifehl = 1;
  };
}

// The layer angles (friction, wall friction, inclination of the pressure
// at rest) from radians back to degrees, with the pi in force now. Without
// a pi the earth-pressure step converted nothing.
void angles_to_degrees() {
  // Inverts the conversion with the same stored Pi: 0.5236 / 3.14159 * 180 gives 30. It may run
  // only once per conversion, as a second pass would scale the degrees again.
  if (kuvikr.Pi <= 0.0f) return;
  for (int i = 1; i <= kuvicm.Nsch; ++i)
    for (const int k : {4, 5, 6}) kuvicm.Kennw(i, k) = kuvicm.Kennw(i, k) / kuvikr.Pi * 180.0f;
}

void restore_wall_polygon() {
  kuvicm.Nwp = kuvicm.Nwp0;
  kuvicm.Iwp1 = kuvicm.Iwp10;
  kuvicm.Iwp2 = kuvicm.Iwp20;
  for (int i = 1; i <= kuvicm.Nwp0; ++i) {
    kuvicm.Xw(i) = kuvicm.Xw0(i);
    kuvicm.Yw(i) = kuvicm.Yw0(i);
  }
}

void run(const char* name, const std::function<void()>& step) {
  // The flag is tested before the observer is told, so a step passed over after a failure is not
  // announced, while one that returns at once because of its own option is.
  if (kuvicm.Ifehl == 1) return;
  if (step_observer()) step_observer()(name);
  step();
}

}  // namespace

CalculationSteps steps_not_available() {
  CalculationSteps s;
  s.Kuvi21 = not_available(step_texts::earth_pressure);
  s.kuvi25 = not_available(step_texts::design);
  const auto base_checks = not_available(step_texts::base_checks);
  // The options are read when the step runs, not when the table is built, so one table serves runs
  // with different options.
  s.Kuvi22 = [base_checks] {
    if (kuvicm.Opt(11) == 2 && kuvicm.Opt(12) == 2 && kuvicm.Opt(13) == 2) return;
    base_checks();
  };
  const auto slip_circles = not_available(step_texts::slip_circles);
  s.Kuvi23 = [slip_circles] {
    if (kuvicm.Opt(14) != 2) slip_circles();
  };
  const auto settlement = not_available(step_texts::settlement);
  s.Kuvi24 = [settlement] {
    if (kuvicm.Opt(15) != 2) settlement();
  };
  return s;
}

CalculationSteps& calculation_steps() {
  static CalculationSteps steps = [] {
    CalculationSteps s = steps_not_available();
    s.Kuvi21 = Kuvi21;
    s.kuvi25 = kuvi25;
    s.Kuvi22 = Kuvi22;
    s.Kuvi23 = Kuvi23;
    s.Kuvi24 = Kuvi24;
    return s;
  }();
  return steps;
}

std::function<void(const std::string& step)>& step_observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

void TEILSI(int mode) {
  if (mode == 1) {
    kuvikr.Tsf.fill(1.0f);
    return;
  }
  const float b4700[7] = {1.0f, 1.35f, 1.35f, 1.35f, 1.2f, 1.35f, 1.35f};
  // Tsf counts from 1 and the array from 0: Tsf(5) takes b4700[4] = 1.2.
  for (int k = 1; k <= 7; ++k) kuvikr.Tsf(k) = b4700[k - 1];
}

int Kuvirk() {
  Kuvicm& m = kuvicm;
  m.Ifehl = 0;
  calculation_notes().clear();
  // kuvi.tmp is written and read by this run only: no record of an earlier
  // run may be read as one of this.
  int status = 0;
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_delete, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  for (int i = 1; i <= m.Nank; ++i) {
    kuvikr.saved_Ank3(1, i) = m.Ank3(1, i);
    kuvikr.saved_Ank3(2, i) = m.Ank3(2, i);
  }

  const CalculationSteps& steps = calculation_steps();
  run("Kuvi21", steps.Kuvi21);
  // This condition and the next are read after Kuvi21 has run, so they see what it left in the
  // model.
  if (m.Ibem > 1) run("kuvi25", steps.kuvi25);
  if (m.Bgr(2) >= 0.0f) run("Kuvi22", steps.Kuvi22);
  run("Kuvi23", steps.Kuvi23);
  run("Kuvi24", steps.Kuvi24);

  // After a failure the layer angles, wall polygon and anchor forces stay as the steps left them.
  if (m.Ifehl != 1) {
    angles_to_degrees();
    m.Bv5 *= 100.0f;
    m.Bv6 *= 100.0f;
    restore_wall_polygon();
    for (int i = 1; i <= m.Nank; ++i) {
      m.Ank3(1, i) = kuvikr.saved_Ank3(1, i);
      m.Ank3(2, i) = kuvikr.saved_Ank3(2, i);
    }
  }
  Winclr(0, 4);
  framework::Closan(m.Unit3, status);
  if (m.Ifehl != 1)
    for (int k = 1; k <= kuvicm_capacity::listing_switches; ++k)
      if (m.Listschalter(k) == 0) m.Listschalter(k) = 1;
  return m.Ifehl;
}

}  // namespace wall
