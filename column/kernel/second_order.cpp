// The second-order passes (see second_order.h).
#include "column/kernel/second_order.h"

#include "column/kernel/circle_stiffness.h"
#include "column/kernel/design_driver.h"
#include "column/kernel/rect_polygon_stiffness.h"
#include "column/kernel/stages.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

// Turns point displacements into segment inclinations. The points of all parts follow one another,
// each part having one more point than segments. A negative amplitude takes the displacements as
// they are; otherwise the largest resultant is scaled to the amplitude: 0.01 with a largest value
// of 0.02 gives the scale 0.5.
void ugwaus(float amplitude, const float* ux, const float* uy, const stuedat& rec, const Work& work,
            SegmentField& rotation_x, SegmentField& rotation_y) {
  int m = 0;
  for (int p = 0; p < rec.n_parts; ++p) m += rec.part_segments[p] + 1;
  // 1. Scale.
  float scale = 1.0f;
  if (amplitude >= 0.0f) {
    float u_max = 0.0f;
    for (int k = 0; k < m; ++k) u_max = std::max(u_max, std::sqrt(ux[k] * ux[k] + uy[k] * uy[k]));
    // A shape without displacement gives the scale 0 and avoids the division by zero.
    scale = u_max <= 1e-20f ? 0.0f : std::fabs(amplitude / u_max);
  }
  // 2. The inclination of every segment.
  int k = 0;
  for (int p = 0; p < rec.n_parts; ++p) {
    for (int j = 0; j < rec.part_segments[p]; ++j, ++k) {
      // Positive when the displacement falls towards the next point: from 0.03 to 0.01 over a
      // length of 0.5 gives 0.04 before scaling.
      rotation_x[p][j] = (ux[k] - ux[k + 1]) / work.dl[p] * scale;
      rotation_y[p][j] = (uy[k] - uy[k + 1]) / work.dl[p] * scale;
    }
    // Without this step an inclination would be formed between the end of one part and the start
    // of the next.
    ++k;  // the part's end point
  }
}

float design_steel_limit(const stuedat& rec, int pass) {
  const float lambda = rec.eps_s_second_order;
  const float yield_strain = 1000.0f * rec.f_yk / (rec.gamma_s * rec.e_s);
  if (pass > 30 && lambda < 0.0f) return std::min(std::fabs(lambda), yield_strain);
  return std::fabs(lambda);
}

// The same limit with its sign kept, because steirp reads a negative value as the request to cap
// the steel stress at f_yk.
float stiffness_steel_limit(const stuedat& rec, int pass) {
  const float lambda = rec.eps_s_second_order;
  if (pass > 30 && lambda < 0.0f) return -design_steel_limit(rec, pass);
  return lambda;
}

namespace {

// The values at one point, carried along to the next so that each segment can be formed from its
// two ends.
struct PointStiffness {
  float EI_x = 0, EI_y = 0, kappa_x = 0, kappa_y = 0;
};

// Works directly on the caller's record and work area, so every change of a pass is visible there
// at once. The helpers report through rec_.status and their return value, and run decides whether
// another pass follows.
class Passes {
 public:
  Passes(stuedat& rec, Work& work) : rec_(rec), w_(work) {}
  void run();

 private:
  bool instability_branch();  // true: the loop ends
  bool stiffness_update();    // false: the call ends (status set)
  void save_block();
  void restore_block();
  int total_segments() const {
    int n = 0;
    for (int p = 0; p < rec_.n_parts; ++p) n += rec_.part_segments[p];
    return n;
  }
  // The current block starts at block_offset. Most pt_ arrays are indexed from there, but
  // pt_stiff_a, pt_stiff_b and pt_stiff_c use the position within the block alone.
  int block_size() const { return rec_.n_points - w_.block_offset; }

