// The position data Wanddat: the writer against the records of the layout
// table, the reader on a table of fixture files (conditional records,
// earlier versions, damaged files), a round trip, and the defaults of a new
// position.
#include "wall/model/position_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/records/records.h"
#include "tests/test_folder.h"
#include "tests/wall/model/wall_fixture.h"

namespace {

using namespace wall;
using platform::records;
using wall_test::encoded;
using wall_test::fixture_records;
using wall_test::FixtureWall;
using wall_test::Rec;
using wall_test::up_to;

// Drives the writer and the reader through real record files in a temporary folder, with the
// fixture wall given both as a model and as independently encoded bytes. Writer tests compare
// whole files. Reader tests change fixture values or shorten the record list, preset the model,
// then check how the read ended and what it left in the model. File access shares one unit number,
// so a unit has to be closed before the next open. The Datout test also uses the global model and
// the global seams, and puts both back at its end.
constexpr int unit = 21;

struct Folder {
  TestFolder dir;
  PositionDataRead read(const std::string& bytes, Kuvicm& m, MaskState& mstat, PositionDataListing* listing = nullptr) {
    dir.write("ARB1", bytes);
    EXPECT_EQ(records().open(unit, dir.file("ARB1"), platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Sequential),
              0);
    const PositionDataRead r = read_position_data(unit, m, mstat, listing);
    records().close(unit);
    return r;
  }
  // OUT is removed first because the open with Status::Unknown has to start from no file, so bytes
  // of an earlier call cannot enter the comparison. The model is not const, since writing sets its
  // Ngw2.
  std::string write(Kuvicm& m, const MaskState& mstat) {
    std::filesystem::remove(dir.path / "OUT");
    EXPECT_EQ(records().open(unit, dir.file("OUT"), platform::Status::Unknown, platform::Form::Unformatted,
                             platform::Access::Sequential),
              0);
    EXPECT_EQ(write_position_data(unit, m, mstat), 0);
    records().close(unit);
    return dir.read("OUT");
  }
};

TEST(PositionData, WriterGivesTheRecordsOfTheLayout) {
  Folder folder;
  // The two values cover both shapes of the file: the fixture has W37 and W38 only for Ibem 4.
  // With nrv = 2 two W31 rows are written as well, (4, 1) and (3, 2).
  for (const int ibem : {2, 4}) {
    FixtureWall f;
    f.ibem = ibem;
    f.nrv = 2;
    auto m = std::make_unique<Kuvicm>();
    MaskState mstat{};
    wall_test::fixture_model(*m, mstat, f);
    // The fixture already sets Ngw2 to 2; without this zero the check after the write would pass
    // even if the writer left the field alone.
    m->Ngw2 = 0;
    EXPECT_EQ(folder.write(*m, mstat), encoded(fixture_records(f))) << "Ibem " << ibem;
    EXPECT_EQ(m->Ngw2, 2) << "Ngw2 set to Ngw when the groundwater table is written";
  }
}

TEST(PositionData, CompleteModelReadsBackUnchanged) {
  Folder folder;
  FixtureWall f;
  f.nrv = 2;
  auto written = std::make_unique<Kuvicm>();
  MaskState mstat{};
  wall_test::fixture_model(*written, mstat, f);
  const std::string bytes = folder.write(*written, mstat);

  auto read = std::make_unique<Kuvicm>();
  MaskState read_mstat{};
  const PositionDataRead r = folder.read(bytes, *read, read_mstat);
  EXPECT_EQ(r.end, PositionDataEnd::complete);
  EXPECT_EQ(read_mstat, mstat);
  // The copies are made by the reader; Ngw2 equals Ngw.
  EXPECT_EQ(read->Nwp0, 4);
  EXPECT_EQ(read->Iwp10, 2);
  EXPECT_EQ(read->Iwp20, 3);
  EXPECT_EQ(read->Xw0(1), 3.0f);
  EXPECT_EQ(read->Ngw2, 2);
  // Both models start as a fresh Kuvicm, so fields that this file does not carry, such as Ib47
  // with Ibem 2, compare equal too.
  EXPECT_TRUE(*read == *written) << "apart from the copies, every field as written";
  EXPECT_EQ(folder.write(*read, read_mstat), bytes);
}

// What a row of the reader's table expects of the model it read into.
struct ReaderCase {
  const char* name;
  // A function rather than a string, so that the bytes are built when the row runs and not during
  // static initialisation.
  std::function<std::string()> file;
  std::function<void(Kuvicm&)> before;  // the model's state before the read
  PositionDataEnd end;
  // Empty in the rows that end as complete.
  const char* record;  // first missing or damaged record
  std::function<void(const Kuvicm&)> check;
};

// 44 is the highest group of the fixture, so the default keeps every record. A smaller number
// drops whole records, and the end byte still follows the last one kept: the file is shorter but
// not cut inside a record.
std::string file_of(const FixtureWall& f, int last_group = 44) {
  return encoded(up_to(fixture_records(f), last_group));
}

void earlier_version_defaults(const Kuvicm& m) {
  EXPECT_EQ(m.Ibem, 1);
  EXPECT_EQ(m.Iexport, 2);
  EXPECT_EQ(m.Opt(20), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.Iwpart(i), 1);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.Ibo(k), 1);
  EXPECT_EQ(m.Bmat(2), 5.0f);
  EXPECT_EQ(m.Bmat(6), 1.7f);
  EXPECT_EQ(m.Ib47(3), 2);
  EXPECT_EQ(m.Bv47(1), 90.0f);
  EXPECT_EQ(m.Ankint(1), 1);
  EXPECT_EQ(m.Nbs, 0);
}

