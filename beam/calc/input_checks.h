// Eingpruef: the plausibility checks of the kernel's input model, the
// second step of a calculation pass (after the cross-section values, whose
// Ax and Iy the column springs need). The first failing check fills the
// error record with 20/1/detail and ends the step.
#pragma once

#include <array>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Detail codes of the input checks (Code3 with Code2 = 1).
enum InputCheck : std::int32_t {
  check_no_memory = 1,
  check_angle = 2,
  check_z_fields = 3,
  check_y_fields = 4,
  check_x_fields = 5,
  check_z_columns = 6,
  check_y_columns = 7,
  check_z_divisions = 8,
  check_y_divisions = 9,
  check_holes = 10,
  check_section_changes = 11,
  check_z_hinges = 12,
  check_y_hinges = 13,
  check_x_hinges = 14,
  check_haunches = 15,
  check_steps = 16,
  check_z_kinematic = 17,
  check_y_kinematic = 18,
  check_x_kinematic = 19,
  check_loads = 20,
  check_actions = 21,
  check_end_plates = 22,
  check_evaluation_points = 23,
};

// Every code the checks give, in their order.
inline constexpr std::array<InputCheck, 23> input_check_codes{
    check_no_memory,       check_angle,       check_z_fields,          check_y_fields,    check_x_fields,
    check_z_columns,       check_y_columns,   check_z_divisions,       check_y_divisions, check_holes,
    check_section_changes, check_z_hinges,    check_y_hinges,          check_x_hinges,    check_haunches,
    check_steps,           check_z_kinematic, check_y_kinematic,       check_x_kinematic, check_loads,
    check_actions,         check_end_plates,  check_evaluation_points,
};

// Runs the checks in their order: 0 when all pass, -1 after the first
// failure. Writes the total length, sine and cosine of the geometry angle
// (geometry kinds 1 to 3), the springs of column joints and upper-case
// load directions.
int Eingpruef(Rechkern& kern);

// The checks, each 0 (passed) or 1 (failed); the kinematic ones -1 when
// their working list cannot be had.
int Pruefwinkel(const Eingabemodell& m, Rechzustand& state);
int Pruefzfeld(const Eingabemodell& m, Rechzustand& state);
int Pruefsumme(const Richtung& r, double gesamtlaenge);
int Stielfedern(Richtung& r, const Eingabemodell& m, const std::vector<Qswert>& values);
int Pruefbereich(const Richtung& r);
int Pruefloch(const Richtung& r);
int Pruefwechsel(const Richtung& r, std::size_t sections);
int Pruefgelenk(const Richtung& r);
int Pruefvoute(const Richtung& r, std::size_t sections);
int Pruefabsatz(const Richtung& r);
int Kinematik(const Richtung& r);
int Kinematikx(const Richtung& r);
int Pruefllast(Eingabemodell& m);
int Pruefeinw(const Eingabemodell& m);
int Pruefstirn(const Eingabemodell& m);
int Pruefausw(const Eingabemodell& m);

}  // namespace kavo2
