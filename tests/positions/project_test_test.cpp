// The project test on fixture projects built through the load-transfer
// store: joint J (1.05, project 1) takes its shear force from beam B (1.01,
// project 2), and B takes a load from beam C (1.02, project 2). Each status
// of the chain test takes its action: the hand-over with its files, the
// question asked once per chain, a stale cell refreshed, the warnings, a
// store error that stops; the way back at the end of the source's program;
// the path comparison.
#include "positions/project_test.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/window/exit_chain.h"
#include "platform/system/codepage.h"
#include "positions/bind_table.h"
#include "positions_fixture.h"
#include "services/loadtransfer/load_transfer.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using fixture::Stopped;
using positions_fixture::saved_position;

// The number in a file name is the position's record number in its project's plan list: dat0005 in
// W1 is J, dat0001 in W2 is B and dat0002 in W2 is C. Extension .016 is the bind table with the
// values a position takes over, .017 the results it publishes. The names are those the programs
// use, so a test that touches such a file directly goes through platform::host_path.
constexpr const char* j_bind = "C:\\QUENDRA\\W1\\D1\\dat0005.016";
constexpr const char* b_bind = "C:\\QUENDRA\\W2\\D1\\dat0001.016";
constexpr const char* b_data = "C:\\QUENDRA\\W2\\D1\\dat0001.017";
constexpr const char* c_data = "C:\\QUENDRA\\W2\\D1\\dat0002.017";

// Stands in for the user: each box is recorded before it is answered, so a test can count and read
// the boxes after Projtest has stopped. Only a yes/no box gets question_answer, which a test may
// change before the run; other boxes get ok.
struct AnsweringHost : services::MessageHost {
  services::MessageAnswer question_answer = services::MessageAnswer::yes;
  std::vector<services::MessageRequest> boxes;
  services::MessageAnswer message_box(const services::MessageRequest& r) override {
    boxes.push_back(r);
    return r.buttons == services::MessageButtons::yes_no ? question_answer : services::MessageAnswer::ok;
  }
  int questions() const {
    int n = 0;
    // The comparison counts as 0 or 1, so warnings and error boxes add nothing.
    for (const auto& b : boxes) n += b.buttons == services::MessageButtons::yes_no;
    return n;
  }
};

// A positive marker makes the cell a bound one, while own values carry negative markers. With the
// factor 1.0 the stored own_value can be compared directly with the force the source publishes: a
// cell of 10.0 is current as long as the source holds 10.0.
IBindStruct bound_cell(int i, int j, int k, double own_value) {
  IBindStruct c;
  c.i = i;
  c.j = j;
  c.k = k;
  c.marker = 1;
  c.factor = 1.0;
  c.own_value = own_value;
  return c;
}

// The store works on one open bind table: InitBindData opens it for writing (0), each cell gets
// its record and its source path under the same index, LoadBindSerializeData(0) writes the file
// and LoadBindFree releases the table. A source path has no extension and is relative to the
// folder of the bind file, so "dat0002" is in the same project and "..\\..\\W2\\D1\\dat0001" in
// project 2. A failed ASSERT leaves only this helper, and the calling test runs on.
void write_bind(const std::string& file, const std::vector<std::pair<IBindStruct, std::string>>& cells) {
  int count = static_cast<int>(cells.size());
  ASSERT_EQ(services::InitBindData(file, 0, count), 0);
  for (int n = 0; n < count; ++n) {
    ASSERT_EQ(services::SetIBindStructData(n, bind_record_bytes(cells[static_cast<std::size_t>(n)].first)), 0);
    ASSERT_EQ(services::SetIPathName(n, cells[static_cast<std::size_t>(n)].second), 0);
  }
  ASSERT_EQ(services::LoadBindSerializeData(0), 0);
  services::LoadBindFree();
}

// A computed data set: one support, one load case, one force.
void publish(const std::string& file, double value) {
  // LoadAllocData fills in the handle and the calls after it work on that data set; it must be
  // freed here once the file is written.
  int handle = 0;
  ASSERT_EQ(services::LoadAllocData(1, 1, handle), 0);
  ASSERT_EQ(services::LoadSetSupportName(0, "Ri-Z Nr.1", handle), 0);
  ASSERT_EQ(services::LoadSetReactionCount(0, 0, 1, handle), 0);
  ASSERT_EQ(services::LoadSetReaction(0, 0, 0, 1, "Fz", value, handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, file, handle), 0);
  services::LoadFreeData(handle);
}