const ReaderCase reader_cases[] = {
    {"no groundwater: W13 absent, Ngw and the points keep the model's",
     [] {
       FixtureWall f;
       f.opt1 = 2;
       return file_of(f);
     },
     [](Kuvicm& m) {
       // Nonzero values that do not occur in the fixture's groundwater, to tell a field left alone
       // from one cleared or read.
       m.Ngw = 5;
       m.Xgw(1) = 7.0f;
       m.Ngw2 = 5;
     },
     PositionDataEnd::complete, "",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Ngw, 5);
       EXPECT_EQ(m.Ngw2, 5);
       EXPECT_EQ(m.Xgw(1), 7.0f);
       EXPECT_EQ(m.Nlb, 1) << "the tables after W13 in step";
       EXPECT_EQ(m.Lbq(1), 10.0f);
     }},
    {"ends after W26", [] { return file_of({}, 26); }, [](Kuvicm& m) { m.Bv7 = m.Bv8 = m.Bv9 = 9.0f; },
     PositionDataEnd::earlier_version, "W27",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Bv7, 0.0f);
       EXPECT_EQ(m.Bv8, 1.0f);
       EXPECT_EQ(m.Bv9, 1.5f);
       EXPECT_EQ(m.Bi6, 1);
       earlier_version_defaults(m);
     }},
    {"ends after W23: Bv7 to Bv9 keep the model's", [] { return file_of({}, 23); },
     [](Kuvicm& m) { m.Bv7 = m.Bv8 = m.Bv9 = 9.0f; }, PositionDataEnd::earlier_version, "W24",
     [](const Kuvicm& m) {
       // W24 missing leaves these three alone, while the row before, which ends only at W27, sets
       // them to 0, 1 and 1.5.
       EXPECT_EQ(m.Bv7, 9.0f);
       EXPECT_EQ(m.Bv8, 9.0f);
       EXPECT_EQ(m.Bv9, 9.0f);
       earlier_version_defaults(m);
     }},
    {"Ibem 3: no W37, W38",
     [] {
       FixtureWall f;
       f.ibem = 3;
       return file_of(f);
     },
     [](Kuvicm& m) { m.Ib47(1) = 9; }, PositionDataEnd::complete, "",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Ibem, 3);
       EXPECT_EQ(m.Ib47(1), 9);
       // W36 is followed directly by W39 here; a reader expecting W37 would take the bytes of 25.0
       // for an integer.
       EXPECT_EQ(m.Bmat(1), 25.0f) << "W39 read in step";
       EXPECT_EQ(m.Bsj(1), 7);
     }},
    {"Ibem 4: W37 and W38",
     [] {
       FixtureWall f;
       f.ibem = 4;
       return file_of(f);
     },
     [](Kuvicm&) {}, PositionDataEnd::complete, "",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Ib47(3), 1);
       EXPECT_EQ(m.Ib47(4), 2);
       EXPECT_EQ(m.Bv47(1), 85.0f);
       EXPECT_EQ(m.Bv47(2), 7.5f);
       EXPECT_EQ(m.Bmat(1), 25.0f);
       EXPECT_EQ(m.Iwpart(3), 4);
     }},
    {"an anchor without free length",
     [] {
       FixtureWall f;
       f.ank5 = 0.0f;
       // The stored free length of 0 must arrive in the model as 0.001.
       return file_of(f);
     },
     [](Kuvicm&) {}, PositionDataEnd::complete, "", [](const Kuvicm& m) { EXPECT_EQ(m.Ank5(1), 0.001f); }},
    {"Opt(17) stored as 0, W30 follows",
     [] {
       FixtureWall f;
       f.opt17 = 0;
       f.nrv = 2;
       return file_of(f);
     },
     [](Kuvicm&) {}, PositionDataEnd::complete, "",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Opt(17), 2);
       EXPECT_EQ(m.Nrv, 2);
       // Row i of W31 holds 5 - i and i, hence 3 for the second row.
       EXPECT_EQ(m.Rva(2), 3.0f);
     }},
    {"Opt(17) stored as 0, the file ends before W30",
     [] {
       FixtureWall f;
       f.opt17 = 0;
       return file_of(f, 29);
     },
     [](Kuvicm& m) { m.Nrv = 3; }, PositionDataEnd::earlier_version, "W30",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Opt(17), 2);
       // The preset 3 must not survive, otherwise the model would claim rows that were never read.
       EXPECT_EQ(m.Nrv, 0);
     }},
    {"ends after W39 with Ibem 2: the design code and Bmat stay, the tables are empty", [] { return file_of({}, 39); },
     [](Kuvicm& m) {
       m.Nbs = 5;
       m.Nbt = 3;
     },
     PositionDataEnd::earlier_version, "W40",
     [](const Kuvicm& m) {
       EXPECT_EQ(m.Ibem, 2);
       EXPECT_EQ(m.Ibo(2), 3);
       // W39 was read before the end, so Bmat(2) is the stored 4.0 and not the 5.0 given to files
       // that end earlier. Iexport likewise stays at the stored 1, while Iwpart and Opt(20) still
       // get their defaults.
       EXPECT_EQ(m.Bmat(2), 4.0f);
       EXPECT_EQ(m.Bmat(6), 1.75f);
       EXPECT_EQ(m.Nbs, 0);
       EXPECT_EQ(m.Nbt, 0);
       EXPECT_EQ(m.Iexport, 1);
       EXPECT_EQ(m.Iwpart(1), 1);
       EXPECT_EQ(m.Opt(20), 1);
     }},
    {"a record of W36 cut in the middle",
     [] {
       const std::vector<Rec> r = fixture_records({});
       // W36 is one segment of 16 bytes. The cut keeps its leading length byte and 9 data bytes,
       // two integers and one byte of the third, with neither the closing length byte nor the end
       // byte.
       return encoded(r).substr(0, wall_test::offset_of(r, 36) + 1 + 9);
     },
     [](Kuvicm&) {}, PositionDataEnd::damaged, "W36", [](const Kuvicm&) {}},
    {"Nsch = 25",
     [] {
       FixtureWall f;
       // Only the count is raised; the records of a single layer follow it. The read has to stop
       // at W8 itself.
       f.nsch = 25;
       return file_of(f);
     },
     [](Kuvicm&) {}, PositionDataEnd::damaged, "W8", [](const Kuvicm&) {}},
    {"a file that ends before W24", [] { return file_of({}, 20); }, [](Kuvicm&) {}, PositionDataEnd::damaged, "W21",
     [](const Kuvicm&) {}},
    {"the design rows of W41 missing after the count", [] { return file_of({}, 40); }, [](Kuvicm&) {},
     PositionDataEnd::damaged, "W41", [](const Kuvicm&) {}},
    {"a record too short for its items (W4 with one real)",
     [] {
       std::vector<Rec> r = fixture_records({});
       // Index 3 is W4 because W1 to W3 are one record each. The segment lengths are encoded after
       // the resize, so the record is well formed and merely lacks its second real.
       r[3].bytes.resize(4);
       return encoded(r);
     },
     [](Kuvicm&) {}, PositionDataEnd::damaged, "W4", [](const Kuvicm&) {}},
};

