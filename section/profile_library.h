// The profile library "qwerte_n.bib" and the temporary profile file
// "pr_tmp.tmp" of a position.
//
// "qwerte_n.bib", unformatted direct records of 128 bytes:
//   record 1        family index entries 1..32, each two 16-bit integers:
//                   head record, number of profiles;
//   record 2        entries 33..50 (72 bytes, the rest not read);
//   head record h   family name (10 characters), 10 codes (16-bit), code 3
//                   the shape kind;
//   h + 1 .. h + n  one profile each: name (16 characters), 28 values
//                   (32-bit reals).
// The index ends at the first entry whose head record is 0 or negative.
//
// "pr_tmp.tmp", unformatted direct records of 256 bytes, a Profilsatz in the
// first 158 bytes: record 21 s - 20 the profile of section s, records
// 21 s - 19 .. 21 s those of its placed parts 1..20.
//
// Every routine works on a unit the caller opened (library unit 35,
// temporary unit 36).
#pragma once

#include <array>
#include <string>

#include "incl/profil.h"
#include "platform/records/records.h"

namespace section {

inline constexpr int library_unit = 35;
inline constexpr int temporary_unit = 36;
inline constexpr int library_record_length = 128;
inline constexpr int temporary_record_length = 256;
inline constexpr int index_entries = 50;
inline constexpr int family_codes = 10;

// Reads the family index and fills the accepted-family list (prnam).
void Pr_lese(int unit);
// The library record of candidate k (0-based) of an automatic profile
// choice from accepted family |family| (1-based, prnam as Pr_lese left it):
// the candidates are the family's profiles in library order. 0 when the
// family or k lies outside.
int candidate_record(int family, int k);
// Profile name of library record |record|.
void Prnamles(platform::Text<16>& name, int record, int unit);
// The 28 values of library record |record|.
void Prwertles(int record, int unit, std::array<float, 28>& values);
// Code k (1..10) of the accepted family that holds the record; 0 when none.
int Prcodeles(int record, int unit, int k);
// Name of the accepted family that holds the record; blank when none.
void Prfamnam(platform::Text<10>& name, int record, int unit);
// Mode 1 writes the profile buffer as record |record| of the temporary file,
// mode 2 reads that record into the buffer, any other mode does nothing.
void Pr_tmp(int unit, int mode, int record);
// Builds the profile buffer from library profile |library_record| and writes
// it as record |temporary_record| of the temporary file.
void Prtmpbib(int library_record, int library_unit_, int temporary_unit_, int temporary_record);

// The record bytes of a Profilsatz (158 bytes) and back.
platform::OutItems profilsatz_items(const Profilsatz& p);
platform::InItems profilsatz_targets(Profilsatz& p);

}  // namespace section
