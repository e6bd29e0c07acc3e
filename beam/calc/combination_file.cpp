#include "beam/calc/combination_file.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/combination_selection.h"
#include "beam/calc/combinations.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_access.h"
#include "beam/calc/result_file.h"
#include "beam/calc/result_layout.h"
#include "beam/calc/stress_step.h"
#include "platform/records/records.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr std::int32_t record_bytes = 8;

std::int32_t as_i32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int64_t reaction_count(const Lastfall& lf) {
  std::int64_t n = 0;
  for (const std::vector<Reaktion>& list : lf.reaktionen) n += static_cast<std::int64_t>(list.size());
  return n;
}

// The bytes of one value at byte position o of the file on bilcom.unit.
void put_value(std::int32_t o, const unsigned char* value, std::size_t w) {
  if (o < 0) {
    ++bilcom.failed_writes;
    return;
  }
  const std::int32_t r = o / record_bytes + 1;
  const std::size_t p = static_cast<std::size_t>(o % record_bytes);
  const bool two = p + w > static_cast<std::size_t>(record_bytes);
  std::string window;
  for (std::int32_t k = r; k <= r + (two ? 1 : 0); ++k) {
    std::string record;
    if (records().read_direct_bytes(bilcom.unit, k, record) != platform::ios::ok) {
      ++bilcom.failed_writes;
      return;
    }
    record.resize(record_bytes, '\0');
    window += record;
  }
  for (std::size_t i = 0; i < w; ++i) window[p + i] = static_cast<char>(value[i]);
  for (std::int32_t k = r; k <= r + (two ? 1 : 0); ++k) {
    const std::string_view record(window.data() + static_cast<std::size_t>(k - r) * record_bytes, record_bytes);
    if (records().write_direct_bytes(bilcom.unit, k, record) != platform::ios::ok) ++bilcom.failed_writes;
  }
}

void fail(Rechkern& kern, std::int32_t step, std::int32_t detail) { set_error(kern.fehler, step, detail); }

}  // namespace

// size1: head 12 (with the error record 28), the joint lists of Y and Z,
// the general block, the sections with their parts and corners, the load
// cases with their reactions and stations, a share per station of the
// first load case, the check kinds' governing stress lines, the tail.
std::int64_t result_size_without_combinations(const Rechkern& kern) {
  const Eingabemodell& m = kern.eingabe;
  const Ergebnismodell& e = kern.ergebnis;
  std::int64_t size = 40;
  size += 36 * (static_cast<std::int64_t>(m.richtung[direction_y].felder.size()) + 1);
  size += 36 * (static_cast<std::int64_t>(m.richtung[direction_z].felder.size()) + 1);
  size += 320;
  size += 224 * static_cast<std::int64_t>(e.section_records.size());
  for (const Qswert& q : e.section_records) {
    size += 14 * static_cast<std::int64_t>(q.parts.size());
    for (const Teilsatz& part : q.parts) size += 64 * static_cast<std::int64_t>(part.corners.size());
  }
  size += 62 * static_cast<std::int64_t>(e.lastfaelle.size());
  for (const Lastfall& lf : e.lastfaelle)
    size += 20 * reaction_count(lf) + 74 * static_cast<std::int64_t>(lf.stationen.size());
  if (!e.lastfaelle.empty()) size += 12 * static_cast<std::int64_t>(e.lastfaelle.front().stationen.size());
  size += 168 * static_cast<std::int64_t>(e.stress_lines);
  return size + 16;
}

// size2: the combination record, its two factor lists, its reactions and
// stations, its evaluation-point records with their stress lines, the end
// plates.
std::int64_t result_size_per_combination(const Rechkern& kern) {
  const Eingabemodell& m = kern.eingabe;
  const Ergebnismodell& e = kern.ergebnis;
  std::int64_t size = 36 + 8 * static_cast<std::int64_t>(e.lastfaelle.size());
  if (!e.lastfaelle.empty())
    size += 20 * reaction_count(e.lastfaelle.front()) +
            74 * static_cast<std::int64_t>(e.lastfaelle.front().stationen.size());
  size += (56 * static_cast<std::int64_t>(e.stress_lines) + 24) * static_cast<std::int64_t>(m.auswertungspunkte.size());
  return size + 36 * static_cast<std::int64_t>(m.stirnstoesse.size());
}

