// The plan and position list: reading and writing records directly and
// through the in-memory copy, the copy's users and its write-back, the
// searches, the name tests and the position slot file.

#include "positions/plan_file.h"

#include <gtest/gtest.h>

#include "framework/core/file_open.h"
#include "framework/core/plan_list.h"
#include "incl/allgpf.h"
#include "positions_fixture.h"
#include "services/general/file_services.h"

namespace {

using namespace positions;
using positions_fixture::PlanRecord;
using positions_fixture::saved_position;
namespace fs = std::filesystem;

// File unit that the read and write helpers open directly and pass to Plrr and Plwr; line-up of
// helpers and test matters because one test later asks whether this very unit is still open.
constexpr int plan_unit = 30;

// Gathers the arguments that Plrr fills and Plwr takes. The lock holder, the creator and the two
// dates are not among them: they pass through the global que_mqw, so a later read replaces what an
// earlier one left there.
struct ReadRecord {
  ProgramFlags flags{};
  PositionNumbers numbers{};
  PositionReals reals{};
  Text<50> text_1, text_2;
  Text<34> text_3;
  Text<16> name;
  Text<5> code;
};

class PlanFile : public positions_fixture::Project {
 protected:
  // Three plans: 1.01 saved, 1.02 temporarily saved at step 3, slot 3
  // free, 1.04 locked by Bernd, 1.05 with a malformed date, slots 6-20
  // free; 2.01 of another program; plan 3 has 3.01 and free slots.
  void SetUp() override {
    Project::SetUp();
    // Sixty blank records of 400 bytes make three plans of 20 slots, and a blank record counts as
    // a free slot. Slot n is list[n - 1], so 2.01 at index 20 is slot 21 and 3.01 at index 40 is
    // slot 41.
    std::vector<std::string> list(60, std::string(400, ' '));
    list[0] = saved_position("1.01", "Durchlauftr\x84ger", "Decke").bytes();
    PlanRecord temporary = saved_position("1.02");
    // The numbers field holds five characters per number. Sixty blanks cover the first twelve,
    // then come the version text for numbers[12], step 3 for numbers[13] and 1 for numbers[14].
    temporary.numbers = std::string(60, ' ') + "4.50c" + "    3" + "    1";
    list[1] = temporary.bytes();
    PlanRecord locked = saved_position("1.04");
    locked.lock_holder = "Bernd";
    list[3] = locked.bytes();
    PlanRecord malformed = saved_position("1.05");
    malformed.created = "2026-01-02";
    list[4] = malformed.bytes();
    PlanRecord other = saved_position("2.01");
    other.code = "K.352";
    list[20] = other.bytes();
    list[40] = saved_position("3.01").bytes();
    write_plan_list(list);
    // The data files of slots 3 and 5 supply the dates that the repair test expects. Slot 10
    // deliberately gets none.
    fixture::write_bytes(project / "dat0003.001", "input\n");
    fixture::write_bytes(project / "dat0005.001", "input\n");
    // Must follow the writing of the list, because Plnini takes the file size and record count
    // from the file on disk.
    framework::Plnini();
  }

  // Reads record n, counted from 1, from the copy if one is loaded and otherwise from the file.
  // number_13_in presets numbers[12], since for a record that was never written the result depends
  // on what the caller passed in.
  ReadRecord read(int n, std::int16_t number_13_in = 0) {
    ReadRecord r;
    r.numbers[12] = number_13_in;
    if (!framework::plan_list_loaded()) {
      int status = 0;
      framework::Openan(plan_unit, status, 5, "plann", framework::open_old, framework::form_unformatted,
                        framework::access_direct, 400, 2);
    }
    Plrr(n, plan_unit, r.flags, r.numbers, r.reals, r.text_1, r.text_2, r.text_3, r.name, r.code);
    // Plrr leaves the unit open after a direct read, so the helper closes it and the next call can
    // open it again.
    if (!framework::plan_list_loaded()) platform::records().close(plan_unit);
    return r;
  }

  // Writes record n through the copy if one is loaded, otherwise directly to the file. There is no
  // close here, unlike in read(), because Plwr closes the unit itself after a direct write.
  void write(int n, const ReadRecord& r) {
    if (!framework::plan_list_loaded()) {
      int status = 0;
      framework::Openan(plan_unit, status, 5, "plann", framework::open_old, framework::form_unformatted,
                        framework::access_direct, 400, 2);
    }
    Plwr(n, plan_unit, r.flags, r.numbers, r.reals, r.text_1, r.text_2, r.text_3, r.name, r.code);
  }

