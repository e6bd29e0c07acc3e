// The entry of the column kernel and its stage order.
#include "column/kernel/entry.h"

#include "column/kernel/design_driver.h"
#include "column/kernel/member_analysis.h"
#include "column/kernel/second_order.h"
#include "column/kernel/section_values.h"
#include "column/kernel/stages.h"
#include "column/kernel/work.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvastil {

namespace {

constexpr float not_designed = -3.3e38f;

// The counts and codes of the record within their limits: a count beyond its
// array would overrun the kernel's working arrays.
bool record_acceptable(const stuedat& rec) {
  if (rec.n_sections < 1 || rec.n_sections > max_sections) return false;
  if (rec.n_parts < 1 || rec.n_parts > max_parts) return false;
  if (rec.n_loads < 0 || rec.n_loads > max_loads) return false;
  if (rec.design_code != 0 && rec.design_code != 1) return false;
  if (rec.conc_law != 0 && rec.conc_law != 1) return false;
  for (int p = 0; p < rec.n_parts; ++p) {
    if (rec.part_segments[p] < 1 || rec.part_segments[p] > max_segments) return false;
    if (rec.part_section[p] < 1 || rec.part_section[p] > rec.n_sections) return false;
  }
  for (int l = 0; l < rec.n_loads; ++l) {
    if (rec.load_first_part[l] < 1 || rec.load_first_part[l] > rec.n_parts) return false;
    if (rec.load_last_part[l] < 1 || rec.load_last_part[l] > rec.n_parts) return false;
  }
  // a creep coefficient of 10 or more turns the creep factor
  // 0.8 phi/(4 - 0.4 phi) infinite or negative
  if (rec.creep_phi >= 10.0f) return false;
  for (int s = 0; s < rec.n_sections; ++s) {
    const char type = rec.sec_type[s];
    if (type != 'R' && type != 'K' && type != 'P' && type != '0') return false;
    if (type == 'R' && (rec.sec_nx[s] < 2 || rec.sec_ny[s] < 2)) return false;
  }
  return true;
}

}  // namespace

void generate_block(stuedat& rec, Work& work) {
  norkra(rec, work);
  if (work.pass != 0) return;
  for (int pt = work.block_offset; pt < rec.n_points; ++pt) {
    const int k = pt - work.block_offset;
    std::memcpy(rec.pt_theory[pt].data(), work.phase == 1 ? "I " : "II", 2);
    rec.pt_code[pt] = 0;
    rec.pt_mx[pt] = rec.pt_my[pt] = rec.pt_vx[pt] = rec.pt_vy[pt] = 0.0f;
    rec.pt_ux[pt] = rec.pt_uy[pt] = 0.0f;
    rec.pt_ex0[pt] = rec.pt_ey0[pt] = 0.0f;
    rec.pt_rho[pt] = not_designed;
    if (work.phase == 2) {
      work.lower_bound[k] = rec.rho_lower[k];
      work.saved_ratio[k] = 1e10f;
    }
  }
}

bool analyse(stuedat& rec, Work& work) {
  if (rec.status != 6) rec.status = 0;
  work.instability = 0;
  if (rec.bending_option != 'Y') {
    if (!schngr('X', rec, work)) return false;
    if (work.instability == 1) work.unstable_x = true;
  }
  const int x_unstable = work.instability;
  work.instability = 0;
  if (rec.bending_option != 'X') {
    if (!schngr('Y', rec, work)) return false;
    if (work.instability == 1) work.unstable_y = true;
  }
  work.instability = std::max(work.instability, x_unstable);
  return true;
}

void orvstue(stuedat& rec, Work& work) {
  if (!record_acceptable(rec)) {
    rec.status = 11;
    return;
  }
  // 1. Reset.
  rec.status = 0;
  rec.creep_done = 0;
  for (int s = 0; s < rec.n_sections; ++s) rec.sec_area[s] = 0.0f;
  work.eps_s_iteration = std::fabs(rec.eps_s_second_order);
  if (rec.conc_law == 1) work.Ec_law_e = 9500.0f * std::cbrt(rec.f_ck + 8.0f) / rec.conc_divisor;
  // 2. Parts: segment lengths, section values, modulus of the member
  //    analysis (kN/m^2), thermal expansion.
  for (int p = 0; p < rec.n_parts; ++p) {
    const int s = rec.part_section[p] - 1;
    work.dl[p] = rec.part_length[p] / rec.part_segments[p];
    if (qwerte(0, rec, s, work.polygon, work.values[p]) != 0) {
      rec.status = 9;
      return;
    }
    rec.sec_area[s] = work.values[p].A;
    work.E[p] = 1000.0f * rec.e_c_first_order;
    work.alpha[p] = 1e-5f;
  }
  // 3. The member system; the first-order block.
  rec.n_points = 0;
  work.block_offset = 0;
  work.phase = 1;
  // 4.-5. Points and analysis of the first-order block.
  generate_block(rec, work);
  if (!analyse(rec, work)) {
    rec.status = 111;
    return;
  }
  // 6. End of the first order: a failed analysis or the first order asked
  //    for alone ends the call; otherwise the first design, the imperfection
  //    from the first-order deflected shape and the creep decision.
  if (rec.status > 0 || rec.first_order_only == 1) return;
  if (bemssg(1, rec, work) == DesignOutcome::library_failed) {
    rec.status = 9;
    return;
  }
  work.phase = 2;
  work.block_offset = rec.n_points;
  ugwaus(rec.imperfection, rec.pt_ux.data(), rec.pt_uy.data(), rec, work, work.x.phi_imperfection,
         work.y.phi_imperfection);
  bool permanent_share = false;
  for (int l = 0; l < rec.n_loads; ++l) permanent_share = permanent_share || rec.load_factor_perm[l] > 0.0f;
  if (rec.creep_phi > 0.0f && permanent_share) {
    work.creep_flag = 1;
    rec.creep_done = 1;
  }
  // 7. The second-order passes.
  second_order_passes(rec, work);
  // 8. Final check: a point at the maximum ratio, a point without
  //    equilibrium.
  if (rec.status != 0) return;
  for (int pt = 0; pt < rec.n_points; ++pt) {
    if (rec.pt_code[pt] == 2) rec.status = 8;
    if (rec.pt_code[pt] == 3) {
      rec.status = 5;
      break;
    }
  }
}

void orvstue(stuedat& rec) {
  Work work;
  orvstue(rec, work);
}

}  // namespace orvastil

extern "C" std::int32_t entry1(orvastil::stuedat* record) {
  if (record != nullptr) orvastil::orvstue(*record);
  return 1;
}
