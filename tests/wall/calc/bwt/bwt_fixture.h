// The coefficient files of the bearing-capacity rules 1 and 3 as test
// data, in their layouts, with numbers from the closed forms of DIN 4017
// (the system's own rule 2) times its inclination factors, rounded as the
// formats hold them. They stand in for the tables a site installs; they
// are not the tables of those rules and are never installed.
//   "oenorm.bwt" (rule 1): "(I5)" the row count, then "(5F7.1)" rows of
//     friction angle, load inclination, Nc, Nd, Nb for phi = 25, 27.5, 30,
//     32.5, 35 degrees and delta = 0, 5, 10, 15, 20 degrees; the factors
//     times the load-inclination factors kappa.
//   "trbwt.seq" (rule 3): 64 records "(I10)", record 8 (i_a - 1) + i_b the
//     first record in "trbwt.rnd" of the block of base inclination
//     5 (i_a - 1) and ground inclination 5 (i_b - 1) degrees.
//   "trbwt.rnd" (rule 3): unformatted direct, 12-byte records 2 Nb, Nd,
//     Nc; per block rows for phi = beta, beta + 2.5, .. 40 degrees, each
//     the load inclinations 0, 5, .. min(phi, 40) degrees and, when fewer
//     than 9, a record of three zeros; the factors times kappa, lambda and
//     xi.
// DIN 4017: Nd = tan²(45 + phi/2) e^(pi tan phi), Nb = (Nd - 1) tan phi,
// Nc = (Nd - 1) / tan phi (phi = 0: 5, 1, 0); kappa_d = (1 - 0.7 tan d)³,
// kappa_b = (1 - tan d)³, kappa_c = (Nd kappa_d - 1) / (Nd - 1);
// lambda_b = (1 - 0.5 tan b)^6, lambda_d = (1 - tan b)^1.9,
// lambda_c = (Nd e^(-0.0349 b tan phi) - 1) / (Nd - 1);
// xi_b = xi_d = e^(-0.045 a tan phi), xi_c = (xi_d Nd - 1) / (Nd - 1)
// (phi = 0: xi_c = 1 - 0.0068 a); angles in degrees.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/records/records.h"

namespace bwt_fixture {

struct Factors {
  double Nc = 0, Nd = 0, Nb = 0;
};

inline constexpr double pi = 3.14159265358979;

inline Factors din_4017(double phi_deg) {
  if (phi_deg <= 0.0) return {5.0, 1.0, 0.0};
  const double tp = std::tan(phi_deg * pi / 180.0);
  const double k = std::tan((45.0 + phi_deg / 2.0) * pi / 180.0);
  const double Nd = k * k * std::exp(pi * tp);
  return {(Nd - 1.0) / tp, Nd, (Nd - 1.0) * tp};
}

// The factors of rule 2 times the inclination factors for the base
// inclination a, ground inclination b and load inclination d (degrees).
inline Factors inclined(double phi_deg, double a, double b, double d) {
  const Factors N = din_4017(phi_deg);
  const double tp = std::tan(phi_deg * pi / 180.0);
  const double td = std::tan(d * pi / 180.0), tb = std::tan(b * pi / 180.0);
  const double kd = std::pow(1.0 - 0.7 * td, 3), kb = std::pow(1.0 - td, 3);
  const bool cohesive = phi_deg <= 0.0;
  const double kc = cohesive ? 1.0 : (N.Nd * kd - 1.0) / (N.Nd - 1.0);
  const double lb = cohesive ? 1.0 : std::pow(1.0 - 0.5 * tb, 6), ld = cohesive ? 1.0 : std::pow(1.0 - tb, 1.9);
  const double lc = cohesive ? 1.0 - 0.4 * tb : (N.Nd * std::exp(-0.0349 * b * tp) - 1.0) / (N.Nd - 1.0);
  const double xb = std::exp(-0.045 * a * tp), xd = xb;
  const double xc = cohesive ? 1.0 - 0.0068 * a : (xd * N.Nd - 1.0) / (N.Nd - 1.0);
  return {N.Nc * kc * lc * xc, N.Nd * kd * ld * xd, N.Nb * kb * lb * xb};
}

inline constexpr int unit = 93;

// Writes the three files into dir; 0 or the run-time status of the first
// failure.
inline int write_files(const std::filesystem::path& dir) {
  auto& rec = platform::records();
  using platform::Access;
  using platform::Form;
  using platform::Status;
  int code = rec.open_host(unit, dir / "oenorm.bwt", Status::Unknown, Form::Formatted, Access::Sequential);
  if (code != 0) return code;
  const double phis[] = {25.0, 27.5, 30.0, 32.5, 35.0};
  const double deltas[] = {0.0, 5.0, 10.0, 15.0, 20.0};
  code = rec.write(unit, "(I5)", {std::int32_t{25}});
  for (const double phi : phis)
    for (const double d : deltas) {
      const Factors f = inclined(phi, 0.0, 0.0, d);
      if (code == 0)
        code = rec.write(unit, "(5F7.1)",
                         {static_cast<float>(phi), static_cast<float>(d), static_cast<float>(f.Nc),
                          static_cast<float>(f.Nd), static_cast<float>(f.Nb)});
    }
  if (const int closed = rec.close(unit); code == 0) code = closed;
  if (code != 0) return code;

  code = rec.open_host(unit, dir / "trbwt.rnd", Status::Unknown, Form::Unformatted, Access::Direct, 12);
  if (code != 0) return code;
  int record = 1;
  int starts[8][8] = {};
  for (int ia = 0; ia < 8; ++ia)
    for (int ib = 0; ib < 8; ++ib) {
      starts[ia][ib] = record;
      const double a = 5.0 * ia, b = 5.0 * ib;
      for (double phi = b; phi <= 40.0 + 1e-9; phi += 2.5) {
        int written = 0;
        for (double d = 0.0; d <= std::min(phi, 40.0) + 1e-9; d += 5.0, ++written) {
          const Factors f = inclined(phi, a, b, d);
          if (code == 0)
            code = rec.write_direct(unit, record++,
                                    {static_cast<float>(2.0 * f.Nb), static_cast<float>(f.Nd),
                                     static_cast<float>(f.Nc)});
        }
        if (written < 9 && code == 0) code = rec.write_direct(unit, record++, {0.0f, 0.0f, 0.0f});
      }
    }
  if (const int closed = rec.close(unit); code == 0) code = closed;
  if (code != 0) return code;

  code = rec.open_host(unit, dir / "trbwt.seq", Status::Unknown, Form::Formatted, Access::Sequential);
  if (code != 0) return code;
  for (int ia = 0; ia < 8; ++ia)
    for (int ib = 0; ib < 8; ++ib)
      if (code == 0) code = rec.write(unit, "(I10)", {std::int32_t{starts[ia][ib]}});
  if (const int closed = rec.close(unit); code == 0) code = closed;
  return code;
}

}  // namespace bwt_fixture
