/*
 * Holds the table that binds input values to reactions of other positions, and moves it between
 * memory and its file. The table is three-dimensional but stored flat, with cells, references,
 * source names and kinds in parallel vectors under one index. Lwinit sets the dimensions and loads
 * the table, the cell routines work on it, and Loadbind with its modes saves or discards it. The
 * marker decides what a cell is: 0 free, negative an own value, positive bound to a source.
 * Lwholwert resolves a bound cell by opening the load-transfer data of its source position.
 */
#include "positions/bind_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/start_hooks.h"
#include "incl/compos.h"
#include "positions/start_interface.h"
#include "services/general/message_host.h"
#include "services/loadtransfer/load_transfer.h"

namespace positions {
namespace {

constexpr int bind_unit = 45;

// Stores the lowest byte first by shifting, so the layout does not depend on the machine's byte
// order: 258 becomes the bytes 2, 1, 0, 0.
void put32(std::array<unsigned char, 64>& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t n = 0; n < 4; ++n) b[at + n] = static_cast<unsigned char>(u >> (8 * n));
}
std::int32_t get32(const std::array<unsigned char, 64>& b, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t n = 0; n < 4; ++n) u |= static_cast<std::uint32_t>(b[at + n]) << (8 * n);
  return static_cast<std::int32_t>(u);
}
void put64(std::array<unsigned char, 64>& b, std::size_t at, double v) {
  std::uint64_t u = 0;
  // The bit pattern is copied, not converted, so get64 restores exactly the same double.
  std::memcpy(&u, &v, 8);
  for (std::size_t n = 0; n < 8; ++n) b[at + n] = static_cast<unsigned char>(u >> (8 * n));
}
double get64(const std::array<unsigned char, 64>& b, std::size_t at) {
  std::uint64_t u = 0;
  for (std::size_t n = 0; n < 8; ++n) u |= static_cast<std::uint64_t>(b[at + n]) << (8 * n);
  double v = 0.0;
  std::memcpy(&v, &u, 8);
  return v;
}

std::size_t cell_count() {
  // Each dimension is widened before multiplying, so the product is not formed in int.
  return static_cast<std::size_t>(load_bind.dimension_1) * static_cast<std::size_t>(load_bind.dimension_2) *
         static_cast<std::size_t>(load_bind.dimension_3);
}

// Indices count from 1. The allocated flag is part of the test because free_table leaves the
// dimensions standing.
bool inside(int i, int j, int k) {
  return load_bind.allocated && i >= 1 && j >= 1 && k >= 1 && i <= load_bind.dimension_1 &&
         j <= load_bind.dimension_2 && k <= load_bind.dimension_3;
}

// The last index runs fastest. With dimensions 2 x 3 x 4, cell (2, 1, 3) lies at (1 * 3 + 0) * 4 +
// 2 = 14. The indices must have passed inside, since 0 would wrap to a huge offset.
std::size_t at(int i, int j, int k) {
  return (static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(load_bind.dimension_2) +
          static_cast<std::size_t>(j - 1)) *
             static_cast<std::size_t>(load_bind.dimension_3) +
         static_cast<std::size_t>(k - 1);
}

// The reference of a cleared cell: a NUL followed by blanks.
std::string cleared_reference() {
  std::string r(services::bind_reference_length, ' ');
  r[0] = '\0';
  return r;
}

// The reference up to its last significant character (blanks and NULs cut).
std::string significant(std::string_view reference) {
  // The NUL is cut first, so blanks in front of it are trimmed as well; a cleared reference
  // therefore becomes an empty string.
  const std::size_t nul = reference.find('\0');
  if (nul != std::string_view::npos) reference = reference.substr(0, nul);
  while (!reference.empty() && reference.back() == ' ') reference.remove_suffix(1);
  return std::string(reference);
}

std::string error_label(std::string_view code) { return "Error \"" + std::string(code) + "\""; }

void free_table() {
  load_bind.cells.clear();
  load_bind.cells.shrink_to_fit();
  load_bind.references.clear();
  load_bind.references.shrink_to_fit();
  load_bind.source_names.clear();
  load_bind.source_names.shrink_to_fit();
  load_bind.kinds.clear();
  load_bind.kinds.shrink_to_fit();
  // From here on inside refuses every index, so the cell routines do nothing until a table is read
  // again.
  load_bind.allocated = false;
}

