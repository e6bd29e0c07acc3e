// The numbered texts of the retaining-structure programs as a damaged or
// foreign file may hold them: the input read as the text file "kuvi.rnn"
// (every text number up to one past its records, through the cache and
// from it, into variables of 80 and of 20 characters) and as the texts'
// source.
#include <cstdlib>

#include "fuzz_file.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  const std::string name = fuzz::put_file("KUVI.RNN", bytes);
  platform::records().close(wall::text_unit);
  if (platform::records().open(wall::text_unit, name, platform::Status::Old, platform::Form::Unformatted,
                               platform::Access::Direct, 80) == platform::ios::ok) {
    txtvel = Txtvel{};
    txtvel.text_count = static_cast<int>(size / 80) + 1;
    txtvel.text_capacity = txtvel.text_count;
    txtvel.pool_size = 200;  // small: the cache is emptied again and again
    txtvel.text_offset.assign(static_cast<std::size_t>(txtvel.text_capacity), 0);
    txtvel.text_pool.assign(static_cast<std::size_t>(txtvel.pool_size), '\0');
    for (int pass = 0; pass < 2; ++pass) {
      for (int n = 0; n <= txtvel.text_count + 1; ++n) {
        std::string text(pass == 0 ? 80 : 20, ' ');
        int len = 0;
        wall::Extvel(n, text, len);
        if (len < 0 || len > static_cast<int>(text.size()) || wall::Strlen(text) > static_cast<int>(text.size()))
          std::abort();
      }
    }
    platform::records().close(wall::text_unit);
  }
  wall::NumberedTexts texts;
  std::string error;
  if (wall::read_text_source(bytes, texts, error)) wall::text_records(texts);
  return 0;
}
