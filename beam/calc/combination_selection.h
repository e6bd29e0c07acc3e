// The selection of the governing combinations (Kavo5): a continuous beam
// of constant stiffness on rigid supports under a variable action applied
// field by field is governed by few patterns of loaded fields: all fields,
// alternate fields, two adjacent fields with alternate fields beyond (the
// maximum support moment), besides no field. Every combination of the
// combination file is rated against these patterns, the verdicts go into
// the scratch file "arb7_tmp", the user may review and change the choice in
// the selection mask (selection_mask.h) when the check options ask for it,
// the disk must hold the result file for the chosen ones, and the choice is
// written into the combination file: a dropped combination gets type 0,
// the header the selection's status.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "beam/calc/kernel_model.h"
#include "beam/input/strein.h"

namespace kavo2 {

// The scratch file of the selection records.
inline constexpr const char* selection_file = "arb7_tmp";
inline constexpr int combination_unit = 30;
inline constexpr int selection_unit = 35;
inline constexpr int selection_record_length = 10;
inline constexpr std::size_t block_size = 1000;

// What the selection takes from the beam input (the work file "ARB1").
struct SelectionAction {
  std::int32_t number = 0;  // the action's number in the beam input
  char kind = ' ';          // "G", "Q", "F"
  bool field_wise = false;
};
struct SelectionOptions {
  int mode = 0;      // 0 every combination, 1 by test 1, 2 by test 2
  bool ask = false;  // the selection mask
  std::array<int, 3> fields{};  // X, Y, Z
  std::vector<SelectionAction> actions;  // in input order
  bool self_weight_first = false;        // the input's first action is the self weight
  bool separate_serviceability = false;  // the actions carry serviceability factors of their own
};
SelectionOptions selection_options(const Strein& input);
// The options from a beam work file in the current directory; none when it
// cannot be read.
std::optional<SelectionOptions> read_selection_options(std::string_view work_file);

// A load case's head as the selection reads it from the combination file.
struct SelectionHead {
  char kind = ' ';
  std::int16_t action = 0;  // index in the kernel's actions, -1 the self weight
  std::int16_t group = -1;  // field of a field-wise load case, else -1
  char direction = ' ';
};

// The governing field patterns of a direction with n fields (Musterbau):
// 2 for one field (both load it), 4 for two, n + 3 from three on: 1 every
// field, 2 none, 3 the even fields, 4 the odd fields, 4 + s the fields s
// and s + 1 with s - 2, s - 4, ... before and s + 3, s + 5, ... after them.
// pattern[p][f]: pattern p + 1 loads field f + 1.
using FieldPattern = std::array<bool, 10>;
std::vector<FieldPattern> Musterbau(int n);

// The first pattern from start to end (1-based) that agrees with the
// loaded state on every present field, or 0.
int Mustersuche(const std::vector<FieldPattern>& patterns, const FieldPattern& present, const FieldPattern& loaded,
                int start, int end);

// The beam input's words that the tests read, with the pattern tables of
// X, Y and Z.
struct SelectionModel {
  SelectionOptions options;
  std::vector<SelectionHead> heads;
  std::array<std::vector<FieldPattern>, 3> patterns;
};
SelectionModel selection_model(const SelectionOptions& options, const std::vector<SelectionHead>& heads);

// Test 1: every field-wise variable action, in every direction where one of
// its fields is loaded, loads its fields in a governing pattern. 1 or 0.
int Isver1(const SelectionModel& m, const std::vector<float>& factors_T);
// Test 2: the field-wise variable actions load their fields in one common
// pattern (a disagreement in X or Y ends that direction without verdict).
// 1, 0, or -1 with fewer than two field-wise variable actions.
int Isver2(const SelectionModel& m, const std::vector<float>& factors_T);

// One entry of a combination's composition: the action's number in the
// beam input, the direction letter and field number of a field-wise load
// case (field 0: none).
struct CompositionEntry {
  std::int32_t action = 0;
  char direction = ' ';
  int field = 0;
};
// One display line of a combination: the kind letter, the factor pair and
// the entries of the load cases that carry the pair (their text at most 27
// characters).
struct CompositionLine {
  char kind = ' ';
  float factor_T = 0.0f;
  float factor_G = 0.0f;
  std::vector<CompositionEntry> entries;
};
// The display lines of a combination: per kind letter G, Q, F, per factor
// pair that Bbbbb collects for the letter, the load cases of the letter
// whose two factors equal the pair, as many lines as their texts need.
std::vector<CompositionLine> composition_lines(const SelectionModel& m, const std::vector<float>& factors_T,
                                               const std::vector<float>& factors_G);
// The text of one entry ("2, " or "2z3, "): 3 characters for an action
// number below 10, 4 otherwise, and 2 or 3 more for the field.
std::string entry_text(const CompositionEntry& e);
// Zeilenzahl: the number of display lines of a combination.
int Zeilenzahl(const SelectionModel& m, const std::vector<float>& factors_T, const std::vector<float>& factors_G);

// A selection record (Auswahlsatz) of "arb7_tmp", 10 bytes.
struct Auswahlsatz {
  std::int8_t chosen = 0;  // 1 yes, 0 no
  std::int8_t type = 0;
  std::int8_t test1 = 0;
  std::int8_t test2 = 0;
  std::int32_t first_line = 0;  // the combination's first display line, from 1
  std::int16_t lines = 0;
};
void Wr_kv(int k, const Auswahlsatz& r);
Auswahlsatz Re_kv(int k);

// A block of up to 1000 selection records: its first display line, its
// display lines and its records.
struct SelectionBlock {
  std::int32_t first_line = 0;
  std::int32_t lines = 0;
  std::int32_t count = 0;
};

// The working data of one selection: what the mask shows and changes.
struct SelectionWork {
  SelectionModel model;
  std::uint16_t nA = 0;
  std::uint16_t nK = 0;
  std::int32_t head_position = 0;
  std::int32_t table_position = 0;
  std::int32_t size1 = 0;
  std::int32_t size2 = 0;
  double seconds_per_combination = 0.0;
  std::int64_t free_kilobytes = -1;  // -1: unknown
  std::vector<SelectionBlock> blocks;
  int block_in_memory = 0;  // 1-based; 0 none
  std::vector<Auswahlsatz> records;
  std::int32_t chosen = 0;
  std::int32_t total_lines = 0;
  // counts of the types 1 to 3 and of the combinations passing test 1, 2
  std::array<std::int32_t, 3> per_type{};
  std::int32_t passing_test1 = 0;
  std::int32_t passing_test2 = 0;
};
// The kilobytes the result file needs for the chosen combinations.
std::int64_t needed_kilobytes(const SelectionWork& w);
// Loads the records of a block (1-based) from "arb7_tmp".
void load_block(SelectionWork& w, int block);

// The combination and its line that a display line of the selection mask
// belongs to (both from 1); the block holding it is loaded first.
struct DisplayLine {
  int combination = 0;
  int line = 0;
};
// A display line that no combination owns (" Error KAVO - 10245"): the
// selection ends with the error of its memory.
struct SelectionLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
DisplayLine Zeilekomb(SelectionWork& w, int display_line);
// The selection record of a combination (from 1) in the block in memory.
Auswahlsatz& record_of(SelectionWork& w, int combination);

// The width of a composition line of the selection mask.
inline constexpr std::size_t composition_line_width = 50;
// St5_kbew: the composition lines of a combination as the mask shows them,
// 50 characters each: the kind letter in columns 1-2 ("FA" for F), the
// load-bearing factor in columns 5-10 "(f6.3)", with separate
// serviceability factors that one in columns 13-18, the entries' text
// centred at column 21 + (32 - length) div 2.
std::vector<std::string> St5_kbew(const SelectionModel& m, const std::vector<float>& factors_T,
                                  const std::vector<float>& factors_G);

// Inikavo5: reads the heads and every combination of the combination file
// (open on combination_unit), rates them and writes their records to
// "arb7_tmp"; the blocks with their display lines.
void Inikavo5(SelectionWork& w);
// Arb7kenn: type 0 into the combination file's table for every combination
// whose record says it is not chosen.
void Arb7kenn(const SelectionWork& w);

// The selection mask and the free space of the disk, as the program
// installs them. The mask (run only with the ask switch) returns 3 when
// the user cancels; without a mask the combinations stay as rated; a mask
// that may not run (a batch without printing) returns 1 at once. The
// free space is asked in bytes; none when it cannot be told.
using SelectionMask = std::function<int(SelectionWork&)>;
using FreeSpaceQuery = std::function<std::optional<std::uintmax_t>()>;
void set_selection_mask(SelectionMask mask);
void set_free_space_query(FreeSpaceQuery query);
// After the selection (the program redraws its status line).
void set_selection_end(std::function<void()> done);

// Kavo5: the selection on the combination file "arb7" of the current
// directory (written, closed); the beam input from the work file "ARB1".
// Lines for the protocol go to the kernel's scratch file. 0, or -1 when
// its memory failed or the mask met a display line that no combination
// owns (SelectionLineError); the pass then fails as for its memory.
int Kavo5(const Rechkern& kern);

// Whether the beam has spring supports, columns or hinges (the governing
// patterns are proven for rigid supports and a continuous beam).
bool springs_or_hinges(const Eingabemodell& m);

}  // namespace kavo2