// Where a file stops decides its outcome: missing W24, W27, W30 or W40 counts as an earlier
// version, missing W21 as damage. Missing W41 is damage too, since W40 has just announced one row.
TEST(PositionData, ReaderTable) {
  Folder folder;
  for (const ReaderCase& c : reader_cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new model, so the only state before the read is what its own preset puts
    // there.
    auto m = std::make_unique<Kuvicm>();
    c.before(*m);
    MaskState mstat{};
    const PositionDataRead r = folder.read(c.file(), *m, mstat);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.record, c.record);
    c.check(*m);
  }
}

TEST(PositionData, CountBeyondItsArrayNamesTheCount) {
  Folder folder;
  FixtureWall f;
  f.nsch = 25;
  auto m = std::make_unique<Kuvicm>();
  MaskState mstat{};
  const PositionDataRead r = folder.read(file_of(f), *m, mstat);
  // The detail carries the count and its value, whereas the user's message is built from the
  // record name alone.
  EXPECT_EQ(r.detail, "Nsch = 25");
  EXPECT_EQ(damaged_position_data_text(r.record), "Die Positionsdaten sind beschädigt (Satz W8).");
}

TEST(PositionData, DatoutRunsTheRegisteredChecksOnlyWithFlagZero) {
  Folder folder;
  int checks = 0;
  MaskState mask{};
  mask[0] = 7;
  // The lambda and the mask pointer refer to locals of this test, so the seams must be reset
  // before it returns.
  position_data_seams().plausibility_checks = [&checks] {
    ++checks;
    kuvicm.Wandw1 = 22.0f;  // the checks may correct the model before it is written
  };
  position_data_seams().mask_state = &mask;
  MaskState own{};
  wall_test::fixture_model(kuvicm, own);
  // Flag 0 has to come last. Its file holds 22 only if the checks ran before the writing, as the
  // fixture's Wandw1 is 24; in the reverse order the second write would store the corrected value
  // in either case.
  for (const int flag : {1, 0}) {
    std::filesystem::remove(folder.dir.path / "ARB1");
    records().open(unit, folder.dir.file("ARB1"), platform::Status::Unknown, platform::Form::Unformatted,
                   platform::Access::Sequential);
    EXPECT_EQ(Datout(unit, flag), 0);
    records().close(unit);
  }
  EXPECT_EQ(checks, 1);
  auto m = std::make_unique<Kuvicm>();
  MaskState read{};
  folder.read(folder.dir.read("ARB1"), *m, read);
  EXPECT_EQ(m->Wandw1, 22.0f);
  // The fixture's own mask state begins with 1, so 7 can only stem from the registered one.
  EXPECT_EQ(read[0], 7) << "W35 from the registered mask state";
  position_data_seams() = PositionDataSeams{};
  kuvicm = Kuvicm{};
}

