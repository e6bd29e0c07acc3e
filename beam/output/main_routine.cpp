#include "beam/output/main_routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "beam/calc/combinations.h"
#include "beam/calc/kernel_files.h"
#include "beam/input/input_listing.h"
#include "beam/input/kavol.h"
#include "beam/input/reaction_export.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/calc/bilcom.h"
#include "beam/input/work_file_values.h"
#include "beam/output/calculation_outcome.h"
#include "beam/output/diagrams.h"
#include "beam/output/end_plate_block.h"
#include "beam/output/error_report.h"
#include "beam/output/input_echo.h"
#include "beam/output/kavo3com.h"
#include "beam/output/listing_lines.h"
#include "beam/output/named_values.h"
#include "beam/output/output_driver.h"
#include "beam/output/reaction_export.h"
#include "beam/output/result_tables.h"
#include "beam/output/stress_tables.h"
#include "beam/calc/result_access.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/number_picture.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/mask_reader.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/rdmsk.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "positions/batch_window.h"
#include "positions/plan_file.h"
#include "positions/position_files.h"
#include "positions/project_test.h"
#include "positions/start_interface.h"
#include "services/general/message_host.h"
#include "services/loadtransfer/reaction_data.h"

namespace kavo3 {

using platform::records;
using platform::Text;

namespace {

constexpr int result_unit = 30;
constexpr int clock_item = 5;
constexpr int print_mode_none = 2;
// The exit status of a run whose print list could not be written.
constexpr int exit_print_list_not_written = 4;
constexpr std::string_view work_file = "ARB1";

// Lines of mask 100.
constexpr int line_heading = 1;
constexpr int lines_first_order = 2;       // 2 and 3
constexpr int lines_second_order = 4;      // 4 and 5
constexpr int line_stiffness_factor = 6;   // with lines 4 and 5
constexpr int line_permanent_actions = 7;  // with lines 2 and 3
constexpr int line_capacity_not_verified = 8;
// 9 and 15: second order publishes no reactions per action (10 to 14 are
// the lines of the combination selection)
constexpr int line_no_transfer = 9;
constexpr int line_no_transfer_2 = 15;
constexpr int line_selection_count = 10;  // "#####" the combinations, "#####" those computed
constexpr int line_selection_test1 = 11;
constexpr int line_selection_test2 = 12;
constexpr int line_selection_mask = 13;
constexpr int line_selection_rigid = 14;

// The beam work file into the beam commons; false when it cannot be opened
// or read whole.
beam::ReadResult read_beam() {
  const int unit = commal.unit_work_files;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, static_cast<int>(work_file.size()), work_file, framework::open_old,
                    framework::form_unformatted, framework::access_sequential, 0, 0);
  if (status != 0) return {status, ""};
  const beam::ReadResult read = beam::Kavol(unit);
  framework::Closan(unit, status);
  return read;
}

std::string position_file(int code) {
  Text<14> name;
  framework::Posnsr(compos.position_number, code, name);
  return framework::full_file_name(2, 11, name.view());
}

// Whether the load-transfer data set of the file carries values (a set that
// exists and cannot be read counts as one that may).
bool transfer_has_values(const std::string& file) {
  if (!records().inquire(file).exists) return false;
  int handle = 0;
  if (services::LoadSerializeData(1, file, handle) != 0 || handle == 0) return true;
  const bool values = services::LoadGetValuesFlag(handle) != 0;
  services::LoadFreeData(handle);
  return values;
}

// A failed calculation, or a listing that writes no results, leaves no
// results of an earlier run behind: the named values (code 7) go, and the
// load-transfer data (code 17) keeps the names of the supports, load cases
// and reactions without values (without the beam it goes whole), so that
// positions bound to this one see it as not computed. The listing says so
// when there were values to remove.
void remove_earlier_results(bool beam_read) {
  const std::string values = position_file(7);
  const std::string transfer = position_file(17);
  const bool had_values = records().inquire(values).exists;
  const bool had_transfer = transfer_has_values(transfer);
  platform::delete_matching(values);
  bool transfer_replaced = true;
  if (beam_read) {
    // The names-only set replaces the position's file whole (the copy is
    // atomic), or not at all: a set that cannot be written keeps the old
    // file, and the listing says so.
    int status = 0;
    transfer_replaced = beam::Reakexport(0) && positions::Datu(compos.position_number, 17, 2, status) == 0;
  } else {
    platform::delete_matching(transfer);
  }
  if (!transfer_replaced) {
    message("Die Lagerkräfte für die Lastweiterleitung konnten nicht geschrieben werden; die Datei einer "
            "früheren Berechnung ist unverändert.");
  } else if (had_values || had_transfer) {
    message("Die Ergebniswerte und Lagerkräfte einer früheren Berechnung wurden entfernt.");
  }
}

// A beam whose work file held a value that its input would not have taken
// (kavo2's input-check error 20/1/28): the value, named from the beam read
// here (the same work file), below the error's text.
void name_damaged_value(std::int32_t error_position) {
  Fehlersatz fehler;
  Sl_fehl(fehler, error_position);
  if (fehler.Code2 != kavo2::step_input_checks || fehler.Code3 != kavo2::error_work_file_value || fehler.Code4 == 0)
    return;
  beam::BeamValueCheck check;
  check.what = static_cast<beam::BeamValue>(fehler.Code4);
  check.number = fehler.word5;
  check.factor = fehler.word7;
  const std::string text = beam::beam_value_text(strein, check);
  if (!text.empty()) Erzeile(platform::utf8_to_oem(text + "."));
}

// The lines on the method of calculation (mask 100).
void method_lines() {
  if (word(strein, istr::calculation_variant) == 1) {
    empty_line();
    framework::Txtschb(lines_first_order, lines_first_order + 1);
    framework::Txtsch(line_permanent_actions);
  } else if (word(strein, istr::deflection_check) == 0) {
    empty_line();
    framework::Txtschb(lines_second_order, lines_second_order + 1);
    std::string line = framework::msktxt(line_stiffness_factor);
    framework::using_picture(static_cast<int>(line.size()), line, word(strein, rstr::stiffness_factor));
    framework::Wprint(line);
  } else {
    // second order for the deflection check only: the runs carry the
    // serviceability factors
    empty_line();
    framework::Txtsch(line_capacity_not_verified);
  }
}

// The "#" runs of a mask line take the numbers in turn, left-aligned.
std::string with_numbers(std::string line, const std::vector<long>& numbers) {
  std::size_t from = 0;
  for (long n : numbers) {
    const std::size_t start = line.find('#', from);
    if (start == std::string::npos) break;
    const std::size_t end = line.find_first_not_of('#', start);
    const std::string digits = std::to_string(n);
    line.replace(start, (end == std::string::npos ? line.size() : end) - start, digits);
    from = start + digits.size();
  }
  return line;
}

// Whether the beam rests on springs or columns (the joints of Y and Z in
// the result file) or has hinges (the beam input).
bool springs_or_hinges(std::int32_t joints) {
  const int count = word(strein, istr::segment_count_y) + 1 + word(strein, istr::field_count) + 1;
  for (int j = 0; joints != 0 && j < count; ++j) {
    JointRecord r;
    Sl_feder(r, joints + j * record_size<arb8::Joint>);
    if (r.translational > 0.0 || r.rotational > 0.0 || (r.kind & 3) != 0) return true;
  }
  for (int f = 0; f < word(strein, istr::field_count) && f < static_cast<int>(strein.Feld.size()); ++f)
    if (strein.Feld[static_cast<std::size_t>(f)].Gelflag > 0) return true;
  for (int s = 0; s < word(strein, istr::segment_count_y) && s < static_cast<int>(strein.Abschn2.size()); ++s)
    if (strein.Abschn2[static_cast<std::size_t>(s)].hinge_flag > 0) return true;
  return false;
}

// The lines on the selection of the governing combinations (mask 100),
// when the check options ask for one in a first-order calculation: how
// many combinations the actions give and how many were computed, the way
// they were chosen, and for a beam on springs or with hinges that the
// field patterns are those of a continuous beam on rigid supports.
void selection_lines(const GeneralBlock& general) {
  const int mode = word(strein, istr::combination_selection);
  const bool ask = word(strein, istr::selection_mask) == 1;
  if ((mode == 0 && !ask) || word(strein, istr::calculation_variant) != 1) return;
  std::vector<kavo2::Lastfall> heads(general.load_cases.count);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    LoadCaseRecord r;
    Sl_einw(r, general.load_cases.position + static_cast<std::int32_t>(i) * record_size<arb8::LoadCase>);
    heads[i].kind = r.head.kind;
    heads[i].action = r.head.action;
    heads[i].group = r.head.group;
  }
  const long all = static_cast<long>(kavo2::combination_count(heads));
  empty_line();
  framework::Wprint(with_numbers(framework::msktxt(line_selection_count), {all, general.combinations.count}));
  if (mode == 1 || mode == 2) framework::Txtsch(mode == 1 ? line_selection_test1 : line_selection_test2);
  if (ask) framework::Txtsch(line_selection_mask);
  if ((mode == 1 || mode == 2) && springs_or_hinges(kavo3com.head[1])) framework::Txtsch(line_selection_rigid);
}