  // Gives the modification date of a data file in the first project's directory, in the form in
  // which the repair puts it into que_mqw.
  static std::string data_file_date(const std::string& name) {
    return services::modify_date("C:\\QUENDRA\\W1\\D1\\" + name);
  }
};

TEST_F(PlanFile, RecordsReadFromTheFileAndFromTheCopyAlike) {
  // The file pass has to come first: no copy is loaded yet, so read() opens the file. Plnauf then
  // loads the copy, and the same expectations must hold for it.
  for (const bool in_memory : {false, true}) {
    SCOPED_TRACE(in_memory ? "copy" : "file");
    if (in_memory) {
      ASSERT_EQ(framework::Plnauf(1), 0);
    }
    const ReadRecord r = read(1);
    EXPECT_EQ(std::string(r.flags.begin(), r.flags.end()), "10000000000000000000");
    EXPECT_EQ(r.numbers[12], 4);  // saved with a version text
    EXPECT_EQ(r.numbers[13], 0);
    EXPECT_EQ(r.name.trimmed(), "1.01");
    EXPECT_EQ(r.code.str(), "K.418");
    EXPECT_EQ(r.text_1.trimmed(), "Durchlauftr\x84ger");
    EXPECT_EQ(r.text_2.trimmed(), "Decke");
    EXPECT_EQ(r.text_3.trimmed(), "T3");
    EXPECT_EQ(que_mqw.creator.trimmed(), "Anna");
    EXPECT_EQ(que_mqw.created.trimmed(), "01/02/2026 08:00:00");
    EXPECT_EQ(que_mqw.changed.trimmed(), "03/04/2026 09:30:00");
    for (const float x : r.reals) EXPECT_EQ(x, 0.0f);

    const ReadRecord t = read(2);
    EXPECT_EQ(t.numbers[13], 3);
    EXPECT_EQ(t.numbers[14], 1);
    // The returned record is dropped because the lock holder arrives in que_mqw.
    read(4);
    EXPECT_EQ(que_mqw.lock_holder.trimmed(), "Bernd");
    if (in_memory) framework::Plnzu(1);
  }
}

TEST_F(PlanFile, MalformedDatesAreRepairedInMemoryOnly) {
  struct Case {
    const char* what;
    int record;
    std::int16_t number_13_in;
    std::int16_t number_13_out;
    const char* data_file;
  };
  const Case cases[] = {
      {"never written, caller passes 0", 3, 0, 0, "dat0003.001"},
      {"never written, caller passes 7", 3, 7, 4, "dat0003.001"},
      {"malformed created date", 5, 0, 4, "dat0005.001"},
      {"never written, no data file", 10, 0, 0, "dat0010.001"},
  };
  // Taken before any read, so that the comparison at the end shows that the repairs never reached
  // the file.
  const std::string before = plan_bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadRecord r = read(c.record, c.number_13_in);
    EXPECT_EQ(r.numbers[12], c.number_13_out);
    // The replaced fields are compared with str() because the zero byte is part of the result: one
    // zero byte and 49 blanks for the lock holder, "undefined", a zero byte and 40 blanks for the
    // creator.
    EXPECT_EQ(que_mqw.lock_holder.str(), std::string(1, '\0') + std::string(49, ' '));
    EXPECT_EQ(que_mqw.creator.str(), std::string("undefined") + '\0' + std::string(40, ' '));
    EXPECT_EQ(que_mqw.changed.str(), data_file_date(c.data_file));
    // Both dates take the data file's date. In record 5 just the created date is malformed, yet
    // the changed date, the creator and the lock holder are replaced with it.
    EXPECT_EQ(que_mqw.created.str(), que_mqw.changed.str());
  }
  EXPECT_EQ(que_mqw.changed.str(), std::string(25, ' '));  // the last case has no data file
  // Guards the comparisons in the loop: if the date of an existing data file were blank too, they
  // would hold without proving anything.
  EXPECT_NE(data_file_date("dat0003.001"), std::string(25, ' '));
  EXPECT_EQ(plan_bytes(), before);
}

