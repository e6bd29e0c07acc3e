// Load-transfer data sets: what a position publishes for others to take
// over. A data set holds named supports, named load cases and, per support
// and load case, a list of reactions, each with a kind code, a name and a
// value. Data sets are reached through a handle (0 = none); support, load
// case and reaction numbers are 0-based.
//
// Names: up to 16 characters, stored and given back byte for byte. They
// travel in the Windows character set (code page 1252): a program that
// publishes converts its OEM 850 names with platform::oem_to_windows, and a
// reader converts what it gets back with platform::windows_to_oem before it
// prints it.
//
// File "ReactionFile" (the position's file of code 017), little-endian:
//   bytes 0-3    magic "QLRD"
//   bytes 4-5    version of the layout, 2 (1 is still read)
//   bytes 6-7    values flag: 1 the reactions carry values (the results of
//                a calculation), 0 names and slots only; a file of layout
//                version 1 holds 0 here and counts as with values
//   bytes 8-11   number of supports S (at most 10 000)
//   bytes 12-15  number of load cases C (at most 10 000)
//   S support names, then C load case names: 1 byte length (0 to 16), the bytes
//   S x C reaction lists, support by support, load case by load case:
//                4 bytes reaction count R (at most 10 000), then R times:
//                2 bytes kind (signed), 1 byte name length (0 to 16), the
//                name, 8 bytes value (IEEE 754 double)
//   last 4 bytes CRC-32 of all bytes before them
// The file is replaced atomically.
#pragma once

#include "services/loadtransfer/load_status.h"

#include <string>
#include <string_view>

namespace services {

inline constexpr std::size_t load_name_length = 16;
inline constexpr int load_max_supports = 10000;
inline constexpr int load_max_load_cases = 10000;
inline constexpr int load_max_reactions = 10000;

// Mode 1: reads the data set of the file into a new handle; a missing file
// leaves the handle 0 and returns 0 (the source has published nothing);
// -4 the file exists but cannot be read, -3 another version, -1 damaged or
// truncated. Mode 0: writes the data set of the handle to the file (-2 for
// a handle not in use, -1 when the file cannot be written).
LoadStatus LoadSerializeData(int mode, std::string_view path, int& handle);

// The name and its length (0 to 16); -2 for a number out of range or a
// handle not in use.
LoadStatus LoadGetSupportName(int support, std::string& name, int handle);
LoadStatus LoadGetLoadName(int load_case, std::string& name, int handle);
LoadStatus LoadGetReactionName(int support, int load_case, int reaction, int& kind, std::string& name, int handle);
LoadStatus LoadGetReactionValue(int support, int load_case, int reaction, double& value, int handle);

// Counts of a data set (0 and more), -2 for a handle or number out of range.
LoadStatus LoadGetSupportCount(int handle);
LoadStatus LoadGetLoadCount(int handle);
LoadStatus LoadGetReactionCount(int support, int load_case, int handle);

// Releases the data set and sets the handle to 0 (nothing for handle 0).
LoadStatus LoadFreeData(int& handle);

// Writers: a new data set of that many supports and load cases with empty
// names and no reactions (-2 for counts out of range), with values.
LoadStatus LoadAllocData(int supports, int load_cases, int& handle);
// The same with the values flag: 0 the set names supports, load cases and
// reaction slots only (a position whose input is done but not computed),
// anything else the set carries values.
LoadStatus LoadAllocData(int values, int supports, int load_cases, int& handle);
// 1 when the set carries values, 0 for names only; -2 for a handle not in
// use.
LoadStatus LoadGetValuesFlag(int handle);
LoadStatus LoadSetSupportName(int support, std::string_view name, int handle);  // -2 also for a name above 16
LoadStatus LoadSetLoadName(int load_case, std::string_view name, int handle);
// The number of reactions of one support and load case (new ones kind 0,
// empty name, value 0).
LoadStatus LoadSetReactionCount(int support, int load_case, int count, int handle);
LoadStatus LoadSetReaction(int support, int load_case, int reaction, int kind, std::string_view name, double value,
                           int handle);
// The reaction slots one by one: their number for a support and load case
// (as LoadSetReactionCount), the kind and name of one, its value.
LoadStatus LoadAllocReaction(int support, int load_case, int count, int handle);
LoadStatus LoadSetReactionName(int support, int load_case, int reaction, int kind, std::string_view name, int handle);
LoadStatus LoadSetReactionValue(int support, int load_case, int reaction, double value, int handle);

}  // namespace services