// Reads back with mode 1 and looks at cell 0 only, which is enough because the tables of these
// tests have one cell. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
double own_value_of(const std::string& bind_file) {
  int count = 0;
  EXPECT_EQ(services::InitBindData(bind_file, 1, count), 0);
  EXPECT_EQ(services::LoadBindSerializeData(1), 0);
  services::IBindRecord record{};
  EXPECT_EQ(services::GetIBindStructData(0, record), 0);
  services::LoadBindFree();
  return bind_record_of(record).own_value;
}

// The binary mode leaves CR in the line and it is removed here, so files with CR LF and with LF
// compare alike. Trailing blanks are kept, since the tests also check the padding.
std::vector<std::string> text_lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Starting state of each test: J is the current position and takes 25.0 from B, B takes 10.0 from
// C, and C has published 10.0. B has no .017 file, so without further changes B is the position to
// be computed. Tests alter one link of this chain and then call run_mode_0.
class ProjectTest : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    services::set_message_host(&answers);
    w2 = drive('C') / "QUENDRA" / "W2" / "D1";
    fs::create_directories(w2);
    fixture::write_bytes(drive('C') / "QUENDRA" / "W2" / "$.NAM", "Nachbar\n2\n");
    positions_fixture::PlanRecord joint = saved_position("1.05");
    joint.code = "K.206";
    // Four blank records put J at record 5, matching compos.position_number and dat0005.
    write_plan_list({"", "", "", "", joint.bytes()});
    // write_plan_list serves project 1 only, so this list is joined by hand. Each record is padded
    // to 400 bytes, which makes B record 1 and C record 2. The text "IPE 300" is what the question
    // later shows for B.
    fixture::write_bytes(w2 / "PLANN", fixture::padded(saved_position("1.01", "IPE 300").bytes(), 400) +
                                           fixture::padded(saved_position("1.02").bytes(), 400));
    compos.position_number = 5;
    compos.position_name = platform::Text<16>("1.05");
    write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W1\\D1\\", "", "C:\\QUENDRA\\P1W\\"});
    // The first line is the directory of the current project; the tests read it to see whether the
    // run changed projects.
    fixture::write_bytes(program_dir / "nampr.txt", "C:\\QUENDRA\\W1\\D1\\\n1\nDemo\n");
    // "versv": record 418 - 64 = 354 holds the steel beam's version.
    std::string versv(354 * 15, ' ');
    // Record 354 starts at byte 353 * 15 = 5295. The new text has 15 characters like the blanks it
    // replaces, so the file keeps its length of 5310 bytes.
    versv.replace(353 * 15, 15, "4.50c15.05.1997");
    fixture::write_bytes(program_dir / "versv", versv);
    write_resources();
    // Only a recognisable text: the tests look for these bytes to tell whether the start file was
    // saved, replaced or left alone.
    fixture::write_bytes(program_dir / "arbi", "arbi des Knotens J\r\n");
    // Notes the program name up to the NUL, or the whole line if there is none, and starts
    // nothing.
    framework::program_starter().run_next_program = [this](std::string_view line) {
      started.emplace_back(line.substr(0, line.find('\0')));
      return 0;
    };
    // J -> B (project 2) -> C; C computed (10 kN), B's cell current.
    write_bind(j_bind, {{bound_cell(1, 3, 1, 25.0), "..\\..\\W2\\D1\\dat0001"}});
    // The cell equals C's published 10.0, so this link is current until a test changes one side.
    write_bind(b_bind, {{bound_cell(1, 1, 1, 10.0), "dat0002"}});
    publish(c_data, 10.0);
  }
  void TearDown() override {
    // The starter installed in SetUp captures this fixture and must not outlive it.
    framework::program_starter() = framework::general_services_starter();
    Project::TearDown();
  }

  // The shipped resource file, as the installation holds it (code page 850).
  void write_resources() {
    // The source tree holds the texts in UTF-8, while the programs read code page 850, so each
    // line is converted and given CR LF.
    std::ifstream in(fs::path(QUENDRA_SOURCE_DIR) / "data/demo/C/QUENDRA/P1W/Carvelt.deu", std::ios::binary);
    std::string oem;
    for (std::string line; std::getline(in, line);) oem += platform::utf8_to_oem(line) + "\r\n";
    fixture::write_bytes(program_dir / "Carvelt.deu", oem);
  }

  // Runs the test in mode 0; true when the program stopped.
  bool run_mode_0() {
    // Ending the program arrives here as the exception Stopped. True therefore means that J's
    // calculation does not go on now, because of a hand-over, a refusal or an error; false means
    // that Projtest returned and the calculation may start.
    try {
      Projtest("drelwik4.exe", project_test_before_calculation);
    } catch (const Stopped&) {
      return true;
    }
    return false;
  }

  // Joins all boxes into one text, used for searching and as the message of a failed check.
  std::string box_texts() const {
    std::string all;
    for (const auto& b : answers.boxes) all += b.title + ": " + b.text + "\n";
    return all;
  }

  AnsweringHost answers;
  fs::path w2;
  std::vector<std::string> started;
};