// Heading of the listing: the progress window, the control records of the
// heading and the heading lines of mask 100.
void listing_head() {
  Winber(1, 0, st_bd.listing_mask_file);
  int unused = 0;
  framework::Zeilzn(23, 2, unused, 1, " ");
  empty_line();
  framework::rdmsk(st_bd.listing_mask_file, 100);
  framework::Zeilzn(9, 5, unused, 1, " ");
  beam::Listtext(line_heading);
}

// The closing record; the close tells whether every write of the print
// list went through.
void listing_end(int print_unit) {
  int unused = 0;
  framework::Zeilzn(2, 0, unused, 1, " ");
  const int closed = records().close(print_unit);
  kavo3com.print_list_complete = closed == platform::ios::ok ? 1 : 0;
}

// The listing of a position whose beam cannot be read: no echo (the work
// file may hold another beam), the message (with the reader's reason for a
// damaged work file) and the end.
void listing_without_beam(int print_unit, const beam::ReadResult& read) {
  listing_head();
  message("Die Eingabedaten der Position fehlen oder sind nicht lesbar; die Ergebnisse werden nicht ausgegeben.");
  if (read.status == beam::damaged_file && !read.reason.empty())
    Erzeile(platform::utf8_to_oem("Die Arbeitsdatei ist beschädigt: " + read.reason + "."));
  remove_earlier_results(false);
  listing_end(print_unit);
}

