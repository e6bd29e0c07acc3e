// The end-plate kernel trovix_k, run as the program it is (in a folder of its
// own, "arb1" in, "arb3" and "ARB3.TMP" out):
// - three joints against hand calculations (flush and projecting joint of a
//   rolled IPE 300, a welded section with unequal flanges projecting on both
//   sides): every check's design value and resistance, the governing check,
//   the bolt-block value, the required plate thickness with Vardo = 1;
// - the bolt table and the weld limit stress against DIN 18800-1;
// - the overloaded joint, the fatal codes, the exit status;
// - the result file read by the keyword-line rules (every result key) and by
//   a reader written to the steel-beam calculation's rules.
//
// Tolerances: the file holds 3 decimals (or fewer for wide values), so a
// value is compared within 0.0015 of the hand value, which itself is carried
// to 4 decimals; wide values (section moduli) within 0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "kernels/endplate/endplate_design.h"
#include "kernels/endplate/endplate_files.h"
#include "kernels/endplate/endplate_input.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/system/process.h"
#include "tests/test_folder.h"

namespace {

using keyword_file::FileKind;

const std::string kernel = std::string(QUENDRA_BINARY_DIR) + "/bin/trovix_k";

// The kernel input as the steel-beam calculation writes it (its line forms,
// "%8.3lf" for the reals), starting from the flush IPE 300 joint.
struct Arb1 {
  std::vector<std::pair<std::string, std::string>> keys = {
      {"Profil", "1"},       {"Pr.Name", "IPE 300"}, {"Pr.h", " 300.000"}, {"Pr.b1", " 150.000"}, {"Pr.b2", " 150.000"},
      {"Pr.t1", "  10.700"}, {"Pr.t2", "  10.700"},  {"Pr.s", "   7.100"}, {"Pr.r", "  15.000"},  {"Nachweis", "0"},
      {"Material", "0"},     {"Buendig", "1"},       {"Vardo", "0"},       {"Reihe", "0"},        {"Oben", "0"},
      {"Rund", "0"},         {"Schr_art", "4"},      {"Myd", "  40.000"},  {"Vzd", "  60.000"},   {"Nd", "   0.000"},
      {"dd", "   2.000"},    {"u", "   0.900"},      {"la", "0.0"},        {"gm", "   1.100"},    {"as", "0.0"},
      {"af1", "0.0"},        {"af2", "0.0"},         {"Grafik", "0"},      {"Drucken", "0"},      {"Datei", "1"}};
  Arb1& set(const std::string& key, const std::string& value) {
    for (auto& kv : keys)
      if (kv.first == key) kv.second = value;
    return *this;
  }
  Arb1& remove(const std::string& key) {
    std::erase_if(keys, [&](const auto& kv) { return kv.first == key; });
    return *this;
  }
  std::string text() const {
    std::string t;
    for (const auto& [k, v] : keys) {
      std::string line = k;
      line.resize(9, ' ');
      t += line + "= " + v + "\n";
    }
    return t;
  }
};

// The result file read by the keyword-line rules: the key search with the
// ARB3 value start and the number forms.
struct Arb3 {
  std::string bytes;
  std::vector<std::string> lines;
  explicit Arb3(std::string b) : bytes(std::move(b)), lines(keyword_file::split_lines(bytes)) {}
  bool has(const std::string& key) const {
    const auto at = keyword_file::find_key(lines, key);
    return at && keyword_file::read_real(keyword_file::value_text(lines[*at], FileKind::arb3)).has_value();
  }
  double value(const std::string& key) const {
    const auto at = keyword_file::find_key(lines, key);
    if (!at) {
      ADD_FAILURE() << "key " << key << " missing";
      return NAN;
    }
    return keyword_file::read_real(keyword_file::value_text(lines[*at], FileKind::arb3)).value_or(NAN);
  }
};

// The reader of the steel-beam calculation: lines in upper case; after
// "BEGINERROR" an empty line means no error, else 2-byte integers at columns
// 1 and 4 are the codes; "SCHRAUBEN": the fourth line after it holds the
// comparison value as a real from column 11.
struct SteelBeamReading {
  bool begin_error = false;
  bool errors = false;
  short code1 = 0, code2 = 0;
  bool has_value = false;
  double value = 0;
};

SteelBeamReading steel_beam_read(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  SteelBeamReading r;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string upper = lines[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("BEGINERROR") != std::string::npos) {
      r.begin_error = true;
      if (i + 1 >= lines.size()) return r;
      const std::string& next = lines[++i];
      if (next.empty()) continue;
      r.errors = true;
      std::sscanf(next.c_str(), "%hd", &r.code1);
      if (next.size() > 3) std::sscanf(next.c_str() + 3, "%hd", &r.code2);
      return r;
    }
    if (upper.find("SCHRAUBEN") != std::string::npos) {
      if (i + 4 >= lines.size()) return r;
      const std::string& fourth = lines[i + 4];
      r.has_value = fourth.size() > 10 && std::sscanf(fourth.c_str() + 10, "%lf", &r.value) == 1;
      return r;
    }
  }
  return r;
}

// The result keys every error-free run writes.
const std::vector<std::string> result_keys = {
    "dp",    "Zd",     "c1",      "c3",      "M1",        "M1pl",    "M2",   "M2pl",  "FQ",   "FQR",  "K",    "dperf",
    "dsch",  "NSchrd", "NSchrRd", "Vad",     "VaRd",      "Vld",     "VlRd", "FVerf", "FV",   "aS",   "aF1",  "aF2",
    "AwQ",   "lsq",    "tauw",    "sigwRd",  "VzRd",      "AwNS",    "lsn1", "lsn2",  "AwNF", "lfn1", "lfn2", "sigw",
    "sigwv", "NRdS",   "NRdF",    "NRd",     "WplwS",     "lsm1",    "lsm2", "WplwF", "lfm1", "lfm2", "bm1",  "bm2",
    "MyRdS", "MyRdF",  "MyRd",    "Zugzone", "Druckzone", "Berechn", "a1",   "a3",    "e1",   "e2",   "e3",   "e4",
    "e5",    "e6",     "w1",      "w2",      "w3",        "hp",      "bp",   "bn1",   "bn2"};

struct KernelRun {
  int status = -1;
  std::string arb3;
  std::string listing;
  bool listing_written = false;
};

KernelRun run_kernel(const Arb1& input) {
  TestFolder folder;
  folder.write("arb1", input.text());
  const auto p = platform::start_process(kernel, {folder.path.string()}, true);
  KernelRun r;
  r.status = p.started ? p.exit_code : -1;
  r.arb3 = folder.read("arb3");
  r.listing_written = std::filesystem::exists(folder.path / "ARB3.TMP");
  r.listing = folder.read("ARB3.TMP");
  return r;
}

struct Expected {
  const char* key;
  double value;
  double tol = 0.0015;
};

void expect_values(const Arb3& a, const std::vector<Expected>& expected, const char* joint) {
  for (const auto& e : expected) EXPECT_NEAR(a.value(e.key), e.value, e.tol) << joint << ": " << e.key;
}