TEST(PositionData, ListingNamesEveryItemAndTheEnd) {
  Folder folder;
  folder.dir.write("complete", file_of({}));
  folder.dir.write("earlier", file_of({}, 26));
  folder.dir.write("damaged", file_of({}, 40));
  std::vector<std::string> lines;
  std::string error;
  // ASSERT, because the lines are indexed next and a failed listing might have left too few.
  ASSERT_TRUE(list_position_data(folder.dir.file("complete"), lines, error)) << error;
  EXPECT_EQ(lines[0], "W1 Titel(1) = \"Probewand\"");
  // Each record gives one line, so W5 is at index 4 and the first of the four W6 points at index
  // 5.
  EXPECT_EQ(lines[4], "W5 Nwp = 4 | Iwp1 = 2 | Iwp2 = 3");
  EXPECT_EQ(lines[5], "W6 Xw(1) = 3 | Yw(1) = 5");
  EXPECT_EQ(lines.back(), "Ende: vollständig bis W44");
  lines.clear();
  ASSERT_TRUE(list_position_data(folder.dir.file("earlier"), lines, error)) << error;
  EXPECT_EQ(lines.back(), "Ende: frühere Version, ohne W27 und die Sätze danach");
  lines.clear();
  // An earlier version still lists successfully and says so in its last line; only damage returns
  // false and fills the error.
  EXPECT_FALSE(list_position_data(folder.dir.file("damaged"), lines, error));
  EXPECT_EQ(error, "Die Positionsdaten sind beschädigt (Satz W41).");
}

TEST(PositionData, KuviniSetsTheDefaultsOfANewPosition) {
  auto m = std::make_unique<Kuvicm>();
  for (int k = 1; k <= 40; ++k) m->Listschalter(k) = 9;
  m->Nwp = 7;
  m->Xw(41) = 3.0f;
  m->Wandw1 = 25.0f;
  m->Ibo(1) = 4;  // not a default of Kuvini: kept
  // Not a full reset: entries 28 to 40 of Listschalter and Ibo(1) keep the values set above, so a
  // caller wanting an empty model has to start from a fresh one.
  Kuvini(*m);
  for (int k = 1; k <= 27; ++k) EXPECT_EQ(m->Listschalter(k), k == 19 ? 2 : 1) << k;
  for (int k = 28; k <= 40; ++k) EXPECT_EQ(m->Listschalter(k), 9) << k;
  for (int k = 1; k <= 20; ++k) {
    const bool yes = k == 7 || (k >= 10 && k <= 15) || k == 19 || k == 20;
    EXPECT_EQ(m->Opt(k), yes ? 1 : 2) << k;
  }
  const float bv[9] = {m->Bv1, m->Bv2, m->Bv3, m->Bv4, m->Bv5, m->Bv6, m->Bv7, m->Bv8, m->Bv9};
  const float expected[9] = {0.25f, 0.5f, 0.5f, 1.0f, 100.0f, 0.0f, 0.0f, 1.0f, 1.5f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(bv[k], expected[k]) << "Bv" << k + 1;
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(m->Btj(i), -1);
  EXPECT_EQ(m->Btj(11), 0);
  EXPECT_EQ(m->Bi4, 2);
  // A new position has Ibem 0, unlike the 1 that the reader gives to an earlier version without
  // W36.
  EXPECT_EQ(m->Ibem, 0);
  EXPECT_EQ(m->Nwp, 0);
  EXPECT_EQ(m->Xw(41), 0.0f);
  EXPECT_EQ(m->Wandw1, 0.0f);
  EXPECT_EQ(m->Ibo(1), 4);
}

}  // namespace