// The new print list in place of the old one when every write of it went
// through; otherwise it goes, the old one stays, and the message names the
// file. The message box is the only place left to say it: the print list
// is what failed.
bool print_list_replaced(const std::string& list_file, const std::string& new_list) {
  const std::string final_name = framework::full_file_name(2, static_cast<int>(list_file.size()), list_file);
  const std::string new_name = framework::full_file_name(2, static_cast<int>(new_list.size()), new_list);
  if (kavo3com.print_list_complete == 1 && platform::replace_file(new_name, final_name)) return true;
  platform::delete_matching(new_name);
  services::MessageRequest request;
  request.title = "Fehler";
  request.text = "Die Druckliste " + platform::oem_to_utf8(final_name) +
                 " konnte nicht geschrieben werden (Datenträger voll oder nicht beschreibbar). Die Druckliste "
                 "einer früheren Berechnung ist unverändert geblieben; die Ausgabe wird nicht gestartet.";
  request.icon = services::MessageIcon::error;
  services::message_box(request);
  return false;
}

// Flags 3 (when the position has its print list) and 7 and the program
// bits of the position's record in "PLANN".
void update_plan_list(bool print_list) {
  positions::change_plan_record(compos.position_number, [print_list](positions::PlanRecordFields& r) {
    if (print_list) r.flags[2] = '1';
    r.flags[6] = kavo3com.values_written == 1 ? '1' : '0';
    // the program bits that the "L" key of the input programs matches
    r.text_3[0] = static_cast<char>(5);
    r.text_3[1] = static_cast<char>(128);
    r.text_3[2] = static_cast<char>(3);
    r.text_3[3] = static_cast<char>(0);
  });
}

// The result file's reads failed: the listing ends here.
bool incomplete() {
  if (bilcom.failed_reads == 0) return false;
  message("Die Ergebnisdatei ARB8 ist unvollständig.");
  return true;
}

bool first_order() { return word(strein, istr::calculation_variant) == 1; }

// The progress of combination c of |count|: its number in the sunken frame
// (first order, every tenth of more than 30), or the line of the
// second-order combination in the batch window.
void combination_progress(int c, int count, int& counter) {
  if (first_order()) {
    if (combination_progress_shown(counter, count)) {
      std::string text;
      platform::write_internal(text, "(' Kombination',I14)", {std::int32_t{c}});
      text.resize(27, ' ');
      framework::Lmtief(11, 32, 27, text);
    }
  } else {
    Winber(1, 14, st_bd.listing_mask_file);
  }
}

// Whether the combination is one of the governing ones of the kinds from
// slot |first| to slot |last|.
bool governing(int c, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (kavo3com.governing[static_cast<std::size_t>(k)] == c) return true;
  return false;
}

