// The support reactions that a steel beam announces to the load-transfer
// store: which components each support has, and the name, kind code and
// value of each reaction.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "beam/input/strein.h"

namespace beam {

// Lagkomp: the components of a node by its support type (0 fixed, 1 first
// free and second fixed, 2 first fixed and second free, 3 free, 4 both
// springs, 5 first free and second a spring, 6 first a spring and second
// free, 7 first fixed and second a spring, 8 first a spring and second
// fixed, 9 columns, z and y only). A spring component is present when its
// constant is not 0 (tolerance 1e-5). For z and y (direction 2) the first
// component is the translation with spring value 1 and the second the
// rotation with spring value 2; for x (direction 1) the first is the twist
// with spring value 2 and the second the warping with spring value 1.
void Lagkomp(std::int8_t support_type, float spring_1, float spring_2, int direction, const Lagersatz& columns,
             int& translation, int& rotation);

// Reaction values of a result run, per node (index node - 1) the three
// components, first and second value.
using NodeValues = std::vector<std::array<double, 3>>;

// Reakname: for reaction r (0-based) of n of a support and load case, the
// component it stands for, its name from the reaction-name line of mask
// 127 (strein.texte.scratch), its kind code and, with the values flag, its
// value. first_flag and second_flag are the components the support has
// (z, y: force and moment; x: the force in X and the torsion). The name
// ends in a NUL character.
void Reakname(int values_flag, int r, int n, int doubling, int first_flag, int second_flag, std::string& name,
              char direction, int& kind, int node, const NodeValues& second, const NodeValues& first, double& value);

// The reaction values of a result run per direction (0 z, 1 y, 2 x).
struct ReactionValues {
  std::array<NodeValues, 3> first;
  std::array<NodeValues, 3> second;
};

// What failed in an export: the text of the error box ('Error "7"') and
// the store's status; an empty text when all went well.
struct ReactionExportFailure {
  std::string text;
  int status = 0;
};

// The data set of the beam's supports, load cases and reaction slots from
// strein, with the values flag (values taken from |values|), written to
// |file| through the load-transfer store and released in every case.
// name_line(k) is text line k of the reaction-name mask (127 of the
// listing masks).
ReactionExportFailure export_reactions(int values_flag, const std::function<std::string(int line)>& name_line,
                                       const ReactionValues* values, const std::string& file);

// The values of load case l (0-based, the action l + 1) of a data set with
// values; nullptr for a load case that has none (a computed beam's action
// without loads): its supports get no reactions for it.
using LoadCaseValues = std::function<const ReactionValues*(int load_case)>;
// The same with values of their own per load case.
ReactionExportFailure export_reactions_per_load_case(int values_flag,
                                                     const std::function<std::string(int line)>& name_line,
                                                     const LoadCaseValues& values, const std::string& file);

}  // namespace beam