TEST_F(ProjectTest, SourceWithoutResultsIsHandedOverToItsProgram) {
  // compos holds its text in code page 850, while the box is expected in UTF-8; the sharp s in the
  // name shows that the text is converted on the way.
  compos.position_text_1 = platform::Text<50>(platform::utf8_to_oem("Stoß Achse A"));
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 1) << box_texts();
  EXPECT_EQ(answers.boxes.at(0).title, "Lastübernahme");
  // The question names the position to be computed and the one that needs
  // it, each by name and text.
  EXPECT_EQ(answers.boxes.at(0).text.rfind("Die Position 1.01 (IPE 300) ist nicht aktuell; die Berechnung der "
                                           "Position 1.05 (Stoß Achse A) braucht ihre Ergebnisse",
                                           0),
            0u)
      << box_texts();
  // Names the position where the chain began. Later runs find it and ask no second question.
  EXPECT_EQ(text_lines(program_dir / "Arb_LW"), (std::vector<std::string>{"1.05             "}));
  // J's start file is kept beside B's files under B's number, so that it can be put back as "arbi"
  // when B is done.
  EXPECT_EQ(fixture::read_bytes(w2 / "dat0001.030"), "arbi des Knotens J\r\n");
  // The way back: first the data file of the position that waits, then the program to start for
  // it, each padded to 80 characters.
  const auto lines_31 = text_lines(w2 / "dat0001.031");
  ASSERT_EQ(lines_31.size(), 2u);
  EXPECT_EQ(lines_31[0], fixture::padded("C:\\QUENDRA\\W1\\D1\\dat0005.001", 80));
  EXPECT_EQ(lines_31[1], fixture::padded("drelwik4.exe", 80));
  // Project 2 is current, "arbi" names B, and B's calculation program runs.
  EXPECT_EQ(text_lines(program_dir / "nampr.txt").at(0), "C:\\QUENDRA\\W2\\D1\\");
  const auto arbi = text_lines(program_dir / "arbi");
  ASSERT_GE(arbi.size(), 19u);
  EXPECT_EQ(arbi[3].substr(0, 5), "    1");
  EXPECT_EQ(arbi[8].substr(0, 4), "1.01");
  EXPECT_EQ(arbi[9].substr(0, 11), "dat0001.001");
  EXPECT_EQ(arbi[10], "K.418");
  EXPECT_EQ(arbi[12].substr(0, 5), "4.50c");
  EXPECT_EQ(arbi[17].substr(0, 17), "C:\\QUENDRA\\W2\\D1\\");
  // The program follows from the code in the plan record: B has K.418, which leads to kavo2.exe.
  EXPECT_EQ(started, (std::vector<std::string>{"kavo2.exe"}));
}