// The groups of one combination: deformations and their pictures,
// internal forces and their pictures (both take the combination into the
// envelope), reactions, as the switches ask for them; the envelope takes
// any other combination itself when its pictures are asked for.
void combination_sections(const OutputSwitches& s, const GeneralBlock& general, const CombinationRecord& record,
                          int c, int& deformation_counter, int& force_counter, Umhuelle& W) {
  const auto& A = s.A;
  const auto& B = s.B;
  if (A[4] + B[3] + A[7] > 0 && !(A[7] == 1 && !governing(c, slot_wy, slot_wz))) {
    if (A[4] + A[7] > 0) Kavo_ve(record, c, deformation_counter);
    if (B[3] == 1) Kavo_gv(record, c);
  }
  bool in_envelope = false;
  if (A[8] + B[4] + A[5] > 0 && !(A[8] == 1 && !governing(c, slot_sigma, slot_sigma_v))) {
    if (A[8] + A[5] > 0) Kavo_sc(record, c, force_counter, W, W.n);
    if (B[4] == 1) Kavo_gq(record, c, W, W.n);
    in_envelope = true;
  }
  if (!in_envelope && B[7] == 1 && first_order()) {
    for (int i = 1; i <= record.station_count; ++i) {
      StationRecord station;
      Sl_punkt(station, record.station_position + (i - 1) * record_size<arb8::Station>, 0, 1);
      envelope_update(W, i, station, c);
    }
  }
  if (A[9] + A[6] > 0 && !(A[9] == 1 && !governing(c, slot_sigma, slot_local_z))) Kavo_re(record, c, general);
}

// The result sections after the method lines, in their order, each as the
// output switches and the kind of calculation ask for it; the named values
// always, and at the end the reactions for the load transfer. False when
// a record of the result file could not be read (the listing is then
// incomplete).
bool result_sections(const GeneralBlock& general) {
  const OutputSwitches s = output_switches();
  const auto& A = s.A;
  const auto& B = s.B;
  kavo3com.governing = governing_combinations(general);
  if (A[1] == 1) {
    Winber(1, 2, st_bd.listing_mask_file);
    Kavo_qw(general);
  }
  if (first_order()) {
    if (A[2] == 1) {
      Winber(1, 3, st_bd.listing_mask_file);
      for (int a = 1; a <= word(strein, istr::action_count); ++a) Kavo_rs(general, a);
    }
  } else {
    framework::rdmsk(st_bd.listing_mask_file, 100);
    empty_line();
    framework::Txtsch(line_no_transfer);
    framework::Txtsch(line_no_transfer_2);
  }
  const NamedValues named = write_named_values(general);
  kavo3com.values_written = named == NamedValues::written ? 1 : 0;
  if (named == NamedValues::write_failed) {
    kavo3com.values_kept = 1;
    message("Die Ergebniswerte konnten nicht geschrieben werden; die Datei einer früheren Berechnung ist "
            "unverändert.");
  }
  if (A[3] == 1 && first_order()) {
    Winber(1, 4, st_bd.listing_mask_file);
    Kavo_kt(general);
  }
  if (B[9] == 1 && !first_order() && word(strein, istr::extra_lists) == 1) {
    Winber(1, 13, st_bd.listing_mask_file);
    Kavo_gvv(general.deflections.position, general.deflections.count);
  }
  // The envelope over the stations of the first combination; without the
  // memory for it the message, a line in the listing, and no envelope
  // pictures.
  Umhuelle W;
  bool envelope = false;
  if (general.combinations.count > 0) {
    CombinationRecord first;
    Sl_kombi(first, general.combinations.position);
    envelope = allocate_envelope(W, first.station_count);
  }
  int deformation_counter = 0, force_counter = 0, progress = 9;
  for (int c = 1; c <= general.combinations.count && bilcom.failed_reads == 0; ++c) {
    CombinationRecord record;
    Sl_kombi(record, general.combinations.position + (c - 1) * record_size<arb8::Combination>);
    combination_progress(c, general.combinations.count, progress);
    combination_sections(s, general, record, c, deformation_counter, force_counter, W);
  }
  if (B[7] == 1 && first_order() && envelope) {
    Winber(1, 12, st_bd.listing_mask_file);
    Kavo_gl(W, W.n);
  }
  W = Umhuelle{};
  if (A[10] == 1) {
    Winber(1, 8, st_bd.listing_mask_file);
    Kavo_vf(general);
  }
  if (A[11] == 1 || B[5] == 1) {
    Winber(1, 9, st_bd.listing_mask_file);
    for (int e = 1; e <= general.points.count; ++e) {
      if (A[11] == 1) Kavo_ss(general, e - 1);
      if (B[5] == 1) evaluation_point_stress_picture(general, e - 1);
    }
  }
  if (A[12] == 1 || B[10] == 1 || B[6] == 1) {
    Winber(1, 10, st_bd.listing_mask_file);
    if (A[12] == 1) Kavo_sp(general);
    if (B[10] == 1) Kavo_ga(general);
    if (B[6] == 1) governing_stress_pictures(general);
  }
  if (A[13] == 1) {
    Winber(1, 11, st_bd.listing_mask_file);
    Kavo_st(general, comdru.record_unit);
  }
  if (bilcom.failed_reads != 0) return !incomplete();
  if (first_order()) {
    if (!Reakexport3(1, general)) {
      kavo3com.transfer_kept = 1;
      message("Die Lagerkräfte für die Lastweiterleitung konnten nicht geschrieben werden; die Datei einer "
              "früheren Berechnung ist unverändert.");
    }
  }
  return !incomplete();
}

}  // namespace

