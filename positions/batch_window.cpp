/*
 * Draws the progress window of a batch in text cells, with the bar itself drawn as pixel lines.
 * Berwin counts the batch list on its first call, keeps the result in que_pos and passes the entry
 * count to Stapaus, which decides by size and sign of that count how much is drawn. Later calls
 * reuse the stored numbers.
 */
#include "positions/batch_window.h"

#include <cstdlib>
#include <string>

#include "framework/window/buttons_frames.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_pos.h"
#include "positions/batch_list.h"

namespace positions {
namespace {

// With 50 cells each cell stands for two percent.
constexpr int bar_cells = 50;

struct ProgressTexts {
  Text<25> text_1;
  Text<25> text_2;
};
ProgressTexts& last_texts() {
  static ProgressTexts texts;
  return texts;
}

// The added blanks explain the field widths below: 25 + 2 = 27 for the texts and 16 + 2 = 18 for
// the name.
std::string framed(std::string_view text) { return " " + std::string(text) + " "; }

}  // namespace

void Berwin(std::string_view text_1, std::string_view text_2) {
  // The flag is set before counting, so the list file is read once and the percentage stays fixed
  // for the rest of the run.
  if (que_pos.batch_counted == 0) {
    que_pos.batch_counted = 1;
    const BatchCount count = count_batch_list(commal.unit_batch_list);
    que_pos.batch_entry_count = count.entries;
    que_pos.batch_percentage = batch_percentage(count);
  }
  que_pos.batch_position_name = compos.position_name;
  Stapaus(text_1, text_2, que_pos.batch_entry_count);
}

void Berwin0(std::string_view text_1, std::string_view text_2) { Stapaus(text_1, text_2, 0); }

void Stapaus(std::string_view text_1, std::string_view text_2, int count) {
  if (count > 0) {
    framework::Lmfens(5, 19, 8, 42);
    framework::Lmprin(17, 18, 34, 6, 12, " BERECHNUNG ", 3);
    framework::Lmphel(6, 34, 1, 12, 1);
    framework::Fnw(21, 8, 8, que_pos.variant == 1 ? "Plan Nr." : "Position");
    framework::Fnw(21, 10, 8, "Aktion  ");
  }
  if (count != 0) framework::Lmtief(8, 32, 18, framed(que_pos.batch_position_name.view()));
  // Cut to 25 characters, the size of the field; the minimum also lets shorter texts through
  // unchanged.
  last_texts().text_1 = Text<25>(text_1.substr(0, std::min<std::size_t>(text_1.size(), 25)));
  last_texts().text_2 = Text<25>(text_2.substr(0, std::min<std::size_t>(text_2.size(), 25)));
  framework::Lmtief(10, 32, 27, framed(last_texts().text_1.view()));
  framework::Lmtief(11, 32, 27, framed(last_texts().text_2.view()));
  if (std::abs(count) <= 1) return;

  if (count > 0) {
    framework::Lmfens(15, 9, 5, 62);
    framework::Lmprin(17, 18, 29, 16, 23, que_pos.variant == 1 ? " Berechnete Plan Nr.   " : " Berechnete Positionen ",
                      3);
    framework::Lmphel(16, 29, 1, 23, 1);
    framework::Fnw(11, 18, 58, "0%" + std::string(52, ' ') + "100%");
    framework::Lmtief(18, 14, bar_cells, "");
  }
  // Integer division rounds down: 37 percent gives 37 * 50 / 100 = 18 cells.
  const int cells = que_pos.batch_percentage * bar_cells / 100;
  framework::CellRect r = framework::Lmxypi(14, cells, 18);
  // For a very short bar the right end would lie at or before the left end, so a minimum width is
  // set that still shows a stub at 0 percent.
  if (r.x2 - 3 <= r.x1 + 1) r.x2 = r.x1 + 6;
  for (int y = r.y2 - 10; y <= r.y2 - 3; ++y) framework::Lmline(r.x1 + 1, y, r.x2 - 3, y, 11, 1);
}

}  // namespace positions
