// What the checks and the input mask of the composite sections share: the
// parts of a section in the section table and the files a mask needs.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/core/file_open.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "section/profile_library.h"
#include "section/section_table.h"

namespace section::composite {

inline constexpr int max_parts = 20;
inline constexpr int first_part_slot = 14;  // part p is slot p + 13

inline bool valid_section(int s) { return s >= 1 && s <= static_cast<int>(quer_psk.sections.size()); }
inline Qseintrag& entry(int s) { return quer_psk.sections[static_cast<std::size_t>(s - 1)]; }
inline Qsteil& part(Qseintrag& e, int p) { return e.parts[static_cast<std::size_t>(p + first_part_slot - 2)]; }
inline bool is_plate(const Qsteil& p) { return p.profile_type == 0; }

// The library and the temporary profile file, opened for a mask or the
// checks when the program has not opened them, and closed again after it.
class MaskFiles {
 public:
  MaskFiles()
      : library_(open_if_closed(library_unit, library_file, framework::open_old, library_record_length)),
        temporary_(open_if_closed(temporary_unit, temporary_file, framework::open_unknown, temporary_record_length)) {}
  ~MaskFiles() {
    int status = 0;
    if (library_) framework::Closan(library_unit, status);
    if (temporary_) framework::Closan(temporary_unit, status);
  }
  MaskFiles(const MaskFiles&) = delete;
  MaskFiles& operator=(const MaskFiles&) = delete;

 private:
  static bool open_if_closed(int unit, std::string_view name, int open_status, int length) {
    if (platform::records().inquire(unit).opened) return false;
    int status = 0;
    framework::Openan(unit, status, static_cast<int>(name.size()), name, framework::open_test,
                      framework::form_unformatted, framework::access_direct, length, 0);
    if (status != 1 && open_status == framework::open_old) return false;
    framework::Openan(unit, status, static_cast<int>(name.size()), name, open_status, framework::form_unformatted,
                      framework::access_direct, length, 0);
    return platform::records().inquire(unit).opened;
  }
  bool library_, temporary_;
};

}  // namespace section::composite
