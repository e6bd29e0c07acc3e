// Section design driver and reinforcement update (see design_driver.h).
#include "column/kernel/design_driver.h"

#include "column/kernel/circular_design.h"
#include "column/kernel/polygon_design.h"
#include "column/kernel/rectangular_design.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

StoredDesign store_first_order(float r, int d, float rho_min, float rho_max) {
  if (r < rho_min) {
    r = rho_min;
    if (d == 1) d = 0;  // the section's own minimum governs, not the standard's
  }
  if (d > 4) return {rho_max, 3};
  if (d == 2 || d == 3) return {rho_max, 2};
  return {r, d};
}

StoredDesign store_second_order(float r, int d, float rho_min, float rho_max, float rho_first_order) {
  r = std::max({r, rho_min, rho_first_order});  // never below the first-order ratio
  int code;
  if (d >= 4) {
    code = d > 4 ? 3 : 4;
  } else if (d > 1) {
    r = rho_max;
    code = 2;
  } else {
    code = d;
  }
  return {r, code};
}

DesignOutcome bemssg(int phase, stuedat& rec, Work& work) {
  // 1. Strengths handed to the section routines: they multiply by 0.85 and
  //    divide by conc_b, so DIN 1045 works with f_ck/conc_b and EC2 with
  //    0.85 f_ck/conc_b.
  const bool din = rec.design_code == 1;
  const float strength = din ? rec.f_ck / 0.85f : rec.f_ck;
  work.loaded_key = {'\0', '\0', '\0', '\0'};  // no polygon loaded (no key is four NULs)
  const SectionMaterial material{strength, rec.conc_b, rec.f_yk, rec.gamma_s, rec.e_s};
  // 2. The points part by part.
  int pt = work.block_offset;
  for (int p = 0; p < rec.n_parts; ++p) {
    const int s = rec.part_section[p] - 1;
    const char type = rec.sec_type[s];
    for (int i = 0; i <= rec.part_segments[p]; ++i, ++pt) {
      if (type == '0') continue;  // values given: not designed
      int d = 0;
      float As = 0.0f;
      const float gamma1 = din ? 1.75f : 1.0f, gamma2 = din ? 2.1f : 1.0f;
      if (type == 'R' || type == 'P') {
        DesignLimits limits{1.0f, 1.0f, rec.eps_cu, rec.eps_s_design};
        int option = rec.sec_option[s];
        if (phase == 1) {
          limits.gamma1 = gamma1;
          limits.gamma2 = gamma2;
          if (!din && option == 2) {
            option = 3;
          } else if (!din && option == 1) {
            option = 4;
          }
        } else {
          limits.eps_su = work.eps_s_iteration;
          option = 0;
        }
        if (type == 'R') {
          const Rectangle rect{rec.sec_dim1[s], rec.sec_dim2[s], rec.sec_dim3[s],
                               rec.sec_dim4[s], rec.sec_nx[s],   rec.sec_ny[s]};
          const RectangleDesign design =
              rechtk(material, rect, rec.pt_mx[pt], rec.pt_my[pt], rec.pt_n[pt], option, limits, rec.design_code);
          As = design.As;
          d = design.code == -2 ? 0 : design.code;
        } else {
          // The library polygon of the key, loaded once for its points; the
          // design works on its own bar areas, so the polygon keeps the
          // library's weights for every point.
          if (work.loaded_key != rec.sec_key[s]) {
            PartValues loaded = work.values[p];
            if (qwerte(1, rec, s, work.polygon, loaded) != 0) return DesignOutcome::library_failed;
            work.loaded_key = rec.sec_key[s];
          }
          const PolygonDesign design = polyp(material, work.polygon, work.values[p], rec.pt_mx[pt], rec.pt_my[pt],
                                             rec.pt_n[pt], option, limits, rec.design_code);
          As = design.As;
          d = design.code;
        }
      } else {
        // Circle or ring: the design targets in phase 1, the stiffness-mode
        // targets (not factored) in phase 2.
        const float M = std::sqrt(rec.pt_my[pt] * rec.pt_my[pt] + rec.pt_mx[pt] * rec.pt_mx[pt]);
        CircleDesignInput in;
        in.Ra = rec.sec_dim1[s];
        in.Ri = rec.sec_dim2[s];
        in.Rs = rec.sec_dim3[s];
        in.strength = strength * 1000.0f;
        in.gamma_c = rec.conc_b;
        in.Es = rec.e_s * 1000.0f;
        in.fyk = rec.f_yk * 1000.0f;
        in.gamma_s = rec.gamma_s;
        in.eps_cu = rec.eps_cu * -0.001f;
        in.gamma1 = gamma1;
        in.gamma2 = gamma2;
        in.design_code = rec.design_code;
        if (phase == 1) {
          in.eps_su = rec.eps_s_design * 0.001f;
          in.Nd = rec.pt_n[pt];
          in.Md = M;
          const int option = rec.sec_option[s];
          in.option = option < 1 ? 2 : (option == 1 ? 1 : 0);
        } else {
          in.eps_su = work.eps_s_iteration * 0.001f;
          in.Ns = rec.pt_n[pt];
          in.Ms = M;
          in.option = 2;
        }
        const CircleDesign design = kreisr(in);
        As = design.As;
        d = design.code == 4 ? 0 : (design.code == 5 ? 3 : design.code);
        // Codes 6 and 9: no total steel was found; the section maximum is
        // stored in both phases.
        if (design.code == 6 || design.code == 9) {
          rec.pt_rho[pt] = rec.sec_rho_max[s];
          rec.pt_code[pt] = 3;
          continue;
        }
      }
      // 3. Ratio in percent of the part's concrete area.
      float r = As / (work.values[p].A * 100.0f);
      // 4. Above the section's maximum.
      if (r > rec.sec_rho_max[s]) d = 3;
      // 5. Store.
      const StoredDesign stored = phase == 1 ? store_first_order(r, d, rec.sec_rho_min[s], rec.sec_rho_max[s])
                                             : store_second_order(r, d, rec.sec_rho_min[s], rec.sec_rho_max[s],
                                                                  rec.pt_rho[pt - work.block_offset]);
      rec.pt_rho[pt] = stored.rho;
      rec.pt_code[pt] = static_cast<std::int16_t>(stored.code);
    }
  }
  // 3. The update of the ratios between the passes.
  if (phase == 2) bwabst(rec, work);
  return DesignOutcome::designed;
}