// Every key of the table is there, the error block is empty, the bolt block
// carries the largest utilisation, and the steel-beam reader sees the same.
void expect_complete_design(const KernelRun& r, double max_utilisation, const std::string& governing) {
  ASSERT_EQ(r.status, 0);
  const Arb3 a(r.arb3);
  ASSERT_GE(a.lines.size(), 3u);
  EXPECT_EQ(a.lines[0].substr(0, 10), "BeginError");
  EXPECT_EQ(a.lines[1], std::string(80, ' '));
  EXPECT_EQ(a.lines[2].substr(0, 8), "EndError");
  for (const auto& key : result_keys) EXPECT_TRUE(a.has(key)) << key;
  const SteelBeamReading s = steel_beam_read(r.arb3);
  EXPECT_TRUE(s.begin_error);
  EXPECT_FALSE(s.errors);
  ASSERT_TRUE(s.has_value);
  EXPECT_NEAR(s.value, max_utilisation, 0.0015);
  EXPECT_NE(r.arb3.find("\nMassgeb  = " + governing + "\n"), std::string::npos) << r.arb3;
  // The empty line after "BeginError" is empty for a reader that keeps
  // every character but the line feed.
  EXPECT_EQ(r.arb3.rfind("BeginError\n\nEndError\n", 0), 0u);
}

// ---------------------------------------------------------------------------
// Joint A: flush end plate on IPE 300 (h 300, b 150, s 7.1, t 10.7, r 15),
// St 37-2, gamma_M 1.1, M20 10.9 (Schr_art 4), dd 2, two bolts per row,
// Myd 40 kNm, Vzd 60 kN, welds designed, Nachweis 0.
//
// Plate 20 mm (found below), so the throat limits of El. 519 are
// a >= sqrt 20 - 0.5 = 3.97 -> 4.0 and a <= 0.7 * 7.1 = 4.97 -> 4.5 (web),
// 0.7 * 10.7 = 7.49 -> 7.0 (flanges); every weld check holds at 4.0, so
// aS = aF1 = aF2 = 4.0.
// Welds (sigma_w,R,d = 0.95 * 240 / 1.1 = 207.273 N/mm2):
//   clear web ls = 300 - 2*10.7 - 2*15 = 248.6; lsm = lsn = ls/4 = 62.15;
//   lsq = 124.3; AwQ = 2*4*124.3 = 994.4 mm2; tauw = 60000/994.4 = 60.338;
//   VzRd = 994.4*207.273/1000 = 206.112 kN;
//   bn = 7.1 + 2*15 = 37.1, bm = 112.9, lfm = (150-7.1)/2 - 15 = 56.45;
//   AwNF = 4*37.1*2 = 296.8; NRd = (994.4+296.8)*0.207273 = 267.631 kN;
//   WplwS = 2*4*2*62.15*(248.6-62.15)/2 = 92702.9 mm3;
//   flange groups 4*(112.9+2*56.45) = 903.2 mm2 at y = 294.65 and 5.35:
//   WplwF = 903.2*289.3 = 261295.8 mm3; MyRd = 354,998.7*207.273e-6 = 73.374.
// Layout: ac = ceil5(sqrt2*4 + 1.25*20 = 30.66) = 35; w1 = ceil5(7.1 +
//   2*(5.657+25) = 68.41) = 70; bp = ceil10(max(150+20, 70+3*22)) = 170,
//   w3 = 50; e3 = 278.6 - 70 = 208.6; a3 = 10.7 + 35 = 45.7; the plate
//   stands out by the weld leg, ceil5(sqrt2*4) = 10, at both flanges:
//   hp = 320, e4 = e5 = 10 + 45.7 = 55.7.
// Forces: z = 300 - 10.7 = 289.3; Myd > 0: lower flange in tension,
//   Zd = 40000/289.3 = 138.265 kN; Zugzone 0, Druckzone 1.
// Strip (row inside the lower flange, cut III): c1 = 35 - 0.8*sqrt2*4 =
//   30.4745; c3 = min(1.25*30.4745, 208.6/2) = 38.0931; b_eff = min(170,
//   2*4.45*30.4745 = 271.2) = 170; b_net = 170 - 2*22 = 126.
//   K = 3*138.265*30.4745^2 / (2*38.0931*(3*30.4745+38.0931)) = 39.0395;
//   M1 = (138.265*30.4745 - 39.0395*38.0931)/1000 = 2.7264 kNm;
//   M2 = 39.0395*38.0931/1000 = 1.4871 kNm;
//   fy,d = 240/1.1 = 218.182; M1pl = 170*20^2/4*218.182e-6 = 3.7091;
//   M2pl = 126*100*218.182e-6 = 2.7491; FQR = 170*20*218.182/sqrt3/1000 =
//   428.289 kN; FQ = 138.265.
//   dperf = sqrt(4*2.7264e6/(170*218.182)) = 17.147 mm -> dp = 20.
// Bolts: NSchrd = (138.265 + 39.0395)/2 = 88.652; NSchrRd = min(314.16*900/
//   1.21, 245*1000/1.375) = 178.182; Vad = 60/4 = 15; VaRd = 0.44*1000*245/
//   1.1 = 98.0; alpha_l = min(1.1*55.7/22 - 0.3, 1.08*208.6/22 - 0.77, 3) =
//   2.4850; VlRd = 20*20*2.485*218.182/1000 = 216.873; FVerf = 138.265/2 =
//   69.132; FV = 0.9*160 = 144.
// Governing: M1/M1pl = 2.7264/3.7091 = 0.7351.
// ---------------------------------------------------------------------------
const std::vector<Expected> joint_a = {{"dp", 20},
                                       {"Zd", 138.2648},
                                       {"c1", 30.4745},
                                       {"c3", 38.0931},
                                       {"K", 39.0395},
                                       {"M1", 2.7264},
                                       {"M1pl", 3.7091},
                                       {"M2", 1.4871},
                                       {"M2pl", 2.7491},
                                       {"FQ", 138.2648},
                                       {"FQR", 428.2889},
                                       {"dperf", 17.147},
                                       {"dsch", 20},
                                       {"NSchrd", 88.6521},
                                       {"NSchrRd", 178.1818},
                                       {"Vad", 15},
                                       {"VaRd", 98},
                                       {"Vld", 15},
                                       {"VlRd", 216.8727},
                                       {"FVerf", 69.1324},
                                       {"FV", 144},
                                       {"aS", 4},
                                       {"aF1", 4},
                                       {"aF2", 4},
                                       {"AwQ", 994.4},
                                       {"lsq", 124.3},
                                       {"tauw", 60.3379},
                                       {"sigwRd", 207.2727},
                                       {"VzRd", 206.112},
                                       {"AwNS", 994.4},
                                       {"AwNF", 296.8},
                                       {"sigw", 0},
                                       {"sigwv", 60.3379},
                                       {"NRd", 267.6305},
                                       {"WplwS", 92702.94, 0.1},
                                       {"WplwF", 261295.76, 0.1},
                                       {"MyRd", 73.3743},
                                       {"lsm1", 62.15},
                                       {"lsn2", 62.15},
                                       {"lfm1", 56.45},
                                       {"lfn1", 0},
                                       {"bm1", 112.9},
                                       {"bn2", 37.1},
                                       {"Zugzone", 0},
                                       {"Druckzone", 1},
                                       {"Berechn", 0},
                                       {"a3", 45.7},
                                       {"e3", 208.6},
                                       {"e4", 55.7},
                                       {"e5", 55.7},
                                       {"w1", 70},
                                       {"w2", 0},
                                       {"w3", 50},
                                       {"hp", 320},
                                       {"bp", 170}};

