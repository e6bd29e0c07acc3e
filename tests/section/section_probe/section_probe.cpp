// section_probe [--listing FILE] TYPE SECTION: the cross-section masks on an
// installation, started in its program directory. Runs the program start of
// the steel-beam input program, resets the cross-section table (Psk_ini 1)
// and runs the mask of section SECTION as a section of type TYPE (W, S or
// G). With --listing the section's description with its picture goes into
// the print list FILE at the end. At exit the section table goes to the log
// file named in QUENDRA_PROBE_LOG: a head line of the section and one line
// per used part slot with its kind, family, name, values (lengths in
// metres) and holes.
//
// --plate B T ANGLE gives section SECTION (type S) one plate of width B,
// thickness T (m) and angle 0 or 90 and runs the hole mask of that plate.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/start_job.h"
#include "framework/window/exit_chain.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/quer_psk.h"
#include "platform/host/host.h"
#include "platform/system/process.h"
#include "section/composite_section.h"
#include "section/plate_holes.h"
#include "section/plate_section.h"
#include "section/rolled_section.h"
#include "section/section_drawing.h"
#include "section/section_listing.h"
#include "section/section_table.h"
#include "tests/framework/program_identity_fixture.h"

namespace {

struct Arguments {
  bool ok = false;
  std::string listing;
  bool plate = false;
  float b = 0, t = 0, angle = 0;
  char type = 'W';
  int section = 1;
};

Arguments read_arguments() {
  Arguments a;
  const std::vector<std::string> args = platform::program_arguments();
  std::size_t k = 1;
  if (k < args.size() && args[k] == "--listing") {
    if (k + 1 >= args.size()) return a;
    a.listing = args[k + 1];
    k += 2;
  }
  if (k < args.size() && args[k] == "--plate") {
    if (k + 3 >= args.size()) return a;
    a.plate = true;
    a.b = std::strtof(args[k + 1].c_str(), nullptr);
    a.t = std::strtof(args[k + 2].c_str(), nullptr);
    a.angle = std::strtof(args[k + 3].c_str(), nullptr);
    k += 4;
  }
  if (k + 2 != args.size() || args[k].size() != 1) return a;
  a.type = args[k][0];
  a.section = std::atoi(args[k + 1].c_str());
  a.ok = (a.type == 'W' || a.type == 'S' || a.type == 'G') && a.section >= 1 && a.section <= 16;
  return a;
}

std::string real(float v) {
  char b[32];
  std::snprintf(b, sizeof b, " %.5f", static_cast<double>(v));
  return b;
}

void write_log(int s) {
  const char* name = std::getenv("QUENDRA_PROBE_LOG");
  if (name == nullptr || *name == '\0') return;
  std::ofstream log(name);
  const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  log << "section " << s << " " << e.type_letter << " [" << e.w_name.trimmed() << "] [" << e.s_name.trimmed() << "] ["
      << e.g_name.trimmed() << "] plates " << e.plate_count << " parts " << e.part_count << "\n";
  std::vector<int> slots;
  if (e.type_letter == 'W') slots.push_back(1);
  if (e.type_letter == 'S')
    for (int k = 1; k <= e.plate_count; ++k) slots.push_back(k + 1);
  if (e.type_letter == 'G')
    for (int k = 1; k <= e.part_count; ++k) slots.push_back(k + 13);
  for (const int slot : slots) {
    const Qsteil& p = e.parts[static_cast<std::size_t>(slot - 1)];
    log << "slot " << slot << " type " << p.profile_type << " family " << p.family << " name [" << p.name.trimmed()
        << "] values";
    for (const float v : p.values) log << real(v);
    log << " holes " << p.hole_count;
    for (int h = 0; h < std::min(p.hole_count, 6); ++h) {
      const QsLoch& l = p.holes[static_cast<std::size_t>(h)];
      log << " (" << l.side << real(l.position) << real(l.diameter) << ")";
    }
    log << "\n";
  }
}

// The description of section s with its picture into the print list file.
void write_listing(const std::string& file, int s) {
  comdru.record_unit = 10;
  int status = 0;
  if (platform::records().open_host(comdru.record_unit, file, platform::Status::Unknown, platform::Form::Formatted,
                                    platform::Access::Sequential) != platform::ios::ok) {
    std::cerr << "section_probe: Druckliste " << file << " nicht anlegbar\n";
    return;
  }
  section::Psk_i(s, status, 1, 0);
  platform::records().close(comdru.record_unit);
}

void probe() {
  const Arguments a = read_arguments();
  if (!a.ok) {
    std::cerr << "Aufruf: section_probe [--listing DATEI] [--plate B T WINKEL] W|S|G QUERSCHNITT\n";
    platform::exit_program(2);
  }
  framework::install_window_start();
  framework::StartReport report;
  const int code = framework::run_program_start(fixture::demo_input_program(), report, std::cerr);
  if (code != 0) platform::exit_program(code);
  // The beam of the probe has the sections 1 to SECTION.
  section::beam_sections().count = [n = a.section] { return n; };
  section::Psk_ini(1);
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(a.section - 1)];
  e.type_letter = a.type;
  int layout_fixed = 0;
  if (a.plate) {
    e.type_letter = 'S';
    e.plate_count = 1;
    e.parts[1].values = {a.b, a.t, 0, 0, a.angle};
    section::Psk_sloc(a.section, 2);
  } else if (a.type == 'W') {
    section::Psk_wtyp(a.section, 1);
  } else if (a.type == 'S') {
    section::Psk_styp(a.section, layout_fixed);
  } else {
    section::Psk_vtyp(a.section, layout_fixed);
  }
  if (!a.listing.empty()) write_listing(a.listing, a.section);
  write_log(a.section);
  platform::exit_program(0);
}

}  // namespace

int main(int argc, char** argv) {
  return framework::run_in_window(argc, argv, [] { probe(); });
}
