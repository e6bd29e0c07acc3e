#include "endplate/listing.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "endplate/drawings.h"
#include "endplate/keyword_files.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/core/print_list.h"
#include "framework/window/mask_reader.h"
#include "incl/commal.h"
#include "incl/rdmsk.h"
#include "kernels/keyword_file/keyword_line.h"
#include "platform/records/records.h"
#include "positions/bind_table.h"
#include "positions/load_printout.h"
#include "positions/load_transfer_fields.h"

namespace joint {
namespace {

constexpr int state_output_only = 5;
constexpr int picture_columns = 66;
constexpr double check_tolerance = 0.001;
constexpr int scan_unit = 44;     // the mask file, for its block numbers
constexpr int listing_unit = 45;  // "ARB3.TMP"
constexpr int failure_block = 1900;
constexpr int remark_block = 1910;
constexpr int missing_listing_line = 1;
constexpr int invalid_value_line = 2;
constexpr int no_plate_drawing_line = 3;
constexpr int zero_size_line = 4;
// The line of block 1001 under the heading when the kernel reported nothing.
constexpr int no_messages_line = 4;
// A drawing without a reserve of its own takes the 25 lines of a screen in
// the text output; its caption is kept on the drawing's page.
constexpr int picture_lines = 25;

// A block of the listing masks: its text lines and header parameter 5.
struct Block {
  std::vector<std::string> lines;
  int p5 = 0;
  int count() const { return static_cast<int>(lines.size()); }
  std::string line(int k) const {
    return k >= 1 && k <= count() ? lines[static_cast<std::size_t>(k - 1)] : std::string(80, ' ');
  }
};

Block load(int number) {
  rdmsk_com = RdmskCom{};
  framework::rdmsk(listing_mask_file, number);
  Block b;
  const int p3 = std::clamp(framework::mskpar(3), 0, 24);
  for (int k = 1; k <= p3; ++k) b.lines.push_back(framework::msktxt(k));
  b.p5 = framework::mskpar(5);
  return b;
}

// The block numbers of the listing masks ("#" line, then the number).
const std::set<int>& mask_blocks() {
  static const std::set<int> blocks = [] {
    std::set<int> found;
    int status = framework::caller_handles_missing;
    framework::Openan(scan_unit, status, static_cast<int>(std::string_view(listing_mask_file).size()),
                      listing_mask_file, framework::open_old, framework::form_formatted, framework::access_sequential,
                      0, 0);
    if (status != 0) return found;
    bool after_hash = false;
    for (;;) {
      std::string line;  // a fresh text takes the whole record
      if (platform::records().read(scan_unit, "(A)", {line}) != platform::ios::ok) break;
      if (after_hash) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first])))
          found.insert(std::atoi(line.c_str() + first));
      }
      after_hash = !line.empty() && line[0] == '#';
    }
    framework::Closan(scan_unit, status);
    return found;
  }();
  return blocks;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

void print(const std::string& text) {
  std::string line = text;
  line.resize(80, ' ');
  framework::Fnwz7(80, line);
}

void empty_line() { framework::Txtsch(0); }

void control(int code, int sub_code) {
  int unused = 0;
  framework::Zeilzn(code, sub_code, unused, 1, " ");
}

void section_title(const std::string& line) {
  std::string t = trimmed(line.substr(0, std::min<std::size_t>(line.size(), picture_columns)));
  int unused = 0;
  framework::Zeilzn(30, 0, unused, static_cast<int>(t.size()), t);
}

std::string filled(std::string line, double value) {
  line.resize(80, ' ');
  framework::using_picture(picture_columns, line, static_cast<float>(value));
  return line;
}

std::string filled(std::string line, double first, double second) { return filled(filled(line, first), second); }

void print_all(const Block& b) {
  for (const auto& l : b.lines) print(l);
}

// The next n lines on one page (the text output's keep-together record).
void keep_together(int n) { control(9, n); }

// A caption block with the drawing it names kept on one page.
void caption_with_drawing(const Block& caption, int lines_before = 0) {
  keep_together(lines_before + caption.count() + picture_lines);
}

bool exceeds(double design, double resistance) { return design - resistance > check_tolerance; }

// A check line of the masks compares with "<=" (design value first) or
// ">=" (resistance first), as the check reads when it is met. A check not
// met turns the sign round, so that the line says what its numbers say:
// "443.261 > 178.182", "116.396 < 200.000".
std::string check_line(std::string line, bool met) {
  if (met) return line;
  for (const auto& [sign, turned] : {std::pair{"<=", " >"}, std::pair{">=", " <"}}) {
    if (const std::size_t at = line.find(sign); at != std::string::npos) {
      line.replace(at, 2, turned);
      break;
    }
  }
  return line;
}

