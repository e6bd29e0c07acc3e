/*
 * Keeps load-transfer data sets in memory under integer handles and moves them to and from a
 * checksummed binary file. Callers allocate a set or read one from a file, use it through its
 * handle and finally free it; in a new set a reaction list must get its count before its slots can
 * be filled. One mutex guards the handle table and the contents of the sets, and the exported
 * functions take it themselves or pass the call to one that does. The helpers find, new_handle,
 * list and reaction do not lock and rely on their caller. File access happens outside the lock.
 */
#include "services/loadtransfer/reaction_data.h"

#include "platform/system/files.h"
#include "services/loadtransfer/byte_record.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace services {
namespace {

using loadtransfer_detail::ByteReader;
using loadtransfer_detail::ByteWriter;
using loadtransfer_detail::until_nul;

constexpr std::string_view reaction_magic = "QLRD";
constexpr std::uint16_t reaction_version = 2;
constexpr std::uint16_t reaction_version_without_flag = 1;

// The defaults here are what a slot holds until it is set. The kind has the 16 bits it takes in
// the file.
struct Reaction {
  std::int16_t kind = 0;
  std::string name;
  double value = 0.0;
};

// The size of reactions must stay supports times load cases. Allocation and parse establish this,
// and no setter changes the number of supports or load cases afterwards.
struct DataSet {
  bool values = true;
  std::vector<std::string> supports;
  std::vector<std::string> load_cases;
  std::vector<std::vector<Reaction>> reactions;  // [support * load cases + load case]