  stuedat& rec_;
  Work& w_;
  // run clears it before each update and afterwards divides it by the number of segments.
  float sum_ = 0;  // the sum of the changes of the stiffness update
};

// The instability branch: the segment stiffness of an unstable direction
// times 10, every ratio 5 % up to the section maximum. True when the loop ends.
bool Passes::instability_branch() {
  w_.stiffness_pass = true;
  bool grew = false;
  int k = 0;
  for (int p = 0; p < rec_.n_parts; ++p) {
    const float rho_max = rec_.sec_rho_max[rec_.part_section[p] - 1];
    for (int j = 0; j <= rec_.part_segments[p]; ++j, ++k) {
      const int pt = w_.block_offset + k;
      // Points with a negative ratio are passed over, together with the segment that starts there.
      if (rec_.pt_rho[pt] < 0.0f) continue;
      if (j < rec_.part_segments[p]) {
        if (w_.unstable_x) w_.x.I[p][j] *= 10.0f;
        if (w_.unstable_y) w_.y.I[p][j] *= 10.0f;
      }
      // The ratio before the increase becomes the lower bound: 0.02 is kept here while the point
      // goes on with 0.021.
      w_.lower_bound[k] = rec_.pt_rho[pt];
      float v = 1.05f * rec_.pt_rho[pt];
      // With a maximum of 0.06, a ratio of 0.058 would become 0.0609 and is cut to 0.06. grew
      // stays false when no treated point remained within its maximum.
      if (v > rho_max) {
        v = rho_max;
      } else {
        grew = true;
      }
      rec_.pt_rho[pt] = v;
      w_.previous_ratio[k] = v;
    }
  }
  ++w_.pass;
  if (!grew) {
    // The first time that happens, another analysis follows, since the stiffness was still raised.
    // The second time ends the loop with code 2 at the last point.
    if (w_.capped_once) {
      rec_.pt_code[rec_.n_points - 1] = 2;
      return true;
    }
    w_.capped_once = true;
  }
  if (w_.pass == w_.pass_limit) {
    rec_.status = 7;
    return true;
  }
  return false;
}

// The stiffness update: the section stiffness routines at every point, the
// segment stiffness as the harmonic mean of its two ends, relaxed.
bool Passes::stiffness_update() {
  const float lambda = rec_.eps_s_second_order;
  const float lambda_pass = stiffness_steel_limit(rec_, w_.pass);
  StiffnessMaterial m;
  m.f_ck = rec_.f_ck;
  m.conc_divisor = rec_.conc_divisor;
  m.conc_law = rec_.conc_law;
  m.Ec_law_e = w_.Ec_law_e;
  m.f_ct = rec_.f_ct;
  m.f_yk = rec_.f_yk;
  m.gamma_s = rec_.gamma_s;
  m.e_s = rec_.e_s;
  m.eps_c1 = rec_.eps_c1;
  int k = 0;
  for (int p = 0; p < rec_.n_parts; ++p) {
    const int s = rec_.part_section[p] - 1;
    const char type = rec_.sec_type[s];
    const int points = rec_.part_segments[p] + 1;
    // The stiffness of such a part is left alone, but k must still move past its points or the
    // following parts would read the wrong ones.
    if (type == '0') {
      k += points;
      continue;
    }
    const float rho_max = rec_.sec_rho_max[s];
    PointStiffness previous;
    for (int j = 0; j < points; ++j, ++k) {
      const int pt = w_.block_offset + k;
      // a segment's stiffness takes its start point's reinforcement
      const float rho = j == 0 ? rec_.pt_rho[pt] : rec_.pt_rho[pt - 1];
      float lambda_point = lambda_pass;
      // Code 101 lowers the limit to at most 2 permille: -5 becomes 2. Being positive, it also
      // lifts the stress cap in steirp. Setting decrease keeps this pass from being saved as the
      // best state.
      if (rec_.pt_code[pt] == 101) {
        lambda_point = std::min(std::fabs(lambda), 2.0f);
        w_.decrease = true;
      }
      SectionStiffness st;
      if (type == 'R' || type == 'P') {
        int status = 0;
        st = steirp(rec_, s, w_.values[p], w_.polygon, m, rec_.pt_mx[pt], rec_.pt_my[pt], rec_.pt_n[pt], lambda_point,
                    rho, w_.unstable_x, w_.unstable_y, status);
        if (status != 0) {
          rec_.status = static_cast<std::int16_t>(status);
          return false;
        }
      } else {
        st = steikr(m, rec_.sec_dim1[s], rec_.sec_dim2[s], rec_.sec_dim3[s], rec_.pt_mx[pt], rec_.pt_my[pt],
                    rec_.pt_n[pt], lambda_point, rho);
        st.kappa0_x = st.kappa0_y = 0.0f;
      }
      rec_.pt_stiff_a[k] = st.stiff_a;
      rec_.pt_stiff_b[k] = st.stiff_b;
      rec_.pt_stiff_c[k] = st.stiff_c;
      if (st.flag > 0) {
        // Flag 1 becomes code 2 and flag 2 becomes code 3; the maximum preserves a higher code
        // already set, such as 101.
        rec_.pt_code[pt] = static_cast<std::int16_t>(std::max<int>(rec_.pt_code[pt], st.flag + 1));
        if (rec_.pt_code[pt] == 2) {
          // Near the maximum ratio more steel cannot help, so the point does not ask for another
          // pass; below it, the pass counts as not converged.
          if (rho >= 0.99f * rho_max) {
            w_.at_maximum = true;
          } else {
            w_.converged = false;
          }
        }
        // Marker 1 turns into 2 at the start of the next pass and then stays, so run can tell a
        // limit met earlier from a new one.
        if (st.flag == 1 && w_.limit_marker != 2) w_.limit_marker = 1;
      }
      const PointStiffness current{st.EI_x, st.EI_y, st.kappa0_x, st.kappa0_y};
      if (j > 0) {
        auto update = [&](DirectionData& d, float EIa, float EIb, float ka, float kb) {
          // The harmonic mean leans to the weaker end: 10000 and 30000 give 15000, not 20000.
          const float EI_new = 2.0f * EIa * EIb / (EIa + EIb);
          const float kappa_new = (ka + kb) / 2.0f;
          float& I = d.I[p][j - 1];
          float& kappa0 = d.kappa0[p][j - 1];
          const float EI_old = I * w_.E[p];
          // The tiny reference avoids dividing by zero for a segment without an offset so far.
          // Differences below 0.0005 are ignored; a step from 0.002 to 0.003 counts as 10 * 0.5 =
          // 5.
          const float kappa_ref = std::fabs(kappa0) < 1e-10f ? 1e-10f : kappa0;
          float change = std::fabs(kappa_new - kappa_ref) < 0.0005f
                             ? 0.0f
                             : 10.0f * std::fabs((kappa_new - kappa_ref) / kappa_ref);
          change += std::fabs(EI_new - EI_old) / EI_old;
          sum_ += change;
          // A loss of stiffness is judged more strictly than a gain: with the curvature unchanged,
          // 5 % less asks for another pass and 5 % more does not.
          if (change > 0.1f || (change > 0.03f && EI_new < EI_old)) w_.converged = false;
          if (EI_new < EI_old) w_.decrease = true;
          if (EI_new > EI_old) w_.increase = true;
          I += (EI_new / w_.E[p] - I) / w_.relaxation;
          kappa0 += (kappa_new - kappa0) / w_.relaxation;
        };
        // Option 'Y' leaves the x direction untouched and 'X' the y direction; other options
        // update both.
        if (rec_.bending_option != 'Y') update(w_.x, previous.EI_x, current.EI_x, previous.kappa_x, current.kappa_x);
        if (rec_.bending_option != 'X') update(w_.y, previous.EI_y, current.EI_y, previous.kappa_y, current.kappa_y);
      }
      previous = current;
    }
  }
  return true;
}

void Passes::save_block() {
  for (int k = 0; k < block_size(); ++k) {
    const int pt = w_.block_offset + k;
    SavedBlock& s = w_.saved;
    s.rho[k] = rec_.pt_rho[pt];
    s.mx[k] = rec_.pt_mx[pt];
    s.my[k] = rec_.pt_my[pt];
    s.vx[k] = rec_.pt_vx[pt];
    s.vy[k] = rec_.pt_vy[pt];
    s.ux[k] = rec_.pt_ux[pt];
    s.uy[k] = rec_.pt_uy[pt];
    s.stiff_a[k] = rec_.pt_stiff_a[k];
    s.stiff_b[k] = rec_.pt_stiff_b[k];
    s.stiff_c[k] = rec_.pt_stiff_c[k];
    s.code[k] = rec_.pt_code[pt];
    w_.saved_ratio[k] = rec_.pt_rho[pt];
  }
}

// Brings back the record's values of the block. The segment stiffnesses and curvature offsets in
// the work area are not part of the saved state.
void Passes::restore_block() {
  for (int k = 0; k < block_size(); ++k) {
    const int pt = w_.block_offset + k;
    const SavedBlock& s = w_.saved;
    rec_.pt_rho[pt] = s.rho[k];
    rec_.pt_mx[pt] = s.mx[k];
    rec_.pt_my[pt] = s.my[k];
    rec_.pt_vx[pt] = s.vx[k];
    rec_.pt_vy[pt] = s.vy[k];
    rec_.pt_ux[pt] = s.ux[k];
    rec_.pt_uy[pt] = s.uy[k];
    rec_.pt_stiff_a[k] = s.stiff_a[k];
    rec_.pt_stiff_b[k] = s.stiff_b[k];
    rec_.pt_stiff_c[k] = s.stiff_c[k];
    rec_.pt_code[pt] = s.code[k];
  }
}

void Passes::run() {
  // The request holds for the first analysis and is withdrawn right after it.
  w_.ordinate_request = true;
  generate_block(rec_, w_);
  for (;;) {
    // 1. The analyses of the pass.
    if (w_.limit_marker == 1) w_.limit_marker = 2;
    w_.converged = true;
    if (!analyse(rec_, w_)) {
      rec_.status = 111;
      return;
    }
    w_.ordinate_request = false;
    // 2. The creep pass: the creep deformation f u of the permanent loads
    //    (f = 0.8 phi/(4 - 0.4 phi)) joins the imperfection, and the block
    //    starts over.
    if (w_.creep_flag == 1) {
      // Flag 2 ensures that this happens once. For phi = 2 the factor is 1.6 / 3.2 = 0.5, so half
      // of the displacement is added to the imperfection.
      w_.creep_flag = 2;
      const float phi = rec_.creep_phi;
      const float f = 0.8f * phi / (4.0f - 0.4f * phi);
      for (int k = 0; k < block_size(); ++k) {
        rec_.pt_ex_creep[k] = rec_.pt_ex0[k] + f * rec_.pt_ux[w_.block_offset + k];
        rec_.pt_ey_creep[k] = rec_.pt_ey0[k] + f * rec_.pt_uy[w_.block_offset + k];
      }
      // The negative amplitude keeps the summed shape unscaled.
      ugwaus(-1.0f, rec_.pt_ex_creep.data(), rec_.pt_ey_creep.data(), rec_, w_, w_.x.phi_imperfection,
             w_.y.phi_imperfection);
      w_.pass = 0;
      generate_block(rec_, w_);
      continue;
    }
    // 3. The instability branch.
    if (w_.instability == 1 && w_.pass > 0) {
      if (instability_branch()) return;
      continue;
    }
    // 4. The design of the block.
    w_.eps_s_iteration = design_steel_limit(rec_, w_.pass);
    if (bemssg(2, rec_, w_) == DesignOutcome::library_failed) {
      rec_.status = 9;
      return;
    }
    // The update just sets these flags, so they are cleared first; the previous pair is kept for
    // choosing the relaxation in step 8.
    w_.decrease_previous = w_.decrease;
    w_.decrease = false;
    w_.increase_previous = w_.increase;
    w_.increase = false;
    w_.at_maximum = false;
    if (w_.limit_marker != 2) w_.limit_marker = 0;
    sum_ = 0.0f;
    // 5. The stiffness update.
    if (!stiffness_update()) return;
    // 6. Convergence and the best state (the least reinforcement volume).
    sum_ /= static_cast<float>(total_segments());
    // With option 'S' both directions add to the sum: 0.6 over 10 segments gives 0.06, halved to
    // 0.03, which is still above 0.02.
    if (rec_.bending_option == 'S') sum_ /= 2.0f;
    if (sum_ > 0.02f && w_.decrease) w_.converged = false;
    if (w_.pass >= 1 && !w_.decrease) {
      bool volume_formed = true;
      float volume = 0.0f;
      int k = 0;
      for (int p = 0; p < rec_.n_parts; ++p) {
        for (int j = 0; j <= rec_.part_segments[p]; ++j, ++k) {
          const int pt = w_.block_offset + k;
          // One point with a code above 1 is enough to rule the state out as the best.
          if (rec_.pt_code[pt] > 1) volume_formed = false;
          if (j < rec_.part_segments[p] && rec_.pt_rho[pt] > 0.0f) {
            volume += w_.dl[p] * w_.values[p].A * rec_.pt_rho[pt];
          }
        }
      }
      // An equal volume keeps the earlier state. As saving starts at pass 1, saved_pass 0 can
      // stand for "nothing saved".
      if (volume_formed && volume < w_.best_volume) {
        w_.saved_pass = w_.pass;
        save_block();
        w_.best_volume = volume;
      }
    }
    // 7. The end of the pass.
    w_.stiffness_pass = false;
    if (w_.converged) return;
    if (w_.pass == 0 && w_.instability == 1) {
      rec_.status = static_cast<std::int16_t>(rec_.status + 2);
      return;
    }
    // Ends without convergence when the steel limit was met in an earlier pass, a point is at its
    // maximum ratio and no stiffness has grown.
    if (w_.limit_marker == 2 && w_.at_maximum && !w_.increase) return;
    // 8. The next pass with its relaxation divisor.
    ++w_.pass;
    w_.relaxation = w_.pass < 8 ? 2.0f : (w_.pass < 100 ? 2.5f : 6.0f);
    // When the stiffness moved in one direction over two passes, the smaller divisor 1.5 takes
    // larger steps. Changes in both directions keep the stronger damping.
    if (w_.pass > 2 && ((!w_.decrease && !w_.decrease_previous) || (!w_.increase && !w_.increase_previous))) {
      w_.relaxation = 1.5f;
    }
    w_.unstable_x = w_.unstable_y = false;
    // At the limit, status 6 means that the best saved state was put back, and 5 that there was
    // none.
    if (w_.pass == w_.pass_limit) {
      if (w_.saved_pass != 0) {
        rec_.status = 6;
        restore_block();
      } else {
        rec_.status = 5;
      }
      return;
    }
  }
}

}  // namespace

void second_order_passes(stuedat& record, Work& work) {
  Passes passes(record, work);
  passes.run();
}

}  // namespace orvastil