TEST_F(PlanFile, DirectWriteKeepsTheTextsStoresTheVersionAndLeavesNoPlaceholderFile) {
  ReadRecord r = read(1);
  r.text_1 = Text<50>("Neuer Text 1");
  r.text_2 = Text<50>("Neuer Text 2");
  r.numbers[12] = 4;  // not the placeholder: the version text is stored all the same
  r.numbers[13] = 5;
  write(1, r);
  EXPECT_FALSE(platform::records().inquire(plan_unit).opened);  // the unit is closed
  const std::string record = record_of_file(1);
  // Offset 80 is 20 flags plus twelve numbers of five characters. The three fields there are
  // numbers[12] to numbers[14]: the version text in place of the 4, then 5 and 0.
  EXPECT_EQ(record.substr(80, 15), "4.61a    5    0");
  // The 150 bytes from 95 begin with the lock holder and end where text 1 starts. A read followed
  // by a write must leave them as they were.
  EXPECT_EQ(record.substr(95, 150), PlanRecord(saved_position("1.01")).bytes().substr(95, 150));
  // A direct write stores the caller's texts 1 and 2, whereas a write through the copy keeps those
  // already in the record.
  EXPECT_EQ(record.substr(245, 100), fixture::padded("Neuer Text 1", 50) + fixture::padded("Neuer Text 2", 50));
  EXPECT_EQ(r.text_1.trimmed(), "Neuer Text 1");
  EXPECT_FALSE(fs::exists(program_dir / "tttt"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "tttt"));
}

TEST_F(PlanFile, SaveThroughTheCopyKeepsTheStoredTexts) {
  ASSERT_EQ(framework::Plnauf(1), 0);
  ReadRecord r = read(1);
  // The save hands on blank texts 1 and 2.
  r.text_1 = Text<50>();
  r.text_2 = Text<50>("vom Aufrufer");
  r.numbers[12] = 4;
  r.reals[0] = 1.0f;
  // The lock holder is set after the read, which would overwrite it, and before the write, which
  // takes it from que_mqw.
  que_mqw.lock_holder = Text<50>("Carla");
  write(1, r);
  EXPECT_EQ(r.text_2.trimmed(), "vom Aufrufer");                // the caller's variables stay
  EXPECT_EQ(framework::plan_record(1).substr(80, 5), "    4");  // no placeholder: no version text
  // Through the copy, the placeholder in numbers[12] is what brings the version text into the
  // record; the plain 4 above was stored as a number. The direct write does not make this
  // distinction.
  r.numbers[12] = version_placeholder;
  write(1, r);
  // The file is checked after this call because letting go as user 1 is what writes the changed
  // copy back.
  ASSERT_EQ(framework::Plnzu(1), 0);
  const std::string record = record_of_file(1);
  EXPECT_EQ(record.substr(80, 5), "4.61a");
  EXPECT_EQ(record.substr(95, 50), fixture::padded("Carla", 50));
  EXPECT_EQ(record.substr(245, 100), fixture::padded("Durchlauftr\x84ger", 50) + fixture::padded("Decke", 50));
}

TEST_F(PlanFile, WriteBackKeepsRecordsAnotherProgramWroteMeanwhile) {
  // A holds the copy for a dialog, B (a calculation program) writes record 7
  // directly, A saves record 1 through the copy and lets it go.
  ASSERT_EQ(framework::Plnauf(1), 0);
  std::string file = plan_bytes();
  const std::string written_by_b = saved_position("1.07", "von B").bytes();
  // Record 7 starts at byte 6 * 400 = 2400. The copy was loaded before this, so it still holds the
  // slot as blank.
  file.replace(6 * 400, 400, written_by_b);
  fixture::write_bytes(project / "PLANN", file);

  ReadRecord r = read(1);
  r.name = Text<16>("1.01A");
  write(1, r);
  ASSERT_EQ(framework::Plnzu(1), 0);
  // Writing the whole copy back would put the old blank record over B's position. The write-back
  // must therefore confine itself to what was changed through the copy.
  EXPECT_EQ(record_of_file(7), written_by_b);
  EXPECT_EQ(record_of_file(1).substr(345, 16), fixture::padded("1.01A", 16));
  EXPECT_EQ(plan_bytes().size(), 60u * 400u);
}

