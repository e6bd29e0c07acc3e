// The bind table of the current position in memory (load_bind) and on disk
// through the load-transfer store: the position's file of code 016 or the
// work file "Arb16". Cells are addressed by 1-based indices (i, j, k).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "positions/loadbind.h"

namespace positions {

// The value of a cell whose source position has no load-transfer data: no
// load. Never use a value for which is_no_load_value holds as a load.
inline constexpr double no_load_value = 1e300;
inline bool is_no_load_value(double value) { return value >= 1e299; }

// The 64 bytes of a cell record and back.
std::array<unsigned char, 64> bind_record_bytes(const IBindStruct& cell);
IBindStruct bind_record_of(const std::array<unsigned char, 64>& bytes);

// Mode 1 reads the table (fresh, all cells cleared first; stored cells whose
// indices lie outside the dimensions are dropped with one message), mode 2
// frees it, mode 0 writes and frees it, mode 3 writes it and keeps it (also
// when the write fails, so that the next save does not write an empty
// table over every binding).
void Loadbind(int mode, const std::string& path);

// The bind file of the current position: project directory + "dat####.016".
std::string position_bind_file();
// The work form.
inline constexpr std::string_view bind_work_file = "Arb16";

// Loadbind(mode) on the current position's bind file; nothing without a
// current position.
void Lbpos(int mode);
// Opens the table of the current position with its dimensions (nothing
// when one is 0 or less): the position's bind file (flag not 0) or Arb16.
void Lwinit(int use_position_file, int dimension_1, int dimension_2, int dimension_3);
void Lwsichern(int use_position_file);
void Lwverwerfen();

int Lwflag(int i, int j, int k);
void Lwkopie(int i1, int j1, int k1, int i2, int j2, int k2);
void Lwloesch(int i, int j, int k);
// The value of the cell: own value x factor, reaction value x factor, or
// no_load_value (status 0) when the source has no load-transfer data.
std::int16_t Lwholwert(double& value, int i, int j, int k);

// The position file (without extension, its folder resolved) of
// source_path; a negative status,
// without a message, when it names no position file of a project directory
// of this installation.
std::int16_t source_position_file(std::string_view source_path, std::string& file);

// The reaction (support, load case, reaction) that the source position of
// source_path (project directory + source reference) published: status 0
// and published false when it has published none; a negative status after
// one error box when the source is no position file of a project
// directory of this installation or its data set is damaged.
std::int16_t source_reaction(std::string_view source_path, int support, int load_case, int reaction, double& value,
                             bool& published);

// The error boxes of the bind and value routines: the label, and for the
// status -1 to -4 the store's text.
void Lbfehler(std::string_view label, int status);
void Lwfehler(std::string_view label, int status);

// The markers of all cells (for the free marker numbers).
std::vector<int> bind_table_markers();
// The cells of the open table with their references and kinds as one
// string: equal strings, equal tables (what an input pass compares to find
// out whether a binding changed).
std::string bind_table_bytes();
// Cell (i, j, k) of the open table; nothing when an index lies outside.
IBindStruct* bind_cell(int i, int j, int k);
// Its 260-character source reference and its kind; nullptr and 0 outside.
std::string* bind_cell_reference(int i, int j, int k);
std::int16_t bind_cell_kind(int i, int j, int k);
// A reference up to its last significant character (blanks and NULs cut).
std::string reference_text(std::string_view reference);

}  // namespace positions
