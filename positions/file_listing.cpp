/*
 * Turns project files into readable text lines, with one reader for each storage form: formatted
 * text, fixed-length direct records, bind tables and load-transfer sets. The entry function picks
 * the reader by the kind, and a file that cannot be opened or loaded comes back as a listing with
 * ok false and a German message. Record files share one unit and the store keeps its data between
 * calls, so each reader closes or frees what it loaded before it returns. Texts are cut at their
 * byte offsets first and converted to UTF-8 afterwards.
 */
#include "positions/file_listing.h"

#include <charconv>
#include <cstdio>

#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/windows_codepage.h"
#include "positions/bind_table.h"
#include "services/loadtransfer/load_transfer.h"

namespace positions {
namespace {

using platform::records;

constexpr int listing_unit = 90;

// NUL bytes count as blanks, and blanks are cut at both ends, so " AB" followed by NULs gives "AB"
// and an unused field gives an empty string. Conversion comes last because UTF-8 may need several
// bytes for one OEM character.
std::string shown(std::string_view oem) {
  std::string s(oem);
  for (char& c : s)
    if (c == '\0') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  return platform::oem_to_utf8(s.substr(lead));
}

FileListing failure(const std::string& text) {
  FileListing listing;
  listing.ok = false;
  listing.error = text;
  return listing;
}

FileListing open_failed(const std::string& file, int code) {
  return failure("Die Datei \"" + file + "\" kann nicht gelesen werden (Fehlercode " + std::to_string(code) + ").");
}

FileListing text_lines(const std::string& file) {
  FileListing listing;
  if (const int code = records().open(listing_unit, file, platform::Status::Old, platform::Form::Formatted,
                                      platform::Access::Sequential);
      code != platform::ios::ok)
    return open_failed(file, code);
  std::string line;
  // Any status other than ok ends the listing, the end of the file included. Blank lines keep
  // their number, so the numbers match the lines of the file.
  for (int n = 1; records().read(listing_unit, "(A)", {line}) == platform::ios::ok; ++n) {
    listing.lines.push_back(std::to_string(n) + " " + shown(line));
    line.clear();
  }
  records().close(listing_unit);
  return listing;
}

// Lists direct-access records of the given length in bytes. The plan-list branch uses fixed
// offsets up to 400, so the flag goes together with a length of 400.
FileListing fixed_records(const std::string& file, int length, bool only_occupied_plan_records) {
  FileListing listing;
  const auto inquiry = records().inquire(file);
  if (!inquiry.exists) return open_failed(file, platform::ios::file_not_found);
  if (const int code = records().open(listing_unit, file, platform::Status::Old, platform::Form::Unformatted,
                                      platform::Access::Direct, length);
      code != platform::ios::ok)
    return open_failed(file, code);
  // The division drops an incomplete last record: 1000 bytes at length 36 give 27 records, and the
  // remaining 28 bytes are not listed.
  const int count = static_cast<int>(inquiry.size / static_cast<std::uintmax_t>(length));
  for (int r = 1; r <= count; ++r) {
    std::string bytes;
    if (records().read_direct_bytes(listing_unit, r, bytes) != platform::ios::ok) break;
    if (!only_occupied_plan_records) {
      listing.lines.push_back(std::to_string(r) + " " + shown(bytes));
      continue;
    }
    const std::string_view b(bytes);
    // A record is free when both the name and the program code are blank; flags or texts alone do
    // not make it occupied.
    if (shown(b.substr(345, 16)).empty() && shown(b.substr(361, 5)).empty()) continue;
    std::string numbers;
    for (std::size_t at : {80u, 85u, 90u}) numbers += (numbers.empty() ? "" : " ") + shown(b.substr(at, 5));
    // The first 20 bytes, the flags, are taken untrimmed so that each flag stays at its own place
    // in the text.
    const std::string fields[] = {std::to_string(r),
                                  shown(b.substr(345, 16)),
                                  shown(b.substr(361, 5)),
                                  std::string(b.substr(0, 20)),
                                  numbers,
                                  shown(b.substr(95, 50)),
                                  shown(b.substr(145, 50)),
                                  shown(b.substr(195, 25)),
                                  shown(b.substr(220, 25)),
                                  shown(b.substr(245, 50)),
                                  shown(b.substr(295, 50)),
                                  shown(b.substr(366, 34))};
    std::string line;
    // The record number comes first and is never empty, so the separator is left out just before
    // it; empty fields further on still get theirs, which keeps the field count constant.
    for (const std::string& f : fields) line += (line.empty() ? "" : " | ") + f;
    listing.lines.push_back(line);
  }
  records().close(listing_unit);
  return listing;
}

// Six significant digits: 1.0/3 is shown as 0.333333 and 1250000 as 1.25e+06.
std::string number_text(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

FileListing bind_cells(const std::string& file) {
  FileListing listing;
  int count = 0;
  // Mode 1 opens for reading, and count comes back from the store. A negative status is a failure;
  // a count of 0 is a valid empty table, for which the loading step is skipped.
  if (const auto s = services::InitBindData(file + '\0', 1, count); s < 0)
    return failure("Die Bindungstabelle \"" + file + "\" kann nicht gelesen werden (Status " + std::to_string(s) +
                   ").");
  if (count > 0) {
    if (const auto s = services::LoadBindSerializeData(1); s < 0) {
      // The store is freed on this path too, because the return bypasses the call at the end.
      services::LoadBindFree();
      return failure("Die Bindungstabelle \"" + file + "\" ist beschädigt (Status " + std::to_string(s) + ").");
    }
  }
  for (int n = 0; n < count; ++n) {
    services::IBindRecord record{};
    std::string reference;
    // A cell that cannot be fetched ends the listing, and the lines gathered so far are still
    // returned as ok.
    if (services::GetIBindStructData(n, record) < 0 || services::GetIPathName(n, reference) < 0) break;
    const IBindStruct c = bind_record_of(record);
    // Marker 0 means the cell is not occupied.
    if (c.marker == 0) continue;
    listing.lines.push_back(std::to_string(c.i) + " " + std::to_string(c.j) + " " + std::to_string(c.k) + " | " +
                            std::to_string(c.marker) + " | " + std::to_string(c.support) + " " +
                            std::to_string(c.load_case) + " " + std::to_string(c.reaction) + " | " +
                            number_text(c.factor) + " | " + number_text(c.own_value) + " | " + shown(reference));
  }
  services::LoadBindFree();
  return listing;
}

// Names of the store come in the Windows character set.
std::string windows_name(const std::string& name) { return platform::oem_to_utf8(platform::windows_to_oem(name)); }

// Lists supports and load cases first, so that the indices in the reaction lines can be looked up
// above them.
FileListing reaction_set(const std::string& file) {
  FileListing listing;
  int handle = 0;
  const auto status = services::LoadSerializeData(1, file + '\0', handle);
  // Two cases are told apart: a negative status means the data are damaged, while handle 0 without
  // an error means there is no such set.
  if (status < 0 || handle == 0) {
    services::LoadFreeData(handle);
    return failure(status < 0 ? "Der Lastweiterleitungsdatensatz \"" + file + "\" ist beschädigt (Status " +
                                    std::to_string(status) + ")."
                              : "Den Lastweiterleitungsdatensatz \"" + file + "\" gibt es nicht.");
  }
  const bool values = services::LoadGetValuesFlag(handle) == 1;
  listing.lines.push_back(values ? "values: yes" : "values: no");
  const int supports = services::LoadGetSupportCount(handle);
  const int load_cases = services::LoadGetLoadCount(handle);
  std::string name;
  for (int s = 0; s < supports; ++s) {
    services::LoadGetSupportName(s, name, handle);
    listing.lines.push_back("support " + std::to_string(s) + ": " + windows_name(name));
  }
  for (int l = 0; l < load_cases; ++l) {
    services::LoadGetLoadName(l, name, handle);
    listing.lines.push_back("loadcase " + std::to_string(l) + ": " + windows_name(name));
  }
  // The number of reactions is asked for each pair of support and load case, as it may differ
  // between them.
  for (int s = 0; s < supports; ++s)
    for (int l = 0; l < load_cases; ++l)
      for (int r = 0; r < services::LoadGetReactionCount(s, l, handle); ++r) {
        int kind = 0;
        double value = 0.0;
        services::LoadGetReactionName(s, l, r, kind, name, handle);
        std::string line = "reaction " + std::to_string(s) + " " + std::to_string(l) + " " + std::to_string(r) +
                           ": kind " + std::to_string(kind) + " name " + windows_name(name);
        if (values) {
          services::LoadGetReactionValue(s, l, r, value, handle);
          char text[40];
          // to_chars writes the shortest digits that read back to the same double, and no
          // terminator, hence the end pointer. Unlike the six digits of the bind listing, no
          // precision is lost.
          const auto end = std::to_chars(text, text + sizeof text, value).ptr;
          line += " value " + std::string(text, end);
        }
        listing.lines.push_back(line);
      }
  services::LoadFreeData(handle);
  return listing;
}

}  // namespace

// The kind is compared exactly, in lower case. Only "plann" skips free records; "stap" and
// "posdum" show each 36-byte record.
FileListing list_project_file(const std::string& kind, const std::string& file) {
  if (kind == "plann") return fixed_records(file, 400, true);
  if (kind == "stapcom" || kind == "lposn" || kind == "arbi") return text_lines(file);
  if (kind == "stap" || kind == "posdum") return fixed_records(file, 36, false);
  if (kind == "bind") return bind_cells(file);
  if (kind == "reactions") return reaction_set(file);
  return failure("Unbekannte Dateiart \"" + kind +
                 "\": plann, stapcom, lposn, arbi, stap, posdum, bind oder reactions.");
}

}  // namespace positions
