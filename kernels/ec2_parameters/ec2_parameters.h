// The national parameters of EC2 that the model-column library takes from a
// library of its own, Pirnesk32 (libPirnesk32.so), so that a site can put in
// the values of its national annex without rebuilding the model-column
// library. Three functions with C linkage, exported by name:
//
//   Ni_min_with_2_ord()        lower bound of the inclination of an isolated
//                              column, rad;
//   GetEndkriechzahl(h0, t0, environment)
//                              final creep coefficient phi(inf, t0) of
//                              normal-weight concrete; h0 = 2 Ac/u in mm,
//                              t0 the age at loading in days, environment
//                              0 dry (inside, RH 50 %), 1 humid (outside,
//                              RH 80 %);
//   Calculation_M_1(M, N, mode, M1, N1, M2, N2)
//                              the equivalent first-order moment of a braced
//                              member at a point with axial force N, from the
//                              member's end moments and axial forces (kNm,
//                              kN, compression negative); mode 0.
//
// The values are the project's national choice: those of ENV 1992-1-1,
// held in one table in ec2_parameters.cpp.
#pragma once

#include <cstdint>

extern "C" {

double Ni_min_with_2_ord();
double GetEndkriechzahl(double h0_mm, std::int32_t t0_days, std::int32_t environment);
double Calculation_M_1(double M, double N, std::int32_t mode, double M_first, double N_first, double M_last,
                       double N_last);
}
