// The bind table of one position as the load-transfer store keeps it: the
// occupied cells, each a 64-byte IBindStruct record and a source reference
// of up to 260 characters. One table at a time: read it with
// InitBindData(path, 1, count), LoadBindSerializeData(1) and the getters,
// or write it with InitBindData(path, 0, count), the setters and
// LoadBindSerializeData(0); LoadBindFree ends every run. Cell numbers are
// 0-based. The records are kept byte for byte as given (the store does not
// read their fields); references are the caller's bytes up to a NUL.
//
// File "LoadBindFile" (little-endian):
//   bytes 0-3    magic "QLBT"
//   bytes 4-5    version of the layout, 1
//   bytes 6-7    0
//   bytes 8-11   number of cells n (at most 1 000 000)
//   then n times: 64 bytes IBindStruct, 2 bytes reference length L
//                 (0 to 260), L bytes reference
//   last 4 bytes CRC-32 of all bytes before them
// An empty file (0 bytes) is a table without cells: the bind routine
// creates the file before it writes it. The file is replaced atomically.
#pragma once

#include "services/loadtransfer/load_status.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// One cell record, the 64 bytes of IBindStruct.
using IBindRecord = std::array<unsigned char, 64>;

inline constexpr std::size_t bind_reference_length = 260;
inline constexpr int bind_max_cells = 1000000;

// Mode 1: reads and checks the file; count = the number of stored cells
// (-4 missing or unreadable, -3 another version, -1 damaged or truncated).
// Mode 0: starts a table of count empty cells for writing (-2 for a count
// below 0 or above bind_max_cells). A table of an earlier run is dropped.
LoadStatus InitBindData(std::string_view path, int mode, int& count);

// Mode 1: makes the read cells available (-1 when no table was read).
// Mode 0: writes the table to the file given to InitBindData (-1 when none
// is open for writing or the file cannot be written; the old file stays).
LoadStatus LoadBindSerializeData(int mode);

// Cell n of the table: -2 when n is not 0 to count - 1.
LoadStatus GetIBindStructData(int n, IBindRecord& record);
LoadStatus GetIPathName(int n, std::string& reference);
LoadStatus SetIPathName(int n, std::string_view reference);  // -2 also for more than 260 characters
LoadStatus SetIBindStructData(int n, const IBindRecord& record);

// Releases the store's copy of the table.
LoadStatus LoadBindFree();

namespace loadtransfer_detail {

struct StoredBindCell {
  IBindRecord record{};
  std::string reference;
};

// The cells of a bind file, read beside the one open table (the chain test
// reads the tables of several positions): -4 missing or unreadable, -3
// another version, -1 damaged or truncated; an empty file has no cells.
LoadStatus read_bind_file(std::string_view path, std::vector<StoredBindCell>& cells);

}  // namespace loadtransfer_detail

}  // namespace services
