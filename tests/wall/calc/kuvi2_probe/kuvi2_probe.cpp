// kuvi2_probe: kuvi2 with a test-double earth-pressure step, for the
// headless test of the frame's road through a successful calculation before
// the earth-pressure step is built (no program for users). The double
// writes groups A to C of kuvi.tmp for demo wall 1.18 (a block of 3.0 x
// 5.0 m, 24 kN/m³, no earth pressure): A1 area 15 m², weight 360 kN/m;
// no soil bodies; the polygon as read; no passive resistance (Opt(20) = 1);
// no steps; B the weight through the middle of the base, x = 21.5, y = 10,
// H = 0, V = 360; C the uniform base pressure V / b = 360 / 3 = 120 kN/m²
// at both ends. With QUENDRA_PROBE_LOCK_NOTE set it first copies the
// position's lock file there (whoever holds the position while it runs).
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/core/file_open.h"
#include "framework/window/events.h"
#include "framework/window/host_messages.h"
#include "incl/compos.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/system/paths.h"
#include "positions/position_masks.h"
#include "positions/start_files.h"
#include "services/general/position_lock.h"
#include "wall/calc/main_routine.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"
#include "wall/plot/intermediate_save.h"
#include "wall/plot/plot_screen.h"

namespace {

void note_lock() {
  const char* note = std::getenv("QUENDRA_PROBE_LOCK_NOTE");
  if (note == nullptr) return;
  const std::string name = services::lock_file_name(compos.position_number);
  const std::filesystem::path lock =
      platform::host_path(framework::full_file_name(2, static_cast<int>(name.size()), name));
  std::ifstream in(lock, std::ios::binary);
  std::ofstream(note, std::ios::binary) << in.rdbuf();
}

void earth_pressure_double() {
  note_lock();
  using namespace wall;
  const int unit = kuvicm.Unit3;
  kuvikr.Pi = 3.14159f;
  for (int i = 1; i <= kuvicm.Nsch; ++i)
    for (const int k : {4, 5, 6}) kuvicm.Kennw(i, k) = kuvicm.Kennw(i, k) / 180.0f * kuvikr.Pi;
  kuvicm.Bv5 /= 100.0f;
  kuvicm.Bv6 /= 100.0f;
  TEILSI(1);
  write_wall_weight(unit, 15.0f, 360.0f);
  write_soil_bodies(unit, {});
  WorkingPolygon polygon;
  polygon.Nwp = kuvicm.Nwp;
  polygon.Iwp1 = kuvicm.Iwp1;
  polygon.Iwp2 = kuvicm.Iwp2;
  for (int i = 1; i <= kuvicm.Nwp; ++i) polygon.points.push_back({kuvicm.Xw(i), kuvicm.Yw(i)});
  write_working_polygon(unit, polygon);
  write_passive_resistance(unit, {});
  write_earth_pressure_steps(unit, {});
  write_wedge_outline(unit, {{kuvicm.Xw(1), kuvicm.Yw(1)}, {kuvicm.Xw(1), kuvicm.Yw(1)}});
  write_body_outline(unit, {});
  write_resultant(unit, {21.5f, 10.0f, 0.0f, 360.0f, 1});
  write_base_pressure(unit, {120.0f, {20.0f, 10.0f, 120.0f, 0.0f, 120.0f}, {23.0f, 10.0f, 120.0f, 0.0f, 120.0f}});
  kuvicm.Bgr(1) = 21.5f;
  kuvicm.Bgry = 10.0f;
  kuvicm.Bgr(2) = 0.0f;
  kuvicm.Bgr(3) = 360.0f;
}

}  // namespace

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  wall::install_plot_screen();
  framework::input_program().ippa = wall::Ippa;
  wall::calculation_steps().Kuvi21 = earth_pressure_double;
  return framework::run_in_window(argc, argv, [] { wall::kuvi2mw(); });
}