// A .017 file alone does not make a source computed. This one has a support name and a reaction
// count, but no force was set with LoadSetReaction.
TEST_F(ProjectTest, ASourceWithNamesOnlyIsNotComputed) {
  int handle = 0;
  ASSERT_EQ(services::LoadAllocData(0, 1, 1, handle), 0);
  ASSERT_EQ(services::LoadSetSupportName(0, "Ri-Z Nr.1", handle), 0);
  ASSERT_EQ(services::LoadSetReactionCount(0, 0, 1, handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, b_data, handle), 0);
  services::LoadFreeData(handle);
  std::string p1, p2;
  // CheckTree gets the name with a NUL at its end. It gives back the data set without results in
  // p1 and the bind table that needs it in p2.
  EXPECT_EQ(services::CheckTree(std::string(j_bind) + '\0', p1, p2), services::chain_not_computed);
  EXPECT_EQ(p1, b_data);
  EXPECT_EQ(p2, j_bind);
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 1);
  EXPECT_TRUE(fs::exists(w2 / "dat0001.031"));
}

// With C's results gone, both B and C lack results. C must be computed first because B takes a
// load from it, so the question and the hand-over files concern dat0002 and nothing is written for
// B.
TEST_F(ProjectTest, TheDeepestSourceComesFirst) {
  fs::remove(platform::host_path(c_data));
  ASSERT_TRUE(run_mode_0());
  ASSERT_EQ(answers.questions(), 1);
  EXPECT_NE(answers.boxes.at(0).text.find("Die Position 1.02 (Erster Text) ist nicht aktuell"), std::string::npos)
      << box_texts();
  EXPECT_TRUE(fs::exists(w2 / "dat0002.030"));
  EXPECT_FALSE(fs::exists(w2 / "dat0001.030"));
  const auto lines_31 = text_lines(w2 / "dat0002.031");
  ASSERT_EQ(lines_31.size(), 2u);
  EXPECT_EQ(text_lines(program_dir / "arbi").at(8).substr(0, 4), "1.02");
}

// "Arb_LW" already names J, which counts as a yes given earlier: the hand-over takes place without
// a box.
TEST_F(ProjectTest, ASecondSourceOfTheSameChainAsksNoQuestion) {
  fixture::write_bytes(program_dir / "Arb_LW", "1.05             \n");
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 0) << box_texts();
  EXPECT_TRUE(fs::exists(w2 / "dat0001.031"));
  EXPECT_EQ(started, (std::vector<std::string>{"kavo2.exe"}));
}

// No also ends the program, since J cannot be computed without B. The start file, the current
// project and B's folder must be as they were before the run.
TEST_F(ProjectTest, TheAnswerNoEndsWithoutHandOver) {
  answers.question_answer = services::MessageAnswer::no;
  const std::string arbi = fixture::read_bytes(program_dir / "arbi");
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 1);
  EXPECT_FALSE(fs::exists(program_dir / "Arb_LW"));
  EXPECT_FALSE(fs::exists(w2 / "dat0001.030"));
  EXPECT_FALSE(fs::exists(w2 / "dat0001.031"));
  EXPECT_EQ(fixture::read_bytes(program_dir / "arbi"), arbi);
  EXPECT_EQ(text_lines(program_dir / "nampr.txt").at(0), "C:\\QUENDRA\\W1\\D1\\");
  EXPECT_TRUE(started.empty());
}

// The resource file has the title but not the question, so the user cannot be asked. The run shows
// an error box and then behaves as after a no.
TEST_F(ProjectTest, WithoutTheQuestionTextTheAnswerIsNo) {
  fixture::write_bytes(program_dir / "Carvelt.deu", "1200 Lastübernahme\r\n");
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 0);
  EXPECT_NE(box_texts().find("String was not found !"), std::string::npos);
  EXPECT_FALSE(fs::exists(w2 / "dat0001.031"));
  EXPECT_TRUE(started.empty());
}

// The same outcome when the whole file is absent; only the message differs.
TEST_F(ProjectTest, WithoutTheResourceFileTheAnswerIsNo) {
  fs::remove(program_dir / "Carvelt.deu");
  ASSERT_TRUE(run_mode_0());
  EXPECT_EQ(answers.questions(), 0);
  EXPECT_NE(box_texts().find("Dynamic link library \"Carvelt.deu\" was not found !"), std::string::npos);
  EXPECT_FALSE(fs::exists(w2 / "dat0001.031"));
  EXPECT_TRUE(started.empty());
}