// ---------------------------------------------------------------------------
// Joint B: the IPE 300 of joint A projecting beyond the lower (tension)
// flange (Buendig 0, Oben 0), Myd 80 kNm, Vzd 100 kN.
// Welds: at 4.0 mm MyRd = 73.37 < 80, at 4.5 mm (web limit 4.5):
//   AwQ = 2*4.5*124.3 = 1118.7; WplwS = 104290.8; flange groups
//   4.5*225.8 = 1016.1 mm2 at y = 294.9 and 5.1 (lever 289.8): WplwF =
//   293957.7; MyRd = 398248.5*207.273e-6 = 82.546 >= 80.
// Layout: ac = ceil5(6.364 + 25) = 35 = a1; e1 = ceil5(1.5*22 = 33) = 35;
//   yS = 70; the flush top stands out by ceil5(sqrt2*4.5) = 10: hp = 380,
//   e4 = 10 + 10.7 + 35 = 55.7; e2 = 35 + 10.7 + 35 = 80.7; e5 = 115.7.
// Zd = 80000/289.3 = 276.530, half to each row: Z = 138.265.
//   c1 = 35 - 0.8*sqrt2*4.5 = 29.9088 for both rows.
//   Outside row: c3 = min(35, 37.386) = 35; b_eff per bolt min(2pi m 187.9,
//   pi m + w 164.0, pi m + 2e 194.0, 4m + 1.25e 163.4, e + 2m + 0.625e 131.7,
//   bp/2 85, w/2 + 2m + 0.625e 116.7) = 85 -> 170; K = 42.4986, M1 = 2.6479,
//   M2 = 1.4875, bolt (138.265+42.499)/2 = 90.382.
//   Inside row: c3 = 37.386; b_eff 170; K = 39.0395, M1 = 2.6758, M2 =
//   1.4595; 2.6758/3.7091 = 0.7214 > 0.7139 of the outside row: Berechn 0.
//   dperf = sqrt(4*2.6758e6/(170*218.182)) = 16.987 -> dp 20.
// Bolts: 6 bolts, Vad = 16.667; alpha_l = min(1.1*35/22 - 0.3, 1.08*80.7/22
//   - 0.77) = 1.4500; VlRd = 20*20*1.45*218.182/1000 = 126.545.
// Governing: |Myd|/MyRd = 80/82.546 = 0.9692.
// ---------------------------------------------------------------------------
const std::vector<Expected> joint_b = {{"dp", 20},
                                       {"Zd", 276.5296},
                                       {"c1", 29.9088},
                                       {"c3", 37.386},
                                       {"K", 39.0395},
                                       {"M1", 2.6758},
                                       {"M1pl", 3.7091},
                                       {"M2", 1.4595},
                                       {"M2pl", 2.7491},
                                       {"FQ", 138.2648},
                                       {"FQR", 428.2889},
                                       {"dperf", 16.987},
                                       {"NSchrd", 90.3817},
                                       {"NSchrRd", 178.1818},
                                       {"Vad", 16.6667},
                                       {"VaRd", 98},
                                       {"Vld", 16.6667},
                                       {"VlRd", 126.5455},
                                       {"FVerf", 69.1324},
                                       {"FV", 144},
                                       {"aS", 4.5},
                                       {"aF1", 4.5},
                                       {"aF2", 4.5},
                                       {"AwQ", 1118.7},
                                       {"tauw", 89.3895},
                                       {"VzRd", 231.876},
                                       {"AwNF", 333.9},
                                       {"NRd", 301.0844},
                                       {"sigw", 0},
                                       {"sigwv", 89.3895},
                                       {"sigwRd", 207.2727},
                                       {"AwNS", 1118.7},
                                       {"NRdS", 231.876},
                                       {"NRdF", 69.2084},
                                       {"WplwS", 104290.81, 0.1},
                                       {"WplwF", 293957.73, 0.1},
                                       {"MyRdS", 21.6166},
                                       {"MyRdF", 60.9294},
                                       {"MyRd", 82.5461},
                                       {"Zugzone", 0},
                                       {"Druckzone", 1},
                                       {"Berechn", 0},
                                       {"a1", 35},
                                       {"e1", 35},
                                       {"e2", 80.7},
                                       {"e3", 208.6},
                                       {"e4", 55.7},
                                       {"e5", 115.7},
                                       {"hp", 380},
                                       {"bp", 170}};

// ---------------------------------------------------------------------------
// Joint C: welded section (Profil 2), flange 1 200 x 15, flange 2 160 x 12,
// web 8, h 400, St 52-3, plate projecting on both sides (Oben 2), M24 10.9
// (Schr_art 6), Plastisch-Plastisch (Nachweis 1), throats given: as 5,
// af1 7, af2 6; Myd -150 kNm (upper flange in tension), Nd 50 kN, Vzd 120.
// Centroid from the lower face: (1920*6 + 3002*200 + 3000*392.5)/7922 =
//   225.372; z = 400 - 7.5 - 6 = 386.5;
//   F1 = 150000/386.5 + 50*(225.372-6)/386.5 = 416.478 kN (tension),
//   F2 = -388.098 + 50*(392.5-225.372)/386.5 = -366.478 kN: Zugzone 1,
//   Druckzone 1. Each row of the upper flange: Z = 208.239.
// Welds (sigma_w,R,d = 0.80*360/1.1 = 261.818): ls = 373, lsq = 186.5,
//   AwQ = 2*5*186.5 = 1865; tauw = 64.343; bn = 8 (no root radius),
//   AwNF = 7*8 + 6*8 = 104; sigw = 50000/1969 = 25.394; sigwv =
//   sqrt(25.394^2 + 64.343^2) = 69.173; NRd = 1969*0.261818 = 515.52;
//   WplwS = 2*5*2*93.25*279.75/2 = 260866.9; groups 7*(192+2*96) = 2688 at
//   y = 400 + ... = 392.5 and 6*(152+2*76) = 1824 at y = 6 -> WplwF =
//   1824*386.5 = 704976; MyRd = 965842.9*261.818e-6 = 252.875.
// Layout: ac = a1 = ceil5(sqrt2*7 + 1.25*24 = 39.9) = 40; e1 = ceil5(1.5*26)
//   = 40; w1 = ceil5(8 + 2*(7.07+30)) = 85; bp = ceil10(max(220, 85+78)) =
//   220, w3 = 67.5; e3 = 373 - 80 = 293; e2 = 40 + 15 + 40 = 95 (tension
//   flange), e6 = 40 + 12 + 40 = 92; hp = 400 + 2*80 = 560; a3 = 52.
// Strips: c1 = 40 - 0.8*sqrt2*7 = 32.0804; outside c3 = min(40, 40.10) = 40,
//   inside c3 = 40.1005; b_eff = 220 (outside: bp/2 per bolt; inside:
//   min(220, 2*4.45*32.08)), b_net = 220 - 52 = 168.
//   At 15 mm (fy,d = 327.273): M1pl = 220*225/4*327.273e-6 = 4.0500, M2pl =
//   3.0927; elastic M1 of the outside row = (208.239*32.0804 - K*40)/1000
//   with K = 58.988: 4.321 > M1pl -> hinge, M1 = 4.05,
//   K = (6.6804 - 4.05)*1000/40 = 65.7597, M2 = 2.6304 <= 3.0927.
//   Mechanism Z c1 / (M1pl + M2pl) = 6.6804/7.1427 = 0.9353 (both rows; the
//   outside row carries the larger bolt force: Berechn 1).
//   dperf: Z c1 = (b_eff + b_net) t^2 fy,d / 4 -> t = sqrt(4*6680.4e3/
//   (388*327.273)) = 14.506 -> dp 15.
// Bolts: NSchrRd = min(452.39*900/1.21, 353*1000/1.375) = 256.727;
//   NSchrd = (208.239 + 65.760)/2 = 136.999; Vad = 120/8 = 15; VaRd =
//   0.44*1000*353/1.1 = 141.2; alpha_l = min(1.1*40/26 - 0.3, 1.08*92/26 -
//   0.77) = 1.3923; VlRd = 15*24*1.3923*327.273/1000 = 164.039; FVerf =
//   104.119, FV = 0.9*220 = 198.
// Governing: the mechanism, 0.9353.
// ---------------------------------------------------------------------------
Arb1 joint_c_input() {
  Arb1 in;
  in.set("Profil", "2").set("Pr.Name", "STAHLTRAEGER").set("Pr.h", " 400.000").set("Pr.b1", " 200.000");
  in.set("Pr.t1", "  15.000").set("Pr.b2", " 160.000").set("Pr.t2", "  12.000").set("Pr.s", "   8.000");
  in.set("Pr.r", "   0.000").set("Material", "1").set("Buendig", "0").set("Oben", "2").set("Nachweis", "1");
  in.set("Schr_art", "6").set("Myd", "-150.000").set("Nd", "  50.000").set("Vzd", " 120.000");
  in.set("as", "   5.000").set("af1", "   7.000").set("af2", "   6.000");
  return in;
}

