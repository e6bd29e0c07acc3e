#include "framework/core/graphics_config.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/comfilgr.h"
#include "incl/qwmeta.h"
#include "platform/records/records.h"
#include "platform/system/files.h"

namespace framework {
namespace {

using platform::Text;

std::size_t index_of(int n) { return static_cast<std::size_t>(n); }

Text<80>& line(int n) { return qwmeta.lines[static_cast<std::size_t>(n - 1)]; }

// Integer numbers first .. first+count-1 of a line into consecutive slots.
void integers(int line_number, int first_token, int count, int first_slot) {
  const std::string text = line(line_number).str();
  for (int k = 0; k < count; ++k) qwmeta.slots[index_of(first_slot + k)] = Idp13(first_token + k, 80, text);
}

// Real numbers of a line into consecutive slots; characters below a blank in
// the line become blanks, in the kept line as well.
void reals(int line_number, int count, int first_slot) {
  std::string text = line(line_number).str();
  for (int k = 0; k < count; ++k) qwmeta.slots[index_of(first_slot + k)] = Idpwort(k + 1, 80, text);
  line(line_number).assign(text);
}

int path_index() { return comfilgr.group[static_cast<std::size_t>(bconf_group - 1)]; }

}  // namespace

void parse_graphics_configuration() {
  integers(1, 1, 1, 1);
  reals(2, 2, 64);
  integers(3, 1, 4, 2);
  reals(4, 1, 66);
  integers(5, 1, 6, 6);
  integers(6, 1, 1, 12);
  integers(7, 1, 1, 13);
  reals(8, 2, 77);
  integers(9, 1, 1, 14);
  integers(10, 1, 1, 15);
  integers(11, 1, 1, 16);
  integers(12, 1, 3, 17);
  integers(13, 1, 3, 20);
  integers(14, 1, 6, 23);
  integers(15, 1, 5, 29);
  integers(16, 1, 3, 34);
  integers(17, 1, 1, 63);
  integers(18, 1, 5, 37);
  integers(19, 1, 16, 42);  // colour roles 1 to 16
  integers(19, 17, 3, 74);  // colour roles 17 to 19
  integers(20, 1, 1, 58);   // mouse-present flag
  integers(21, 1, 4, 59);
  integers(30, 1, 7, 67);
  integers(30, 8, 3, 86);
  integers(33, 1, 1, 85);
}

void Lbconf(int& status, int unit, int /*spare*/) {
  status = 0;
  Openan(unit, status, 5, bconf_name, open_old, form_formatted, access_sequential, 0, path_index());
  for (int n = 1; n <= bconf_lines; ++n) {
    line(n) = Text<80>();
    Text<80> read;
    if (platform::records().read(unit, "(a)", {read}) != platform::ios::ok) continue;
    line(n) = read;
  }
  Closan(unit, status);
  parse_graphics_configuration();
}

std::string bconf_full_name() {
  return full_file_name(path_index(), static_cast<int>(std::string_view(bconf_name).size()), bconf_name);
}

void Sbconf(int& status, int unit, int /*spare*/) {
  status = 0;
  // The whole file is written at once into a temporary file beside it and
  // renamed over it, so that another program reading the configuration
  // meanwhile sees the old or the new lines, never a part of them.
  const std::string name = bconf_full_name();
  if (!platform::records().inquire(name).exists) {
    // A configuration that is not there takes the central open's failure path.
    Openan(unit, status, 5, bconf_name, open_old, form_formatted, access_sequential, 0, path_index());
    Closan(unit, status);
    return;
  }
  std::string bytes;
  for (int n = 1; n <= bconf_lines; ++n) {
    std::string text = line(n).trimmed();
    if (text.empty()) text.push_back(' ');
    bytes += text + "\r\n";
  }
  // Every picture sets its window anew, mostly the window the file holds:
  // a file that holds these lines already is left as it is.
  const platform::FileBytes held = platform::read_file_bytes(name);
  if (held.status == platform::ReadStatus::ok && held.bytes == bytes) return;
  if (!platform::write_file_atomic(name, bytes)) {
    status = platform::ios::io_error;
    show_open_error(name, status);
  }
}

double Bcfget(int n) { return n >= 1 && n <= bconf_slots ? qwmeta.slots[index_of(n)] : 0.0; }

void Bcfset(int n, double value) {
  if (n >= 1 && n <= bconf_slots) qwmeta.slots[index_of(n)] = value;
}

void Bcfsetp(int n, double value) {
  if (n < 1 || n > bconf_slots) return;
  qwmeta.slots[index_of(n)] = value;
  int line_number = 0;
  int token = 0;
  if (n >= 6 && n <= 11) {
    line_number = 5;
    token = n - 5;
  } else if (n >= 29 && n <= 33) {
    line_number = 15;
    token = n - 28;
  } else if (n == 63) {
    line_number = 17;
    token = 1;
  }
  if (line_number == 0) return;
  std::string text = line(line_number).str();
  Idpput(static_cast<int>(value), token, 80, text);
  line(line_number).assign(text);
}

void Uwbcx(int n, int length, const std::string& text) {
  if (n < 1 || n > bconf_lines) return;
  line(n).assign(std::string_view(text).substr(0, static_cast<std::size_t>(std::max(length, 0))));
}

std::string Bcfgetx(int n, int length) {
  if (n < 1 || n > bconf_lines || length <= 0) return {};
  return line(n).str().substr(0, static_cast<std::size_t>(std::min(length, 80)));
}

void write_picture_window_back() {
  for (int n = 6; n <= 9; ++n) Bcfsetp(n, qwmeta.slots[index_of(n)]);
  // The players take the window from the slots; a configuration file that
  // is not there is left so, and a picture does not end the program.
  if (!platform::records().inquire(bconf_full_name()).exists) return;
  int status = 0;
  Sbconf(status, 111, 0);
}

std::string mask_grid_bconf() {
  std::vector<std::string> lines = {"1",
                                    "64.0 48.0",
                                    "0 349 639 0",
                                    "1.0",
                                    " 1 25 80 1 25 80",
                                    "0",
                                    "66",
                                    "0.5 0.25",
                                    "72",
                                    "1",
                                    "2",
                                    "1 2 3",
                                    "4 5 6",
                                    "1 1 1 1 0 0",
                                    "1 2 3 4 5",
                                    "7 8 9",
                                    "12",
                                    "1 1 1 1 1",
                                    "0 7 15 1 8 7 0 14 4 15 7 0 9 11 7 0 8 15 2"};
  while (lines.size() < 35) lines.push_back("0");
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

}  // namespace framework