TEST_F(ProjectTest, ASourceOutsideTheProjectLayoutIsRefused) {
  // A folder with a plan list, but no project directory "W<n>\D1".
  const fs::path other = drive('C') / "QUENDRA" / "X1" / "D1";
  // The plan list is present and holds the position, so the refusal can only come from the folder
  // name X1.
  fixture::write_bytes(other / "PLANN", fixture::padded(saved_position("1.01").bytes(), 400));
  write_bind(j_bind, {{bound_cell(1, 3, 1, 0.0), "..\\..\\X1\\D1\\dat0001"}});
  ASSERT_TRUE(run_mode_0());
  EXPECT_NE(box_texts().find("Error \"14\"\nProject or disk cannot be open!"), std::string::npos) << box_texts();
  EXPECT_FALSE(fs::exists(other / "dat0001.030"));
  EXPECT_FALSE(fs::exists(other / "dat0001.031"));
  EXPECT_FALSE(fs::exists(program_dir / "Arb_LW"));
  EXPECT_EQ(text_lines(program_dir / "nampr.txt").at(0), "C:\\QUENDRA\\W1\\D1\\");
  EXPECT_TRUE(started.empty());
}

// J is both the stale position and the one about to be computed. Its cell is raised from 25 to
// 25.5 and the test returns, so that the calculation uses the new value. The chain has come back
// to its start, and "Arb_LW" is removed.
TEST_F(ProjectTest, AStaleCellIsRefreshedAndTheTestReturns) {
  publish(b_data, 25.5);                                                // B computed; J's cell still holds 25
  fixture::write_bytes(program_dir / "Arb_LW", "1.05             \n");  // the chain began here
  EXPECT_FALSE(run_mode_0()) << box_texts();
  EXPECT_DOUBLE_EQ(own_value_of(j_bind), 25.5);
  EXPECT_FALSE(fs::exists(program_dir / "Arb_LW"));
  EXPECT_TRUE(answers.boxes.empty()) << box_texts();
  EXPECT_TRUE(started.empty());
}

TEST_F(ProjectTest, AStaleCellOfAnotherPositionRecomputesThatPosition) {
  publish(b_data, 25.0);  // J current
  publish(c_data, 12.0);  // B's cell (10) stale
  fixture::write_bytes(program_dir / "Arb_LW", "1.05             \n");
  ASSERT_TRUE(run_mode_0());
  EXPECT_DOUBLE_EQ(own_value_of(b_bind), 12.0);
  EXPECT_TRUE(fs::exists(w2 / "dat0001.031"));  // B is computed again
  EXPECT_EQ(started, (std::vector<std::string>{"kavo2.exe"}));
}

// The cases share one fixture and run in order, and each starts from the files the one before it
// left behind. A new case must therefore set up every link it relies on.
TEST_F(ProjectTest, WarningsStopTheChain) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"cycle",
       [] {
         // B now takes from J, which closes the ring J, B, J; the message names J at both ends.
         write_bind(b_bind, {{bound_cell(1, 1, 1, 10.0), "..\\..\\W1\\D1\\dat0005"}});
       },
       "Die Lastübernahme von der Position 1.05 führt im Ring zurück zur Position 1.05."},
      {"missing",
       [] {
         write_bind(j_bind, {{bound_cell(1, 3, 1, 0.0), "dat0009"}});
       },
       "Die Position dat0009, aus der Lasten übernommen werden, ist nicht mehr vorhanden"},
      {"no program",
       [this] {
         // The chain of the fixture again, with C's program code unknown.
         write_bind(j_bind, {{bound_cell(1, 3, 1, 25.0), "..\\..\\W2\\D1\\dat0001"}});
         // The first case bound B to J, so this link to C has to be restored too.
         write_bind(b_bind, {{bound_cell(1, 1, 1, 10.0), "dat0002"}});
         positions_fixture::PlanRecord c = saved_position("1.02");
         // No program belongs to this code. C's data set still holds 10.0 and matches B's cell,
         // yet the chain stops with the warning.
         c.code = "K.555";
         fixture::write_bytes(w2 / "PLANN", fixture::padded(saved_position("1.01", "IPE 300").bytes(), 400) +
                                                fixture::padded(c.bytes(), 400));
       },
       "Für die Position 1.02 gibt es kein Rechenprogramm; die Position 1.01 übernimmt Lasten von ihr."},
  };
  for (const Case& c : cases) {
    answers.boxes.clear();
    started.clear();
    // Written anew for each case, because a warning removes it even though it names a position
    // other than J.
    fixture::write_bytes(program_dir / "Arb_LW", "1.01             \n");  // a chain of another start
    c.arrange();
    ASSERT_TRUE(run_mode_0()) << c.name;
    // Exactly one box, the warning: the question must not appear as well.
    ASSERT_EQ(answers.boxes.size(), 1u) << c.name << box_texts();
    EXPECT_EQ(answers.boxes[0].title, "Warnung");
    EXPECT_NE(answers.boxes[0].text.find(c.text), std::string::npos) << c.name << ": " << answers.boxes[0].text;
    EXPECT_FALSE(fs::exists(program_dir / "Arb_LW")) << c.name;
    EXPECT_TRUE(started.empty()) << c.name;
  }
}