void bwabst(stuedat& rec, Work& work) {
  const int z = work.block_offset;
  auto& rho = rec.pt_rho;
  // 1. Smoothing along each part: a point takes the larger ratio of itself,
  //    its successor (the end point: its predecessor) and its lower bound.
  int k = 0;
  for (int p = 0; p < rec.n_parts; ++p) {
    const int n = rec.part_segments[p] + 1;
    for (int j = 0; j < n; ++j, ++k) {
      const int pt = z + k;
      if (rho[pt] < 0.0f) continue;
      const float neighbour = j < n - 1 ? rho[pt + 1] : rho[pt - 1];
      rho[pt] = std::max({rho[pt], neighbour, work.lower_bound[k]});
    }
  }
  // 2. Group equalisation: point j of a part (end point excluded) belongs to
  //    group min(group_first - 1 + j, group_last); points of one group in
  //    parts of the same section get the larger ratio.
  struct GroupPoint {
    int pt, part, group;
  };
  std::array<GroupPoint, max_block_points> members{};
  int n_members = 0;
  k = 0;
  for (int p = 0; p < rec.n_parts; ++p) {
    for (int j = 1; j <= rec.part_segments[p]; ++j) {
      const int group = std::min(rec.part_group_first[p] - 1 + j, static_cast<int>(rec.part_group_last[p]));
      members[n_members++] = {z + k + j - 1, p, group};
    }
    k += rec.part_segments[p] + 1;
  }
  for (int a = 0; a < n_members; ++a) {
    for (int b = a + 1; b < n_members; ++b) {
      if (members[b].group != members[a].group) continue;
      if (rec.part_section[members[b].part] != rec.part_section[members[a].part]) continue;
      const float larger = std::max(rho[members[a].pt], rho[members[b].pt]);
      rho[members[a].pt] = larger;
      rho[members[b].pt] = larger;
    }
  }
  k = 0;
  for (int p = 0; p < rec.n_parts; ++p) {
    k += rec.part_segments[p] + 1;
    rho[z + k - 1] = rho[z + k - 2];
  }
  // 3. Relaxation and convergence.
  const bool saved = work.saved_pass != 0;
  const int P = work.pass;
  k = 0;
  for (int p = 0; p < rec.n_parts; ++p) {
    const float m = rec.sec_rho_max[rec.part_section[p] - 1];
    for (int j = 0; j <= rec.part_segments[p]; ++j, ++k) {
      const int pt = z + k;
      if (rho[pt] < 0.0f) continue;
      const float r = rho[pt];
      const float o = work.previous_ratio[k];
      if (P < 1) {
        work.previous_ratio[k] = r;
        continue;
      }
      if (o > 0.01f && r > o) {
        // Growth: from the fifth pass on at most twice the previous ratio (or
        // the saved one), marked 101 while still below the maximum.
        if (P > 4 && r > 2.0f * o) {
          work.decrease = true;
          float v = 2.0f * o;
          if (saved) v = std::min(v, work.saved_ratio[k]);
          rho[pt] = v;
          if (0.97f * r > v && 0.99f * m > v) {
            rec.pt_code[pt] = 101;
            work.converged = false;
          }
        }
      } else if (!work.stiffness_pass) {
        float v = o + (r - o) / work.relaxation;
        if (saved && P > 10) v = std::max(v, (1.0f + 0.05f * (work.saved_pass - P)) * work.saved_ratio[k]);
        rho[pt] = v;
      }
      if ((work.stiffness_pass || P > 100) && r < 0.05f) {
        if (m >= 0.05f) rho[pt] = 0.05f;
        if (P > 20) work.lower_bound[k] = rho[pt];
      }
      if (std::fabs(o - rho[pt]) > 0.1f) work.converged = false;
      if (P > 250 && saved) {
        rec.status = 6;
        work.lower_bound[k] = work.saved_ratio[k];
      }
      work.previous_ratio[k] = rho[pt];
    }
  }
}

}  // namespace orvastil
