/*
 * Turns the "Graphic" section of the ini file and the text file bconf into the window, font and
 * mask state of a program. Resfit may first lower the stored resolution; iniqwwin then reads the
 * section for the window, and Inimsk reads it again through the small geometry functions, so the
 * ini file itself links the steps. An iniqwwin that gives up leaves -1 in que_mqw.resolution.
 * install_window_start hands these functions to the start hooks and must run before them, because
 * it also supplies the real screen height.
 */
#include "framework/window/window_setup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/exit_chain.h"
#include "framework/window/frame_dialogs.h"
#include "framework/window/main_window.h"
#include "framework/window/screen_state.h"
#include "incl/allgpf.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "platform/system/ini.h"
#include "platform/system/process.h"
#include "services/general/file_services.h"

namespace framework {
namespace {

using platform::Text;

constexpr const char* graphic = "Graphic";
constexpr int resfit_unit = 111;
constexpr int inimsk_unit = 1;

const std::array<Resolution, 4> resolutions = {{
    {640, 350, "0 349 639 0", "   0.729", "EGAFont"},
    {640, 475, "0 474 639 0", "   0.989", "VGAFont"},
    {800, 600, "0 599 799 0", "   1.000", "SVGAFont"},
    {960, 750, "0 749 959 0", "   1.042", "XRESFont"},
}};

// A missing key reads as 0, so a missing "Res" means code 0 and a missing size fails the check in
// iniqwwin.
int ini_int(const char* key) { return platform::get_profile_int(graphic, key, 0, product_ini_file); }

// Rewrites lines 3 and 4 of "bconf" in the current directory for the code.
void rewrite_screen_lines(const Resolution& row) {
  int status = caller_handles_missing;
  Openan(resfit_unit, status, 5, "bconf", open_old, form_formatted, access_sequential, 0, 0);
  if (status != 0) return;  // the later read of the configuration reports the missing file
  std::array<Text<80>, bconf_lines> lines;
  // A short file ends this loop early, yet the writing loop below still puts out all bconf_lines
  // entries.
  for (auto& line : lines) {
    if (platform::records().read(resfit_unit, "(a)", {line}) != platform::ios::ok) break;
  }
  lines[2].assign(row.screen_window);
  lines[3].assign(row.scale);
  platform::records().rewind(resfit_unit);
  for (const auto& line : lines) {
    std::string text = line.trimmed();
    // A blank line keeps one blank, so the item list is never empty.
    if (text.empty()) text.push_back(' ');
    platform::OutItems characters;
    // The format 80a1 takes one character per item. A line holds at most 80, so it fits one
    // record.
    for (std::size_t i = 0; i < text.size(); ++i) characters.emplace_back(std::string_view(text).substr(i, 1));
    platform::records().write(resfit_unit, "(80a1)", characters);
  }
  Closan(resfit_unit, status);
}

// The font of the mask window: the option text of the resolution's section.
void select_font() {
  std::string option = platform::get_profile_string(font_section_of(que_mqw.resolution), "Font_32", default_font_option,
                                                    product_ini_file);
  // Cut before the copies, so both font fields and the surface start from the same text.
  if (option.size() > 19) option.resize(19);
  que_mqw.font_1.assign(option);
  que_mqw.font_2.assign(option);
  platform::Surface& s = platform::screen();
  if (s.set_font(option)) return;
  // Second try for code 2 only: the two characters at index 12 are replaced, so
  // "t'Terminal'h20w10" becomes "t'Terminal'h18w10". The font fields of que_mqw keep the first
  // text.
  if (que_mqw.resolution == 2 && option.size() >= 14) {
    option.replace(12, 2, "18");
    s.set_font(option);
  }
}

void fail_start(const std::string& text) { show_error_box(text, "Programmstart"); }

}  // namespace

// Codes outside 0 to 3 get row 0, so the reference is valid for any code; -1 and 4 both give 640
// by 350.
const Resolution& resolution_row(int code) {
  return resolutions[static_cast<std::size_t>(code >= 0 && code <= 3 ? code : 0)];
}

std::string font_section_of(int code) {
  if (code >= 0 && code <= 3) return resolutions[static_cast<std::size_t>(code)].font_section;
  if (code == 4) return "ZRESFont";
  return "EGAFont";
}

// Heights match exactly, not by range: 1080 gives -1 although it exceeds 1024. Each code's window
// is lower than its screen, as 768 gives code 2 with 600 pixels.
int allowed_resolution(int screen_height) {
  switch (screen_height) {
    case 480: return 0;
    case 600: return 1;
    case 768: return 2;
    case 864:
    case 1024: return 3;
    default: return -1;
  }
}

// Built on first use and shared by reference, so an assignment to a member changes it for later
// callers. The default height of 0 makes Resfit leave the files alone.
DisplayInfo& display_info() {
  static DisplayInfo info{[] { return 0; }, [] { return 24; }};
  return info;
}

void Resfit() {
  const int res = ini_int("Res");
  const int allowed = allowed_resolution(display_info().screen_height ? display_info().screen_height() : 0);
  // The resolution is only ever lowered. With "Res" 3 on a 600-pixel screen the allowed code is 1,
  // and 640 by 475 is written; "Res" 1 or less stays as it is.
  if (allowed < 0 || res <= allowed) return;
  const Resolution& row = resolutions[static_cast<std::size_t>(allowed)];
  const std::string width = std::to_string(row.width);
  const std::string height = std::to_string(row.height);
  platform::write_profile_string(graphic, "Res", std::to_string(allowed), product_ini_file);
  // Window and cell area get the same size, so Linksr and Obenr give 0 after a change.
  platform::write_profile_string(graphic, "xpixels", width, product_ini_file);
  platform::write_profile_string(graphic, "x", width, product_ini_file);
  platform::write_profile_string(graphic, "ypixels", height, product_ini_file);
  platform::write_profile_string(graphic, "y", height, product_ini_file);
  rewrite_screen_lines(row);
}

// Calling an empty std::function would throw; 24 stands in for it.
int Farbtief() { return display_info().colour_depth ? display_info().colour_depth() : 24; }

int Pixbr() { return ini_int("xpixels"); }
int Pixho() { return ini_int("ypixels"); }
// The area is divided into 80 columns and 25 rows, and the remainder is dropped: 960 by 750 gives
// cells of 12 by 30 pixels.
int Zelbr() { return ini_int("x") / 80; }
int Zelho() { return ini_int("y") / 25; }
// Half the spare width lies on each side: "xpixels" 1000 and "x" 960 give 20.
int Linksr() { return (ini_int("xpixels") - ini_int("x")) / 2; }
int Obenr() { return (ini_int("ypixels") - ini_int("y")) / 2; }

// The order of the arguments is x-min, y-max, x-max, y-min. All four are int references, so the
// compiler does not notice a swap.
void Mlimit(int& x_min, int& y_max, int& x_max, int& y_min) {
  x_min = Linksr();
  y_min = Obenr();
  x_max = ini_int("x") - 1;
  y_max = ini_int("y") - 1;
}

void iniqwwin(const std::string& caption, const std::string& program_code) {
  // Must come before the reads below, which take the values it may have rewritten.
  Resfit();
  const int res = ini_int("Res");
  const int window_width = Pixbr();
  const int window_height = Pixho();
  const int area_width = ini_int("x");
  const int area_height = ini_int("y");
  // This case ends without a message, unlike the unusable size below.
  if (res == -1) {
    que_mqw.resolution = -1;
    return;
  }
  // A window smaller than its cell area, or cells under 4 pixels, cannot
  // show the mask screen.
  if (area_width < 4 * 80 || area_height < 4 * 25 || window_width < area_width || window_height < area_height) {
    fail_start(
        "Die Fenstergröße in quendra.ini, Abschnitt [Graphic] (xpixels, ypixels, x, y), ist nicht "
        "brauchbar: " +
        std::to_string(window_width) + " x " + std::to_string(window_height) + ", Zellfläche " +
        std::to_string(area_width) + " x " + std::to_string(area_height) + ".");
    que_mqw.resolution = -1;
    return;
  }
  Qwdest();
  set_mask_geometry(window_width, window_height, area_width, area_height, res);

  platform::set_mask_caption(caption);
  int number = 0;
  if (program_code.size() >= 5) {
    try {
      // Takes the third to fifth characters, so a code with "353" there gives 353. Without a
      // leading number std::stoi throws, and the number stays 0.
      number = std::stoi(program_code.substr(2, 3));
    } catch (const std::exception&) {
      number = 0;
    }
  }
  install_about_box(number);

  // The mask window in light grey.
  platform::Surface& s = platform::screen();
  s.set_color_rgb({192, 192, 192});
  s.set_fill_mask(platform::fill_solid);
  s.rectangle(platform::Fill::interior, 0, 0, window_width, window_height);

  // Clamped before use as a size, since a negative length would turn into a huge unsigned value.
  const auto length = static_cast<std::size_t>(std::clamp<int>(allgpf.lengths[1], 0, 80));
  Qwsubc(1, 1, 1, 102, window_width, window_height, res, program_code,
         std::string(allgpf.entries[1].view().substr(0, length)));
  select_font();

  // An input program started for the listing of one position in a batch
  // run shows the input-list window instead of its frame.
  const auto& arguments = platform::program_arguments();
  const std::string code_digits = program_code.size() >= 5 ? program_code.substr(2, 3) : std::string();
  // The size test comes before arguments[1] is read. The position is cut to 16 characters here,
  // not in the called function.
  if (que_mqw.start_batch_run == 1 && arguments.size() == 2 && code_digits != "353")
    Create_Listen_der_Eingabe_Dialog(code_digits, que_mqw.frame_window, arguments[1].substr(0, 16));
}

void Create_Listen_der_Eingabe_Dialog(const std::string& program_number, std::intptr_t /*frame*/,
                                      const std::string& argument) {
  // Trimmed while still in the OEM character set, so padding is gone before the conversion.
  const std::string position(trim_right_blanks_and_nul(argument));
  show_input_list_window("K." + program_number, platform::oem_to_utf8(position));
}

void Inimsk(int arrow_code_flag, int, int, int, int) {
  int status = caller_handles_missing;
  Openan(inimsk_unit, status, 5, "BCONF", open_old, form_formatted, access_sequential, 0, 0);
  if (status != 0) {
    fail_start("Die Grafikkonfiguration BCONF fehlt im Programmverzeichnis.");
    chain_short("ENDE ");
    // The code below does not test the status again, so it relies on this call not returning.
    stop_program(1);
  }
  std::array<Text<80>, 32> lines;
  int read = 0;
  for (auto& line : lines) {
    if (platform::records().read(inimsk_unit, "(a)", {line}) != platform::ios::ok) break;
    ++read;
  }
  std::int32_t mouse_flag = 0;
  if (read >= 20) platform::read_internal(lines[19].view(), "(I4)", {mouse_flag});
  // Closed before the line count is judged, so the unit is released even when a short file stops
  // the program.
  Closan(inimsk_unit, status);
  if (read < 32) {
    fail_start("Die Grafikkonfiguration BCONF ist unvollständig: " + std::to_string(read) +
               " Zeilen statt mindestens 32.");
    chain_short("ENDE ");
    stop_program(1);
  }

  Mlimit(maske.left_offset, maske.max_y, maske.max_x, maske.top_offset);
  que_mqw.current_font = 2;
  que_mqw.width = Pixbr();
  que_mqw.height = Pixho();
  que_mqw.cell_width = Zelbr();
  que_mqw.cell_height = Zelho();
  que_mqw.left_offset = Linksr();
  que_mqw.top_offset = Obenr();
  que_mqw.line_characters = 0;
  que_mqw.word_16 = 0;
  que_mqw.user_name.assign(services::get_name());

  const std::string roles = lines[18].str();
  // Idp13 is asked with numbers from 1 to 19, while colour_roles counts from 0.
  for (int k = 0; k < 19; ++k) maske.colour_roles[static_cast<std::size_t>(k)] = Idp13(k + 1, 80, roles);
  const std::string start = lines[31].str();
  maske.mouse_x = Idp13(1, 80, start);
  maske.mouse_y = Idp13(2, 80, start);

  mpull.kind = 0;
  for (auto& text : mpull.item_texts) text.assign("");
  mpull.marks.assign(std::string(125, '\0'));  // no multiple-choice item marked

  maske.mouse_present = mouse_flag;
  // Reset first, so that a repeated call does not keep an old true. A flag of 0 is then turned
  // into 1 and the change noted here.
  mouse_flag_forced() = false;
  if (maske.mouse_present == 0) {
    maske.mouse_present = 1;
    mouse_flag_forced() = true;
  }
  maske.rows = 25;
  maske.event_state = 1;
  // A state of -2 survives the set-up; every other value becomes -1.
  if (maske.button_state != -2) maske.button_state = -1;
  clock_text().assign("");
  maske.clock_mode = 0;
  maske.last_clock_value = 255;
  mskcom.arrow_code_flag = arrow_code_flag;
  // Comes last, when the mask state above is filled.
  Eas();
}

void install_window_start() {
  // The resolution fit and the saved images ask the window host for the screen.
  display_info().screen_height = [] { return platform::primary_screen().height; };
  display_info().colour_depth = [] {
    const int depth = platform::primary_screen().depth;
    // A depth of 0 or less counts as unknown and gives the same 24 as Farbtief.
    return depth > 0 ? depth : 24;
  };
  StartHooks& hooks = start_hooks();
  hooks.set_up_window = [](const std::string& caption, const std::string& program_code) {
    iniqwwin(caption, program_code);
  };
  hooks.end_mask = [] { Endmsk(); };
  hooks.init_mask = [] { Inimsk(0); };
  hooks.load_graphics_configuration = [](int unit) {
    int status = 0;
    Lbconf(status, unit, 0);
  };
  hooks.draw_status_line = [] { Eas(); };
  // State 0 disables the item; any other value enables it.
  hooks.grey_menu_item = [](int item, int state) { platform::set_menu_item_enabled(item, state != 0); };
  install_exit_chaining();
  end_hooks().stop = [](int code) { platform::exit_program(code); };
  install_main_window();
  // The clock and the wait for a key or a click of the mask engine: the
  // event reader's.
  mask_hooks().redraw_clock = [] { Lmtime(); };
  mask_hooks().wait_key_or_click = [] { Lmtama(); };
}

}  // namespace framework