// A bind table that cannot be read is an error of the store, not a state of the chain: it has its
// own box title, and the program stops without starting another.
TEST_F(ProjectTest, AStoreErrorShowsTheBoxAndNothingIsComputed) {
  fixture::write_bytes(drive('C') / "QUENDRA" / "W1" / "D1" / "dat0005.016", "QLBT\x01\x00 beschaedigt");
  ASSERT_TRUE(run_mode_0());
  ASSERT_EQ(answers.boxes.size(), 1u) << box_texts();
  EXPECT_EQ(answers.boxes[0].title, "Error by Test of Loadtransfer");
  EXPECT_NE(answers.boxes[0].text.find("No enough available memory or disk space!"), std::string::npos);
  EXPECT_TRUE(started.empty());
}

// Without a .016 file J takes over nothing, so there is nothing to check. The test returns and
// ends the chain that J began.
TEST_F(ProjectTest, APositionWithoutBindTableIsCurrent) {
  fs::remove(drive('C') / "QUENDRA" / "W1" / "D1" / "dat0005.016");
  fixture::write_bytes(program_dir / "Arb_LW", "1.05             \n");
  EXPECT_FALSE(run_mode_0());
  EXPECT_FALSE(fs::exists(program_dir / "Arb_LW"));
}

// Mode 1 at the end of B's program: B (number 1 of project 2) is current.
class ProjectTestAfterChain : public ProjectTest {
 protected:
  // The base class first builds J's side; then the current project, the position and "arbi" are
  // switched to B, as they are when B's program ends. The .030 and .031 files are those a
  // hand-over from J would have left.
  void SetUp() override {
    ProjectTest::SetUp();
    set_entry(2, "C:\\QUENDRA\\W2\\D1\\");
    fixture::write_bytes(program_dir / "nampr.txt", "C:\\QUENDRA\\W2\\D1\\\n2\nNachbar\n");
    compos.position_number = 1;
    compos.position_name = platform::Text<16>("1.01");
    std::string start;
    for (int line = 1; line <= 20; ++line) {
      if (line == 4) start += "    5\r\n";
      else if (line == 9) start += "1.05            \r\n";
      else if (line == 18) start += "C:\\QUENDRA\\W1\\D1\\\r\n";
      else start += "Zeile " + std::to_string(line) + "\r\n";
    }
    start_30 = start;
    fixture::write_bytes(w2 / "dat0001.030", start_30);
    write_31("drelwik4.exe");
    fixture::write_bytes(program_dir / "arbi", "arbi des Traegers B\r\n");
  }
  // Same layout as the file the hand-over writes; only the program varies between the cases.
  void write_31(const std::string& program) {
    fixture::write_bytes(w2 / "dat0001.031", fixture::padded("C:\\QUENDRA\\W1\\D1\\dat0005.001", 80) + "\n" +
                                                 fixture::padded(program, 80) + "\n");
  }
  bool run_mode_1() {
    try {
      Projtest("kavo3.exe", project_test_after_chain);
    } catch (const Stopped&) {
      return true;
    }
    return false;
  }
  std::string start_30;
};

// The saved start file becomes "arbi" byte for byte, project 1 is current again and J's program is
// started. Both hand-over files are gone afterwards, so they cannot send a later run of B back to
// J.
TEST_F(ProjectTestAfterChain, GoesBackToTheCaller) {
  ASSERT_TRUE(run_mode_1());
  EXPECT_EQ(fixture::read_bytes(program_dir / "arbi"), start_30);
  EXPECT_FALSE(fs::exists(w2 / "dat0001.030"));
  EXPECT_FALSE(fs::exists(w2 / "dat0001.031"));
  EXPECT_EQ(text_lines(program_dir / "nampr.txt").at(0), "C:\\QUENDRA\\W1\\D1\\");
  EXPECT_EQ(started, (std::vector<std::string>{"drelwik4.exe"}));
}

