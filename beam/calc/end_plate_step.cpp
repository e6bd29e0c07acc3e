#include "beam/calc/end_plate_step.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "beam/calc/kernel_status.h"
#include "kernels/keyword_file/keyword_line.h"
#include "services/general/program_start.h"

namespace kavo2 {

namespace fs = std::filesystem;

namespace {

constexpr double same_place = 1e-4;     // m: a station at the joint
constexpr double no_height = 1e-9;      // m
constexpr double turned = 1e-9;         // the angle of the principal axes
constexpr double mm = 1000.0;           // m to mm
constexpr double high_strength = 450000.0;  // kN/m2: fu above it is St 52
constexpr int warning_first_joint_bit = 4;

// The kernel's input as the step writes it: keys and values in the
// layout of the end-plate keyword file.
struct KernelInput {
  short profil = 1;
  double h = 0, b1 = 0, b2 = 0, t1 = 0, t2 = 0, s = 0, r = 0;
  short material = 0, buendig = 0, vardo = 0, reihe = 0, oben = 0, rund = 0, schr_art = 0;
  double Myd = 0, Vzd = 0, Nd = 0, dd = 0, gm = 0;
};

std::string keyword_text(const KernelInput& in) {
  std::string out;
  const auto line = [&out](const char* pattern, auto value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    out += buffer;
  };
  line("Profil   = %hi\n", in.profil);
  out += "Pr.Name  = STAHLTRAEGER\n";
  line("Pr.h     = %8.3lf\n", in.h);
  line("Pr.b1    = %8.3lf\n", in.b1);
  line("Pr.b2    = %8.3lf\n", in.b2);
  line("Pr.t1    = %8.3lf\n", in.t1);
  line("Pr.t2    = %8.3lf\n", in.t2);
  line("Pr.s     = %8.3lf\n", in.s);
  line("Pr.r     = %8.3lf\n", in.r);
  out += "Nachweis = 0\n";
  line("Material = %hi\n", in.material);
  line("Buendig  = %hi\n", in.buendig);
  line("Vardo    = %hi\n", in.vardo);
  line("Reihe    = %hi\n", in.reihe);
  line("Oben     = %hi\n", in.oben);
  line("Rund     = %hi\n", in.rund);
  line("Schr_art = %hi\n", in.schr_art);
  line("Myd      = %8.3lf\n", in.Myd);
  line("Vzd      = %8.3lf\n", in.Vzd);
  line("Nd       = %8.3lf\n", in.Nd);
  line("dd       = %8.3lf\n", in.dd);
  line("u        = %8.3lf\n", 0.9);
  out += "la       = 0.0\n";
  line("gm       = %8.3lf\n", in.gm);
  out += "as       = 0.0\n";
  out += "af1      = 0.0\n";
  out += "af2      = 0.0\n";
  line("Grafik   = %hi\n", static_cast<short>(0));
  out += "Drucken  = 0\n";
  out += "Datei    = 0\n";
  return out;
}

bool write_text(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return !out.fail();
}

void remove_quietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

// The files of joint i under its own names: the run's pair moved there.
bool keep_run(const fs::path& folder, int i, Stirnplattensatz& p) {
  p.input_file = Spname(std::string(end_plate_template) + ".000", i);
  p.result_file = Spname(std::string(end_plate_template) + ".001", i);
  std::error_code e1, e2;
  remove_quietly(folder / p.input_file);
  remove_quietly(folder / p.result_file);
  fs::rename(folder / (std::string(end_plate_template) + ".000"), folder / p.input_file, e1);
  fs::rename(folder / (std::string(end_plate_template) + ".001"), folder / p.result_file, e2);
  return !e1 && !e2;
}

// The input of joint p at station s of the first load case for
// combination c.
KernelInput kernel_input(const Rechkern& kern, const Stirnstoss& p, std::size_t s, const Lastkombination& c,
                         const Qswert& q, std::uint16_t qs) {
  KernelInput in;
  const Ergebnismodell& e = kern.ergebnis;
  in.profil = q.typ == 1 ? 1 : 2;
  in.h = (q.hw + q.t2 + q.t1) * mm;
  in.b1 = q.b1 * mm;
  in.b2 = q.b2 * mm;
  in.t1 = q.t1 * mm;
  in.t2 = q.t2 * mm;
  in.s = q.s * mm;
  // the root radius: dimension value d20 of the section's first item
  constexpr std::size_t d20 = 19;
  if (qs < e.qsKopien.size() && !e.qsKopien[qs].items.empty()) in.r = e.qsKopien[qs].items.front().values[d20] * mm;
  in.material = kern.eingabe.werkstoff2[1] > high_strength ? 1 : 0;
  // the flange position code 0 .. 3: 0 flush (Buendig), else Oben = code - 1
  in.buendig = p.word8 == 0 ? 1 : 0;
  in.vardo = p.word3;
  in.reihe = p.word7;
  in.oben = p.word8 == 0 ? 0 : static_cast<short>(p.word8 - 1);
  in.rund = p.word4;
  in.schr_art = p.word5;
  for (std::size_t l = 0; l < e.lastfaelle.size() && l < c.factors_T.size(); ++l) {
    const Station& st = e.lastfaelle[l].stationen[s];
    in.Nd += static_cast<double>(st.Nx) * c.factors_T[l];
    in.Myd += static_cast<double>(st.My) * c.factors_T[l];
    in.Vzd += static_cast<double>(st.Vz) * c.factors_T[l];
  }
  in.dd = p.word6 * mm;  // the beam keeps the clearance in m, the kernel reads mm
  in.gm = kern.eingabe.werkstoff3[4];
  return in;
}

// Whether the run outranks the one kept so far.
bool outranks(const EndPlateRun& run, const EndPlateRun* kept) {
  if (kept == nullptr) return true;
  if (kept->fatal) return false;  // the first fatal run stays
  if (run.fatal) return true;
  return run.value > kept->value;
}

int fail(Fehlersatz& fehler, std::int32_t detail, std::int32_t code4 = 0) {
  set_error(fehler, step_end_plates, detail);
  fehler.Code4 = code4;
  return -1;
}

// Stirnlauf: the run's input as "arb1", the kernel, its "arb3" as the
// run's result; the result of an earlier run never stands for this one.
// 0, or -1 with 20/6/3 (the kernel not started, or over its time) or 20/6/5
// (an exit status other than 0, no result); Code4 the starter's status or
// the exit status.
int Stirnlauf(const fs::path& folder, Fehlersatz& fehler) {
  const fs::path input = folder / (std::string(end_plate_template) + ".000");
  const fs::path result = folder / (std::string(end_plate_template) + ".001");
  for (const char* stale : {"arb1", "arb3", "ARB3.TMP"}) remove_quietly(folder / stale);
  remove_quietly(result);
  std::error_code copied;
  fs::copy_file(input, folder / "arb1", fs::copy_options::overwrite_existing, copied);
  if (copied) return fail(fehler, plates_input_not_written);
  const int status = end_plate_kernel()(folder);
  if (status == services::kernel_not_suite_program || status == services::kernel_not_installed ||
      status == services::kernel_start_failed || status == services::kernel_timed_out)
    return fail(fehler, plates_kernel_not_run, status);
  std::error_code size_error;
  const auto size = fs::file_size(folder / "arb3", size_error);
  if (status != 0 || size_error || size == 0) return fail(fehler, plates_result_incomplete, status);
  std::error_code moved;
  fs::rename(folder / "arb3", result, moved);
  if (moved) return fail(fehler, plates_result_not_read);
  return 0;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

EndPlateKernel& end_plate_kernel() {
  static EndPlateKernel kernel = [](const fs::path& folder) {
    return services::Run_Pif_Rechenkern("trovix_k.pif", services::kernel_time_limit_ms, folder);
  };
  return kernel;
}

bool fatal_end_plate_code(int code) { return (code >= 23 && code <= 25) || (code >= 32 && code <= 48); }

bool end_plate_not_fulfilled(const Stirnplattensatz& p) {
  return fatal_end_plate_code(p.code1) || (!p.input_file.empty() && p.utilisation > 1.0);
}

std::string Spname(std::string_view template_name, int index) {
  std::string name(template_name);
  const std::size_t dot = name.find('.');
  const std::size_t stem = std::min<std::size_t>(dot == std::string::npos ? name.size() : dot, 8);
  const std::string digits = std::to_string(std::max(index, 0));
  const std::size_t n = std::min(digits.size(), stem);
  name.replace(stem - n, n, digits.substr(digits.size() - n));
  return name;
}

// Steps:
//  1. the file read whole (not readable: 20/6/4);
//  2. the error block: "BeginError" (in any case) and the lines up to
//     "EndError"; the first line with a code gives the run's codes, a
//     fatal one those of the first fatal line (no block, or one without
//     its end: 20/6/5);
//  3. an error-free run: the utilisation "Ausnutz" of the bolt block
//     behind its heading (missing or no number: 20/6/5).
int Stirnaus(const fs::path& result_file, EndPlateRun& run, Fehlersatz& fehler) {
  run = EndPlateRun{};
  std::ifstream in(result_file, std::ios::binary);
  if (!in) return fail(fehler, plates_result_not_read);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(fehler, plates_result_not_read);
  const std::vector<std::string> lines = keyword_file::split_lines(bytes);
  std::size_t k = 0;
  while (k < lines.size() && upper(lines[k]).find("BEGINERROR") == std::string::npos) ++k;
  if (k == lines.size()) return fail(fehler, plates_result_incomplete);
  bool codes_taken = false, ended = false, any_error = false;
  for (++k; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (upper(line).find("ENDERROR") != std::string::npos) {
      ended = true;
      break;
    }
    if (blank(line)) continue;
    int first = 0, second = 0;
    const int read = std::sscanf(line.c_str(), "%3d%3d", &first, &second);
    if (read < 1) continue;  // a text line of the block
    any_error = true;
    const bool fatal = fatal_end_plate_code(first);
    if (!codes_taken || (fatal && !run.fatal)) {
      run.code1 = static_cast<std::int16_t>(first);
      run.code2 = static_cast<std::int16_t>(read == 2 ? second : 0);
      codes_taken = true;
    }
    run.fatal = run.fatal || fatal;
  }
  if (!ended) return fail(fehler, plates_result_incomplete);
  if (run.fatal) return 0;
  std::size_t heading = k;
  while (heading < lines.size() && upper(lines[heading]).find("SCHRAUBEN") == std::string::npos) ++heading;
  const auto at = heading < lines.size() ? keyword_file::find_key(lines, "Ausnutz", heading) : std::nullopt;
  const auto value = at ? keyword_file::read_real(keyword_file::value_text(lines[*at], keyword_file::FileKind::arb3))
                        : std::nullopt;
  if (!value) {
    // a run that names a warning without designing the joint gives no
    // value to compare; one without any error line is cut short
    if (any_error) return 0;
    return fail(fehler, plates_result_incomplete);
  }
  run.value = *value;
  return 0;
}

int Stirngang(Rechkern& kern) {
  kern.ergebnis.stirnplatten.clear();
  const std::size_t n = kern.eingabe.stirnstoesse.size();
  if (n == 0) return 0;
  try {
    kern.ergebnis.stirnplatten.assign(n, Stirnplattensatz{});
  } catch (const std::bad_alloc&) {
    return fail(kern.fehler, plates_no_memory);
  }
  return Stirnein(kern);
}

// Steps, per joint i:
//  1. the status line;
//  2. x = its position plus the lengths of the fields before its field;
//  3. per station of the first load case at x: a section without height
//     or with turned principal axes sets the joint's warning bit (once)
//     and runs nothing; else per combination the design forces summed
//     with the combination's T factors, the kernel's input written, the
//     kernel run and its result read; a run that outranks the kept one
//     keeps its files under the joint's names and its data in the record;
//  4. a joint without a run keeps empty names (not designed);
// then the scratch files go.
int Stirnein(Rechkern& kern) {
  const fs::path folder = end_plate_folder;
  std::error_code made;
  fs::remove_all(folder, made);
  fs::create_directories(folder, made);
  if (made) return fail(kern.fehler, plates_input_not_written);
  const std::vector<Stirnstoss>& plates = kern.eingabe.stirnstoesse;
  Ergebnismodell& e = kern.ergebnis;
  const std::vector<Feld>& fields = kern.eingabe.richtung[direction_z].felder;
  std::int32_t warnings = 0;
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const std::string status = plates.size() > 1 ? "Stirnplatte " + std::to_string(i + 1) + "/" +
                                                       std::to_string(plates.size())
                                                 : std::string("Stirnplatte ");
    Kstatus(status.c_str());
    const Stirnstoss& p = plates[i];
    double x = p.position;
    for (int f = 0; f < p.slot && f < static_cast<int>(fields.size()); ++f) x += fields[static_cast<std::size_t>(f)].length;
    Stirnplattensatz& record = e.stirnplatten[i];
    record.combination = record.station = record.section = -1;
    EndPlateRun kept;
    bool have_kept = false;
    const std::vector<Station> no_stations;
    const std::vector<Station>& stations = e.lastfaelle.empty() ? no_stations : e.lastfaelle.front().stationen;
    for (std::size_t s = 0; s < stations.size(); ++s) {
      if (std::fabs(stations[s].x - x) >= same_place) continue;
      const std::uint16_t qs = stations[s].qs;
      if (qs >= e.section_records.size()) continue;
      const Qswert& q = e.section_records[qs];
      if (q.hw + q.t2 + q.t1 < no_height || std::fabs(q.Win) > turned) {
        const auto bit = static_cast<std::int32_t>(std::uint32_t{1} << (warning_first_joint_bit + i));
        if ((warnings & bit) == 0) add_warning(kern.fehler, bit);
        warnings |= bit;
        continue;
      }
      for (std::size_t c = 0; c < e.kombinationen.size(); ++c) {
        const Lastkombination& k = e.kombinationen[c];
        if (k.typ == 0) continue;  // dropped by the selection
        const KernelInput in = kernel_input(kern, p, s, k, q, qs);
        if (!write_text(folder / (std::string(end_plate_template) + ".000"), keyword_text(in)))
          return fail(kern.fehler, plates_input_not_written);
        if (Stirnlauf(folder, kern.fehler) != 0) return -1;
        EndPlateRun run;
        if (Stirnaus(folder / (std::string(end_plate_template) + ".001"), run, kern.fehler) != 0) return -1;
        if (!outranks(run, have_kept ? &kept : nullptr)) continue;
        kept = run;
        have_kept = true;
        if (!keep_run(folder, static_cast<int>(i), record)) return fail(kern.fehler, plates_result_not_read);
        record.code1 = run.code1;
        record.code2 = run.code2;
        record.combination = static_cast<std::int16_t>(c);
        record.station = static_cast<std::int16_t>(s);
        record.section = static_cast<std::int16_t>(qs);
        record.utilisation = run.value;
      }
    }
    // the kernel's codes of the kept run stand in the joint's result
    if (have_kept && kept.code1 != 0) add_warning(kern.fehler, warning_end_plate_remark);
  }
  for (const char* scratch : {"sp00000x.000", "sp00000x.001", "arb1", "arb3", "ARB3.TMP"})
    remove_quietly(folder / scratch);
  return warnings;
}

}  // namespace kavo2