// A check line filled with its two values, the sign by the check, and the
// note line below it when the check is not met.
void check(const Block& b, int k, double first, double second, bool met, int note) {
  print(check_line(filled(b.line(k), first, second), met));
  if (!met) print(b.line(note));
}

// The listing's run: the input values it needs again later, the failure
// state of the results.
struct Run {
  int status = 0;
  bool failed = false;
  bool failure_heading = false;
  std::string first_failure;  // the first line that says why (OEM 850)

  void note(const std::string& text) {
    if (first_failure.empty()) first_failure = trimmed(text);
  }
  void fail(FailureReason reason, const std::string& detail = {}, int number = 0) {
    failed = true;
    const Block b = load(failure_block);
    if (!failure_heading) print(b.line(1));
    failure_heading = true;
    std::string line = b.line(static_cast<int>(reason));
    if (reason == FailureReason::kernel_status) line = filled(line, number);
    if (!detail.empty()) line = trimmed(line) + " " + detail;
    print(line);
    note(line);
  }
};

// Input values: a missing key shows the file routine's message and reads 0.
double input_real(const char* key) {
  int status = 0;
  return Arb1_rrea(static_cast<int>(std::string_view(key).size()), key, status);
}

std::string input_text(const char* key) {
  int status = 0;
  return Arb1_rtxt(static_cast<int>(std::string_view(key).size()), key, status);
}

// Result values: a missing key, or a value that is no number, makes the
// calculation failed; the line of block 1900 names the key.
double result(Run& run, const char* key) {
  int status = 0;
  const std::string text = Arb3_rtxt(static_cast<int>(std::string_view(key).size()), key, status);
  if (status == keyword_found) {
    const auto v = keyword_file::read_real(text);
    if (v) return *v;
  }
  run.fail(FailureReason::missing_result, key);
  return 0.0;
}

// Option line INT(value + 1) of the block; a value outside the block gets
// the line that says so.
void option_line(const Block& b, double value, const char* key) {
  const double k = std::trunc(value + 1);
  if (k >= 1 && k <= b.count()) {
    print(b.line(static_cast<int>(k)));
    return;
  }
  const Block remarks = load(remark_block);
  print(trimmed(filled(remarks.line(invalid_value_line), value)) + " " + key);
}

// The load-transfer marker of a bind cell in columns 47 to 56.
std::string with_marker(std::string line, int i, int j, int k) {
  std::string field(10, ' ');
  positions::Lwmarke(field, 10, 10, i, j, k);
  line.resize(80, ' ');
  line.replace(46, 10, field);
  return line;
}

struct DrawingFile {
  platform::Text<14> name;
  std::string full;
  int unit = 0;
  int length = 0;
};

DrawingFile next_drawing_file() {
  DrawingFile f;
  platform::Text<80> path;
  int status = 0;
  framework::Pofnz(0, f.name, 0, f.unit, status, path, f.length);
  f.full = std::string(path.view().substr(0, static_cast<std::size_t>(std::clamp(f.length, 0, 80))));
  return f;
}

void drawing_record(const DrawingFile& f) {
  const std::string n = trimmed(std::string(f.name.view()));
  int unused = 0;
  framework::Zeilzn(25, 0, unused, static_cast<int>(n.size()), n);
}