const std::vector<Expected> joint_c = {{"dp", 15},
                                       {"Zd", 416.4777},
                                       {"c1", 32.0804},
                                       {"c3", 40},
                                       {"K", 65.7597},
                                       {"M1", 4.05},
                                       {"M1pl", 4.05},
                                       {"M2", 2.6304},
                                       {"M2pl", 3.0927},
                                       {"FQ", 208.2388},
                                       {"FQR", 623.5383},
                                       {"dperf", 14.506},
                                       {"NSchrd", 136.9992},
                                       {"NSchrRd", 256.7273},
                                       {"Vad", 15},
                                       {"VaRd", 141.2},
                                       {"Vld", 15},
                                       {"VlRd", 164.0392},
                                       {"FVerf", 104.1194},
                                       {"FV", 198},
                                       {"aS", 5},
                                       {"aF1", 7},
                                       {"aF2", 6},
                                       {"AwQ", 1865},
                                       {"tauw", 64.3432},
                                       {"sigwRd", 261.8182},
                                       {"VzRd", 488.2909},
                                       {"AwNS", 1865},
                                       {"AwNF", 104},
                                       {"sigw", 25.3936},
                                       {"sigwv", 69.1728},
                                       {"NRdS", 488.2909},
                                       {"NRdF", 27.2291},
                                       {"NRd", 515.52},
                                       {"WplwS", 260866.88, 0.1},
                                       {"WplwF", 704976, 0.1},
                                       {"MyRd", 252.8752},
                                       {"bn1", 8},
                                       {"bm1", 192},
                                       {"bm2", 152},
                                       {"lfm1", 96},
                                       {"lfm2", 76},
                                       {"Zugzone", 1},
                                       {"Druckzone", 1},
                                       {"Berechn", 1},
                                       {"a1", 40},
                                       {"a3", 52},
                                       {"e1", 40},
                                       {"e2", 95},
                                       {"e3", 293},
                                       {"e6", 92},
                                       {"w1", 85},
                                       {"w3", 67.5},
                                       {"hp", 560},
                                       {"bp", 220}};

TEST(EndPlateKernel, FlushJointOfARolledSection) {
  const KernelRun r = run_kernel(Arb1());
  expect_complete_design(r, 0.7351, "M1 / M1pl");
  expect_values(Arb3(r.arb3), joint_a, "A");
}

TEST(EndPlateKernel, ProjectingJointOfARolledSection) {
  const KernelRun r =
      run_kernel(Arb1().set("Buendig", "0").set("Oben", "0").set("Myd", "  80.000").set("Vzd", " 100.000"));
  expect_complete_design(r, 0.9692, "|Myd| / MyRd");
  expect_values(Arb3(r.arb3), joint_b, "B");
}

TEST(EndPlateKernel, WeldedSectionWithUnequalFlangesProjectingOnBothSides) {
  const KernelRun r = run_kernel(joint_c_input());
  expect_complete_design(r, 0.9353, "Z c1 / (M1pl+M2pl)");
  expect_values(Arb3(r.arb3), joint_c, "C");
}

// Vardo 1 gives the required thickness in place of the plate checks; the
// design and its values stay the same.
TEST(EndPlateKernel, RequiredPlateThicknessWithVardo1) {
  struct Case {
    const char* name;
    Arb1 input;
    double dperf, dp;
  };
  const Case cases[] = {
      {"A", Arb1().set("Vardo", "1"), 17.147, 20},
      {"B", Arb1().set("Vardo", "1").set("Buendig", "0").set("Oben", "0").set("Myd", "  80.000"), 16.987, 20},
      {"C", joint_c_input().set("Vardo", "1"), 14.506, 15},
  };
  for (const Case& c : cases) {
    const KernelRun r = run_kernel(c.input);
    ASSERT_EQ(r.status, 0) << c.name;
    const Arb3 a(r.arb3);
    EXPECT_NEAR(a.value("dperf"), c.dperf, 0.0015) << c.name;
    EXPECT_EQ(a.value("dp"), c.dp) << c.name;
    for (const auto& key : result_keys) EXPECT_TRUE(a.has(key)) << c.name << " " << key;
  }
}

