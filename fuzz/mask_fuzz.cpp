// Mask files: the input is the file, read headless (the screen is the
// in-memory surface, no window) for a mask number taken from its first byte.
// A file the reader cannot use ends with the reader's own failure panel and
// program stop, which here returns to the fuzzer.
#include "framework/core/start_hooks.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_state.h"
#include "fuzz_file.h"
#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "services/general/message_host.h"

namespace {

struct Stopped {};

class SilentHost : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest&) override { return services::MessageAnswer::ok; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentHost host;
  static const bool ready = [] {
    services::set_message_host(&host);
    que_mqw.font_1.assign("t'Terminal'h8w8b");
    que_mqw.font_2.assign("t'Terminal'h8w8b");
    que_mqw.current_font = 2;
    framework::set_mask_geometry(640, 350, 640, 350, 0);
    return true;
  }();
  (void)ready;
  framework::end_hooks().chaiet = [](const std::string&) {};
  framework::end_hooks().stop = [](int) { throw Stopped{}; };
  framework::mask_hooks() = framework::MaskHooks{};
  const int mask_number = size > 0 ? 1 + data[0] % 12 : 1;
  const std::string name = fuzz::put_file("fuzz.msk", fuzz::as_text(data, size));
  try {
    framework::rdmsk(name, mask_number);
  } catch (const Stopped&) {
    // the reader's failure path
  }
  return 0;
}
