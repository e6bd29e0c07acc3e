/*
 * Fills the identity record from the st_bd constants and fixed program names.
 */
#include "beam/input/program_identity.h"

#include "beam/input/st_bd.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"

namespace beam {

framework::ProgramIdentity input_program_identity() {
  using platform::Text;
  framework::ProgramIdentity program;
  program.program_code = Text<5>(st_bd.program_code);
  program.program_table = {Text<12>("kavo1.EXE"), Text<12>("kavo2.EXE"), Text<12>(),
                           Text<12>(),            Text<12>(),            Text<12>()};
  // Converted before it goes into the fixed-width text, so an umlaut takes one place there instead
  // of its two UTF-8 bytes.
  program.title = Text<50>(platform::utf8_to_oem(platform::trim_left_blanks(st_bd.program_title)));
  program.version = Text<5>(st_bd.version);
  program.version_date = Text<10>("15.05.1997");
  // Copies the code into every entry, so program_code must be set before.
  program.program_codes.fill(program.program_code);
  return program;
}

}  // namespace beam