// The plate outline of the drawings: the row distances of each case add up
// to the plate height (r1 .. r5 as the listing fills them), the section sits
// yS above the lower edge, and the bolt columns fill the plate width.
TEST(EndPlateKernel, DrawingGeometryAddsUp) {
  struct Case {
    const char* name;
    Arb1 input;
    double h;
  };
  const Case cases[] = {
      {"flush", Arb1(), 300},
      {"below", Arb1().set("Buendig", "0").set("Oben", "0"), 300},
      {"above", Arb1().set("Buendig", "0").set("Oben", "1").set("Myd", " -40.000"), 300},
      {"both", joint_c_input(), 400},
      {"both, lower tension", joint_c_input().set("Myd", " 150.000"), 400},
      {"four bolts", Arb1().set("Pr.b1", " 300.000").set("Pr.b2", " 300.000").set("Reihe", "1"), 300},
  };
  for (const Case& c : cases) {
    const KernelRun r = run_kernel(c.input);
    ASSERT_EQ(r.status, 0) << c.name;
    const Arb3 a(r.arb3);
    auto v = [&](const char* k) { return a.value(k); };
    double yS = 0, r1 = 0, r2 = 0, r4 = 0, r5 = 0;
    const std::string n = c.name;
    if (n == "flush" || n == "four bolts") {
      yS = v("e5") - v("a3"), r2 = v("e5"), r4 = v("e4");
    } else if (n == "below") {
      yS = v("a1") + v("e1"), r1 = v("e1"), r2 = v("e2"), r4 = v("e4");
    } else if (n == "above") {
      yS = v("e4") - v("a3"), r2 = v("e4"), r4 = v("e2"), r5 = v("e1");
    } else if (v("Zugzone") == 0) {
      yS = v("a1") + v("e1"), r1 = v("e1"), r2 = v("e2"), r4 = v("e6"), r5 = v("e1");
    } else {
      yS = v("a1") + v("e1"), r1 = v("e1"), r2 = v("e6"), r4 = v("e2"), r5 = v("e1");
    }
    EXPECT_NEAR(r1 + r2 + v("e3") + r4 + r5, v("hp"), 0.002) << c.name;
    // Above the section: the projection, or the flush edge's standing out
    // (e4 less flange 1 and ac = a3 - t2), which leaves room for the weld.
    const double ac = v("a3") - (n.rfind("both", 0) == 0 ? 12 : 10.7);
    const double top = (n == "above" || n.rfind("both", 0) == 0) ? v("a1") + v("e1") : v("e4") - 10.7 - ac;
    EXPECT_NEAR(yS + c.h + top, v("hp"), 0.002) << c.name;
    if (n != "above" && n.rfind("both", 0) != 0) {
      EXPECT_GE(top, std::sqrt(2.0) * v("aF1")) << c.name;
    }
    if (n == "flush" || n == "above" || n == "four bolts") {
      EXPECT_GE(yS, std::sqrt(2.0) * v("aF2")) << c.name;
    }
    EXPECT_NEAR(v("w1") + 2 * v("w2") + 2 * v("w3"), v("bp"), 0.002) << c.name;
  }
}

// The options and load cases beyond the three joints, each on the flush
// IPE 300 of joint A (aS = aF = 4, ac = 35, c1 = 30.4745, dp 20 unless said):
// - Rund 1: the gauge clears the fillets, w1 = ceil5(68.41 + 2*15) = 100,
//   w3 = (170 - 100)/2 = 35.
// - Nachweis 2, la 120: b_eff = 120; at 20 mm M1pl = 120*20^2/4*218.182e-6
//   = 2.6182 < M1 = 2.7264 of joint A, so the plate takes 25 mm. There the
//   throat limit is sqrt 25 - 0.5 = 4.5, c1 = 35 - 0.8*sqrt2*4.5 = 29.9088;
//   with c3 = 1.25 c1, K = 3 Z / (2*1.25*4.25) = 0.28235 Z = 39.0395 and
//   M1 = c1 (Z - 1.25 K) = 2.6758 (as the inside row of joint B);
//   dperf = sqrt(4*2.6758e6/(120*218.182)) = 20.219 mm; M1pl at 25 mm =
//   120*625/4*218.182e-6 = 4.0909.
// - Four bolts per row on flanges 300 wide: w2 = ceil5(max(2.4*22 (Table 7,
//   bolt distance across the force), 2.5*20)) = 55, eight bolts, Vad = 60/8
//   = 7.5. bp = ceil10(max(300 + 20, 70 + 110 + 66)) = 320, w3 = (320 - 70 -
//   110)/2 = 70. Bearing (El. 805) across the force: e2 = 70 = 3.18 dL
//   (>= 1.5 dL), e3 = min(70, 55) = 55 = 2.5 dL: (2.5 - 2.4)/0.6 = 1/6 of
//   the way from the values at 2.4 dL to those at 3.0 dL. The wider plate
//   holds at 12 mm with welds of 3 mm (sqrt 12 - 0.5 = 2.96), so ac =
//   ceil5(sqrt2*3 + 25) = 30, the flush edge stands ceil5(sqrt2*3) = 5 out:
//   e1 = 5 + 10.7 + 30 = 45.7, e = 278.6 - 60 = 218.6;
//   alpha_l = min(0.73*45.7/22 - 0.20, 0.72*218.6/22 - 0.51) = 1.31641 and
//   alpha_l = min(1.1*45.7/22 - 0.30, 1.08*218.6/22 - 0.77) = 1.98500:
//   alpha_l = 1.31641 + (1.98500 - 1.31641)/6 = 1.42784;
//   VlRd = 12 * 20 * 1.42784 * 218.182 / 1000 = 74.767 kN.
// - Pure compression Nd -500: no tension flange (Druckzone 0), no bolt
//   tension; sigw = 500000/(994.4 + 296.8) = 387.2 > 207.3 at 4 mm, so the
//   designed welds grow to their limits (aS 4.5, aF 7) and the joint is
//   listed with its values; the web pieces, which also carry the shear,
//   govern (sigwv).
// - Vzd 150: 37.5 kN a bolt, 37.5/98 = 0.3827 and 88.652/178.182 = 0.4975
//   both above 0.25, so Element 810 applies: sqrt(0.4975^2 + 0.3827^2) =
//   0.6277 (the welds of 4 mm still carry it: VzRd 206.1 kN).
// - Pure tension Nd 300: both flanges 150 kN (Druckzone 2), each flush
//   strip as joint A with Z = 150: NSchrd = (150 + 150/138.265*39.0395)/2
//   = 96.177.
TEST(EndPlateKernel, OptionsAndLoadCases) {
  {
    const Arb3 a(run_kernel(Arb1().set("Rund", "1")).arb3);
    EXPECT_EQ(a.value("w1"), 100);
    EXPECT_EQ(a.value("w3"), 35);
  }
  {
    const Arb3 a(run_kernel(Arb1().set("Nachweis", "2").set("la", " 120.000")).arb3);
    EXPECT_NEAR(a.value("dperf"), 20.219, 0.0015);
    EXPECT_EQ(a.value("dp"), 25);
    EXPECT_NEAR(a.value("M1pl"), 4.0909, 0.0015);
    EXPECT_NEAR(a.value("M1"), 2.6758, 0.0015);
    EXPECT_NEAR(a.value("K"), 39.0395, 0.0015);
  }
  {
    const KernelRun r = run_kernel(Arb1().set("Pr.b1", " 300.000").set("Pr.b2", " 300.000").set("Reihe", "1"));
    const Arb3 a(r.arb3);
    EXPECT_EQ(a.value("w2"), 55);
    EXPECT_EQ(a.value("w3"), 70);
    EXPECT_NEAR(a.value("Vad"), 7.5, 0.0006);
    ASSERT_EQ(a.value("dp"), 12);
    ASSERT_EQ(a.value("aS"), 3);
    EXPECT_NEAR(a.value("VlRd"), 74.767, 0.002);
    EXPECT_NE(r.arb3.find("Anzahl   =        8"), std::string::npos);
  }
  {
    const KernelRun r = run_kernel(Arb1().set("Myd", "   0.000").set("Nd", "-500.000"));
    expect_complete_design(r, Arb3(r.arb3).value("Ausnutz"), "sigwv / sigwRd");
    const Arb3 a(r.arb3);
    EXPECT_EQ(a.value("Druckzone"), 0);
    EXPECT_EQ(a.value("Zd"), 0);
    EXPECT_EQ(a.value("NSchrd"), 0);
    EXPECT_EQ(a.value("aS"), 4.5);
    EXPECT_EQ(a.value("aF1"), 7);
    EXPECT_GT(a.value("sigwv"), a.value("sigwRd"));
  }
  {
    const KernelRun r = run_kernel(Arb1().set("Vzd", " 150.000"));
    EXPECT_NEAR(Arb3(r.arb3).value("Vad"), 37.5, 0.0006);
    EXPECT_NE(r.listing.find("Zug+Abscheren El.810     0.628 <=      1.000"), std::string::npos) << r.listing;
  }
  {
    const Arb3 a(run_kernel(Arb1().set("Myd", "   0.000").set("Nd", " 300.000")).arb3);
    EXPECT_EQ(a.value("Druckzone"), 2);
    EXPECT_NEAR(a.value("Zd"), 150, 0.0015);
    EXPECT_NEAR(a.value("NSchrd"), 96.177, 0.0015);
  }
}

