// Ini files: the input is the file; every key of every section is read and
// one entry is written back, which must leave the other lines as they were.
#include "fuzz_file.h"
#include "platform/system/files.h"
#include "platform/system/ini.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = fuzz::put_file("fuzz.ini", fuzz::as_text(data, size));
  for (const char* section : {"Graphic", "pfade", "Laufwerke", "", "s"}) {
    for (const std::string& key : platform::get_profile_keys(section, name)) {
      platform::get_profile_string(section, key, "", name);
      platform::get_profile_int(section, key, 0, name);
    }
  }
  if (platform::write_profile_string("Graphic", "Res", "3", name)) {
    if (platform::get_profile_string("Graphic", "Res", "", name) != "3") std::abort();
  }
  platform::delete_profile_key("pfade", "helpRoot", name);
  platform::delete_profile_section("Graphic", name);
  return 0;
}
