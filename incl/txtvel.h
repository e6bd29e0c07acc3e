// The text common of the retaining-structure plot library: the numbered
// texts of "kuvi.sqn" / "kuvi.rnn" with their cache, the progress text of
// the batch progress window, the choice of the error window, the line
// buffer of the list writers and the table state of the list conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/records/records.h"

struct Txtvel {
  std::int32_t text_count = 0;     // number of texts, from the index file
  std::int32_t text_capacity = 0;  // greatest number accepted (1300 in kuvi2, 1400 in kuvi1)
  std::int32_t pool_size = 0;      // characters of the cache (9800 in both programs)
  std::int32_t pool_used = 0;      // characters of the cache in use
  // Position (from 1) of text n's cached copy in the pool, 0 when not
  // cached; index n - 1 for text n.
  std::vector<std::int32_t> text_offset;
  std::string text_pool;                  // pool_size characters: cached texts, each followed by a NUL
  platform::Text<4> program_id{"kuvi"};   // stem of the two file names
  platform::Text<25> progress_text;       // not blank: messages go to the batch progress window
  // Captions of the three buttons of the choice error window.
  platform::Text<13> choice_word_1;
  platform::Text<11> choice_word_2;
  platform::Text<16> choice_word_3;
  // 0: the error windows wait for a key; otherwise they offer the three
  // buttons and return the one chosen (1 correct, 2 skip, 3 skip all).
  std::int32_t choice_mode = 0;
  std::string line_buffer = std::string(80, ' ');  // the list writers' line
  // The list conversion's table-open flag, kept from one conversion to the next.
  std::int32_t table_open = 0;
};

inline Txtvel txtvel;