// Sets up an empty table of the current dimensions and fills it from the file. On an error the
// user is told, and the cells read so far stay in the table.
void read_table(const std::string& path) {
  const std::size_t n = cell_count();
  try {
    load_bind.cells.assign(n, IBindStruct{});
    load_bind.references.assign(n, cleared_reference());
    load_bind.source_names.assign(n, std::string());
    load_bind.kinds.assign(n, 0);
  } catch (const std::bad_alloc&) {
    // The vectors may be partly filled, so they are released before the message. Without a table
    // the program cannot go on and stops after the end mask.
    free_table();
    Lbfehler(error_label("1-1"), services::load_memory_or_disk);
    if (framework::start_hooks().end_mask) framework::start_hooks().end_mask();
    framework::stop_program(1);
  }
  // Must be set before the cells are read, because inside would otherwise reject each record as
  // lying outside the table.
  load_bind.allocated = true;

  int count = 0;
  // No usable store or no records is not reported: the table simply stays empty and ready for
  // input.
  if (services::InitBindData(significant(path) + '\0', 1, count) < 0 || count == 0) return;
  if (const auto s = services::LoadBindSerializeData(1); s < 0) {
    Lbfehler(error_label("2"), s);
    return;
  }
  int dropped = 0;
  for (int c = 0; c < count; ++c) {
    services::IBindRecord record{};
    if (const auto s = services::GetIBindStructData(c, record); s < 0) {
      Lbfehler(error_label("3"), s);
      break;
    }
    IBindStruct cell = bind_record_of(record);
    std::string reference;
    if (const auto s = services::GetIPathName(c, reference); s < 0) {
      Lbfehler(error_label("4"), s);
      break;
    }
    // A damaged file may carry indices the table has no place for.
    if (!inside(cell.i, cell.j, cell.k)) {
      ++dropped;
      continue;
    }
    // The indices stored in the record choose the place, not the order of the records in the file.
    load_bind.cells[at(cell.i, cell.j, cell.k)] = cell;
    std::string& target = load_bind.references[at(cell.i, cell.j, cell.k)];
    target = reference;
    // References have a fixed length in memory; significant cuts the padding off again before use.
    target.resize(services::bind_reference_length, ' ');
  }
  if (dropped > 0) {
    // The text already says everything, so status 0 is passed and show_box adds no error line.
    Lbfehler(error_label("3") + ": " + std::to_string(dropped) +
                 (dropped == 1 ? " gespeicherte Bindung liegt" : " gespeicherte Bindungen liegen") +
                 " außerhalb der Tabelle (" + std::to_string(load_bind.dimension_1) + " x " +
                 std::to_string(load_bind.dimension_2) + " x " + std::to_string(load_bind.dimension_3) + ") und " +
                 (dropped == 1 ? "wurde" : "wurden") + " verworfen.",
             0);
  }
}

// Writes the occupied cells; false when the store reports an error.
bool write_table(const std::string& path) {
  const std::string file = significant(path);
  int status = 0;
  framework::Openan(bind_unit, status, static_cast<int>(file.size()), file, framework::open_unknown,
                    framework::form_unformatted, framework::access_sequential, 0, 0);
  // Nothing is written through this unit; the file is closed again before the store is given the
  // same name.
  framework::Closan(bind_unit, status);

  // The store is told the number of records in advance, so this must use the same test as the loop
  // below, which skips cells with marker 0.
  int count = static_cast<int>(std::count_if(load_bind.cells.begin(), load_bind.cells.end(),
                                             [](const IBindStruct& c) { return c.marker != 0; }));
  if (const auto s = services::InitBindData(file + '\0', 0, count); s < 0) {
    Lbfehler(error_label("5"), s);
    return false;
  }
  int n = 0;
  for (int i = 1; i <= load_bind.dimension_1; ++i)
    for (int j = 1; j <= load_bind.dimension_2; ++j)
      for (int k = 1; k <= load_bind.dimension_3; ++k) {
        IBindStruct& cell = load_bind.cells[at(i, j, k)];
        if (cell.marker == 0) continue;
        ++n;
        // The store numbers its records from 0, without gaps for free cells; n has already been
        // raised, hence n - 1.
        if (const auto s = services::SetIPathName(n - 1, significant(load_bind.references[at(i, j, k)]) + '\0');
            s < 0) {
          Lbfehler(error_label("6"), s);
          return false;
        }
        // The indices are set afresh from the loop, since a cell made by Lwkopie still carries
        // those of the cell it was copied from.
        cell.i = i;
        cell.j = j;
        cell.k = k;
        if (const auto s = services::SetIBindStructData(n - 1, bind_record_bytes(cell)); s < 0) {
          Lbfehler(error_label("7"), s);
          return false;
        }
      }
  // The records are handed over complete before this call; any earlier error returns without
  // reaching it.
  if (const auto s = services::LoadBindSerializeData(0); s < 0) {
    Lbfehler(error_label("8"), s);
    return false;
  }
  return true;
}

