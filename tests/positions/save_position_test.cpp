// Saving a position from its work files: the files it copies back and
// removes, the record it rewrites, and the saves it refuses without
// changing anything.
#include <signal.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "framework/core/plan_list.h"
#include "incl/comzus.h"
#include "platform/system/process.h"
#include "positions/save_position.h"
#include "positions/start_interface.h"
#include "services/general/file_services.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "tests/positions/positions_fixture.h"

namespace {

using namespace positions;
using fixture::padded;
namespace fs = std::filesystem;

class Recorder : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    texts.push_back(request.title + ": " + request.text);
    return services::MessageAnswer::ok;
  }
  std::string all() const {
    std::string s;
    for (const auto& t : texts) s += t + "\n";
    return s;
  }
  std::vector<std::string> texts;
};

bool wait_for_file(const fs::path& path) {
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    ::usleep(10000);
  }
  return false;
}

class SavePosition : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    services::set_message_host(&recorder);
    user = services::get_name();
    que_mqw.user_name = Text<50>(user);
    commal.program_codes[0] = Text<5>("K.990");
    commal.program_slot = 1;
    commal.manager_state = 1;
    compos.position_number = 3;
    compos.position_name = Text<16>("1.03");
    compos.position_text_2 = Text<50>("Zweiter Text");
    compos.position_text_3 = Text<34>("Dritter");
    COMZUS = Comzus{};
    COMZUS.count = 2;
    COMZUS.codes[0] = 16;
    COMZUS.codes[1] = 17;

    positions_fixture::PlanRecord other = positions_fixture::saved_position("1.01");
    write_plan_list({other.bytes(), std::string(400, ' '), std::string(400, ' '), other.bytes()});
    framework::Plnini();

    StartInterface start;
    start.position_name = Text<16>("1.03");
    start.position_number = 3;
    start.flags[0] = '1';
    start.text_1 = Text<50>("Einfeldtr\x84ger");
    start.program_code = Text<5>("K.990");
    start.program_index = 1;
    fixture::write_bytes(program_dir / "arbi", "");
    Plsir(commal.unit_work_files, start, 2, 0, "", 1, " ", Text<14>());

    fixture::write_bytes(program_dir / "arb1", "Eingabe 1\n");
    fixture::write_bytes(program_dir / "arb16", "Bindungen\n");
    fixture::write_bytes(program_dir / "arb0", "Beschreibung Zeile 1\r\nZeile 2\r\n");
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << recorder.all();
    services::set_message_host(nullptr);
    services::release_all_position_locks();
    COMZUS = Comzus{};
    Project::TearDown();
  }
  std::string file(const std::string& name) const { return fixture::read_bytes(project / name); }

  Recorder recorder;
  std::string user;
};

TEST_F(SavePosition, NewPositionWritesItsFilesAndRecord) {
  // Files of the position that are no longer valid, and ones that stay.
  fixture::write_bytes(project / "dat0003.002", "alt");
  fixture::write_bytes(project / "dat0003.015", "bleibt");
  fixture::write_bytes(project / "dat0003.105", "alt");
  fixture::write_bytes(project / "dat0003.9ab", "alt");
  fixture::write_bytes(project / "dat0004.105", "andere Position");
  const std::string before = plan_bytes();

  ASSERT_EQ(Pabspr(0), save_done) << recorder.all();
  EXPECT_TRUE(recorder.texts.empty()) << recorder.all();

  EXPECT_EQ(file("dat0003.001"), "Eingabe 1\n");
  EXPECT_EQ(file("dat0003.016"), "Bindungen\n");
  EXPECT_FALSE(fs::exists(project / "dat0003.017"));  // no work file: skipped
  std::string description = padded("Beschreibung Zeile 1", 66) + "\r\n" + padded("Zeile 2", 66) + "\r\n";
  for (int i = 2; i < 25; ++i) description += std::string(66, ' ') + "\r\n";
  EXPECT_EQ(file("dat0003.000"), description);
  EXPECT_FALSE(fs::exists(project / "dat0003.002"));
  EXPECT_FALSE(fs::exists(project / "dat0003.105"));
  EXPECT_FALSE(fs::exists(project / "dat0003.9ab"));
  EXPECT_TRUE(fs::exists(project / "dat0003.015"));
  EXPECT_TRUE(fs::exists(project / "dat0004.105"));
  // The work files stay for the program.
  EXPECT_TRUE(fs::exists(program_dir / "arb1"));

  positions_fixture::PlanRecord r;
  r.flags = "10000000000000011000";
  r.numbers.clear();
  for (int k = 0; k < 12; ++k) r.numbers += "    0";
  r.numbers += "4.61a    0    0";
  r.lock_holder = std::string(1, '\0');
  r.creator = user;
  r.changed = services::modify_date("C:\\QUENDRA\\W1\\D1\\dat0003.001");
  r.created = r.changed;
  // Position texts 1 and 2 stay as the list's copy holds them (blank for
  // a new position).
  r.name = "1.03";
  r.code = "K.990";
  r.text_3 = "Dritter";
  EXPECT_EQ(record_of_file(3), r.bytes());
  // Every other record as it was.
  const std::string after = plan_bytes();
  EXPECT_EQ(after.substr(0, 800), before.substr(0, 800));
  EXPECT_EQ(after.substr(1200), before.substr(1200));
}