void input_part() {
  int status = 0;
  framework::Potxa(status, 0, 0, 0, "");
  positions::Lwinit(1, 1, 3, 2);
  status = 0;
  Arb1_open(status);

  const double vardo = input_real("Vardo");
  const Block b100 = load(100);
  const int closing = b100.count() - b100.p5;
  for (int k = 1; k <= closing; ++k) print(b100.line(k));
  option_line(Block{std::vector<std::string>(b100.lines.begin() + std::max(closing, 0), b100.lines.end()), 0}, vardo,
              "Vardo");
  empty_line();

  const Block b110 = load(110);
  section_title(b110.line(1));
  empty_line();
  print(filled(b110.line(2), input_real("gm")));
  option_line(load(115), input_real("Material"), "Material");

  const Block b120 = load(120);
  empty_line();
  const double nachweis = input_real("Nachweis");
  option_line(Block{{b120.line(1), b120.line(2), b120.line(3)}, 0}, nachweis, "Nachweis");
  if (nachweis == 2) print(filled(b120.line(4), input_real("la")));
  print(filled(b120.line(5), input_real("u")));
  print(with_marker(filled(b120.line(6), input_real("Myd")), 1, 1, 2));
  print(with_marker(filled(b120.line(7), input_real("Vzd")), 1, 3, 1));
  print(with_marker(filled(b120.line(8), input_real("Nd")), 1, 2, 1));
  int count = 0;
  positions::lw_ausg(count, 1);
  positions::Lwverwerfen();
  empty_line();
  control(9, 4);

  const Block b200 = load(200);
  section_title(b200.line(1));
  empty_line();
  const double profil = input_real("Profil");
  const double h = input_real("Pr.h"), b1 = input_real("Pr.b1"), t1 = input_real("Pr.t1");
  const double b2 = input_real("Pr.b2"), t2 = input_real("Pr.t2"), s = input_real("Pr.s");
  if (profil != 2) {
    std::string line = load(205).line(1);
    line.resize(80, ' ');
    std::string name = input_text("Pr.Name").substr(0, 18);
    name.resize(18, ' ');
    line.replace(10, 18, name);
    print(line);
  } else {
    const Block b210 = load(210);
    print(filled(b210.line(2), b1, b2));
    print(filled(b210.line(3), t1, t2));
    print(filled(b210.line(4), s));
    print(filled(b210.line(5), h - t1 - t2));
    print(filled(b210.line(6), h));
    DrawingValues v{};
    const std::array<double, 6> section = {h, b1, t1, b2, t2, s};
    for (std::size_t k = 0; k < section.size(); ++k) v[k] = static_cast<float>(section[k]);
    const DrawingFile f = next_drawing_file();
    if (Profil(f.unit, f.full, f.length, 1, status, v)) {
      framework::Closan(f.unit, status);
      const Block b300 = load(300);
      caption_with_drawing(b300);
      print_all(b300);
      drawing_record(f);
    } else {
      print(load(remark_block).line(zero_size_line));
    }
  }

  print_all(load(400));
  const double buendig = input_real("Buendig");
  option_line(load(410), buendig, "Buendig");
  if (buendig == 0) option_line(load(420), input_real("Oben"), "Oben");
  option_line(load(430), input_real("Reihe"), "Reihe");
  const Block b440 = load(440);
  option_line(Block{std::vector<std::string>(b440.lines.begin(), b440.lines.begin() + std::min(9, b440.count())), 0},
              input_real("Schr_art"), "Schr_art");
  print(filled(b440.line(10), input_real("dd")));

  print_all(load(500));
  if (profil != 2 && input_real("Material") != 1) option_line(load(510), input_real("Rund"), "Rund");
  const Block b520 = load(520);
  print(filled(b520.line(1), input_real("as")));
  const double af1 = input_real("af1"), af2 = input_real("af2");
  print(af1 == 0 ? b520.line(2) : filled(b520.line(3), af1));
  print(af2 == 0 ? b520.line(4) : filled(b520.line(5), af2));
}

// The error block of "ARB3" (in |folder|, empty: the current directory),
// with the headings of blocks 1000 and 1001 or, in a beam's listing,
// without them. False when the results do not follow: a fatal code
// anywhere in the block, or a block without its end.
bool error_part(Run& run, bool headings = true, std::string_view folder = {}) {
  if (headings) print_all(load(1000));
  int status = 0;
  Arb3_open(status, folder);
  const Block b1001 = load(1001);
  if (headings) {
    print(b1001.line(1));
    section_title(b1001.line(2));
    print(b1001.line(3));
  }

  status = 0;
  Arb3_rtxt(10, "BeginError", status);
  if (status != keyword_found) {
    run.fail(FailureReason::damaged_result_file);
    return false;
  }
  bool error_flag = false, fatal = false;
  int last_code = 0;
  for (;;) {
    const int before = Arb3_line_counter();
    status = keyword_quiet;
    const std::string line = Arb3_rtxt(1, " ", status);
    // The end of the file without "EndError": the blank key would start
    // again at the first line.
    if (status != keyword_found || Arb3_line_counter() <= before) {
      run.fail(FailureReason::damaged_result_file);
      return false;
    }
    if (line.compare(0, 8, "EndError") == 0) break;
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    int found = 0;
    const int code = Strnzahl(7, line, 1, found);
    last_code = code;
    const bool own_text = found == 0 && mask_blocks().contains(1000 + code);
    const Block text = own_text ? load(1000 + code) : Block{{line}};
    print_all(text);
    error_flag = true;
    if ((code >= 23 && code <= 25) || (code >= 32 && code <= 48)) {
      fatal = true;
      std::string said;
      for (const std::string& l : text.lines) said += trimmed(l) + " ";
      run.note(said);
    }
  }
  if (!error_flag && headings) print(b1001.line(no_messages_line));
  if (error_flag && last_code > 49) {
    empty_line();
    empty_line();
  }
  if (fatal) {
    control(23, 2);
    run.status = 1;
    run.failed = true;
    return false;
  }
  return true;
}