  // Returns nullptr for a number out of range. The pointer may be used only while the lock is
  // held, since another thread could otherwise free the set.
  std::vector<Reaction>* list(int support, int load_case) {
    if (support < 0 || load_case < 0 || support >= static_cast<int>(supports.size()) ||
        load_case >= static_cast<int>(load_cases.size()))
      return nullptr;
    // With 3 load cases, support 2 and load case 1 have their list at index 2 * 3 + 1 = 7.
    return &reactions[static_cast<std::size_t>(support) * load_cases.size() + static_cast<std::size_t>(load_case)];
  }
  Reaction* reaction(int support, int load_case, int n) {
    auto* l = list(support, load_case);
    if (l == nullptr || n < 0 || n >= static_cast<int>(l->size())) return nullptr;
    return &(*l)[static_cast<std::size_t>(n)];
  }
};

// The map matters here: its elements stay in place when other sets are added or erased.
struct DataSets {
  std::mutex lock;
  std::map<int, DataSet> sets;
  int last_handle = 0;
};

DataSets& data_sets() {
  // Created on first use; the language guarantees that threads arriving together initialize it
  // just once.
  static DataSets d;
  return d;
}

// The caller must hold the lock for as long as it uses the returned pointer.
DataSet* find(DataSets& d, int handle) {
  const auto it = d.sets.find(handle);
  return it == d.sets.end() ? nullptr : &it->second;
}

// Handles count upwards and go back to 1 after 0x7FFFFFFF, which avoids signed overflow and never
// yields 0. A freed handle is therefore not given out again until the counter has wrapped. The
// caller must hold the lock.
int new_handle(DataSets& d, DataSet set) {
  do {
    d.last_handle = d.last_handle >= 0x7FFFFFFF ? 1 : d.last_handle + 1;
  } while (d.sets.count(d.last_handle) != 0);
  d.sets.emplace(d.last_handle, std::move(set));
  return d.last_handle;
}

void write_name(ByteWriter& out, const std::string& name) {
  // One byte is enough for the length, since the setters and read_name admit no name above 16
  // bytes.
  out.u8(static_cast<std::uint8_t>(name.size()));
  out.raw(name);
}

std::string read_name(ByteReader& in) {
  const std::uint8_t length = in.u8();
  // A length above 16 marks the reader as failed; parse sees that at its next check of ok().
  if (length > load_name_length) {
    in.fail();
    return {};
  }
  return in.raw(length);
}

// The order of fields must match parse exactly. A set without supports and load cases takes 16
// bytes of header plus the 4 bytes of the checksum.
std::string serialize(const DataSet& set) {
  ByteWriter out;
  out.raw(reaction_magic);
  out.u16(reaction_version);
  out.u16(set.values ? 1 : 0);
  out.u32(static_cast<std::uint32_t>(set.supports.size()));
  out.u32(static_cast<std::uint32_t>(set.load_cases.size()));
  for (const auto& name : set.supports) write_name(out, name);
  for (const auto& name : set.load_cases) write_name(out, name);
  for (const auto& list : set.reactions) {
    out.u32(static_cast<std::uint32_t>(list.size()));
    for (const Reaction& r : list) {
      out.i16(r.kind);
      write_name(out, r.name);
      out.f64(r.value);
    }
  }
  // Must follow the last field, because the checksum covers everything before it.
  out.seal();
  return out.bytes();
}

// On failure the set may be partly filled, so the caller must discard it.
LoadStatus parse(std::string_view file, DataSet& set) {
  ByteReader head(file);
  if (head.raw(4) != reaction_magic) return load_memory_or_disk;
  const std::uint16_t version = head.u16();
  const std::uint16_t flag = head.u16();
  if (!head.ok()) return load_memory_or_disk;
  // Tested before the checksum, so a file of another layout is reported as an old version and not
  // as damaged.
  if (version != reaction_version && version != reaction_version_without_flag) return load_old_version;
  if (version == reaction_version && flag > 1) return load_memory_or_disk;
  // Layout 1 had no flag, so its sets count as carrying values whatever these two bytes hold.
  set.values = version == reaction_version_without_flag || flag == 1;
  const auto body = loadtransfer_detail::checked_body(file);
  if (!body) return load_memory_or_disk;

  ByteReader in(*body);
  // Skips magic, version and flag, which were read above through the other reader.
  in.raw(8);
  const std::uint32_t supports = in.u32();
  const std::uint32_t load_cases = in.u32();
  // Every name takes at least 1 byte and every reaction list 4.
  if (!in.ok() || supports > static_cast<std::uint32_t>(load_max_supports) ||
      load_cases > static_cast<std::uint32_t>(load_max_load_cases) ||
      std::uint64_t{supports} + load_cases + 4ull * supports * load_cases > in.remaining())
    return load_memory_or_disk;
  // The counts are used for allocation only after the check against the bytes left: 2 supports and
  // 3 load cases need at least 2 + 3 + 4 * 6 = 29 bytes. A damaged count thus cannot ask for
  // memory out of proportion to the file.
  set.supports.resize(supports);
  set.load_cases.resize(load_cases);
  for (auto& name : set.supports) name = read_name(in);
  for (auto& name : set.load_cases) name = read_name(in);
  set.reactions.resize(std::size_t{supports} * load_cases);
  // The least a reaction can take is 11 bytes: kind, length byte of an empty name, value. A list
  // that claims 100 reactions is refused unless 1100 bytes are left.
  constexpr std::size_t min_reaction_bytes = 2 + 1 + 8;
  for (auto& list : set.reactions) {
    const std::uint32_t count = in.u32();
    if (!in.ok() || count > static_cast<std::uint32_t>(load_max_reactions) ||
        count * min_reaction_bytes > in.remaining())
      return load_memory_or_disk;
    list.resize(count);
    for (Reaction& r : list) {
      r.kind = in.i16();
      r.name = read_name(in);
      r.value = in.f64();
    }
  }
  // Catches a failure in the last list as well, and bytes left over after it.
  if (!in.ok() || in.remaining() != 0) return load_memory_or_disk;
  return load_done;
}

LoadStatus name_length(const std::string& name) { return static_cast<LoadStatus>(name.size()); }

}  // namespace