TEST_F(PlanFile, RecordBeyondTheListWrittenThroughTheCopy) {
  ASSERT_EQ(framework::Plnauf(1), 0);
  ReadRecord r = read(63);  // beyond the 60 records: a blank record
  EXPECT_EQ(r.name.trimmed(), "");
  r.name = Text<16>("4.03");
  r.code = Text<5>("K.418");
  write(63, r);
  ASSERT_EQ(framework::Plnzu(1), 0);
  const std::string file = plan_bytes();
  // Writing record 63 extends the list from 60 to 63 records, 25200 bytes. Records 61 and 62, the
  // 800 bytes from 24000, must be filled with blanks so that they read as free slots.
  ASSERT_EQ(file.size(), 63u * 400u);
  EXPECT_EQ(file.substr(60 * 400, 800), std::string(800, ' '));
  EXPECT_EQ(record_of_file(63).substr(345, 21), fixture::padded("4.03", 16) + "K.418");
}

TEST_F(PlanFile, UsersOfTheCopy) {
  // One call and what must hold right after it. In the table, Plnauf gives 0 when it loads the
  // copy and -1 when another user already has it loaded; Plnzu gives -1 when there is no copy.
  struct Step {
    char action;  // 'a' Plnauf, 'z' Plnzu
    int user;
    int status;
    bool loaded_after;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool written;  // the change reached the file
  };
  const Case cases[] = {
      {"user 2, then 1, 1 lets go (written), then 2 (released)",
       {{'a', 2, 0, true}, {'a', 1, -1, true}, {'z', 1, 0, true}, {'z', 2, 0, false}},
       true},
      {"user 1 holds it, 2 lets go: nothing written", {{'a', 1, 0, true}, {'z', 2, 0, true}}, false},
      {"user 2 alone: never written", {{'a', 2, 0, true}, {'z', 2, 0, false}}, false},
      {"not loaded", {{'z', 1, -1, false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a blank list, since an earlier case may have written its change to the
    // file.
    write_plan_list(std::vector<std::string>(60, std::string(400, ' ')));
    framework::Plnini();
    bool changed = false;
    for (const Step& s : c.steps) {
      const int status = s.action == 'a' ? framework::Plnauf(s.user) : framework::Plnzu(s.user);
      EXPECT_EQ(status, s.status);
      EXPECT_EQ(framework::plan_list_loaded(), s.loaded_after);
      // The change is made once, after the first Plnauf, as a copy must be loaded to take it. In
      // the first case user 2 makes the change, and user 1 letting go writes it.
      if (s.action == 'a' && !changed) {
        std::string record = framework::plan_record(1);
        record.replace(345, 16, fixture::padded("GEAENDERT", 16));
        framework::put_plan_record(1, record);
        changed = true;
      }
    }
    // Checked before the clean-up below: in the second case user 1 still holds the changed copy,
    // and Plnzu(1) would write it and spoil the result.
    EXPECT_EQ(record_of_file(1).substr(345, 9) == "GEAENDERT", c.written);
    framework::Plnzu(1);
    framework::Plnzu(2);
  }
}

TEST_F(PlanFile, ListWithARemainderIsReadWhole) {
  std::string file = plan_bytes().substr(0, 8000) + "REST";
  fixture::write_bytes(project / "PLANN", file);
  framework::Plnini();
  // 8004 bytes are 20 whole records and 4 bytes over. The size counts the remainder, the record
  // count does not.
  EXPECT_EQ(que_pos.plan_file_size, 8004);
  EXPECT_EQ(que_pos.plan_record_count, 20);
  ASSERT_EQ(framework::Plnauf(1), 0);
  EXPECT_EQ(que_pos.plan_buffer, file);
  // The four remaining bytes are in the buffer but do not make a record 21.
  EXPECT_TRUE(framework::plan_record(21).empty());
  std::string record = framework::plan_record(20);
  record[0] = '1';
  framework::put_plan_record(20, record);
  ASSERT_EQ(framework::Plnzu(1), 0);
  // Record 20 starts at 19 * 400 = 7600. Apart from this one byte the file must be unchanged, with
  // "REST" still at its end.
  file[19 * 400] = '1';
  EXPECT_EQ(plan_bytes(), file);
}

TEST_F(PlanFile, Searches) {
  // K.418 is the second entry, so a position found by modes 3, 4 and 5 reports index 2. K.352, the
  // program of 2.01, is missing, which is why mode 3 does not find that name.
  ProgramTable table{Text<5>("K.419"), Text<5>("K.418"), Text<5>(), Text<5>(), Text<5>()};
  struct Case {
    const char* what;
    int mode;
    const char* name;
    int count, result, slot, index;
    const char* code;
  };
  // Six of the 60 slots are taken, which leaves 54 free. For a name in use, mode 1 gives the first
  // free slot after it: 6 for 1.04 in slot 4, though slot 3 is free as well. Mode 8 gives the
  // name's own slot and counts the free ones before it: slot 3 and slots 6 to 20 make 16 before
  // slot 21.
  const Case cases[] = {
      {"0: free slots", 0, "", 54, 0, 0, 0, ""},
      {"1: new name, first free slot", 1, "9.99", 54, 0, 3, 0, ""},
      {"1: name in use, a free slot follows", 1, "1.04", 54, 1, 6, 0, ""},
      {"1: name in use, no free slot before it", 1, "1.01", 54, 1, 3, 0, ""},
      {"3: position of this program", 3, "1.04", 0, 0, 4, 2, "K.418"},
      {"3: name of another program", 3, "2.01", 0, 2, 0, 0, ""},
      {"5: as 3", 5, "3.01", 0, 0, 41, 2, "K.418"},
      {"4: temporarily saved is skipped", 4, "1.02", 0, 2, 0, 0, ""},
      {"4: saved position", 4, "1.01", 0, 0, 1, 2, "K.418"},
      {"8: found, free slots before it counted", 8, "2.01", 16, 1, 21, 0, ""},
      {"8: not found, first free slot", 8, "9.99", 54, 0, 3, 0, ""},
      {"2: nothing", 2, "1.01", -7, 0, 0, 0, ""},
  };
  ASSERT_EQ(framework::Plnauf(1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The start values differ from the expected results, so a zero in result or slot must come
    // from Possr. In mode 2 the count keeps its -7, which shows that it is left alone.
    int count = -7, result = -1, slot = -1, index = 0;
    Text<5> code;
    Possr(0, 3, c.mode, count, result, slot, code, Text<16>(c.name), index, table);
    if (c.mode != 3 && c.mode != 4 && c.mode != 5) {
      EXPECT_EQ(count, c.count);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(code.trimmed(), c.code);
  }
  framework::Plnzu(1);
}

TEST_F(PlanFile, SearchesInAFullList) {
  std::vector<std::string> list;
  for (int k = 1; k <= 20; ++k) list.push_back(saved_position("P" + std::to_string(k)).bytes());
  write_plan_list(list);
  framework::Plnini();
  ASSERT_EQ(framework::Plnauf(1), 0);
  ProgramTable table{Text<5>("K.418"), Text<5>(), Text<5>(), Text<5>(), Text<5>()};
  struct Case {
    int mode;
    const char* name;
    int result;
    int slot;
  };
  // With no free slot, a new name gives result 3 in both modes. A name in use gives 1, but mode 1
  // has no free slot to offer and returns 0, while mode 8 returns the slot of the name, 20 for
  // P20.
  for (const Case& c : {Case{1, "NEU", 3, 0}, Case{1, "P7", 1, 0}, Case{8, "NEU", 3, 0}, Case{8, "P20", 1, 20}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.name);
    int count = 0, result = 0, slot = 0, index = 0;
    Text<5> code;
    Possr(0, 1, c.mode, count, result, slot, code, Text<16>(c.name), index, table);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(slot, c.slot);
  }
  std::array<Text<16>, 20> names;
  std::array<Text<5>, 20> codes;
  Porr(1, names, codes);
  EXPECT_EQ(names[19].trimmed(), "P20");
  framework::Plnzu(1);
}

TEST_F(PlanFile, FreeSlotsAreNamedByPorr) {
  ASSERT_EQ(framework::Plnauf(2), 0);
  std::array<Text<16>, 20> names;
  std::array<Text<5>, 20> codes;
  Porr(1, names, codes);
  EXPECT_EQ(names[0].trimmed(), "1.01");
  EXPECT_EQ(codes[0].str(), "K.418");
  // A blank record gets a name of sixteen x as the mark of a free slot, while its code stays
  // blank.
  EXPECT_EQ(names[2].str(), "xxxxxxxxxxxxxxxx");
  EXPECT_EQ(codes[2].str(), "     ");
  framework::Plnzu(2);
}

TEST_F(PlanFile, NameTests) {
  struct Case {
    // A std::string rather than a character pointer, because one name contains a zero byte; its
    // length is passed on explicitly for the same reason.
    std::string name;
    int posz;
    int posuz;
  };
  // Both tests return the place of the first hit, counted from 1, or 0 for none. Posz looks for *
  // and ?, so "AB?*" gives 3. Posuz finds control characters such as tab and zero as well as codes
  // 254 and 255.
  const Case cases[] = {
      {"Pos 1.01", 0, 0},
      {"A*B?", 2, 0},
      {"AB?*", 3, 0},
      {std::string("\x81\xfd") + "x", 0, 0},  // codes 129 and 253 are letters
      {std::string("ab\xfe"), 0, 3},
      {std::string("ab\xff"), 0, 3},
      {std::string("a\tb"), 0, 2},
      {std::string("a\0b", 3), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Posz(c.name, static_cast<int>(c.name.size())), c.posz);
    EXPECT_EQ(Posuz(c.name, static_cast<int>(c.name.size())), c.posuz);
  }
}

TEST_F(PlanFile, SlotNamesOfThePositionSlotFile) {
  // Twenty names of 30 characters make the 600 bytes: slots 1 and 2 here, 17 blank ones for slots
  // 3 to 19, and slot 20 last.
  std::string record = fixture::padded("1.01", 30) + fixture::padded("xxxxxxxxxxxxxxxx", 30);
  record += fixture::padded("", 17 * 30) + fixture::padded("1.20 Ende", 30);
  ASSERT_EQ(record.size(), 600u);
  EXPECT_EQ(positn_slot_name(record, 1).trimmed(), "1.01");
  EXPECT_EQ(positn_slot_name(record, 2).str(), "xxxxxxxxxxxxxxxx");
  EXPECT_EQ(positn_slot_name(record, 20).trimmed(), "1.20 Ende");
  // Slot 21 would start at byte 600, past the end of the record, and is reported with the same
  // name as a free slot.
  EXPECT_EQ(positn_slot_name(record, 21).str(), "xxxxxxxxxxxxxxxx");
}

}  // namespace

namespace {

// Built on Project directly, so the list and the Plnini call of PlanFile's set-up do not apply and
// the test prepares both projects itself.
class PlanListProjectChange : public positions_fixture::Project {};

TEST_F(PlanListProjectChange, CopyWrittenBackAndTheNewProjectsListRead) {
  // Project 1 with one position, project 2 (its plan list of 40 records);
  // the path-table file of the program directory names project 2.
  write_plan_list({positions_fixture::saved_position("1.01").bytes()});
  const fs::path second = drive('C') / "QUENDRA" / "W2" / "D1";
  fs::create_directories(second);
  std::string list_2 =
      fixture::padded(positions_fixture::saved_position("2.01").bytes(), 400) + std::string(39 * 400, ' ');
  fixture::write_bytes(second / "PLANN", list_2);
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W2\\D1\\", "", "C:\\QUENDRA\\P1W\\"});

  framework::Plnini();
  ASSERT_EQ(framework::Plnauf(1), 0);
  std::string record = framework::plan_record(1);
  record.replace(345, 16, fixture::padded("1.01 neu", 16));
  framework::put_plan_record(1, record);
  // The order inside Plnflu matters: the changed copy must go to project 1 before the path table
  // is read again, or the change would land in project 2. The checks that follow cover both
  // halves.
  EXPECT_EQ(framework::Plnflu(), 0);
  EXPECT_EQ(record_of_file(1).substr(345, 16), fixture::padded("1.01 neu", 16));
  EXPECT_TRUE(framework::plan_list_loaded());
  // User 1 stays registered across the change of project and so can let go of the new copy below.
  EXPECT_EQ(que_pos.plan_user_1, 1);
  EXPECT_EQ(que_pos.plan_record_count, 40);
  EXPECT_EQ(framework::plan_record(1).substr(345, 4), "2.01");
  ASSERT_EQ(framework::Plnzu(1), 0);
  EXPECT_EQ(fixture::read_bytes(second / "PLANN"), list_2);  // nothing changed there: nothing written

  // Without a loaded copy only the path table is read again.
  set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
  EXPECT_EQ(framework::Plnspe(), 0);
  // entries counts from 0, so this is entry 2. The value set just before is replaced by the one
  // from the path file.
  EXPECT_EQ(allgpf.entries[1].trimmed(), "C:\\QUENDRA\\W2\\D1\\");
  EXPECT_FALSE(framework::plan_list_loaded());

  // Plnles reads a named file into the copy; Plnfre releases it.
  EXPECT_EQ(framework::Plnles(22, "C:\\QUENDRA\\W2\\D1\\PLANN"), 0);
  EXPECT_EQ(que_pos.plan_buffer, list_2);
  EXPECT_EQ(framework::Plnfre(), 0);
  EXPECT_TRUE(que_pos.plan_buffer.empty());
}

}  // namespace
