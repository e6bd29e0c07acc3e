// The position data "Wanddat" of a retaining structure (the work file
// "ARB1"): the model kuvicm as unformatted sequential records W1 to W44,
// with the defaults of a new position (Kuvini). The input program writes it
// (Datout), both retaining-structure programs read it (Datinp).
//
// Records, in file order (4 bytes per number, texts their characters; "per"
// rows are one record for each element):
//   W1-W3  Titel(1), Titel(2), Titel(3)           W4  Wandw1, Wandw2
//   W5     Nwp, Iwp1, Iwp2                        W6  per wall point: Xw, Yw
//   W7     Bgr(1..3)                              W8  Nsch
//   W9     per layer: Schname                     W10 per line j = 0..Nsch: Nlp(j), then per point Xl, Yl
//   W11    per layer: Kennw(i, 1..7)              W12 per option: Opt(k), 20 records
//   W13    Opt(1) = 1: Ngw, then per point Xgw, Ygw
//   W14    Opt(3) = 1: Nla, then per row Laa, Lab, Lak
//   W15    Opt(4) = 1: Nlb, then per row Lbx(1), Lbx(2), Lbq, Lbk
//   W16    Opt(8) = 1: Nank, then per anchor Ank1, Ank2, Ank3(1), Ank3(2), Ank5
//   W17    Bv1, Bv2, Bv3      W18 Bv4      W19 per k = 1..4: Bva(k), Bvb(k)      W20 Bi1, Bi2
//   W21    per switch: Listschalter(k), 40 records                  W22 Bv5, Bv6
//   W23-W26 Bi3, Bi4, Bi5, Bi6      W27-W29 Bv7, Bv8, Bv9      W30 Nrv      W31 per row: Rva, Rvb
//   W32    Opt(8) = 1, per anchor: Ankint         W33 Iexport      W34 Exportname (40)
//   W35    Mstat(1..100) in one record            W36 Ibem, Ibo(1..3)
//   W37    Ibem = 4: Ib47(1..4)                   W38 Ibem = 4: Bv47(1..2)
//   W39    Bmat(1..6)      W40 Nbs      W41 per row: Bsa, Bsb, Bsc, then Bsi, Bsj (two records)
//   W42    Nbt             W43 per row: Bta, Btb, Btc, then Bti, Btj      W44 Iwpart(1..Nwp) in one record
//
// Files of earlier versions end at a record boundary from W24 on; the
// reader completes the fields of the records not in the file with defaults
// and says so. A file that ends earlier, a record cut or too short, or a
// count beyond its array is damaged.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "incl/kuvicm.h"

namespace wall {

// The mask state words of the input masks (W35), 100 words.
using MaskState = std::array<std::int32_t, 100>;

// How a read ended.
enum class PositionDataEnd {
  complete,         // W1 to W44
  earlier_version,  // ended at a record boundary from W24 on; defaults supplied
  damaged,          // see above; the model is partly filled and must not be used
};

struct PositionDataRead {
  PositionDataEnd end = PositionDataEnd::complete;
  // earlier_version: the first record the file lacks ("W27"); damaged: the
  // record that failed ("W36").
  std::string record;
  int io_status = 0;   // run-time status of the failed read, 0 for a count out of its bounds
  std::string detail;  // for a count out of its bounds: which and its value ("Nsch = 25")
  bool ok() const { return end != PositionDataEnd::damaged; }
};

// The system's messages of a damaged and of a completed earlier file.
std::string damaged_position_data_text(const std::string& record);
inline constexpr const char* earlier_version_text =
    "Die Positionsdaten einer früheren Version wurden mit Vorgabewerten ergänzt.";

// One line per record read, in file order: "W5 Nwp = 4 | Iwp1 = 2 | Iwp2 = 3".
using PositionDataListing = std::vector<std::string>;

// What the model layer leaves to the input program: the plausibility checks
// that Datout runs with its check flag 0 (they may open masks and change the
// model), and the mask state words written as W35 and read back into. Unset:
// no checks, and a block of this layer's own that nothing else uses (the
// calculation program).
struct PositionDataSeams {
  std::function<void()> plausibility_checks;
  MaskState* mask_state = nullptr;
};
PositionDataSeams& position_data_seams();

// The defaults of a new position in the model; every other field keeps
// what it holds.
void Kuvini(Kuvicm& m);
void Kuvini();  // on kuvicm

// Writes the model as Wanddat to the open unit: with no_check 0 after the
// plausibility checks, with 1 at once. Ngw2 becomes Ngw. Returns 0 or the
// run-time status of the failed write.
int write_position_data(int unit, Kuvicm& m, const MaskState& mask_state);
int Datout(int unit, int no_check);  // kuvicm and the seams' mask state

// Reads Wanddat from the open unit into the model and the mask state,
// completing an earlier version with defaults; the copies Nwp0, Iwp10,
// Iwp20, Xw0, Yw0 and Ngw2 are made as the records pass. With a listing,
// each record read adds its line.
PositionDataRead read_position_data(int unit, Kuvicm& m, MaskState& mask_state, PositionDataListing* listing = nullptr);
// kuvicm and the seams' mask state; the status word stays as the open
// routine set it.
PositionDataRead Datinp(int unit, int& status);

// The listing of a position data file for quendra-files: its records, then
// the line telling which end the reader found; false with the German
// message of a damaged or unreadable file.
bool list_position_data(const std::string& name, std::vector<std::string>& lines, std::string& error);

}  // namespace wall