// The files in B's folder are believed only if they agree with J's plan record. J has code K.206,
// so kavo2.exe is refused although the suite has that program, and a start file naming 1.07 is
// refused because record 5 is 1.05.
TEST_F(ProjectTestAfterChain, RefusesHandOverFilesThatDoNotBelongToTheCaller) {
  struct Case {
    std::string name;
    std::string program;
    std::string start_30;
  };
  std::string other = start_30;
  other.replace(other.find("1.05     "), 4, "1.07");
  const std::vector<Case> cases = {
      {"program outside the table", "rm.exe", start_30},
      {"a suite program that is not the caller's", "kavo2.exe", start_30},
      {"start file of another position", "drelwik4.exe", other},
  };
  for (const Case& c : cases) {
    answers.boxes.clear();
    write_31(c.program);
    fixture::write_bytes(w2 / "dat0001.030", c.start_30);
    // A refusal returns instead of stopping: one box is shown, nothing is started, and the files
    // stay where they are.
    EXPECT_FALSE(run_mode_1()) << c.name;
    EXPECT_EQ(answers.boxes.size(), 1u) << c.name;
    EXPECT_TRUE(fs::exists(w2 / "dat0001.030")) << c.name;
    EXPECT_TRUE(fs::exists(w2 / "dat0001.031")) << c.name;
    EXPECT_EQ(fixture::read_bytes(program_dir / "arbi"), "arbi des Traegers B\r\n") << c.name;
    EXPECT_EQ(text_lines(program_dir / "nampr.txt").at(0), "C:\\QUENDRA\\W2\\D1\\") << c.name;
    EXPECT_TRUE(started.empty()) << c.name;
  }
}

// The .031 file alone decides whether a caller is waiting. A .030 file without it is neither used
// nor deleted, and no box appears.
TEST_F(ProjectTestAfterChain, WithoutAHandOverFileItReturnsAtOnce) {
  fs::remove(w2 / "dat0001.031");
  EXPECT_FALSE(run_mode_1());
  EXPECT_TRUE(answers.boxes.empty());
  EXPECT_TRUE(fs::exists(w2 / "dat0001.030"));
  EXPECT_TRUE(started.empty());
}

// The result is 0 for equal and -1 for different. Eleven characters cover a full name such as
// "dat0001.017", so "dat0001.017xyz" still counts as equal, while .016 against .017 differs in the
// last character compared.
TEST(Pfadvgl, ComparesTheDirectoryAndElevenCharactersOfTheFileName) {
  struct Case {
    // A view can hold a NUL inside the text. The last case needs its explicit length of 19 (16
    // characters of path, the NUL and "zz"), because a view made from the bare literal would end
    // before the NUL and test nothing.
    std::string_view a, b;
    std::int16_t result;
  };
  const Case cases[] = {
      {"C:\\QUENDRA\\W1\\D1\\dat0001.017", "C:\\QUENDRA\\W1\\D1\\dat0001.017", 0},
      {"C:\\QUENDRA\\W1\\D1\\dat0001.017", "C:\\QUENDRA\\W1\\D1\\dat0001.016", -1},    // 11th character
      {"C:\\QUENDRA\\W1\\D1\\dat0001.017xyz", "C:\\QUENDRA\\W1\\D1\\dat0001.017", 0},  // beyond the 11th
      {"C:\\QUENDRA\\W1\\D1\\dat0001.017", "C:\\QUENDRA\\W12\\D1\\dat0001.017", -1},   // last backslash elsewhere
      {"C:\\QUENDRA\\W1\\D1\\dat0001.017", "C:\\QUENDRA\\W2\\D1\\dat0001.017", -1},
      {std::string_view("C:\\Q\\dat0001.017\0zz", 19), "C:\\Q\\dat0001.017", 0},  // up to the NUL
  };
  for (const Case& c : cases) EXPECT_EQ(Pfadvgl(c.a, c.b), c.result) << c.a << " / " << c.b;
}

}  // namespace
