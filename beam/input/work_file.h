// The beam work file (Traegerdatei): the whole input of a steel-beam
// position with its cross-section table and a copy of every rolled or
// placed profile, as unformatted sequential records. The writer always
// writes format 7; the reader takes formats 1 to 7 and converts the older
// ones while reading.
//
// Format 7, in file order (integer 4 bytes, real 4 bytes IEEE):
//   1   format number, program version
//   2   Istr(1..100), Rstr(1..100), Gcode(1..9), Einhl, Einhq, Einhk,
//       Einhs, Einhm
//   3   per section: Qszuord, type letter, plates, placed parts, the three
//       names, the three closing head values; then its part records
//   3a  per part slot (1, the plates 2.., the placed parts 14..): library
//       record, second word, name, five values, number of holes
//   3b  per hole: three values
//   3c  after slot 1 and each placed part: its profile record (158 bytes)
//   4   per segment of list 1: length, hinge switch, hinge count; 4a hinges
//   5   per segment of list 2: as 4
//   6   per field: 13 words; 6a hinges, 6b haunches, 6c steps, 6d section
//       changes, 6e hole regions (each only when its switch is above 0)
//   7   per field: its end plate
//   8   per load, 9 per action
//   10  the nodes of list 1, list 2 and the fields
//   11  Nopt1(1), Nopt2(1), Nopt3(1), Paralt, Parlen2, Parlen1; 11a one
//       word each: Nopt1(2..16), Nopt2(2..16), Nopt3(2..21)
//   12  per parameter pair; 13 per node of the fields its columns, 14 per
//       node of list 2; 15 the extra segment lists when Istr(18) = 1
// Older formats: 1-6 carry no Rstr(31); 1-5 have support records of 8
// words, and block 14 has Istr(49) + 1 of them; 1-4 use the old load codes;
// 1-3 have no records 12 and no last two action factors; 1-2 have one end
// plate for the whole beam; 1 has no records 15.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"

namespace beam {

inline constexpr int work_file_format = 7;

// What a reader found: the input with its sections and the profile records
// to go into the temporary profile file (record number, record).
struct BeamFile {
  int format = 0;
  float version = 0.0f;
  Strein data;
  std::array<Qseintrag, 16> sections{};
  std::vector<std::pair<int, Profilsatz>> profiles;
};

// Outcome of a read: status 0 when the file was read whole; otherwise the
// run-time status of the failed read (-1 a file that ends early) or
// damaged_file for a count out of its bounds, with a German text.
inline constexpr int damaged_file = 1000;
struct ReadResult {
  int status = 0;
  std::string reason;  // which record or count, for the message
};

// One line per record read, in file order (quendra-files beam).
using BeamListing = std::vector<std::string>;

// Reads the work file from the open unit into |file|, whose data the
// caller has set to the defaults of a new position. Nothing outside
// |file| changes; a failure leaves |file| partly filled. With a listing,
// each record read adds its line.
ReadResult read_beam_file(int unit, BeamFile& file, BeamListing* listing = nullptr);

// Writes the input to the open unit in format 7, the profile records taken
// from |profile_of| (slot 1 of section s: record 21 (s - 1) + 1, placed
// part k: record 21 (s - 1) + 1 + k). Returns 0 or the run-time status of
// the failed write or profile read.
int write_beam_file(int unit, const Strein& data, const std::array<Qseintrag, 16>& sections, float version,
                    const std::function<int(int record, Profilsatz& profile)>& profile_of);

// The record number in "pr_tmp.tmp" of the profile of part slot |slot|
// (1 or 14..33) of section s.
int temporary_profile_record(int s, int slot);

// Kavos: writes strein (with the user's values of the words a step set for
// its own screens, screen_settings.h) and the cross-section table to the
// open unit, the profiles read from "pr_tmp.tmp" (unit 36, current
// directory), which must exist. Afterwards the temporary profile file is removed, or, during a
// temporary save (que_mqw.temporary_save) of an input that goes on, opened
// again on unit 36. Returns 0, or the status of the failure (nothing of
// the file is to be used then).
int Kavos(int unit);
// The two halves of Kavos: the file written (the temporary profile file
// read and closed), and then the temporary profile file removed or opened
// again; a caller that puts the written file in place only afterwards
// keeps the profiles until it has succeeded.
int write_input(int unit);
void finish_temporary_profiles();
// write_input of another copy of the input (with the cross-section table
// and the profiles of the temporary profile file, which is closed after).
int write_input(int unit, const Strein& data);
// The temporary profile file opened again for an input that goes on.
void reopen_temporary_profiles();
// The part records of one slot (kind 1 slot 1, 2 a plate, 3 a placed
// part) of section s, to or from the open unit; the profile record of
// kinds 1 and 3 goes through the profile buffer.
int Kavosqs(int unit, int s, int slot, int kind);
int Kavolqs(int unit, int s, int slot, int kind);
// One node record to or from the open unit.
int Kavoskn(const Knotsatz& node, int unit);
int Kavolkn(Knotsatz& node, int unit);

// Takes a file that was read whole into strein, the cross-section table
// and "pr_tmp.tmp" (which is created when missing); the version read
// becomes the program's version word. Returns 0 or the status of the
// failed write of the temporary profile file.
int take_beam_file(const BeamFile& file);

}  // namespace beam
