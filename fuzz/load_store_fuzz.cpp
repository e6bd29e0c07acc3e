// Files of the load-transfer store: the bind table and the reaction data set,
// each once as the input stands and once with its checksum made right, so
// that the reader gets past the checksum to the fields.
#include "fuzz_file.h"
#include "services/loadtransfer/bind_data.h"
#include "services/loadtransfer/byte_record.h"
#include "services/loadtransfer/reaction_data.h"

namespace {

std::string with_checksum(std::string_view body) {
  std::string file(body);
  const std::uint32_t crc = services::loadtransfer_detail::crc32(body);
  // Appends the checksum of the body alone, low byte first: 0x12345678 goes out as 78 56 34 12.
  for (int i = 0; i < 4; ++i) file += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return file;
}

void read_bind_table(const std::string& name) {
  int count = 0;
  if (services::InitBindData(name, 1, count) == 0 && services::LoadBindSerializeData(1) == 0) {
    // The count comes from the input, so the cap of 1000 keeps a huge one from stalling the run.
    for (int n = 0; n < count && n < 1000; ++n) {
      services::IBindRecord record;
      std::string reference;
      services::GetIBindStructData(n, record);
      services::GetIPathName(n, reference);
    }
  }
  // Runs after a failed load as well. These calls take no handle, so nothing should be left for
  // the next table.
  services::LoadBindFree();
}

void read_reactions(const std::string& name) {
  int handle = 0;
  if (services::LoadSerializeData(1, name, handle) == 0 && handle != 0) {
    const int supports = services::LoadGetSupportCount(handle);
    const int loads = services::LoadGetLoadCount(handle);
    // The caps of 50 on supports, loads and reactions bound the work to 50 x 50 x 50 = 125000
    // reactions per file.
    for (int s = 0; s < supports && s < 50; ++s) {
      std::string text;
      services::LoadGetSupportName(s, text, handle);
      for (int l = 0; l < loads && l < 50; ++l) {
        services::LoadGetLoadName(l, text, handle);
        const int reactions = services::LoadGetReactionCount(s, l, handle);
        for (int r = 0; r < reactions && r < 50; ++r) {
          int kind = 0;
          double value = 0;
          services::LoadGetReactionName(s, l, r, kind, text, handle);
          services::LoadGetReactionValue(s, l, r, value, handle);
        }
      }
    }
    // Reached only with status 0 and a handle other than 0, after the last use of the handle.
    services::LoadFreeData(handle);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::as_text(data, size);
  read_bind_table(fuzz::put_file("dat0001.016", input));
  // put_file overwrites the file of the same name, so the plain input must be read before the
  // version with the checksum is written.
  read_bind_table(fuzz::put_file("dat0001.016", with_checksum(input)));
  read_reactions(fuzz::put_file("dat0001.017", input));
  read_reactions(fuzz::put_file("dat0001.017", with_checksum(input)));
  return 0;
}
