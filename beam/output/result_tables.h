// The result sections of the steel-beam listing that print tables of
// values: section values (mask 110), the combination table (140), the
// deformations (120), internal forces (125) and support reactions (126) of
// a combination, the extreme reactions of an action (127) and the
// deflection check (150). Every text, heading and row format comes from
// the section's mask of the listing mask file; the sections supply the
// numbers, choose the format lines and edit columns.
//
// Units: positions x times the length factor (real control word 6),
// deformations in thousandths of the stored values (mm, mrad), internal
// forces as stored (kN, kNm, kNm2), reactions times the force factor (real
// control word 8), section values and deflections in the unit of section
// dimensions (real control word 5). Control word 2 selects the unit lines
// and row formats of the deformations and internal forces, 3 those of the
// deflection check and the section values, 4 those of the reactions.
#pragma once

#include <string>
#include <vector>

#include "beam/output/diagrams.h"
#include "beam/calc/result_access.h"

namespace kavo3 {

// Kavo_qw: the values of every section of the result file, scaled to the
// unit of section dimensions; all in exponent form when one value of one
// section lies above 100 or below 0.001 units (or is 0). An automatically
// chosen section is named by the candidate of the general block.
void Kavo_qw(const GeneralBlock& general);
// 1 (and the flag set) when v > 100 f or v < 0.001 f, else 0.
int Qwbereich(double v, double f, int& flag);
// One line of section values from mask line n: labels, the last q of the
// three values (fixed-point format of the unit, or the exponent format
// with the flag), units with the unit's letter.
void Qwzeile(int n, int q, int flag, double x1, double x2, double x3);

// Kavo_kt: per combination and action kind the distinct factor pairs
// with the load cases that carry them.
void Kavo_kt(const GeneralBlock& general);
// The lines of kind i (2 G, 3 Q, 4 F) of one combination: |line| the
// combination's first columns (blank once something of it is printed,
// |printed| then set).
void Kavo_kt2(int i, const std::vector<float>& T, const std::vector<float>& G, const std::string& kinds,
              const std::vector<LoadCaseHead>& heads, const std::string& line, bool& printed);

// Kavo_ve: the deformations of combination c (from 1); the explanation
// picture once per listing (|counter| 0 before it).
void Kavo_ve(const CombinationRecord& record, int c, int& counter);
// Kavo_sc: the internal forces of combination c, taken into the envelope.
void Kavo_sc(const CombinationRecord& record, int c, int& counter, Umhuelle& W, int n);
// Kavo_re: the support reactions of combination c, the torque about the
// shear-centre axis; free joints left out.
void Kavo_re(const CombinationRecord& record, int c, const GeneralBlock& general);
// Kavo_rs: the extreme reactions of action a (from 1); an action without
// load cases says so.
void Kavo_rs(const GeneralBlock& general, int a);
// Kavo_vf: the governing deflections Wy and Wz against the admissible ones.
void Kavo_vf(const GeneralBlock& general);

}  // namespace kavo3
