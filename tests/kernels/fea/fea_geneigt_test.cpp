// Finite-element solver: an inclined beam whose element lengths are not
// decimal numbers. The input file gives node coordinates and load positions
// to six decimals, so the length of an element computed from its rounded
// coordinates and the end of a load item written as that length differ by
// some 1e-7 m; such a difference must not leave a sliver of a sub-element at
// the element's end (whose stiffness 12 EI / L^3 made the matrix singular
// for 6 and 14 elements while 4 and 8 ran).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "fe_testdatei.h"
#include "malvex.h"

namespace {

using namespace fetest;
namespace fs = std::filesystem;

// Runs the solver on the model in a folder of its own and reads the result.
Ergebnis rechneIn(const Balken& b, const std::string& ordner) {
  const fs::path p = fs::path(QUENDRA_BINARY_DIR) / "fea_geneigt_test" / ordner;
  fs::create_directories(p);
  const fs::path ein = p / "fe000000.000";
  std::ofstream(ein) << text(b);
  std::string meldung;
  const int status = kernels::Fearbeit(ein.string(), kernels::Feergebnisname(ein.string()), meldung);
  if (status != 0) throw std::runtime_error("FE-Lauf fehlgeschlagen: " + meldung);
  return lesen(kernels::Feergebnisname(ein.string()));
}

// The station of an element nearest to the local position x; the positions
// of the file are rounded to six decimals, so they are matched within 1e-5 m.
const Station& stationBei(const Ergebnis& e, int element, double x) {
  const auto& liste = e.stationen.at({element, 1});
  const Station* beste = &liste.front();
  for (const auto& s : liste)
    if (std::abs(s.x - x) < std::abs(beste->x - x)) beste = &s;
  if (std::abs(beste->x - x) > 1e-5) throw std::runtime_error("Station fehlt");
  return *beste;
}

TEST(FeGeneigterTraeger, GabellagerUndEinspannungInFeldmitteJedeTeilung) {
  // A beam rising 1:5 over lx = 10 m (length L = lx sqrt(1 + 1/25)), fork
  // support with the axial restraint at the start, clamp at mid-length, the
  // second half a cantilever. Uniform load q per unit element length across
  // the beam (SWL, element axis w = (sin a, 0, cos a), sin a = 1/sqrt 26).
  // In the beam's own axes, a = b = L/2 (span and cantilever), first order,
  // no axial force (the load is transverse):
  //   span, propped cantilever: RA = 3 q a / 8 at the fork,
  //     M(a/2) = RA a/2 - q a^2 / 8 = q a^2 / 16,  M(clamp, span side) = -q a^2 / 8;
  //   cantilever:               M(clamp, cantilever side) = -q b^2 / 2;
  //   clamp: transverse force 5 q a / 8 + q b, moment about +y
  //     q (b^2 - a^2) / 2 + 3 q a^2 / 8 (moments about the clamp).
  // Reactions are what the supports exert on the beam, in global x and z;
  // their components across the beam (x sin a + z cos a) are -RA and -RC,
  // along it (x cos a - z sin a) zero.
  // Tolerances: moments and transverse forces 1e-6 relative (the result file
  // carries ten digits, the rounded coordinates give the lengths to 1e-6 m).
  // Axial components within 1e-5 q L = 1e-3 kN: the coordinates rounded to
  // six decimals make the beam a polygon with kinks of some 1e-7 rad between
  // supports that both hold it axially, which carries about 1e-4 kN as
  // axial force for 6 and 14 elements (a plane frame on the same rounded
  // coordinates gives the same); 4 and 8 elements have decimal coordinates.
  const double lx = 10, q = 10, steigung = 0.2;
  const double L = lx * std::sqrt(1 + steigung * steigung);
  const double sinA = steigung / std::sqrt(1 + steigung * steigung);
  const double cosA = 1 / std::sqrt(1 + steigung * steigung);
  const double a = L / 2, b = L / 2;
  const double RA = 3 * q * a / 8, RC = 5 * q * a / 8 + q * b;
  const double MC = q * (b * b - a * a) / 2 + 3 * q * a * a / 8;
  const double Mfeld = q * a * a / 16, MlinksC = -q * a * a / 8, MrechtsC = -q * b * b / 2;
  auto nahe = [](double ist, double soll) { EXPECT_NEAR(ist, soll, 1e-6 * std::abs(soll) + 1e-9); };
  const double axial = 1e-5 * q * L;
  auto quer = [&](double Fx, double Fz) { return Fx * sinA + Fz * cosA; };
  auto laengs = [&](double Fx, double Fz) { return Fx * cosA - Fz * sinA; };

  for (const int n : {4, 6, 8, 14}) {
    SCOPED_TRACE("Elemente: " + std::to_string(n));
    Balken bk = Balken::gleichmaessig(lx, n);
    bk.steigung = steigung;
    const int m = n / 2;  // elements of the span, the clamp at node m + 1
    bk.gabel(1, true);
    bk.einspannung(m + 1);
    bk.strecke("SWL", q);
    // Mid-span a/2: the end of element m/2 for an even m, else the middle of
    // element (m + 1)/2, given as an output point.
    const double le = L / n;
    const int eFeld = (m + 1) / 2;
    const double xFeld = a / 2 - (eFeld - 1) * le;
    if (m % 2 == 1) bk.koord[eFeld] = {xFeld};
    Ergebnis e;
    ASSERT_NO_THROW(e = rechneIn(bk, "n" + std::to_string(n)));

    const double FxA = reaktion(e, bk, 1, "TRAN", 'X'), FzA = reaktion(e, bk, 1, "TRAN", 'Z');
    const double FxC = reaktion(e, bk, m + 1, "TRAN", 'X'), FzC = reaktion(e, bk, m + 1, "TRAN", 'Z');
    nahe(quer(FxA, FzA), -RA);
    nahe(quer(FxC, FzC), -RC);
    EXPECT_NEAR(laengs(FxA, FzA), 0, axial);
    EXPECT_NEAR(laengs(FxC, FzC), 0, axial);
    EXPECT_NEAR(FxA, -RA * sinA, axial);
    EXPECT_NEAR(FzA, -RA * cosA, axial);
    EXPECT_NEAR(FxC, -RC * sinA, axial);
    EXPECT_NEAR(FzC, -RC * cosA, axial);
    nahe(reaktion(e, bk, m + 1, "ROT", 'Y'), MC);
    nahe(reaktion(e, bk, 1, "TRAN", 'Y'), 0);
    nahe(stationBei(e, eFeld, xFeld).s[4], Mfeld);
    nahe(stationBei(e, m, le).s[4], MlinksC);
    nahe(stationBei(e, m + 1, 0).s[4], MrechtsC);
    EXPECT_NEAR(stationBei(e, 1, 0).s[0], 0, axial);  // no axial force
  }
}

}  // namespace
