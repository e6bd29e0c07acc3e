// The plan and position list "PLANN" of the current project held in memory
// for its users (the position manager and its dialogs, user 1 and user 2),
// so that many records can be read and written without opening the file for
// each. The copy lives in que_pos; the record routines of the position files
// use it while it is loaded.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Bytes of one plan-list record.
inline constexpr int plan_record_length = 400;
// The unit of the one-block open.
inline constexpr int plan_list_unit = 55;

// Program start: the file name (path-table entry 2 followed by "plann"), its
// size and record count; the copy is marked not loaded and unused. Nothing
// is read.
void Plnini();

// User 1 or 2 takes the copy: when it is not loaded, the file is read as one
// block (status 0); when it is loaded already, status -1. The user's flag is
// set in both cases. A failing allocation returns its status and sets no
// flag.
int Plnauf(int user);

// The user lets the copy go. User 1 writes the records changed in the copy
// back into the file (each at its place, so that records another program
// wrote meanwhile stay as that program wrote them) and tells the manager
// program when the copy was written to. The copy is released when neither
// user holds it any more. -1 when it is not loaded.
int Plnzu(int user);

// After a change of the project: writes the copy back as Plnzu(1) does
// when user 1 holds it, reloads the path table and reads the plan list of
// the (possibly new) project; the flags stay. Without a loaded copy only the
// path table is reloaded.
int Plnspe();
int Plnflu();

// Reads the named file into the copy (path index 0); flags unchanged.
int Plnles(int name_length, std::string_view name);
// Releases the copy's storage.
int Plnfre();

// Record n (1-based) of the loaded copy: 400 characters; empty when the copy
// is not loaded or holds no record n.
std::string plan_record(int n);
// The highest position number (four digits in the names of its files).
inline constexpr int max_plan_records = 9999;
// Puts the 400 characters into record n of the copy and marks the record
// changed (for the write-back) and the copy for the manager refresh; a copy
// without record n grows to hold it. False when the copy is not loaded or n
// is no position number.
bool put_plan_record(int n, std::string_view record);
// Marks record n changed without a manager refresh of its own (a dialog that
// set the lock-holder column in place).
void mark_plan_record_changed(int n);
// True while the copy is loaded.
bool plan_list_loaded();

}  // namespace framework