std::string bind_path(int use_position_file) {
  return use_position_file != 0 ? position_bind_file() : std::string(bind_work_file);
}

void show_box(std::string_view label, int status, const std::string& caption) {
  std::string text(label);
  // Status 0 with an empty label shows no box at all. A status without a text of its own shows the
  // label alone.
  switch (status) {
    case 0:
      if (label.empty()) return;
      break;
    case -1: text += "\n\rNo enough available memory or disk space!"; break;
    case -2: text += "\n\rIndex is out of range!"; break;
    case -3: text += "\n\rOld version of file!"; break;
    case -4: text += "\n\rFile cannot be open!"; break;
    default: break;
  }
  services::message_box({caption, text, services::MessageButtons::ok, services::MessageIcon::warning, 0});
}

}  // namespace

// The byte layout of a stored record. Bytes 28 to 31 are not assigned and stay 0, so the first
// double starts at 32, a multiple of 8. The third dialog field comes before the second;
// bind_record_of reads them in the same order, and the two must be changed together.
std::array<unsigned char, 64> bind_record_bytes(const IBindStruct& c) {
  std::array<unsigned char, 64> b{};
  put32(b, 0, c.i);
  put32(b, 4, c.j);
  put32(b, 8, c.k);
  put32(b, 12, c.marker);
  put32(b, 16, c.support);
  put32(b, 20, c.load_case);
  put32(b, 24, c.reaction);
  put64(b, 32, c.factor);
  put64(b, 40, c.own_value);
  put32(b, 48, c.zero);
  put32(b, 52, c.dialog_1);
  put32(b, 56, c.dialog_3);
  put32(b, 60, c.dialog_2);
  return b;
}

IBindStruct bind_record_of(const std::array<unsigned char, 64>& b) {
  IBindStruct c;
  c.i = get32(b, 0);
  c.j = get32(b, 4);
  c.k = get32(b, 8);
  c.marker = get32(b, 12);
  c.support = get32(b, 16);
  c.load_case = get32(b, 20);
  c.reaction = get32(b, 24);
  c.factor = get64(b, 32);
  c.own_value = get64(b, 40);
  c.zero = get32(b, 48);
  c.dialog_1 = get32(b, 52);
  c.dialog_3 = get32(b, 56);
  c.dialog_2 = get32(b, 60);
  return c;
}

// Mode 1 reads, 0 writes and frees, 3 writes and keeps, 2 frees without writing. The store's own
// data is released after each of them, so nothing of it is carried into the next call.
void Loadbind(int mode, const std::string& path) {
  if (mode == 1) {
    read_table(path);
  } else if (mode == 0 || mode == 3) {
    // Mode 3 keeps the table for further input also when the write failed
    // (the error box has told so): freeing it would make the next save write
    // an empty table over every binding. Mode 0 frees it either way; the
    // store replaces the file only when the whole table was written.
    if (load_bind.allocated) write_table(path);
    if (mode == 0) free_table();
  } else if (mode == 2) {
    free_table();
  }
  services::LoadBindFree();
}