TEST_F(SavePosition, TemporarySaveMarksAndANormalSaveClearsThem) {
  que_mqw.temporary_save = 1;
  que_mqw.input_step = 4;
  ASSERT_EQ(Pabspr(0), save_done) << recorder.all();
  EXPECT_EQ(record_of_file(3).substr(80, 15), "4.61a    4    1");
  // A chosen position keeps the creator it was opened with.
  que_mqw.temporary_save = 0;
  commal.manager_state = 3;
  que_mqw.creator = Text<50>("Jemand anders");
  ASSERT_EQ(Pabspr(0), save_done) << recorder.all();
  EXPECT_EQ(record_of_file(3).substr(80, 15), "4.61a    0    0");
  EXPECT_EQ(record_of_file(3).substr(145, 50), padded("Jemand anders", 50));
}

// A save that is refused, or stopped by a file that cannot be written,
// leaves the record byte for byte and keeps the input in the work files.
TEST_F(SavePosition, RefusedOrFailedSavesChangeNoRecord) {
  struct Case {
    const char* what;
    std::string lock_column;        // columns 96-145 of record 3
    bool target_is_folder = false;  // dat0003.016 cannot be replaced
    int expected;
    const char* message;
  };
  const Case cases[] = {
      {"held by another user", "Ing. Meier", false, save_refused_lock, "nicht gesichert"},
      {"free record, a code file that cannot be written", "", true, save_file_failed, "dat0003.016"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    positions_fixture::PlanRecord held = positions_fixture::saved_position("1.03");
    held.lock_holder = c.lock_column;
    positions_fixture::PlanRecord other = positions_fixture::saved_position("1.01");
    write_plan_list({other.bytes(), std::string(400, ' '), held.bytes()});
    fs::remove_all(project / "dat0003.016");
    fs::remove(project / "dat0003.001");
    if (c.target_is_folder) fs::create_directories(project / "dat0003.016");
    const std::string before = plan_bytes();
    recorder.texts.clear();

    EXPECT_EQ(Pabspr(0), c.expected);
    EXPECT_EQ(plan_bytes(), before);
    EXPECT_NE(recorder.all().find(c.message), std::string::npos) << recorder.all();
    EXPECT_NE(recorder.all().find("Arbeitsdateien"), std::string::npos) << recorder.all();
    EXPECT_TRUE(fs::exists(program_dir / "arb1"));
    EXPECT_TRUE(fs::exists(program_dir / "arb16"));
    if (c.expected == save_refused_lock) {
      EXPECT_FALSE(fs::exists(project / "dat0003.001"));
    }
  }
}

// A project directory so long that the file patterns would be cut at the
// full-name limit: refused before anything is written or removed.
TEST_F(SavePosition, PatternsBeyondTheNameLimitAreNotCut) {
  const std::string folder(60 - 4, 'p');  // "C:\" + folder + "\": 60 characters
  const std::string entry = "C:\\" + folder + "\\";
  ASSERT_EQ(entry.size(), 60u);
  const fs::path long_project = drive('C') / folder;
  fs::create_directories(long_project);
  set_entry(2, entry);
  fixture::write_bytes(long_project / "PLANN", std::string(1200, ' '));
  fixture::write_bytes(long_project / "dat0003.105", "alt");
  // Not a position file, but what the pattern "dat0003.1??" cut to
  // "dat0003.1?" would remove.
  fixture::write_bytes(long_project / "dat0003.10", "fremd");
  framework::Plnini();

  EXPECT_EQ(Pabspr(0), save_file_failed);
  EXPECT_EQ(fixture::read_bytes(long_project / "PLANN"), std::string(1200, ' '));
  EXPECT_TRUE(fs::exists(long_project / "dat0003.105"));
  EXPECT_TRUE(fs::exists(long_project / "dat0003.10"));
  EXPECT_FALSE(fs::exists(long_project / "dat0003.001"));
  EXPECT_NE(recorder.all().find("70 Zeichen"), std::string::npos) << recorder.all();
}

// Another program holds the position: refused although the record's column
// is free.
TEST_F(SavePosition, PositionHeldByAnotherProgramIsNotSaved) {
  ::setenv("QUENDRA_DRIVE_C", drive('C').c_str(), 1);
  const fs::path ready = root / "ready";
  const auto holder = platform::start_process(POSITIONS_PROBE, {"hold", "3", "Ing. Meier", ready.string()}, false);
  ASSERT_TRUE(holder.started);
  ASSERT_TRUE(wait_for_file(ready));
  const std::string before = plan_bytes();
  const int result = Pabspr(0);
  ::kill(holder.pid, SIGKILL);
  platform::wait_process(holder.pid);
  ::unsetenv("QUENDRA_DRIVE_C");
  EXPECT_EQ(result, save_refused_lock);
  EXPECT_EQ(plan_bytes(), before);
  EXPECT_FALSE(fs::exists(project / "dat0003.001"));
  EXPECT_NE(recorder.all().find("nicht gesichert"), std::string::npos) << recorder.all();
}

}  // namespace