// The handle is an output in mode 1 and an input in mode 0. Reading overwrites it without freeing
// the set it named before, so the caller must free that one first.
LoadStatus LoadSerializeData(int mode, std::string_view path, int& handle) {
  const std::string file_name(until_nul(path));
  DataSets& d = data_sets();
  if (mode == 1) {
    // Cleared before anything can fail, so that every error return of this mode leaves no handle.
    handle = 0;
    const platform::FileBytes file = platform::read_file_bytes(file_name);
    // Since this returns load_done too, callers must look at the handle to learn whether there is
    // data.
    if (file.status == platform::ReadStatus::missing) return load_done;
    if (file.status == platform::ReadStatus::cannot_open) return load_cannot_open;
    if (file.status != platform::ReadStatus::ok) return load_memory_or_disk;
    // Parsed into a local set without the lock; a set that fails to parse never gets a handle.
    DataSet set;
    const LoadStatus status = parse(file.bytes, set);
    if (status != load_done) return status;
    std::lock_guard guard(d.lock);
    handle = new_handle(d, std::move(set));
    return load_done;
  }
  if (mode != 0) return load_out_of_range;
  std::string bytes;
  {
    // The set is turned into bytes under the lock, so the file holds one consistent state; the
    // lock is released before the slow write.
    std::lock_guard guard(d.lock);
    const DataSet* set = find(d, handle);
    if (set == nullptr) return load_out_of_range;
    bytes = serialize(*set);
  }
  return platform::write_file_atomic(file_name, bytes) ? load_done : load_memory_or_disk;
}

LoadStatus LoadGetSupportName(int support, std::string& name, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  const DataSet* set = find(d, handle);
  if (set == nullptr || support < 0 || support >= static_cast<int>(set->supports.size())) return load_out_of_range;
  // Copied while the lock is held, so the caller's text does not depend on the set living on.
  name = set->supports[static_cast<std::size_t>(support)];
  return name_length(name);
}

LoadStatus LoadGetLoadName(int load_case, std::string& name, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  const DataSet* set = find(d, handle);
  if (set == nullptr || load_case < 0 || load_case >= static_cast<int>(set->load_cases.size()))
    return load_out_of_range;
  name = set->load_cases[static_cast<std::size_t>(load_case)];
  return name_length(name);
}

LoadStatus LoadGetReactionName(int support, int load_case, int reaction, int& kind, std::string& name, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  // The short form covers both an unknown handle and numbers out of range; kind and name stay
  // untouched in either case.
  const Reaction* r = set == nullptr ? nullptr : set->reaction(support, load_case, reaction);
  if (r == nullptr) return load_out_of_range;
  kind = r->kind;
  name = r->name;
  return name_length(name);
}

LoadStatus LoadGetReactionValue(int support, int load_case, int reaction, double& value, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  const Reaction* r = set == nullptr ? nullptr : set->reaction(support, load_case, reaction);
  if (r == nullptr) return load_out_of_range;
  // A slot whose value was never set gives 0; LoadGetValuesFlag tells whether the set claims to
  // carry values.
  value = r->value;
  return load_done;
}

LoadStatus LoadGetSupportCount(int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  const DataSet* set = find(d, handle);
  // The count fits the 16-bit status, as allocation and parse allow at most 10000.
  return set == nullptr ? load_out_of_range : static_cast<LoadStatus>(set->supports.size());
}

LoadStatus LoadGetLoadCount(int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  const DataSet* set = find(d, handle);
  return set == nullptr ? load_out_of_range : static_cast<LoadStatus>(set->load_cases.size());
}

LoadStatus LoadGetReactionCount(int support, int load_case, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  const auto* list = set == nullptr ? nullptr : set->list(support, load_case);
  return list == nullptr ? load_out_of_range : static_cast<LoadStatus>(list->size());
}

LoadStatus LoadFreeData(int& handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  // Erasing an unknown handle does nothing, so a repeated call also returns load_done. Other
  // copies of the handle are no longer found after this.
  d.sets.erase(handle);
  handle = 0;
  return load_done;
}

// On a count out of range the handle keeps its old value. On success it is overwritten, and a set
// it named before is not freed.
LoadStatus LoadAllocData(int supports, int load_cases, int& handle) {
  if (supports < 0 || supports > load_max_supports || load_cases < 0 || load_cases > load_max_load_cases)
    return load_out_of_range;
  DataSet set;
  set.supports.resize(static_cast<std::size_t>(supports));
  set.load_cases.resize(static_cast<std::size_t>(load_cases));
  // One empty list for each pair of support and load case, so that list() can index directly once
  // its range check has passed.
  set.reactions.resize(static_cast<std::size_t>(supports) * static_cast<std::size_t>(load_cases));
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  handle = new_handle(d, std::move(set));
  return load_done;
}