// The name follows from compos.position_number at the time of the call, so a change of position
// also changes the file that is read or written.
std::string position_bind_file() {
  platform::Text<14> name;
  framework::Posnsr(compos.position_number, 16, name);
  return framework::full_file_name(2, 11, name.view());
}

void Lbpos(int mode) {
  // Position number 0 means that no position is set, so there is no file name to form.
  if (compos.position_number == 0) return;
  Loadbind(mode, position_bind_file());
}

void Lwinit(int use_position_file, int dimension_1, int dimension_2, int dimension_3) {
  // Dimensions that are not positive leave a table already loaded untouched.
  if (dimension_1 <= 0 || dimension_2 <= 0 || dimension_3 <= 0) return;
  load_bind.dimension_1 = dimension_1;
  load_bind.dimension_2 = dimension_2;
  load_bind.dimension_3 = dimension_3;
  // The dimensions must be set before this call, because read_table takes the size of the table
  // from them.
  Loadbind(1, bind_path(use_position_file));
  const std::string project = framework::full_file_name(2, 0, "");
  for (std::size_t c = 0; c < load_bind.cells.size(); ++c) {
    if (load_bind.cells[c].marker == 0) continue;
    std::string name, code, text;
    int number = 0;
    // References are stored relative to the project directory, which is put in front here. If no
    // name is found, the source name stays empty.
    const auto length =
        services::Get_Position_Name(project + significant(load_bind.references[c]), name, number, code, text);
    if (length > 0) load_bind.source_names[c] = name.substr(0, std::min<std::size_t>(name.size(), 17));
  }
}

// The table is freed after saving, whether the write succeeded or not, so Lwinit is needed before
// cells can be used again.
void Lwsichern(int use_position_file) { Loadbind(0, bind_path(use_position_file)); }

void Lwverwerfen() { Loadbind(2, bind_path(0)); }

int Lwflag(int i, int j, int k) { return inside(i, j, k) ? load_bind.cells[at(i, j, k)].marker : 0; }

// The marker is copied too, so both cells share one number until Lwneunr gives one of them a new
// one.
void Lwkopie(int i1, int j1, int k1, int i2, int j2, int k2) {
  if (!inside(i1, j1, k1) || !inside(i2, j2, k2)) return;
  load_bind.cells[at(i2, j2, k2)] = load_bind.cells[at(i1, j1, k1)];
  load_bind.references[at(i2, j2, k2)] = load_bind.references[at(i1, j1, k1)];
  load_bind.source_names[at(i2, j2, k2)] = load_bind.source_names[at(i1, j1, k1)];
}

void Lwloesch(int i, int j, int k) {
  if (!inside(i, j, k)) return;
  // Marker 0 alone makes the cell free; the remaining fields keep their old values but are no
  // longer looked at.
  load_bind.cells[at(i, j, k)].marker = 0;
  load_bind.references[at(i, j, k)] = cleared_reference();
  load_bind.source_names[at(i, j, k)].clear();
}

// Finds the file behind a source path and accepts it only if its resolved folder is a project
// directory of the installation. A negative result means that no file may be used. When the name
// has no backslash, npos + 1 wraps to 0 and the whole name is kept.
std::int16_t source_position_file(std::string_view source_path, std::string& file) {
  auto found = services::Get_Position_File(std::string(source_path) + '\0', file);
  // A source lies in a project directory of this installation (another
  // project's folder included); a reference leading anywhere else is none.
  if (found < 0) return found;
  const std::string folder = resolved_folder(file);
  if (!is_installation_project_directory(folder)) return services::load_out_of_range;
  // The file in its resolved folder, so that its volume and group are named
  // from the folder it lies in.
  file = folder + file.substr(file.rfind('\\') + 1);
  return found;
}