void Winber(int i, int j, std::string_view mask_file) {
  const RdmskCom current = rdmsk_com;
  framework::rdmsk(mask_file, 210);
  const std::string first = framework::msktxt(i).substr(0, 25);
  const std::string second = j == 0 ? std::string(25, ' ') : framework::msktxt(j).substr(0, 25);
  rdmsk_com = current;
  positions::Berwin0(first, second);
}

void Mf_zeilz(int rows, std::string_view picture_file) {
  std::string r;
  platform::write_internal(r, "(I2)", {std::int32_t{rows}});
  std::string frame = "80 6 8 16 0";
  frame.replace(7, 2, r);
  std::string window = "1 16 79 1 25 80";
  window.replace(2, 2, r);
  int unused = 0;
  framework::Zeilzn(27, 15, unused, 11, frame);
  framework::Zeilzn(27, 5, unused, 15, window);
  framework::Zeilzn(27, 99, unused, 1, " ");
  framework::Zeilzn(24, rows, unused, 1, " ");
  std::string name(picture_file.substr(0, std::min<std::size_t>(11, picture_file.size())));
  name.resize(11, ' ');
  framework::Zeilzn(25, 0, unused, 11, name);
}

void Allofehl(int code) {
  services::MessageRequest request;
  request.title = "Fehler";
  request.text = code == 1 ? " Allocate error" : code == 2 ? " Deallocate error" : " Unknown Error";
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

// Steps:
//  1.-3. heading record, the result file and its head words;
//  4. the heading;
//  5. the error report: a failed calculation ends the listing after its
//     texts; so does a result file that is missing, one that the walk over
//     its records does not find finished (cut short, half written), and
//     the disk-full record (head word 0 = 4);
//  6. the general block (read first, so that a file cut short lists
//     nothing that speaks of results);
//  7. the lines on the method of calculation;
//  8. the result sections, the named values and the reactions for the
//     load transfer;
//  9. results of an earlier calculation removed (after a failure, and
//     after a second-order calculation, which publishes no values; a file
//     whose replacement failed stays), the end record.
void Kavoa(int print_unit, int& status) {
  status = 1;
  bilcom.unit = result_unit;
  bilcom.failed_reads = 0;
  // The whole file walked first: one cut short or half written lists
  // nothing of its contents.
  const ResultFileCheck check = check_result_file();
  const bool opened = check.finished && records().open(result_unit, kavo2::result_file, platform::Status::Old,
                                                       platform::Form::Unformatted, platform::Access::Direct,
                                                       8) == platform::ios::ok;
  if (opened)
    for (std::size_t k = 0; k < kavo3com.head.size(); ++k)
      kavo3com.head[k] = Bil_i4(offset(arb8::Head::fields[k]));
  listing_head();
  bool failed = true;
  if (!check.exists) {
    message("Die Ergebnisdatei ARB8 fehlt.");
  } else if (!opened) {
    platform::headless_note("kavo3: Ergebnisdatei ARB8: " + check.fault);
    message("Die Ergebnisdatei ARB8 ist unvollständig.");
  } else if (!incomplete()) {
    if (kavo3com.head[0] == 4) {
      // the disk-full record: nothing else of the file is followed
      Fehlersatz full;
      full.Code1 = 20;
      full.Code2 = 0;
      full.Code3 = 5;
      report_error_record(0, full);
    } else if (const int stop = Kavo_er(0, kavo3com.head[0]); stop != 0) {
      name_damaged_value(kavo3com.head[0]);
    } else if (!incomplete()) {
      // the general block before anything that speaks of results
      GeneralBlock general;
      Sl_allg(general, kavo3com.head[2]);
      if (!incomplete()) {
        method_lines();
        selection_lines(general);
        failed = !result_sections(general);
      }
    }
  }
  if (opened) records().close(result_unit);
  if (failed || (kavo3com.values_written == 0 && kavo3com.values_kept == 0)) remove_earlier_results(true);
  status = failed ? 1 : 0;
  listing_end(print_unit);
}

// Steps:
//  1. the program identity and the section commons;
//  2. the position of the start interface, locked;
//  3. the work file; a failed copy leaves none (no other beam's echo);
//  4. the print list, replaced; the clock running;
//  5. the echo and the listing (or the listing of a position without a
//     beam); the clock stopped;
//  6. print mode, plan list, "arbi" back and the lock let go;
//  7. a recalculation chain goes on; else the chain to the text output.
void Kavo3main() {
  framework::install_window_start();
  // 1. The program identity.
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.418");
  program.title = Text<50>(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"));
  program.version_date = Text<10>("24.09.1991");
  framework::start_program(program);
  // 2. The position, locked.
  positions::StartInterface start;
  positions::Pllir(commal.unit_work_files, start);
  records().close(commal.unit_work_files);
  positions::take_position(start);
  kavo3com = Kavo3com{};
  // 3. The work file.
  int status = 0;
  positions::Ldatena(status);
  const beam::ReadResult read = status == 0 ? read_beam() : beam::ReadResult{status, ""};
  const bool beam_read = read.status == 0;
  // 4. The print list, written beside the old one and put in its place
  //    once it is complete.
  int unused = 0;
  framework::Zeilzn(12, 1, unused, 1, " ");
  int print_unit = 0;
  framework::Zeilzn(5, -1, print_unit, 1, " ");
  compos.file_counter = 0;
  Text<14> list_name = start.name_15;
  if (list_name.trimmed().empty()) framework::Posnsr(compos.position_number, 3, list_name);
  comdru.record_unit = print_unit;
  const std::string list_file(platform::trim_right_blanks(list_name.view().substr(0, 11)));
  const std::string new_list = list_file + ".tmp";
  platform::delete_matching(framework::full_file_name(2, static_cast<int>(new_list.size()), new_list));
  status = 0;
  framework::Openan(print_unit, status, static_cast<int>(new_list.size()), new_list, framework::open_unknown,
                    framework::form_formatted, framework::access_sequential, 0, 2);
  // The version of the program, for the page head of the report.
  framework::Zeilzn(21, 0, unused, 5, commal.version.view());
  int clock = 1;
  framework::Lmgpma(1, clock_item, clock);
  // 5. The echo and the listing.
  if (beam_read) {
    SpringTable R{}, T{};
    Pruzina(R, T);
    // the input listing with this program's form of its action part
    use_output_action_listing();
    beam::Kavoi(status, 2, R, T);
    Kavoa(print_unit, status);
  } else {
    listing_without_beam(print_unit, read);
  }
  clock = 2;
  framework::Lmgpma(1, clock_item, clock);
  const bool listed = print_list_replaced(list_file, new_list);
  // 6. Print mode, plan list, "arbi" back and the lock let go.
  int print_mode = 0;
  framework::Zeilzn(6, -1, print_mode, 1, " ");
  const bool list_exists = records().inquire(framework::full_file_name(2, 11, list_file)).exists;
  update_plan_list(list_exists);
  if (list_exists) start.flags[2] = '1';
  start.flags[6] = kavo3com.values_written == 1 ? '1' : '0';
  note_outcome(read, beam_read ? status : 1, listed);
  positions::Plsir(commal.unit_work_files, start, 2, 0, "", 10, "STAVRO.EXE", Text<14>());
  records().close(commal.unit_work_files);
  // 7. A recalculation chain goes on; else the chain. A print list that
  //    could not be written ends here: the text output program would show
  //    the old one as this calculation's.
  positions::Projtest("kavo3.exe", positions::project_test_after_chain);
  framework::Endmsk();
  if (!listed) framework::stop_program(exit_print_list_not_written);
  framework::Chaend(print_mode == print_mode_none ? "STAVRO" : "DUVO");
}

}  // namespace kavo3