// The values of the result part that the drawings take up again.
struct DrawnValues {
  double dp = 0, dsch = 0;                        // plate, bolt diameter
  double aS = 0, aF1 = 0, aF2 = 0;                // throats of the web and the flanges
  double lsn1 = 0, lsn2 = 0, lfn1 = 0, lfn2 = 0;  // weld lengths of the normal force
  double lsm1 = 0, lsm2 = 0, lfm1 = 0, lfm2 = 0;  // weld lengths of the moment
  double bm1 = 0, bm2 = 0;
};

// A check line of design value and resistance, and the note below it when
// the design value exceeds the resistance.
void pair_line(Run& run, const Block& b, int k, const char* design, const char* resistance, int note) {
  const double d = result(run, design), r = result(run, resistance);
  check(b, k, d, r, !exceeds(d, r), note);
}

// The end plate: thickness, flange force, the T-stub's moments and shears
// (or the thickness required when the plate is not designed).
void plate_results(Run& run, DrawnValues& v) {
  const Block b1100 = load(1100);
  print(b1100.line(1));
  section_title(b1100.line(2));
  print(b1100.line(3));

  const Block b1110 = load(1110);
  v.dp = result(run, "dp");
  print(filled(b1110.line(1), v.dp));
  print(filled(b1110.line(2), result(run, "Zd")));
  if (input_real("Vardo") == 1) {
    print(filled(load(1150).line(1), result(run, "dperf")));
  } else {
    const double c1 = result(run, "c1"), c3 = result(run, "c3");
    print(filled(b1110.line(3), c1, c3));
    const double M1 = result(run, "M1"), M1pl = result(run, "M1pl");
    check(b1110, 5, M1, M1pl, !exceeds(M1, M1pl), 10);
    const double M2 = result(run, "M2"), M2pl = result(run, "M2pl");
    check(b1110, 6, M2, M2pl, !exceeds(M2, M2pl), 10);
    const double FQ = result(run, "FQ"), FQR = result(run, "FQR");
    check(b1110, 8, FQ, FQR, !exceeds(FQ, FQR), 10);
    const double K = result(run, "K");
    check(b1110, 9, K, FQR, !exceeds(K, FQR), 10);
  }
  empty_line();
  control(9, 4);
}

// The bolts.
void bolt_results(Run& run, DrawnValues& v) {
  const Block b1200 = load(1200);
  section_title(b1200.line(1));
  empty_line();
  const Block b1210 = load(1210);
  v.dsch = result(run, "dsch");
  print(filled(b1210.line(1), v.dsch));
  pair_line(run, b1210, 2, "NSchrd", "NSchrRd", 9);
  print(b1210.line(3));
  pair_line(run, b1210, 4, "Vad", "VaRd", 9);
  pair_line(run, b1210, 5, "Vld", "VlRd", 9);
  print(filled(b1210.line(6), input_real("u")));
  print(b1210.line(7));
  pair_line(run, b1210, 8, "FVerf", "FV", 9);
  empty_line();
  control(9, 4);
}

