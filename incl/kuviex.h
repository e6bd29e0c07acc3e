// The mask state of the retaining-structure input kuvi1: the state words of
// the nine input masks (stored with the position), the row states of the
// tables, the shared return word, the menu flags and mode, and the label and
// field tables of the mask being shown, which each mask fills in code before
// it lets the mask engine draw and edit it (wall/input/mask_engine.h).
//
// Rows of the tables are engine rows: a label or field given in row r is
// drawn in text row r - 2. Numbers are 1-based where the masks name them
// (field n, order number n, row state n).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Row state of a table row that was never confirmed.
inline constexpr std::int32_t row_not_entered = -99999;
// Labels and fields of one mask at most.
inline constexpr int mask_table_capacity = 75;

struct MaskLabel {
  int row = 0;     // engine row; negated once the engine has drawn it
  int column = 0;  // first column of the text
  int text = 0;    // numbered text; 0 draws nothing (a table header took it)
};

struct MaskField {
  // Set by the mask.
  int row = 0, column = 0;
  int order = 0;  // the field's place in the editing sequence
  int kind = 0;   // 1..14, and 21..30 for the fixed fields above a table
  std::string format = "(F6.2)";
  int help = 0;               // help topic shown with F1
  int active = 1;             // edited only while above 0
  int colour = 0;             // colour role of a shown choice entry (kind 12), 0 the mask's own
  int max_length = 0;         // text fields
  int bind_mode = 0;          // real fields: 1 or 2 may be bound to load transfer
  std::array<int, 3> cell{};  // its bind-table cell (i, j, k)
  // Value slots; the field's kind uses one of them. A choice field keeps
  // first x 1000 + last of its texts in the real slot.
  std::int32_t ivalue = 0;
  float rvalue = 0.0f;
  double dvalue = 0.0;
  std::string text;
  // The proposal offered for a table row that is not entered yet.
  std::int32_t iproposal = 0;
  float rproposal = 0.0f;
  double dproposal = 0.0;
  std::string tproposal;
  int edit_count = 0;             // raised at every edit, 3 once really edited
  int entered = row_not_entered;  // 0 once confirmed with Enter
  // Set by the engine.
  int width = 1;          // cells of the value
  int band = 0;           // cells of its background band from its column
  char hot_key = 0;       // the Alt letter or digit of a yes/no button
  float last_result = 0;  // the value the field input handed back last,
  int last_row = 0;       // in this table row
  int list_first = 1;     // first entry shown of a long choice list
};

struct Kuviex {
  // State words of the nine input masks (each mask's first-visit word among
  // them), stored with the position.
  std::array<std::int32_t, 100> Mstat{};
  // The table-row state block: words 1..30 the row states of the current
  // table (row_not_entered or 0).
  std::array<std::int32_t, 100> Zeilst{};
  std::array<std::int32_t, 30> row_flags{};  // 1: the row came by an insertion
  std::int32_t Mret = 0;                     // return code of the last field input
  std::array<std::int32_t, 25> Menflag{};    // 0 offered, 1 shown only
  std::int32_t menu_mode = 0;                // 3 new, 4 new without clearing, 5 stored position

  // The mask being shown.
  std::vector<MaskLabel> labels;
  std::vector<MaskField> fields;
  std::array<int, mask_table_capacity + 1> field_of_order{};  // field of order number n
  int current_order = 1;                                      // the field edited next, and the one left last
  int first_visit_word = 0;                                   // the mask's first-visit word in Mstat, 0 none
  int current_row = 0;                                        // the table row whose fields are edited
  int table_last_row = 0;                                     // the screen row of the table's last visible row
};

inline Kuviex kuviex;