// NSchrRd for every bolt of the table equals DIN 18800-1's tension
// resistance min(A_Sch fy,b,k / (1.1 gM), A_Sp fu,b,k / (1.25 gM)) with the
// given gM; the bolt data here are typed from DIN 18800-1 Table 2 and the
// thread tables, not taken from the kernel.
TEST(EndPlateKernel, BoltTableTensionResistance) {
  struct Bolt {
    int schr_art;
    double d, A_Sp, fy_b, fu_b;
  };
  const Bolt bolts[] = {{0, 16, 157, 640, 800},  {1, 20, 245, 640, 800},  {2, 24, 353, 640, 800},
                        {3, 16, 157, 900, 1000}, {4, 20, 245, 900, 1000}, {5, 22, 303, 900, 1000},
                        {6, 24, 353, 900, 1000}, {7, 27, 459, 900, 1000}, {8, 30, 561, 900, 1000}};
  // A wide joint so that every bolt fits (HEB 300 sizes).
  for (const char* gm : {"   1.100", "   1.250"}) {
    const double gM = std::atof(gm);
    for (const Bolt& b : bolts) {
      Arb1 in;
      in.set("Pr.b1", " 300.000").set("Pr.b2", " 300.000").set("Pr.t1", "  19.000").set("Pr.t2", "  19.000");
      in.set("Pr.s", "  11.000").set("Pr.r", "  27.000").set("Schr_art", std::to_string(b.schr_art)).set("gm", gm);
      const KernelRun r = run_kernel(in);
      ASSERT_EQ(r.status, 0) << b.schr_art;
      const Arb3 a(r.arb3);
      const double A_Sch = 3.14159265358979 * b.d * b.d / 4;
      const double NRd = std::min(A_Sch * b.fy_b / (1.1 * gM), b.A_Sp * b.fu_b / (1.25 * gM)) / 1000;
      EXPECT_NEAR(a.value("NSchrRd"), NRd, 0.0006) << "Schr_art " << b.schr_art << " gm " << gM;
      EXPECT_EQ(a.value("dsch"), b.d) << b.schr_art;
    }
  }
}

// The available preload u F_v: for 10.9 the regular preload of the HV bolts
// (M16 100, M20 160, M22 190, M24 220, M27 290, M30 350 kN), for 8.8, where
// DIN 18800 gives none, 0.7 fu,b,k A_Sp (M16 87.92, M20 137.2, M24
// 197.68 kN); u = 0.9.
TEST(EndPlateKernel, BoltTablePreload) {
  struct Case {
    int schr_art;
    double F_v;
  };
  const Case cases[] = {{0, 87.92}, {1, 137.2}, {2, 197.68}, {3, 100}, {4, 160},
                        {5, 190},   {6, 220},   {7, 290},    {8, 350}};
  for (const Case& c : cases) {
    Arb1 in;
    in.set("Pr.b1", " 300.000").set("Pr.b2", " 300.000").set("Pr.t1", "  19.000").set("Pr.t2", "  19.000");
    in.set("Pr.s", "  11.000").set("Pr.r", "  27.000").set("Schr_art", std::to_string(c.schr_art));
    const KernelRun r = run_kernel(in);
    ASSERT_EQ(r.status, 0) << c.schr_art;
    EXPECT_NEAR(Arb3(r.arb3).value("FV"), 0.9 * c.F_v, 0.0006) << "Schr_art " << c.schr_art;
  }
}

// sigma_w,R,d = alpha_w fy,k / gamma_M: 0.95*240/1.1 = 207.3 (St 37-2) and
// 0.80*360/1.1 = 261.8 (St 52-3) for t <= 40 mm; gm 0 takes 1.1.
TEST(EndPlateKernel, WeldLimitStress) {
  struct Case {
    const char* material;
    const char* gm;
    double sigwRd;
  };
  const Case cases[] = {
      {"0", "   1.100", 207.2727}, {"1", "   1.100", 261.8182}, {"0", "   0.000", 207.2727}, {"1", "   1.000", 288.0}};
  for (const Case& c : cases) {
    const KernelRun r = run_kernel(Arb1().set("Material", c.material).set("gm", c.gm));
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(Arb3(r.arb3).value("sigwRd"), c.sigwRd, 0.0006) << c.material << " " << c.gm;
  }
}

// Myd 12345.678 is wider than the 8 columns of "%8.3lf". The joint is
// designed and listed with its values: no error line, |Myd| above MyRd, and
// the bolt-block value at least |Myd|/MyRd.
TEST(EndPlateKernel, OverloadedJointIsReportedByItsValues) {
  const KernelRun r = run_kernel(Arb1().set("Myd", "12345.678"));
  ASSERT_EQ(r.status, 0);
  const Arb3 a(r.arb3);
  EXPECT_EQ(a.lines[1], std::string(80, ' '));
  for (const auto& key : result_keys) EXPECT_TRUE(a.has(key)) << key;
  // Zd = 12345678/289.3 = 42674.32 kN: written with two decimals.
  EXPECT_NEAR(a.value("Zd"), 42674.31, 0.02);
  EXPECT_GT(12345.678, a.value("MyRd"));
  EXPECT_GT(a.value("NSchrd"), a.value("NSchrRd"));
  EXPECT_EQ(a.value("dp"), 80);
  EXPECT_GT(a.value("dperf"), 80);
  const SteelBeamReading s = steel_beam_read(r.arb3);
  EXPECT_FALSE(s.errors);
  ASSERT_TRUE(s.has_value);
  EXPECT_GE(s.value, 12345.678 / a.value("MyRd") - 0.001);
  EXPECT_NE(r.listing.find("nicht erf"), std::string::npos);
}

