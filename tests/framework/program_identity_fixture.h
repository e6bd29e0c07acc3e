// The identity of the demo installation's input program (code K.418, whose
// version and designation the demo's "versv" and "pronamew" hold), for the
// tests and probes below the steel-beam input that run a program start.
#pragma once

#include "framework/core/program_start.h"
#include "platform/system/codepage.h"

namespace fixture {

inline framework::ProgramIdentity demo_input_program() {
  using platform::Text;
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.418");
  program.program_table[0] = Text<12>("kavo1.EXE");
  program.program_table[1] = Text<12>("kavo2.EXE");
  program.title = Text<50>(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"));
  program.version = Text<5>("4.50c");
  program.version_date = Text<10>("15.05.1997");
  program.program_codes.fill(program.program_code);
  return program;
}

}  // namespace fixture