// The welds: throats, shear, normal force and moment.
void weld_results(Run& run, DrawnValues& v) {
  const Block b1300 = load(1300);
  section_title(b1300.line(1));
  empty_line();
  const Block b1310 = load(1310);
  v.aS = result(run, "aS");
  v.aF1 = result(run, "aF1");
  v.aF2 = result(run, "aF2");
  print(filled(b1310.line(1), v.aS));
  print(filled(b1310.line(2), v.aF1));
  print(filled(b1310.line(3), v.aF2));
  print_all(load(1320));
  const Block b1330 = load(1330);
  print(filled(b1330.line(1), result(run, "AwQ"), result(run, "lsq")));
  pair_line(run, b1330, 2, "tauw", "sigwRd", 4);
  const double VzRd = result(run, "VzRd"), Vzd = std::fabs(input_real("Vzd"));
  check(b1330, 3, VzRd, Vzd, !exceeds(Vzd, VzRd), 4);

  print_all(load(1340));
  const Block b1350 = load(1350);
  print(filled(b1350.line(1), result(run, "AwNS")));
  v.lsn1 = result(run, "lsn1");
  v.lsn2 = result(run, "lsn2");
  print(filled(b1350.line(2), v.lsn1));
  print(filled(b1350.line(3), v.lsn2));
  const double AwNF = result(run, "AwNF");
  v.lfn1 = result(run, "lfn1");
  v.lfn2 = result(run, "lfn2");
  if (AwNF > 0) {
    print(filled(b1350.line(4), AwNF));
    print(filled(b1350.line(5), v.lfn1));
    print(filled(b1350.line(6), v.lfn2));
  }
  pair_line(run, b1350, 7, "sigw", "sigwRd", 12);
  pair_line(run, b1350, 8, "sigwv", "sigwRd", 12);
  print(filled(b1350.line(9), result(run, "NRdS")));
  if (AwNF > 0) print(filled(b1350.line(10), result(run, "NRdF")));
  const double NRd = result(run, "NRd"), Nd = std::fabs(input_real("Nd"));
  check(b1350, 11, NRd, Nd, !exceeds(Nd, NRd), 12);

  print_all(load(1360));
  const Block b1370 = load(1370);
  print(filled(b1370.line(1), result(run, "WplwS")));
  v.lsm1 = result(run, "lsm1");
  v.lsm2 = result(run, "lsm2");
  print(filled(b1370.line(2), v.lsm1));
  print(filled(b1370.line(3), v.lsm2));
  print(filled(b1370.line(4), result(run, "WplwF")));
  v.lfm1 = result(run, "lfm1");
  v.lfm2 = result(run, "lfm2");
  print(filled(b1370.line(5), v.lfm1));
  print(filled(b1370.line(6), v.lfm2));
  v.bm1 = result(run, "bm1");
  v.bm2 = result(run, "bm2");
  print(filled(b1370.line(7), v.bm1));
  print(filled(b1370.line(8), v.bm2));
  print(filled(b1370.line(9), result(run, "MyRdS")));
  print(filled(b1370.line(10), result(run, "MyRdF")));
  const double MyRd = result(run, "MyRd"), Myd = std::fabs(input_real("Myd"));
  check(b1370, 11, MyRd, Myd, !exceeds(Myd, MyRd), 12);
}

