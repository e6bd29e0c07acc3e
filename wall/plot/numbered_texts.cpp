/*
 * Opens the text files at program start and hands out single texts by number, from memory where
 * possible. Intxtn checks the count, opens the record file and sizes the cache, so it must run
 * before the first Extvel. Extvel looks in the cache first and otherwise reads the record and
 * stores it. The cache is one pool of NUL-ended texts with a table of start positions, both held
 * in txtvel.
 */
#include "wall/plot/numbered_texts.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/file_open.h"
#include "framework/core/start_hooks.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "wall/plot/protocol.h"

namespace wall {

namespace {

constexpr int record_length = 80;
// A cached text is found within this many characters of its start, or the
// cache is damaged.
constexpr int cache_search_limit = 255;

bool terminator(char c) { return c == '\0' || static_cast<unsigned char>(c) == 0xFF; }

// Callers return right after this call, so they do not depend on stop_program never coming back.
void stop_with(const std::string& text) {
  framework::show_error_box(text, "Programmstop");
  framework::stop_program(1);
}

void clear_cache() {
  // An offset of 0 means "not cached". The old characters may stay in the pool, since they are
  // reached only through the offsets.
  std::fill(txtvel.text_offset.begin(), txtvel.text_offset.end(), 0);
  txtvel.pool_used = 0;
}

// Stores text(1:len) and a NUL at the end of the cache; false when it does
// not fit (pool_used + len + 1 must stay below the pool size).
bool cache(int n, std::string_view text, int len) {
  // With a pool of 1000 and 990 used, a text of 8 characters fits (999) and one of 9 is refused
  // (1000).
  if (txtvel.pool_used + len + 1 >= txtvel.pool_size) return false;
  if (n < 1 || n > static_cast<int>(txtvel.text_offset.size())) return false;
  if (static_cast<int>(txtvel.text_pool.size()) < txtvel.pool_size)
    txtvel.text_pool.resize(static_cast<std::size_t>(txtvel.pool_size), '\0');
  // Offsets count from 1 so that 0 stays free as the empty mark. A first text of 5 characters gets
  // offset 1 and uses 6 places with its NUL; the next one gets offset 7.
  txtvel.text_offset[static_cast<std::size_t>(n - 1)] = txtvel.pool_used + 1;
  const auto at = static_cast<std::size_t>(txtvel.pool_used);
  std::copy_n(text.begin(), len, txtvel.text_pool.begin() + static_cast<std::ptrdiff_t>(at));
  txtvel.text_pool[at + static_cast<std::size_t>(len)] = '\0';
  txtvel.pool_used += len + 1;
  return true;
}

}  // namespace

void Intxtn() {
  txtvel.progress_text.assign("");
  // The captions are texts of the screen, in code page 850 (0x81 is "ü").
  txtvel.choice_word_1.assign(" korrigieren ");
  // The literal is split after \x81 because the "b" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  txtvel.choice_word_2.assign(" \x81" "bergehen ");
  txtvel.choice_word_3.assign(" alle \x81" "bergehen ");

  const std::string stem = txtvel.program_id.trimmed();
  platform::Text<40> name(stem + ".sqn");
  // The 4 is the length of ".sqn"; ".rnn" is just as long, so the same value serves the second
  // open.
  const int name_length = static_cast<int>(stem.size()) + 4;
  const int unit = commal.unit_framework;
  int status = 0;
  framework::Openan(unit, status, name_length, name.view(), framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, comfilgr.group[0]);
  std::int32_t count = 0;
  const int read = platform::records().read(unit, "(I5)", {count});
  // Closed before the result is judged, so the unit is free again on the error paths too.
  framework::Closan(unit, status);
  if (read != platform::ios::ok || count < 0) {
    stop_with("Fehler: Die Anzahl der Texte in " + stem + ".sqn ist nicht lesbar");
    return;
  }
  txtvel.text_count = count;
  if (txtvel.text_count > txtvel.text_capacity) {
    stop_with("Fehler: Anzahl der Texte ueberschreitet die moegliche\n        Anzahl von " +
              std::to_string(txtvel.text_capacity) + ": " + std::to_string(txtvel.text_count));
    return;
  }

  name.assign(stem + ".rnn");
  // This unit stays open, because Extvel reads its records from it during the run.
  framework::Openan(text_unit, status, name_length, name.view(), framework::open_old, framework::form_unformatted,
                    framework::access_direct, record_length, comfilgr.group[0]);
  txtvel.text_offset.assign(static_cast<std::size_t>(std::max(txtvel.text_capacity, 0)), 0);
  txtvel.text_pool.assign(static_cast<std::size_t>(std::max(txtvel.pool_size, 0)), '\0');
  txtvel.pool_used = 0;
}

void Extvel(int n, std::string& text, int& len) {
  if (text.size() < static_cast<std::size_t>(record_length)) text.resize(record_length, ' ');
  const int room = static_cast<int>(text.size());
  // A text that fills the whole variable gets no NUL, so callers must go by len and not search for
  // the end.
  auto terminate = [&](int at) {
    if (at < room) text[static_cast<std::size_t>(at)] = '\0';
  };
  len = 0;
  if (n <= 0 || n > txtvel.text_count) {
    text[0] = '\0';
    return;
  }

  const int k = n <= static_cast<int>(txtvel.text_offset.size()) ? txtvel.text_offset[static_cast<std::size_t>(n - 1)]
                                                                 : 0;
  if (k > 0) {
    // Up to and including the first NUL, as far as the variable reaches.
    const std::string_view pool(txtvel.text_pool);
    const std::size_t start = static_cast<std::size_t>(k - 1);
    const std::size_t end = pool.find('\0', start);
    // Cached texts have at most 80 characters, so a missing or distant NUL shows that the offset
    // or the pool has been overwritten.
    if (end == std::string_view::npos || end - start > static_cast<std::size_t>(cache_search_limit)) {
      stop_with("EXTVEL");
      return;
    }
    len = std::min(static_cast<int>(end - start), room);
    std::copy_n(pool.begin() + static_cast<std::ptrdiff_t>(start), len, text.begin());
    terminate(len);
    return;
  }

  std::string record;
  // A failed read is not cached, so each further request for this text tries the file again and
  // adds another note.
  if (platform::records().read_direct_bytes(text_unit, n, record) != platform::ios::ok) {
    protocol_note("Text " + std::to_string(n) + " fehlt in der Textdatei " + txtvel.program_id.trimmed() + ".rnn");
    text[0] = '\0';
    return;
  }
  record.resize(record_length, ' ');
  // The whole record is copied, so characters behind the terminator may remain in text after the
  // NUL. From the cache only len characters are copied and the caller's old contents stay there;
  // what lies beyond len has no meaning.
  std::copy(record.begin(), record.end(), text.begin());
  while (len < record_length && !terminator(record[static_cast<std::size_t>(len)])) ++len;
  terminate(len);
  const std::string_view chars(record.data(), static_cast<std::size_t>(len));
  // The caller already has its text here. Emptying the cache makes room for the second attempt,
  // and if that fails too the text is merely read from the file again next time.
  if (!cache(n, chars, len)) {
    clear_cache();
    cache(n, chars, len);
  }
}

void Extvel2(int /*spare*/, int n, std::string& text, int& len) { Extvel(n, text, len); }

std::string text_of(int n) {
  std::string text;
  int len = 0;
  Extvel(n, text, len);
  // Extvel widens the string to 80 characters; cutting at len removes the NUL and the filling.
  return text.substr(0, static_cast<std::size_t>(len));
}

int Strlen(std::string_view text) {
  // A text without a terminator gives its full size, or 255 if it is longer.
  const int limit = std::min(static_cast<int>(text.size()), cache_search_limit);
  int n = 0;
  while (n < limit && !terminator(text[static_cast<std::size_t>(n)])) ++n;
  return n;
}

}  // namespace wall
