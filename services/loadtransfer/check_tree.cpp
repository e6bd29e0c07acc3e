/*
 * Tests whether the loads a position takes from others are still current, and holds the path and
 * program-code helpers this needs. CheckTree hands the bind file to a ChainTest, whose walk and
 * check_cell call each other: walk reads one bind table, check_cell finds a cell's source and
 * walks that source's table before it compares the cell's own value. The first finding that is not
 * load_done passes straight up and ends the test. Two lists steer the descent: way_ exposes
 * cycles, checked_ saves walking a source twice.
 */
#include "services/loadtransfer/check_tree.h"

#include "platform/system/names.h"
#include "platform/system/text.h"
#include "services/loadtransfer/bind_data.h"
#include "services/loadtransfer/byte_record.h"
#include "services/loadtransfer/position_names.h"
#include "services/loadtransfer/reaction_data.h"

#include <array>
#include <cctype>
#include <cstring>
#include <vector>

namespace services {
namespace {

using loadtransfer_detail::StoredBindCell;
using loadtransfer_detail::until_nul;

struct ProgramOfCode {
  std::string_view code;
  std::string_view name;
  std::string_view program_file;
};

constexpr std::array<ProgramOfCode, 4> programs_of_codes = {{
    {"K.418", "Stahlträger DIN 18800", "kavo2.exe"},
    {"K.206", "Stirnplattenstoß DIN 18800", "drelwik4.exe"},
    {"K.731", "Stützbauwerke", "kuvi2.exe"},
    {"K.990", "Testprogramm Einfeldträger", "qprobe2.exe"},
}};

// The fields of a cell record that the chain test reads (little-endian).
struct BoundCell {
  std::int32_t marker = 0;
  std::int32_t support = 0;
  std::int32_t load_case = 0;
  std::int32_t reaction = 0;
  double own_value = 0.0;
};

std::int32_t int_at(const IBindRecord& r, std::size_t at) {
  std::uint32_t v = 0;
  // Assembled byte by byte, so the result does not depend on the host's byte order. The cast comes
  // before the shift because a byte promoted to int could be shifted into the sign bit.
  for (std::size_t b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(r[at + b]) << (8 * b);
  return static_cast<std::int32_t>(v);
}

BoundCell cell_of(const IBindRecord& r) {
  BoundCell c;
  c.marker = int_at(r, 12);
  c.support = int_at(r, 16);
  c.load_case = int_at(r, 20);
  c.reaction = int_at(r, 24);
  // Both halves pass through uint32_t before they are widened; a low half with its top bit set
  // would otherwise extend its sign over the high half.
  std::uint64_t bits = static_cast<std::uint32_t>(int_at(r, 40));
  bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(int_at(r, 44))) << 32;
  std::memcpy(&c.own_value, &bits, sizeof c.own_value);
  return c;
}

std::string folder_of(std::string_view path) {
  const std::size_t sep = path.rfind('\\');
  // The backslash stays on the folder so that a reference can be appended directly. A path without
  // one gives an empty folder.
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

bool same_position(std::string_view a, std::string_view b) { return platform::same_name_nocase(a, b); }

struct Finding {
  LoadStatus status = load_done;
  std::string source;
  std::string dependent;
};

class ChainTest {
 public:
  explicit ChainTest(std::string current_file) { way_.push_back(std::move(current_file)); }

  // The bound cells of one position's bind file, depth first.
  Finding walk(const std::string& bind_file) {
    std::vector<StoredBindCell> cells;
    const LoadStatus read = loadtransfer_detail::read_bind_file(bind_file, cells);
    if (read == load_cannot_open) return {};  // no bind table: nothing bound
    if (read != load_done) return {read, "", bind_file};
    const std::string folder = folder_of(bind_file);
    for (const StoredBindCell& stored : cells) {
      const BoundCell cell = cell_of(stored.record);
      if (cell.marker <= 0) continue;
      Finding f = check_cell(folder, bind_file, stored, cell);
      if (f.status != load_done) return f;
    }
    return {};
  }

 private:
  Finding check_cell(const std::string& folder, const std::string& bind_file, const StoredBindCell& stored,
                     const BoundCell& cell) {
    const std::string reference(platform::trim_right_blanks_nul_and_line_ends(until_nul(stored.reference)));
    // A reference is relative to the folder of the bind file that holds it, which during the
    // descent need not be the folder of the current position.
    const std::string reference_path = resolved_path(folder + reference);
    std::string file;
    if (reference.empty() || reference_path.empty() || Get_Position_File(reference_path, file) < 0)
      return {chain_source_missing, reference_path.empty() ? folder + reference : reference_path, bind_file};
    // Resolved so that one position reached through different references has the same text in way_
    // and checked_.
    file = resolved_path(file);
    const std::string data_file = file + ".017";
    std::string name, code, text1;
    int number = 0;
    if (Get_Position_Name(file, name, number, code, text1) < 0 || number == 0)
      return {chain_source_missing, data_file, bind_file};
    // Must come before the descent, which would not end on a cycle. If A takes loads from B and B
    // from A, way_ is {A, B} when B's cell names A: the finding is A's data file and B's bind
    // file.
    for (const std::string& on_way : way_)
      if (same_position(on_way, file)) return {chain_cycle, data_file, bind_file};

    // Skips the descent for a source already found current, but not the comparison below, since
    // each cell stores its own value and may name another reaction.
    if (!checked(file)) {
      way_.push_back(file);
      Finding deeper = walk(file + ".016");
      way_.pop_back();
      if (deeper.status != load_done) return deeper;
      std::string program_name, program_file;
      if (Get_Program_Name(code + '\0', program_name, program_file) <= 0)
        return {chain_no_program, data_file, bind_file};
    }

    int handle = 0;
    const LoadStatus read = LoadSerializeData(1, data_file, handle);
    if (read != load_done) return {read == load_cannot_open ? chain_source_missing : read, data_file, bind_file};
    Finding f;
    // A load that succeeds without a handle means the source has no computed results.
    if (handle == 0) {
      f = {chain_not_computed, data_file, bind_file};
    } else {
      double value = 0.0;
      const LoadStatus got = LoadGetReactionValue(cell.support, cell.load_case, cell.reaction, value, handle);
      if (got != load_done)
        f = {got, data_file, bind_file};
      else if (value != cell.own_value)
        f = {chain_value_stale, data_file, bind_file};
    }
    LoadFreeData(handle);
    // Entered after the source's own sources and this cell have passed. A source named by several
    // cells is entered more than once, which does not change what checked() answers.
    if (f.status == load_done) checked_.push_back(file);
    return f;
  }

  bool checked(const std::string& file) const {
    for (const std::string& c : checked_)
      if (same_position(c, file)) return true;
    return false;
  }

  std::vector<std::string> way_;      // the current position and the sources on the way to this cell
  std::vector<std::string> checked_;  // sources found current with all their own sources
};

}  // namespace

LoadStatus CheckTree(std::string_view bind_file, std::string& source_file, std::string& dependent_bind_file) {
  source_file.clear();
  dependent_bind_file.clear();
  const std::string bind(platform::trim_right_blanks_nul_and_line_ends(until_nul(bind_file)));
  const std::size_t dot = bind.rfind('.');
  // Demands a dot and exactly three characters after it, without comparing them to "016". The rest
  // of the path becomes the first entry of way_.
  if (dot == std::string::npos || bind.size() - dot != 4) return load_out_of_range;
  ChainTest test(bind.substr(0, dot));
  Finding f = test.walk(bind);
  source_file = std::move(f.source);
  dependent_bind_file = std::move(f.dependent);
  return f.status;
}

LoadStatus Get_Program_Name(std::string_view program_code, std::string& name, std::string& program_file) {
  name.clear();
  program_file.clear();
  const std::string_view code = platform::trim_right_blanks_nul_and_line_ends(until_nul(program_code));
  for (const ProgramOfCode& p : programs_of_codes) {
    if (!platform::same_name_nocase(code, p.code)) continue;
    name = std::string(p.name);
    program_file = std::string(p.program_file);
    // A found code returns a positive length, 9 for "kavo2.exe", so callers must not test this
    // result against load_done for success.
    return static_cast<LoadStatus>(program_file.size());
  }
  return 0;
}

// Splits at the backslashes and demands exactly five parts: "C:\QUENDRA\W12\D1\P5.016" gives drive
// C and project 12. The outputs are written after the last test, so a false result leaves them
// untouched.
bool project_of_file(std::string_view path, char& drive, int& project) {
  path = until_nul(path);
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t at = path.find('\\'); at != std::string_view::npos; at = path.find('\\', from)) {
    parts.push_back(path.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(path.substr(from));
  if (parts.size() != 5) return false;
  const std::string_view d = parts[0], product = parts[1], w = parts[2], d1 = parts[3];
  if (d.size() != 2 || d[1] != ':' || !std::isalpha(static_cast<unsigned char>(d[0]))) return false;
  if (product.empty() || product == "." || product == "..") return false;
  if (!platform::same_name_nocase(d1, "D1") || parts[4].empty()) return false;
  // One to four digits may follow the W, which limits n to 9999 and keeps the sum below from
  // overflowing. "W0" passes here and fails at n < 1.
  if (w.size() < 2 || w.size() > 5 || std::toupper(static_cast<unsigned char>(w[0])) != 'W') return false;
  int n = 0;
  for (const char c : w.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return false;
  drive = static_cast<char>(std::toupper(static_cast<unsigned char>(d[0])));
  project = n;
  return true;
}

// Keeps a stack of parts: for "C:\A\W1\D1\..\..\W2\D1\P7" the two ".." remove D1 and W1, leaving
// "C:\A\W2\D1\P7".
std::string resolved_path(std::string_view path) {
  path = until_nul(path);
  std::vector<std::string> parts;
  std::string part;
  // Applies the collected part to the stack. Empty parts from doubled backslashes are dropped, but
  // an empty last part is kept so that a path ending in a backslash still does.
  const auto take = [&](bool last) {
    if (part == "..") {
      if (parts.size() <= 1) return false;  // the drive itself has no parent
      parts.pop_back();
    } else if (part != "." && (!part.empty() || last)) {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (const char c : path) {
    if (c != '\\') {
      part += c;
      continue;
    }
    if (!take(false)) return {};
  }
  // The last part has no backslash after it, so the loop has not applied it yet.
  if (!take(true)) return {};
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "\\" : "") + parts[i];
  return text;
}

}  // namespace services
