#include "positions/probe_beam.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/windows_codepage.h"
#include "services/loadtransfer/reaction_data.h"

namespace positions {
namespace {

// The reaction kind of a force: the unit kind of the fields (1 kN) that may
// take it over.
constexpr int force_kind = 1;

std::string formatted(std::string_view format, double value) {
  std::string text;
  platform::write_internal(text, format, {value});
  return text;
}

// One line of 28 characters: name (1-15), type (16-18), the value in
// columns 20-27 "(F8.3)".
std::string value_line(std::string_view name, std::string_view type, double value) {
  std::string text(name);
  text.resize(15, ' ');
  text.append(type);
  text.resize(19, ' ');
  text += formatted("(F8.3)", value);
  text.resize(28, ' ');
  return text;
}

}  // namespace

BeamResults simply_supported_beam(const BeamInput& in) {
  const double L = in.L, q = in.q;
  const double a1 = L / 3.0, a2 = 2.0 * L / 3.0;
  BeamResults r;
  r.A = q * L / 2.0 + in.F1 * (L - a1) / L + in.F2 * (L - a2) / L;
  r.B = q * L / 2.0 + in.F1 * a1 / L + in.F2 * a2 / L;
  const auto moment = [&](double x) {
    return r.A * x - q * x * x / 2.0 - in.F1 * std::max(x - a1, 0.0) - in.F2 * std::max(x - a2, 0.0);
  };
  // Candidates: the points of the point loads, and in each of the three
  // segments the point of zero shear V(x) = A - q x - (point loads left of x).
  std::vector<double> candidates = {a1, a2};
  if (q != 0.0) {
    const double segments[3][2] = {{0.0, a1}, {a1, a2}, {a2, L}};
    const double left_loads[3] = {0.0, in.F1, in.F1 + in.F2};
    for (int s = 0; s < 3; ++s) {
      const double x = (r.A - left_loads[s]) / q;
      if (x > segments[s][0] && x < segments[s][1]) candidates.push_back(x);
    }
  }
  for (const double x : candidates) {
    const double M = moment(x);
    if (std::fabs(M) > std::fabs(r.M_max)) r.M_max = M;
  }
  return r;
}

bool read_beam_input(int unit, BeamInput& in) {
  std::string label;
  const bool read = platform::records().read(unit, "(A30,F10.3)", {label, in.L}) == platform::ios::ok &&
                    platform::records().read(unit, "(A30,F10.3)", {label, in.q}) == platform::ios::ok;
  if (!read || !(std::isfinite(in.L) && in.L > 0.0 && std::isfinite(in.q))) return false;
  // The point loads follow in files written since they exist.
  in.F1 = in.F2 = 0.0;
  for (double* F : {&in.F1, &in.F2}) {
    double value = 0.0;
    if (platform::records().read(unit, "(A30,F10.3)", {label, value}) != platform::ios::ok) break;
    if (!std::isfinite(value)) return false;
    *F = value;
  }
  return true;
}

int write_beam_result_values(int unit, const BeamResults& r) {
  int status = platform::ios::ok;
  for (const std::string& text : {value_line("max M", "M  ", r.M_max), value_line("Auflager A", "V  ", r.A),
                                  value_line("Auflager B", "V  ", r.B)}) {
    if (status == platform::ios::ok) status = platform::records().write(unit, "(A28)", {text});
  }
  return status;
}

bool write_beam_load_transfer(const std::string& file, const BeamResults& r) {
  int handle = 0;
  bool ok = services::LoadAllocData(2, 1, handle) == 0 &&
            services::LoadSetLoadName(0, platform::oem_to_windows(platform::utf8_to_oem("Gleichlast")), handle) == 0;
  for (int s = 0; ok && s < 2; ++s) {
    ok = services::LoadSetSupportName(s, "Ri-Z Nr." + std::to_string(s + 1), handle) == 0 &&
         services::LoadSetReactionCount(s, 0, 1, handle) == 0 &&
         services::LoadSetReaction(s, 0, 0, force_kind, "Fz", s == 0 ? r.A : r.B, handle) == 0;
  }
  if (ok) ok = services::LoadSerializeData(0, file, handle) == 0;
  services::LoadFreeData(handle);
  return ok;
}

}  // namespace positions
