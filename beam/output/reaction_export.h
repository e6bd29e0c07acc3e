// The support reactions of the result file as the listing and the load
// transfer use them: the reactions of a load case or combination with the
// torque about the shear-centre axis, the extreme reactions of one action
// over its load cases (Aufextr), and their publication to the load-transfer
// store (Reakexport3).
//
// Signs. A reaction record holds what the support exerts on the beam, in
// the axes of the calculation (x along the beam, z downward): a downward
// load gives a negative Fz. The listing and the load transfer turn the
// sign of forces and torques (a reaction becomes the load that the
// supporting member receives), so a downward load is a positive load on
// the support; the moment My of the z direction keeps the record's sign
// (published with the kind -5, the sign of the rotation turned).
//
// Torque axis. The solver's supports act at the system line through the
// centroid, and its torque reaction is the pure couple of the torsion
// support; the member's torque Mx of the stations is taken about the
// shear centre. The torque of a support about the shear-centre axis adds
// the moments of its own forces Fy, Fz (at the centroid, from the y and z
// supports at the same place) about that axis:
//   Mx,M = Mx + (ys - ym) Fz - (zs - zm) Fy
// with the centroid (ys, zs) and the shear centre (ym, zm) of the section
// at the support. The reactions of this unit carry that torque, so that a
// support's torque equals the member's end torque there.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "beam/calc/result_access.h"

namespace kavo3 {

// The reaction lists of a load case or combination: by direction X, Y, Z
// (index 0, 1, 2), X with its torque about the shear-centre axis.
using SupportReactions = std::array<std::vector<ReactionRecord>, 3>;
SupportReactions support_reactions(const std::array<ListReference, 3>& lists, std::uint16_t station_count,
                                   std::int32_t station_position, const GeneralBlock& general);
SupportReactions support_reactions(const LoadCaseRecord& load_case, const GeneralBlock& general);
SupportReactions support_reactions(const CombinationRecord& combination, const GeneralBlock& general);

// The extreme reactions of action a (1-based, as the beam input counts
// actions) in direction d (3 Z, 2 Y, 1 X): MAX[j][k] and MIN[j][k] for the
// joint j + 1 and component k + 1 (force, moment, third value), over the
// load-case records of the action; count the number of those records,
// joints the reaction count of the direction.
struct ExtremeReactions {
  static constexpr int max_joints = 11;
  std::array<std::array<float, 3>, max_joints> MAX{};
  std::array<std::array<float, 3>, max_joints> MIN{};
  std::array<std::array<int, 3>, max_joints> max_record{};
  std::array<std::array<int, 3>, max_joints> min_record{};
  int count = 0;
  int joints = 0;
};

// Whether joint j (1-based) of direction d (3 Z, 2 Y, 1 X) has reactions
// to list and publish: not a free joint (kind 3; in x a free joint that
// also slides along the beam, first word 1).
bool joint_listed(int d, int j);

// A variable action ("Q") whose third option word is 1: it is published and
// listed with its maximum and its minimum.
bool max_min_action(int a);

// Aufextr: MAX and MIN start at -1e38 and +1e38; each record of the action
// takes part with its own values, and with more than one record each
// extreme adds the parts of the same sign of every other record (the parts
// of a field-wise action act independently). The parts of a max/min action
// also need not act at all: its maximum is at least 0 and its minimum at
// most 0. An action without records keeps the start values (count 0).
ExtremeReactions Aufextr(int d, int a, const GeneralBlock& general);

// Reakexport3: mode 1 the supports, load cases and reaction names of the
// beam with the values -f MIN, f MAX, ... of the extreme reactions of each
// action (f the force factor, signs as the listing) into the position's
// load-transfer file (code 17); an action without load-case records gets no
// reactions. Mode 0 the names only, into the work file "Arb17". A failure
// of the store is shown in the load-transfer error box; true when the data
// set was written.
bool Reakexport3(int mode, const GeneralBlock& general);

}  // namespace kavo3
