// The input listing of a steel-beam position: everything the engineer
// entered, written into the position's print list with the texts, column
// heads and number formats of the listing mask file, and a system sketch
// per shown action as a drawing file of the position.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "beam/input/strein.h"

namespace beam {

// Per node two stiffness words (first the node of segment list 2, second
// the node of the fields), printed for column supports by the batch
// listing of the result program.
using SupportValues = std::array<std::array<float, 2>, 11>;

// The whole listing. Mode 1 is the listing of the input program: the work
// file "ARB1" is read first and the progress window shown; any other mode
// is the batch listing of the result program with the data in memory.
// |status| goes to the file and print-list routines; it is not 0 when the
// work file could not be read (nothing is then listed).
void Kavoi(int& status, int mode, const SupportValues& values_1, const SupportValues& values_2);

// General data, sections, system, details, end plates, supports, columns
// and the extra segment lists.
void Kavoi1(int& status, int mode, const SupportValues& values_1, const SupportValues& values_2,
            const std::string& title, std::string& progress_text);

// The load table (part 1) or the action table (part 2).
void Kavoi2(int& status, int part, int mode);

// The result program's form of the self-weight part of the loads: with the
// self weight included and a mode other than 1, called with the load-line
// format in place of the input program's fixed note, so that the loads the
// calculation used are listed. Unset: nothing in that place.
using SelfWeightLines = std::function<void(int mode, const std::string& load_format)>;
SelfWeightLines& self_weight_lines();

// Text line n of the current mask as a heading record (code 30).
void Listtext(int n);

// The rows of the hinges of one field or segment: letter (only in the
// first row of a direction, |first_row| then cleared), the number of the
// field or segment (only in its first row) and each position (m).
void Kavoi1pos(char letter, int number, const std::vector<float>& positions, bool& first_row);

// The two restraint columns of a support row in |line|, from |column_1|
// and |column_2| (9 characters each): "     1   " for a rigid, "     0   "
// for a free restraint, the spring value as written otherwise; a column
// support (type 9) shows its stiffnesses from the columns, "   stiele"
// in the input program when a column is given by its section, the batch
// values otherwise.
void Kavoi1lag(std::string& line, int type, float spring_1, float spring_2, int column_1, int column_2, int mode,
               float value_1, float value_2, const Lagersatz& columns);

}  // namespace beam
