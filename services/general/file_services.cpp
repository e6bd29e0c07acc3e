#include "services/general/file_services.h"

#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/ini.h"
#include "platform/system/paths.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

std::string cut_at_nul(std::string_view text) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  return std::string(text);
}

std::string blank_filled(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::filesystem::path user_settings_file() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (config != nullptr && *config != '\0') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "quendra" / "quendra-user.ini";
}

// Cell size in pixels of a resolution code (window width / 80, height / 25).
struct Cell {
  int width;
  int height;
};

Cell cell_of(int resolution) {
  switch (resolution) {
    case 0: return {8, 14};    // 640 x 350
    case 1: return {8, 19};    // 640 x 475
    case 3: return {12, 30};   // 960 x 750
    default: return {10, 24};  // 800 x 600, and a size from the ini file
  }
}

}  // namespace

int copyf(std::string_view source, std::string_view target, platform::Durability durability) {
  const platform::FileBytes content = platform::read_file_bytes(cut_at_nul(source));
  if (content.status != platform::ReadStatus::ok) return copy_source_unreadable;
  const std::string target_path = platform::host_path(cut_at_nul(target)).string();
  if (::access(target_path.c_str(), F_OK) == 0 && ::access(target_path.c_str(), W_OK) != 0)
    return copy_target_unwritable;
  return platform::write_host_file_atomic(target_path, content.bytes, durability) ? copy_done : copy_target_unwritable;
}

int Is_Projekt_Schreibgeschuzt(std::string_view path) {
  const std::filesystem::path file = platform::host_path(cut_at_nul(path));
  if (file.empty()) return 0;  // a name that names no file: no project there
  if (::access(file.c_str(), F_OK) == 0) return ::access(file.c_str(), W_OK) == 0 ? 0 : 1;
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  if (::access(dir.c_str(), F_OK) != 0) return 0;  // no project there: nothing to protect
  return ::access(dir.c_str(), W_OK) == 0 ? 0 : 1;
}

std::string get_name() {
  std::string name;
  if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_name != nullptr) name = user->pw_name;
  if (name.empty())
    if (const char* env = std::getenv("USER"); env != nullptr) name = env;
  if (name.empty())
    if (const char* env = std::getenv("LOGNAME"); env != nullptr) name = env;
  return blank_filled(name, 50);
}

std::string modify_date(std::string_view path) {
  struct stat info {};
  const std::string file = platform::host_path(cut_at_nul(path)).string();
  if (::stat(file.c_str(), &info) != 0) return std::string(25, ' ');
  const platform::DateTime t = platform::local_date_time(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
  return blank_filled(text, 25);
}

char punkt_line() {
  char separator = '.';
  if (locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0)); user != static_cast<locale_t>(0)) {
    const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
    if (radix != nullptr && (radix[0] == ',' || radix[0] == '.')) separator = radix[0];
    ::freelocale(user);
  }
  return separator;
}

int RW_Page_dbs(int mode, int& page_switch, int& number) {
  // The settings file is a path of this machine, not a name of the programs:
  // it must not be mapped onto drive C.
  const std::filesystem::path file = user_settings_file();
  if (mode == 1) {
    page_switch = platform::get_host_profile_int("Seiten", "Schalter", 0, file);
    number = platform::get_host_profile_int("Seiten", "Nummer", 1, file);
    return 0;
  }
  if (mode != 0) return -1;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const bool ok = platform::write_host_profile_string("Seiten", "Schalter", std::to_string(page_switch), file) &&
                  platform::write_host_profile_string("Seiten", "Nummer", std::to_string(number), file);
  return ok ? 0 : -1;
}

namespace {

// The point of a cell that the box routine starts from: (half cell width,
// half cell height - 1) from the cell's top-left pixel.
int centre_x(const Cell& c) { return c.width / 2; }
int centre_y(const Cell& c) { return c.height / 2 - 1; }

// Offsets from that point to the cell's edges.
int to_left_edge(const Cell& c) { return -centre_x(c); }
int to_top_edge(const Cell& c) { return -centre_y(c); }
int to_right_edge(const Cell& c) { return c.width - 1 - centre_x(c); }
int to_bottom_edge(const Cell& c) { return c.height - 1 - centre_y(c); }

}  // namespace

FrameOffsets TAB_N1(int resolution) {
  const Cell c = cell_of(resolution);
  return {to_left_edge(c), to_top_edge(c), to_right_edge(c), to_bottom_edge(c)};
}

RuleOffsets TAB_N2(int resolution) {
  const Cell c = cell_of(resolution);
  return {to_left_edge(c), to_left_edge(c)};
}

FrameOffsets TAB_N4(int resolution) {
  const Cell c = cell_of(resolution);
  return {to_left_edge(c), to_bottom_edge(c), to_left_edge(c), to_bottom_edge(c)};
}

// The rule under the first row lies where the foot rule of any row lies.
FrameOffsets TAB_N3(int resolution) { return TAB_N4(resolution); }

}  // namespace services