std::string combination_file_bytes(const Rechkern& kern, std::int64_t size1, std::int64_t size2,
                                   double seconds_per_combination) {
  using H = arb7::Header;
  using E = arb7::Entry;
  using K = arb7::LoadCaseHead;
  const std::vector<Lastfall>& cases = kern.ergebnis.lastfaelle;
  const std::vector<Lastkombination>& table = kern.ergebnis.kombinationen;
  const std::size_t nA = cases.size();
  const std::size_t heads = H::size;
  const std::size_t entries = heads + nA * K::size;
  std::size_t lists = entries + table.size() * E::size;

  RecordBytes header(H::size);
  header.put(H::load_case_count, record_count(nA));
  header.put(H::heads, static_cast<std::int32_t>(heads));
  header.put(H::combination_count, record_count(table.size()));
  header.put(H::entries, static_cast<std::int32_t>(entries));
  header.put(H::size1, as_i32(size1));
  header.put(H::size2, as_i32(size2));
  header.put(H::time, seconds_per_combination);
  std::string out = header.release();
  for (const Lastfall& lf : cases) {
    RecordBytes head(K::size);
    head.put(K::kind, lf.kind);
    head.put(K::action, lf.action);
    head.put(K::group, lf.group);
    head.put(K::direction, lf.direction);
    for (std::size_t f = 0; f < K::factors.size(); ++f) head.put(K::factors[f], lf.factors[f]);
    out += head.bytes();
  }
  for (const Lastkombination& k : table) {
    RecordBytes entry(E::size);
    entry.put(E::type, static_cast<std::int16_t>(k.typ));
    entry.put(E::load_case_count, static_cast<std::int16_t>(record_count(k.factors_T.size())));
    entry.put(E::T_factors, static_cast<std::int32_t>(lists));
    lists += 4 * k.factors_T.size();
    entry.put(E::G_factors, static_cast<std::int32_t>(lists));
    lists += 4 * k.factors_G.size();
    out += entry.bytes();
  }
  for (const Lastkombination& k : table) {
    for (float f : k.factors_T) put_f32(out, f);
    for (float f : k.factors_G) put_f32(out, f);
  }
  out.append(arb7::Tail::size, '\0');
  return out;
}

// Steps:
//  1. the sample: 30 combinations, or half of them below 30;
//  2. the evaluation points and the stress step on the sample, timed, into
//     the scratch result file, its status without numbers;
//  3. the table, the check kinds, the evaluation-point records, the error
//     record and the flag of the result file back as they were; the
//     scratch file and its working copy go.
double time_trial(Rechkern& kern) {
  Ergebnismodell& e = kern.ergebnis;
  const std::size_t n = e.kombinationen.size();
  const std::size_t sample = n >= 30 ? 30 : n / 2;
  if (sample == 0) return 0.0;
  std::vector<Lastkombination> table = std::move(e.kombinationen);
  const auto saved_kinds = e.nachweise;
  std::vector<Auswertungssatz> saved_records = std::move(e.evaluation_records);
  const Fehlersatz saved_error = kern.fehler;
  const bool saved_started = e.result_file_started;
  bool prepared = false;
  int stresses = -1;
  long long elapsed = 0;
  try {
    e.kombinationen.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(sample));
    const long long start = platform::milliseconds();
    prepared = Auswpkt(kern) == 0;
    if (prepared) stresses = Spannung(kern, trial_result_file, false);
    elapsed = platform::milliseconds() - start;
  } catch (const std::bad_alloc&) {
    prepared = false;
  }
  e.kombinationen = std::move(table);
  e.nachweise = saved_kinds;
  e.evaluation_records = std::move(saved_records);
  e.result_file_started = saved_started;
  kern.fehler = saved_error;
  platform::delete_matching(trial_result_file);
  platform::delete_matching(working_copy_name(trial_result_file));
  if (!prepared) return -1.0;
  // The stress step fails only on its file (a full disk): the time is then
  // not known, and the stress step of the pass meets the disk itself and
  // says so (20/5/1 with the disk-full record).
  if (stresses == -1) return 0.0;
  return static_cast<double>(elapsed) / static_cast<double>(sample) / 1000.0;
}

