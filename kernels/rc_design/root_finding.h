// Root of a continuous function in a bracket by Brent's method (inverse
// quadratic interpolation and secant steps, safeguarded by bisection).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace kernels::rc {

struct Root {
  bool ok = false;
  double x = 0.0;
};

// f(a) = fa and f(b) = fb of opposite signs (or one of them 0). The root is
// found to the absolute tolerance tol; ok = false when the bracket holds no
// sign change or the iteration does not converge in max_iterations steps.
template <class F>
Root brent_root(F&& f, double a, double b, double fa, double fb, double tol, int max_iterations = 200) {
  if (fa == 0.0) return {true, a};
  if (fb == 0.0) return {true, b};
  if ((fa > 0.0) == (fb > 0.0) || !std::isfinite(fa) || !std::isfinite(fb)) return {false, a};
  double c = a, fc = fa;
  double step = b - a, previous_step = step;
  for (int iteration = 0; iteration < max_iterations; ++iteration) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      step = previous_step = b - a;
    }
    if (std::abs(fc) < std::abs(fb)) {
      a = b, b = c, c = a;
      fa = fb, fb = fc, fc = fa;
    }
    const double tol1 = 2.0 * std::numeric_limits<double>::epsilon() * std::abs(b) + 0.5 * tol;
    const double half = 0.5 * (c - b);
    if (std::abs(half) <= tol1 || fb == 0.0) return {true, b};
    if (std::abs(previous_step) >= tol1 && std::abs(fa) > std::abs(fb)) {
      const double s = fb / fa;
      double p = 0.0, q = 0.0;
      if (a == c) {  // secant
        p = 2.0 * half * s;
        q = 1.0 - s;
      } else {  // inverse quadratic interpolation
        const double qa = fa / fc, r = fb / fc;
        p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::abs(p);
      const double limit1 = 3.0 * half * q - std::abs(tol1 * q);
      const double limit2 = std::abs(previous_step * q);
      if (2.0 * p < std::min(limit1, limit2)) {
        previous_step = step;
        step = p / q;
      } else {
        step = half;
        previous_step = step;
      }
    } else {
      step = half;
      previous_step = step;
    }
    a = b;
    fa = fb;
    b += std::abs(step) > tol1 ? step : std::copysign(tol1, half);
    fb = f(b);
    if (!std::isfinite(fb)) return {false, b};
  }
  return {false, b};
}

}  // namespace kernels::rc