// Impossible geometry and bad input: the fatal code in columns 1 to 3, a
// readable second code in columns 4 to 6, no result keys, status 0.
TEST(EndPlateKernel, FatalCodesAndNoResults) {
  struct Case {
    const char* name;
    Arb1 input;
    int code, second;
  };
  const Case cases[] = {
      {"h <= t1 + t2", Arb1().set("Pr.h", "  20.000"), 32, 0},
      {"key missing", Arb1().remove("Schr_art"), 23, 17},
      {"option out of range", Arb1().set("Schr_art", "9"), 24, 17},
      {"negative flange width", Arb1().set("Pr.b2", "-150.000"), 25, 5},
      {"web thinner than 3 mm", Arb1().set("Pr.s", "   2.500"), 25, 7},
      {"not a number", Arb1().set("Myd", "********"), 25, 18},
      {"web wider than flange", Arb1().set("Pr.s", " 160.000"), 33, 1},
      {"root radius", Arb1().set("Pr.r", "  80.000"), 34, 0},
      {"throat above 0.7 t", Arb1().set("as", "   6.000"), 36, 1},
      {"four bolts on IPE 300", Arb1().set("Reihe", "1"), 37, 4},
      {"rows between flanges", Arb1().set("Pr.h", " 120.000").set("Schr_art", "8"), 38, 0},
      {"Buendig 2", Arb1().set("Buendig", "2"), 24, 12},
      {"la missing for Nachweis 2", Arb1().set("Nachweis", "2").remove("la"), 23, 10},
  };
  for (const Case& c : cases) {
    const KernelRun r = run_kernel(c.input);
    EXPECT_EQ(r.status, 0) << c.name;
    const Arb3 a(r.arb3);
    ASSERT_GE(a.lines.size(), 3u) << c.name;
    EXPECT_EQ(a.lines[0].substr(0, 10), "BeginError");
    char code[4], second[4];
    std::snprintf(code, sizeof code, "%3d", c.code);
    std::snprintf(second, sizeof second, "%3d", c.second);
    EXPECT_EQ(a.lines[1].substr(0, 3), code) << c.name << ": " << a.lines[1];
    EXPECT_EQ(a.lines[1].substr(3, 3), second) << c.name << ": " << a.lines[1];
    EXPECT_EQ(a.lines[1][6], ' ') << c.name;  // the first digit run of columns 1-7 is the code
    EXPECT_EQ(a.lines.back().substr(0, 8), "EndError") << c.name;
    EXPECT_FALSE(a.has("dp")) << c.name;
    EXPECT_EQ(r.arb3.find("chrauben"), std::string::npos) << c.name;
    const SteelBeamReading s = steel_beam_read(r.arb3);
    EXPECT_TRUE(s.errors) << c.name;
    EXPECT_EQ(s.code1, c.code) << c.name;
    EXPECT_EQ(s.code2, c.second) << c.name;
  }
}

TEST(EndPlateKernel, ExitStatus) {
  // No "arb1": status 1, and an "arb3" with code 23 so that no earlier
  // result is taken for this run.
  {
    TestFolder folder;
    const auto p = platform::start_process(kernel, {folder.path.string()}, true);
    EXPECT_EQ(p.exit_code, 1);
    EXPECT_EQ(steel_beam_read(folder.read("arb3")).code1, 23);
  }
  // "arb3" cannot be written (a folder of that name): status 2.
  {
    TestFolder folder;
    folder.write("arb1", Arb1().text());
    std::filesystem::create_directory(folder.path / "arb3");
    const auto p = platform::start_process(kernel, {folder.path.string()}, true);
    EXPECT_EQ(p.exit_code, 2);
  }
  // The input name in any case, the kernel in the caller's current folder.
  {
    TestFolder folder;
    folder.write("ARB1", Arb1().text());
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const auto p = platform::start_process(kernel, {}, true);
    std::filesystem::current_path(before);
    EXPECT_EQ(p.exit_code, 0);
    EXPECT_FALSE(steel_beam_read(folder.read("arb3")).errors);
  }
}

TEST(EndPlateKernel, ListingAndDeterminism) {
  const KernelRun first = run_kernel(joint_c_input());
  const KernelRun second = run_kernel(joint_c_input());
  EXPECT_EQ(first.arb3, second.arb3);
  EXPECT_EQ(first.listing, second.listing);
  ASSERT_TRUE(first.listing_written);
  std::size_t start = 0, lines = 0;
  while (start < first.listing.size()) {
    const std::size_t end = first.listing.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 80u) << first.listing.substr(start, end - start);
    start = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 40u);
  // The clauses of the checks stand in the listing.
  for (const char* clause : {"El. 809", "El. 804", "El. 805", "El. 519", "Tab. 21", "EN 1993-1-8", "7.5.4"})
    EXPECT_NE(first.listing.find(clause), std::string::npos) << clause;
  // Without Datei 1 no listing.
  EXPECT_FALSE(run_kernel(Arb1().set("Datei", "0")).listing_written);
}

}  // namespace