int Blocktausch(Lastkombination& a, Lastkombination& b) {
  std::swap(a, b);
  return 0;
}

void Bis_i2(const std::int32_t& o, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  const unsigned char b[2] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>(u >> 8)};
  put_value(o, b, 2);
}

void Bis_i4(const std::int32_t& o, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
  put_value(o, b, 4);
}

// Steps:
//  1. fewer than two combinations: no file;
//  2. a combination file of an earlier candidate: its marks are taken
//     over (6.);
//  3.-5. otherwise the two sizes, the time trial, the file written whole
//     (through a temporary file and a rename), the selection on it;
//  6. the header read back: a status of the selection (size1 0, size2 not
//     0) fails the pass with 20/0/status, and 5 or 6 end the profile
//     choice;
//  7. each type word of the file's table from 0 to 3 replaces the type in
//     memory (any other value leaves it);
//  8. the entries of type 0 go: the others move forward in order, the
//     table is cut to them.
// A failed open, read or close of the file fails the pass with 20/0/5.
int Arb7schr(Rechkern& kern) {
  Ergebnismodell& e = kern.ergebnis;
  std::vector<Lastkombination>& table = e.kombinationen;
  if (table.size() < 2) return 0;
  if (!records().inquire(combination_file).exists) {
    const std::int64_t size1 = result_size_without_combinations(kern);
    const std::int64_t size2 = result_size_per_combination(kern);
    const double seconds = time_trial(kern);
    if (seconds < 0.0) {
      fail(kern, step_combinations, combinations_no_memory);
      return -1;
    }
    if (!platform::write_file_atomic(combination_file, combination_file_bytes(kern, size1, size2, seconds),
                                     platform::Durability::renamed)) {
      fail(kern, step_files, error_disk_full);
      return -1;
    }
    const int selected = Kavo5(kern);
    Kstatus("Kombination ");
    if (selected != 0) {
      fail(kern, step_combinations, combinations_no_memory);
      return -1;
    }
  }
  if (records().open(combination_unit, combination_file, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Direct, record_bytes) != platform::ios::ok) {
    fail(kern, step_files, error_disk_full);
    return -1;
  }
  using H = arb7::Header;
  const std::int32_t unit = bilcom.unit;
  bilcom.unit = combination_unit;
  const std::int32_t failed_before = bilcom.failed_reads;
  auto field = [](const arb8::Field& f) { return static_cast<std::int32_t>(f.offset); };
  const std::int32_t size1 = kavo3::Bil_i4(field(H::size1));
  const std::int32_t size2 = kavo3::Bil_i4(field(H::size2));
  const auto nK = static_cast<std::uint16_t>(kavo3::Bil_i2(field(H::combination_count)));
  const std::int32_t entries = kavo3::Bil_i4(field(H::entries));
  std::vector<std::int16_t> types;
  if (size1 != 0 || size2 == 0) {
    // a file of other combinations (it cannot come from this calculation)
    // marks nothing: every combination is computed
    if (nK == table.size())
      for (std::size_t i = 0; i < table.size(); ++i)
        types.push_back(
            kavo3::Bil_i2(entries + static_cast<std::int32_t>(i * arb7::Entry::size) + field(arb7::Entry::type)));
  }
  const bool read = bilcom.failed_reads == failed_before;
  bilcom.failed_reads = failed_before;
  bilcom.unit = unit;
  if (records().close(combination_unit) != platform::ios::ok || !read) {
    fail(kern, step_files, error_disk_full);
    return -1;
  }
  if (size1 == 0 && size2 != 0) {
    fail(kern, step_files, size2);
    if (size2 == selection_no_space || size2 == selection_cancelled) kern.rechzustand.end_profile_choice = true;
    return -1;
  }
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] >= 0 && types[i] <= 3) table[i].typ = static_cast<std::uint16_t>(types[i]);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].typ == 0) continue;
    if (i != kept && Blocktausch(table[kept], table[i]) != 0) {
      fail(kern, step_combinations, combinations_no_memory);
      return -1;
    }
    ++kept;
  }
  try {
    table.resize(kept);
    table.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    fail(kern, step_combinations, combinations_no_memory);
    return -1;
  }
  return 0;
}

}  // namespace kavo2