// A source without published values is no error: the status is 0, published stays false and value
// is left alone. Callers therefore have to look at published and not only at the status.
std::int16_t source_reaction(std::string_view source_path, int support, int load_case, int reaction, double& value,
                             bool& published) {
  published = false;
  std::string file;
  const auto found = source_position_file(source_path, file);
  if (found < 0) {
    Lwfehler("Get_Position_File", found);
    return found;
  }
  int handle = 0;
  std::int16_t status = services::LoadSerializeData(1, file + ".017" + '\0', handle);
  if (status < 0) {
    Lwfehler("LoadSerializeData", status);
  } else if (handle == 0 || services::LoadGetValuesFlag(handle) == 0) {
    // The source position has published no load-transfer data, or only
    // the names of its supports and load cases (its input is done, its
    // calculation not).
    status = 0;
  } else {
    // Read into a local first, so a failed read cannot change the caller's value.
    double read = 0.0;
    status = services::LoadGetReactionValue(support, load_case, reaction, read, handle);
    if (status < 0) {
      Lwfehler("LoadGetReactionValue", status);
    } else {
      value = read;
      published = true;
    }
  }
  // Reached on success, on error and when nothing is published, so data loaded above is released
  // on each of these paths.
  services::LoadFreeData(handle);
  return status;
}

// A free cell or an index outside the table returns 0 and leaves value as it was, so the caller
// can preset it.
std::int16_t Lwholwert(double& value, int i, int j, int k) {
  if (!inside(i, j, k)) return 0;
  const IBindStruct& cell = load_bind.cells[at(i, j, k)];
  if (cell.marker == 0) return 0;
  if (cell.marker < 0) {
    // An own value needs no source: 2.5 with factor 2 gives 5.
    value = cell.own_value * cell.factor;
    return 0;
  }
  const std::string source = framework::full_file_name(2, 0, "") + significant(load_bind.references[at(i, j, k)]);
  double reaction = 0.0;
  bool published = false;
  const std::int16_t status = source_reaction(source, cell.support, cell.load_case, cell.reaction, reaction, published);
  // Without a published reaction the value becomes no_load_value, also when the status is 0, so
  // callers must test the value as well.
  value = published ? cell.factor * reaction : no_load_value;
  return status;
}

void Lbfehler(std::string_view label, int status) { show_box(label, status, "Error by Operation with Bind Data"); }

void Lwfehler(std::string_view label, int status) { show_box(label, status, "Error by Loadtransfer"); }

// The pointer leads into the table's vector and is valid only until the table is freed or read
// again.
IBindStruct* bind_cell(int i, int j, int k) { return inside(i, j, k) ? &load_bind.cells[at(i, j, k)] : nullptr; }

std::string* bind_cell_reference(int i, int j, int k) {
  return inside(i, j, k) ? &load_bind.references[at(i, j, k)] : nullptr;
}

std::int16_t bind_cell_kind(int i, int j, int k) { return inside(i, j, k) ? load_bind.kinds[at(i, j, k)] : 0; }

std::string reference_text(std::string_view reference) { return significant(reference); }

// Free cells are included with their 0, so the list is as long as the table and follows its flat
// order.
std::vector<int> bind_table_markers() {
  std::vector<int> markers;
  markers.reserve(load_bind.cells.size());
  for (const IBindStruct& c : load_bind.cells) markers.push_back(c.marker);
  return markers;
}

std::string bind_table_bytes() {
  // The cells as the table is written: the bound ones, each with its
  // indices, its reference and its kind.
  std::string bytes;
  for (int i = 1; i <= load_bind.dimension_1; ++i)
    for (int j = 1; j <= load_bind.dimension_2; ++j)
      for (int k = 1; k <= load_bind.dimension_3; ++k) {
        const std::size_t n = at(i, j, k);
        // The dimensions outlive a freed table, so the index is checked against the real size; the
        // result is then an empty string.
        if (n >= load_bind.cells.size() || load_bind.cells[n].marker == 0) continue;
        // A copy takes the loop's indices, so unlike write_table this leaves the table unchanged.
        IBindStruct cell = load_bind.cells[n];
        cell.i = i;
        cell.j = j;
        cell.k = k;
        const auto record = bind_record_bytes(cell);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        // The NUL ends each text, so neighbouring references and kinds of different lengths cannot
        // run together into the same bytes.
        if (n < load_bind.references.size()) bytes += significant(load_bind.references[n]) + '\0';
        if (n < load_bind.kinds.size()) bytes += std::to_string(load_bind.kinds[n]) + '\0';
      }
  return bytes;
}

}  // namespace positions