// The drawings of the plate and of the welds.
void drawings(Run& run, const DrawnValues& drawn) {
  const std::array<double, 6> section = {input_real("Pr.h"),  input_real("Pr.b1"), input_real("Pr.t1"),
                                         input_real("Pr.b2"), input_real("Pr.t2"), input_real("Pr.s")};
  const double zug = result(run, "Zugzone"), druck = result(run, "Druckzone"), berechn = result(run, "Berechn");
  const double buendig = input_real("Buendig"), oben = input_real("Oben");
  const double a1 = result(run, "a1"), a3 = result(run, "a3");
  const double e1 = result(run, "e1"), e2 = result(run, "e2"), e4 = result(run, "e4");
  const double e5 = result(run, "e5"), e6 = result(run, "e6"), e3 = result(run, "e3");
  const double w1 = result(run, "w1"), w2 = result(run, "w2"), w3 = result(run, "w3");
  const double hp = result(run, "hp"), bp = result(run, "bp"), bn1 = result(run, "bn1"), bn2 = result(run, "bn2");

  // The cases of the plate's position: yS and the rows r1 to r5.
  struct Case {
    bool known = true;
    double yS = 0, r1 = 0, r2 = 0, r4 = 0, r5 = 0;
  } c;
  if (buendig != 0) c = {true, e5 - a3, 0, e5, e4, 0};
  else if (oben == 0) c = {true, a1 + e1, e1, e2, e4, 0};
  else if (oben == 1) c = {true, e4 - a3, 0, e4, e2, e1};
  else if (oben == 2) c = zug == 0 ? Case{true, a1 + e1, e1, e2, e6, e1} : Case{true, a1 + e1, e1, e6, e2, e1};
  else c.known = false;

  const Block b2000 = load(2000);
  const Block b1400 = load(1400), b1500 = load(1500);
  empty_line();
  // The heading stays with the first drawing and its caption.
  if (c.known) caption_with_drawing(b1400, 1);
  section_title(b2000.line(1));
  if (!c.known) {
    print(load(remark_block).line(no_plate_drawing_line));
  } else {
    DrawingValues v{};
    for (int k = 0; k < 6; ++k)
      v[static_cast<std::size_t>(k)] = static_cast<float>(section[static_cast<std::size_t>(k)]);
    auto put = [&v](int k, double x) { v[static_cast<std::size_t>(k - 1)] = static_cast<float>(x); };
    put(7, zug);
    put(8, druck);
    put(9, berechn);
    put(10, drawn.dsch + input_real("dd"));
    put(11, c.yS);
    put(12, drawn.dp);
    put(13, c.r1);
    put(14, c.r2);
    put(15, e3);
    put(16, c.r4);
    put(17, c.r5);
    put(18, w1);
    if (input_real("Reihe") == 1) put(19, w2);
    put(20, w3);
    DrawingFile f = next_drawing_file();
    int status = 0;
    if (Drelwikzei(f.unit, f.full, f.length, 1, status, v)) {
      framework::Closan(f.unit, status);
      print_all(b1400);
      drawing_record(f);
    } else {
      print(load(remark_block).line(zero_size_line));
    }

    DrawingValues u{};
    for (int k = 0; k < 6; ++k) u[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
    auto set = [&u](int k, double x) { u[static_cast<std::size_t>(k - 1)] = static_cast<float>(x); };
    set(7, hp);
    set(8, bp);
    set(9, c.yS);
    set(10, drawn.aS);
    set(11, drawn.aF1);
    set(12, drawn.aF2);
    set(13, bn1);
    set(14, drawn.bm1);
    set(15, drawn.lfn1);
    set(16, drawn.lfm1);
    set(17, bn2);
    set(18, drawn.bm2);
    set(19, drawn.lfn2);
    set(20, drawn.lfm2);
    set(21, drawn.lsn1);
    set(22, drawn.lsm1);
    set(23, drawn.lsn2);
    set(24, drawn.lsm2);
    set(27, zug);
    set(28, druck);
    set(29, berechn);
    f = next_drawing_file();
    if (Stirnsch(f.unit, f.full, f.length, 1, status, u)) {
      framework::Closan(f.unit, status);
      caption_with_drawing(b1500);
      print_all(b1500);
      drawing_record(f);
    } else {
      print(load(remark_block).line(zero_size_line));
    }
  }
}

// The kernel's own listing "ARB3.TMP" (beside "ARB3") when the input asks
// for it.
void kernel_listing(std::string_view folder) {
  if (input_real("Datei") == 1) {
    control(2, 0);
    control(1, 0);
    int status = framework::caller_handles_missing;
    const std::string name = folder.empty() ? std::string("ARB3.TMP") : std::string(folder) + "\\ARB3.TMP";
    framework::Openan(listing_unit, status, static_cast<int>(name.size()), name, framework::open_old,
                      framework::form_formatted, framework::access_sequential, 0, 0);
    if (status != 0) {
      print(load(remark_block).line(missing_listing_line));
    } else {
      for (;;) {
        std::string line;  // a fresh text takes the whole record
        if (platform::records().read(listing_unit, "(A)", {line}) != platform::ios::ok) break;
        print(line.substr(0, 80));
      }
      framework::Closan(listing_unit, status);
    }
  }
}

// Steps: the plate, the bolts, the welds, the drawings, the kernel's
// listing.
void results_part(Run& run, std::string_view folder = {}) {
  DrawnValues v;
  plate_results(run, v);
  bolt_results(run, v);
  weld_results(run, v);
  drawings(run, v);
  kernel_listing(folder);
}

}  // namespace

void Drelwika_results(int& status, std::string_view folder) {
  Run run;
  int open_status = 0;
  Arb1_open(open_status, folder);
  if (error_part(run, false, folder)) results_part(run, folder);
  int close_status = 0;
  Arb1_clos(close_status);
  Arb3_clos(close_status);
  status = run.status;
}

void Drelwika(int print_unit, int& status, const KernelOutcome& outcome, std::string* failure) {
  (void)print_unit;  // the print list is the record unit of the printed output
  Run run;
  input_part();
  const bool output_only = commal.manager_state == state_output_only;
  if (!output_only) {
    if (outcome.reason != FailureReason::none) {
      run.fail(outcome.reason, {}, outcome.exit_status);
    } else if (error_part(run)) {
      results_part(run);
    }
  }
  int close_status = 0;
  Arb1_clos(close_status);
  if (!output_only && outcome.reason == FailureReason::none) Arb3_clos(close_status);
  status = run.failed ? 1 : 0;
  if (failure != nullptr) *failure = run.failed ? run.first_failure : std::string();
}

}  // namespace joint
