#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/scratch_file.h"

namespace {
using namespace wall;

TEST(BaseChecksTry, Demo118) {
  earth_test::WallRun r;
  calculation_steps().Kuvi22 = Kuvi22;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(11) = kuvicm.Opt(12) = kuvicm.Opt(13) = 1;
  r.go();
  for (auto& e : r.errors) printf("ERR %s\n", e.c_str());
  const Kuvikr& c = kuvikr;
  printf("Ifehl %d Bw %g Delta %g Deltas %g Phim %g Gamm %g Cm %g\n", r.Ifehl, c.Bw, c.Delta*180/3.1415927, c.Deltas*180/3.1415927, c.Phim*180/3.1415927, c.Gamm, c.Cm);
  printf("Nd %g Nb %g Nc %g Kad %g Kab %g P0 %g Sigf %g Vb %g Eta %g Etag %g Iexz %d\n", c.Nd, c.Nb, c.Nc, c.Kad, c.Kab, c.P0, c.Sigf, c.Vb, c.Eta, c.Etag, kuvicm.Iexz);
  printf("Xe %g Ye %g Xp %g Yp %g Rend %g Dmax %g Nsp %d Omega %g Neg %d\n", c.Xe, c.Ye, c.Xp, c.Yp, c.Rend, c.Dmax, c.Nsp, c.Omega*180/3.1415927, c.Neg);
  for (int i=1;i<=c.Neg;++i) printf(" eg %g %g\n", c.Xeg(i), c.Yeg(i));
}
}  // namespace