namespace {

// Over a grid of sections, options, bolts and load cases every design is
// either refused with a fatal code or complete: every result key a finite
// number the file can hold (section moduli of large flange welds pass
// 10^6 mm3 and take the wide form), and the largest utilisation finite.
TEST(EndPlateKernel, EveryDesignOfAGridIsCompleteOrRefused) {
  struct Shape {
    int profil;
    double h, b1, t1, b2, t2, s, r;
  };
  const Shape shapes[] = {{1, 200, 100, 8.5, 100, 8.5, 5.6, 12},
                          {1, 300, 150, 10.7, 150, 10.7, 7.1, 15},
                          {1, 300, 300, 19, 300, 19, 11, 27},
                          {1, 600, 220, 19, 220, 19, 12, 24},
                          {2, 400, 200, 15, 160, 12, 8, 0}};
  const int placements[4][2] = {{1, 0}, {0, 0}, {0, 1}, {0, 2}};                          // Buendig, Oben
  const double loads[4][3] = {{40, 60, 0}, {-250, 150, 80}, {0, 20, -400}, {5, 0, 600}};  // Myd, Vzd, Nd
  int designed = 0, refused = 0;
  for (const Shape& q : shapes)
    for (const auto& place : placements)
      for (int reihe = 0; reihe <= 1; ++reihe)
        for (int nachweis = 0; nachweis <= 1; ++nachweis)
          for (int bolt = 0; bolt < 9; ++bolt)
            for (const auto& load : loads) {
              endplate::JointInput j;
              j.profil = q.profil, j.h = q.h, j.b1 = q.b1, j.t1 = q.t1, j.b2 = q.b2, j.t2 = q.t2, j.s = q.s;
              j.r = q.r, j.buendig = place[0], j.oben = place[1], j.reihe = reihe, j.nachweis = nachweis;
              j.schr_art = bolt, j.Myd = load[0], j.Vzd = load[1], j.Nd = load[2], j.dd = 2, j.gm = 1.1;
              const auto result = endplate::design_joint(j);
              if (const auto* faults = std::get_if<std::vector<endplate::Fault>>(&result)) {
                ASSERT_FALSE(faults->empty());
                for (const auto& f : *faults) EXPECT_TRUE(f.code == 37 || f.code == 38) << f.code;
                ++refused;
                continue;
              }
              const auto& d = std::get<endplate::Design>(result);
              ++designed;
              EXPECT_EQ(d.values.size(), result_keys.size());
              for (const auto& v : d.values) ASSERT_TRUE(std::isfinite(v.value)) << v.key;
              ASSERT_TRUE(std::isfinite(d.max_utilisation));
              EXPECT_GE(d.max_utilisation, 0);
              ASSERT_TRUE(endplate::result_file(d).has_value()) << q.h << " " << bolt;
            }
  EXPECT_GT(designed, 1000);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// The strip model in closed form: clamped at the flange face, on a rigid bolt
// at c1, in contact at c1 + c3. For c3 -> infinity no prying (the cantilever,
// M1 = Z c1); for c3 -> 0 the strip is held against rotation at the bolt as
// well, M1 = M2 = Z c1 / 2; for c3 = c1, K = 3 Z / 8, M1 = 5/8 Z c1,
// M2 = 3/8 Z c1. Plastisch-Plastisch at a hinge: K = (Z c1 - M1pl) / c3.
TEST(EndPlateKernel, StripModelClosedForms) {
  endplate::StripInput in;
  in.Z = 100, in.n = 2, in.c1 = 30, in.b_eff = 200, in.b_net = 156, in.t = 20, in.fy_d = 218.182;
  struct Case {
    double c3, K, M1, M2;
  };
  const Case cases[] = {
      {1e9, 0, 3.0, 0},     // Z c1 = 3000 kNmm
      {1e-7, 0, 1.5, 1.5},  // K grows without bound as c3 -> 0; its moment stays finite
      {30, 37.5, 1.875, 1.125},
  };
  for (const Case& c : cases) {
    in.c3 = c.c3;
    const auto r = endplate::strip_check(in);
    EXPECT_NEAR(r.M1, c.M1, 1e-6) << c.c3;
    EXPECT_NEAR(r.M2, c.M2, 1e-6) << c.c3;
    if (c.c3 >= 1) {
      EXPECT_NEAR(r.K, c.K, 1e-6) << c.c3;
    }
    EXPECT_NEAR(r.M1pl, 200 * 400 / 4.0 * 218.182e-6, 1e-9);
    EXPECT_NEAR(r.M2pl, 156 * 400 / 4.0 * 218.182e-6, 1e-9);
  }
  // A thin plate: elastic M1 = 1.875 > M1pl = 200*100/4*218.182e-6 = 1.0909;
  // with the hinge K = (3.0 - 1.0909)/30*1000 = 63.636, M2 = 1.9091.
  in.c3 = 30, in.t = 10, in.nachweis = 1;
  const auto r = endplate::strip_check(in);
  EXPECT_NEAR(r.M1, 1.09091, 1e-5);
  EXPECT_NEAR(r.K, 63.6364, 1e-4);
  EXPECT_NEAR(r.M2, 1.90909, 1e-5);
  EXPECT_NEAR(r.bolt_force, (100 + 63.6364) / 2, 1e-4);
}

// Yield-line widths of a row in the projection (EN 1993-1-8 Table 6.6),
// per bolt the smallest of the seven patterns, for two bolts twice that.
TEST(EndPlateKernel, OuterRowYieldLineWidth) {
  struct Case {
    double mx, ex, w, e, bp, width;
  };
  const Case cases[] = {
      // bp/2 = 85 governs (the IPE 300 plate of joint B).
      {29.3431, 35, 70, 50, 170, 170},
      // e + 2 mx + 0.625 ex = 30 + 80 + 18.75 = 128.75.
      {40, 30, 100, 30, 400, 257.5},
      // Circular pi mx + w = 31.416 + 20 = 51.416 (bolts close together).
      {10, 100, 20, 200, 1000, 2 * (3.14159265358979 * 10 + 20)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(endplate::outer_row_width(c.mx, c.ex, c.w, c.e, c.bp, 2, 0), c.width, 1e-6) << c.mx;
  // Four bolts: each bolt min(2 pi mx, 4 mx + 1.25 ex) = min(188.5, 163.75),
  // at most its share of the width: outer w2/2 + e = 25 + 40 = 65, inner
  // (w + w2)/2 = 62.5; the row 2*65 + 2*62.5 = 255 (plate 300), or the
  // plate width 240 when that is less.
  EXPECT_NEAR(endplate::outer_row_width(30, 35, 75, 40, 300, 4, 50), 255.0, 1e-9);
  EXPECT_NEAR(endplate::outer_row_width(30, 35, 75, 40, 240, 4, 50), 240.0, 1e-9);
  // The row inside the flange: 4.45 m a bolt, at most the plate width.
  EXPECT_NEAR(endplate::inner_row_width(30, 1000, 2), 267.0, 1e-9);
  EXPECT_NEAR(endplate::inner_row_width(30, 170, 2), 170.0, 1e-9);
}

}  // namespace

namespace {

// Damaged input files: every value of the flush joint replaced in turn by
// texts the number forms refuse or that lie outside the ranges, lines cut,
// doubled, without line ends, and bytes that are no text. The reader either
// refuses the input with its codes or the design is complete; it never
// crashes or writes a value that is not finite.
TEST(EndPlateKernel, DamagedInputIsRefusedOrDesigned) {
  const std::vector<std::string> values = {
      "",  "x",  "1e5",        "12.", "-0",  "99999.999", "-99999.999",   "1.12345678", "0.0000001",
      "3", "-1", "2147483648", "nan", "inf", "  7 8",     "\x01\x02\xff", "1.5",        "100000.0"};
  Arb1 base;
  std::vector<std::string> inputs;
  for (std::size_t k = 0; k < base.keys.size(); ++k)
    for (const auto& v : values) {
      Arb1 a = base;
      a.keys[k].second = v;
      inputs.push_back(a.text());
    }
  const std::string text = base.text();
  for (std::size_t cut = 0; cut < text.size(); cut += 7) inputs.push_back(text.substr(0, cut));
  inputs.push_back(text + text);
  std::string no_line_ends = text;
  std::replace(no_line_ends.begin(), no_line_ends.end(), '\n', ' ');
  inputs.push_back(no_line_ends);
  inputs.push_back(std::string(5000, '='));
  int designed = 0, refused = 0;
  for (const auto& input : inputs) {
    const auto read = endplate::read_input(keyword_file::split_lines(input));
    if (const auto* faults = std::get_if<std::vector<endplate::Fault>>(&read)) {
      ASSERT_FALSE(faults->empty());
      for (const auto& f : *faults) {
        EXPECT_TRUE((f.code >= 23 && f.code <= 25) || (f.code >= 32 && f.code <= 48)) << f.code;
        EXPECT_TRUE(f.second >= 0 && f.second <= 99) << f.second;
        EXPECT_LE(endplate::error_line(f).size(), 80u);
      }
      ++refused;
      continue;
    }
    const auto result = endplate::design_joint(std::get<endplate::JointInput>(read));
    if (std::holds_alternative<endplate::Design>(result)) {
      const auto& d = std::get<endplate::Design>(result);
      for (const auto& v : d.values) ASSERT_TRUE(std::isfinite(v.value)) << v.key;
      EXPECT_TRUE(endplate::result_file(d).has_value());
      ++designed;
    } else {
      ++refused;
    }
  }
  EXPECT_GT(designed, 10);
  EXPECT_GT(refused, 100);
}

}  // namespace