LoadStatus LoadAllocData(int values, int supports, int load_cases, int& handle) {
  const LoadStatus status = LoadAllocData(supports, load_cases, handle);
  if (status != load_done) return status;
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  find(d, handle)->values = values != 0;
  return load_done;
}

LoadStatus LoadGetValuesFlag(int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  const DataSet* set = find(d, handle);
  if (set == nullptr) return load_out_of_range;
  return set->values ? 1 : 0;
}

// Must not take the lock itself: LoadSetReactionCount does so, and a std::mutex cannot be locked
// twice by the same thread.
LoadStatus LoadAllocReaction(int support, int load_case, int count, int handle) {
  return LoadSetReactionCount(support, load_case, count, handle);
}

namespace {

// Kind and name of a reaction, and its value where one is given, under one
// hold of the lock; a name longer than load_name_length or a kind beyond 16
// bits changes nothing.
LoadStatus set_reaction(int support, int load_case, int reaction, int kind, std::string_view name,
                        std::optional<double> value, int handle) {
  // Cut before the length is tested, so a 40-byte buffer with a short name followed by NULs is
  // accepted.
  name = until_nul(name);
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  Reaction* r = set == nullptr ? nullptr : set->reaction(support, load_case, reaction);
  // All conditions are tested before the first assignment, so a refused call leaves the reaction
  // as it was.
  if (r == nullptr || name.size() > load_name_length || kind < -32768 || kind > 32767) return load_out_of_range;
  r->kind = static_cast<std::int16_t>(kind);
  r->name = std::string(name);
  // Without a value the stored one stays, which lets LoadSetReactionName rename a slot that
  // already has its value.
  if (value) r->value = *value;
  return load_done;
}

}  // namespace

LoadStatus LoadSetReactionName(int support, int load_case, int reaction, int kind, std::string_view name, int handle) {
  return set_reaction(support, load_case, reaction, kind, name, std::nullopt, handle);
}

LoadStatus LoadSetReactionValue(int support, int load_case, int reaction, double value, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  Reaction* r = set == nullptr ? nullptr : set->reaction(support, load_case, reaction);
  if (r == nullptr) return load_out_of_range;
  r->value = value;
  return load_done;
}

// Refuses a name above 16 bytes instead of shortening it, and the old name then stays. Names need
// not be unique.
LoadStatus LoadSetSupportName(int support, std::string_view name, int handle) {
  name = until_nul(name);
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  if (set == nullptr || support < 0 || support >= static_cast<int>(set->supports.size()) ||
      name.size() > load_name_length)
    return load_out_of_range;
  set->supports[static_cast<std::size_t>(support)] = std::string(name);
  return load_done;
}

LoadStatus LoadSetLoadName(int load_case, std::string_view name, int handle) {
  name = until_nul(name);
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  if (set == nullptr || load_case < 0 || load_case >= static_cast<int>(set->load_cases.size()) ||
      name.size() > load_name_length)
    return load_out_of_range;
  set->load_cases[static_cast<std::size_t>(load_case)] = std::string(name);
  return load_done;
}

LoadStatus LoadSetReactionCount(int support, int load_case, int count, int handle) {
  DataSets& d = data_sets();
  std::lock_guard guard(d.lock);
  DataSet* set = find(d, handle);
  auto* list = set == nullptr ? nullptr : set->list(support, load_case);
  if (list == nullptr || count < 0 || count > load_max_reactions) return load_out_of_range;
  // Growing from 3 to 5 keeps slots 0 to 2 and adds two default ones; shrinking drops the slots at
  // the end with their contents.
  list->resize(static_cast<std::size_t>(count));
  return load_done;
}

// Sets kind, name and value under one hold of the lock, so no reader sees a new name with an old
// value.
LoadStatus LoadSetReaction(int support, int load_case, int reaction, int kind, std::string_view name, double value,
                           int handle) {
  return set_reaction(support, load_case, reaction, kind, name, value, handle);
}

}  // namespace services
