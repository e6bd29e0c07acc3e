// arb8dump on a result file that holds every record kind: combination data
// behind the head as the stress step leaves it, the kernel's lists behind
// the general block, and an end-plate record added by hand. Each record
// reached gives one line with its position, name and fields.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"
#include "beam/calc/result_file.h"
#include "tests/beam/calc/kernel_fixture.h"
#include "tests/beam/calc/result_bytes.h"

// The test builds the bytes in three layers: a helper writes the combination part, Arb8schr adds
// the kernel's records behind it, and the end-plate record is spliced into the finished bytes. It
// then runs the built program as a child process and compares its output with line counts and with
// positions worked out from the record sizes. The layers depend on their order and on the current
// folder, which a KernelFolder has to set up first.
extern char** environ;

namespace {

using namespace kavo2;
using namespace result_test;
using kernel_test::KernelFolder;

// The exit code stays -1 when the program could not be spawned or did not exit normally, so a
// comparison with 0 or 1 fails in both cases.
struct DumpRun {
  int exit_code = -1;
  std::vector<std::string> lines;
  std::string errors;
};

// arb8dump FILE with its output in files of the current folder.
DumpRun arb8dump(const std::string& file) {
  DumpRun run;
  const std::string program = std::string(QUENDRA_BINARY_DIR) + "/bin/arb8dump";
  std::vector<std::string> words = {program, file};
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must neither change nor go away before the
  // spawn; the list has to end with a null pointer.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both runs of the test use the same two file names, so O_TRUNC is needed to keep lines of the
  // first run out of the second.
  posix_spawn_file_actions_addopen(&actions, 1, "dump.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "dump.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  // Waiting for the child's end before reading makes sure that its output files are complete.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream out("dump.out");
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  std::ifstream err("dump.err");
  std::stringstream all;
  all << err.rdbuf();
  run.errors = all.str();
  return run;
}

// The stress step's part: the head and one combination of two load cases
// at 12, its factors, its two Z reactions and three stations.
void write_combination_data() {
  ResultFile file;
  ASSERT_TRUE(file.create(result_file));
  // Room for the three 4-byte positions of the head, which puts the combination record at 12.
  ASSERT_TRUE(file.write(std::string(12, '\0')));
  const Lastkombination k{2, {1.35F, 1.5F}, {1.0F, 1.0F}};
  ASSERT_TRUE(file.write(combination_record_bytes(k, 0, 0, 2, 3)));
  std::int32_t at = -1;
  // Each position field is patched just before its data are written, so the order of the writes
  // fixes the positions: the 36-byte record ends at 48, the two T factors take 8 bytes, and the G
  // factors start at 56.
  Offpatch(file, 12 + arb8::Combination::T_factors.offset, at);
  for (float f : k.factors_T) {
    std::string b;
    put_f32(b, f);
    ASSERT_TRUE(file.write(b));
  }
  at = -1;
  Offpatch(file, 12 + arb8::Combination::G_factors.offset, at);
  for (float f : k.factors_G) {
    std::string b;
    put_f32(b, f);
    ASSERT_TRUE(file.write(b));
  }
  at = -1;
  Offpatch(file, 12 + arb8::Combination::reactions[2].offset, at);
  // Each support carries half the load, 25.8 * 6 / 2 = 77.4, in keeping with the station moments
  // below. Two reactions of 20 bytes move the stations from 64 to 104.
  ASSERT_TRUE(file.write(reaction_record_bytes(Reaktion{0.0, 77.4F, 0.0F, 0.0F})));
  ASSERT_TRUE(file.write(reaction_record_bytes(Reaktion{6.0, 77.4F, 0.0F, 0.0F})));
  at = -1;
  Offpatch(file, 12 + arb8::Combination::stations.offset, at);
  for (double x : {0.0, 3.0, 6.0}) {
    Station s;
    s.x = x;
    s.My = static_cast<float>(25.8 * x * (6.0 - x) / 2.0);  // qx(L - x)/2: 116.1 kNm at midspan
    ASSERT_TRUE(file.write(station_record_bytes(s)));
  }
  ASSERT_EQ(file.close(), ResultFile::Closed::ok);
}

TEST(Arb8dump, EveryRecordKindOfAFullFile) {
  KernelFolder folder;
  write_combination_data();
  Rechkern kern;
  // The flag goes with the combination data already in the file, which must survive Arb8schr; the
  // error record expected at 326 shows that it was written behind them.
  kern.ergebnis.result_file_started = true;
  kern.ergebnis.kombinationen.push_back(Lastkombination{2, {1.35F, 1.5F}, {1.0F, 1.0F}});
  // Two nodes in each direction give the four Knoten lines expected below.
  kern.eingabe.richtung[direction_y].knoten.resize(2);
  kern.eingabe.richtung[direction_z].knoten.resize(2);
  kern.ergebnis.section_records.resize(1);
  kern.ergebnis.section_records[0].typ = 1;
  kern.ergebnis.section_records[0].parts.resize(1);
  kern.ergebnis.section_records[0].parts[0].t = 0.0107;
  kern.ergebnis.section_records[0].parts[0].corners.resize(2);
  kern.ergebnis.erstordnung.push_back(Erstordnung{2.0, 0.0, -0.01333});
  kern.ergebnis.lastfaelle.resize(2);
  for (Lastfall& lf : kern.ergebnis.lastfaelle) {
    lf.kind = 'G';
    lf.action = 0;
    lf.group = -1;
    lf.direction = 'Z';
    lf.factors = {1.35, 1.0, 1.0, 1.0};
    // With two load cases these sizes add four reactions and six stations to the two and three of
    // the combination, hence 6 and 9 in the expected counts.
    lf.reaktionen[reaction_z].resize(2);
    lf.stationen.resize(3);
  }
  kern.ergebnis.lastfaelle[1].kind = 'Q';
  Auswertungssatz point;
  point.x = 3.0;
  point.lines.resize(2);
  kern.ergebnis.evaluation_records.push_back(point);
  Nachweissumme& sigma = kern.ergebnis.nachweise[kind_sigma];
  sigma.value_code = 4;
  sigma.station = 1;
  sigma.ratios = {0.0F, 0.955F, 0.0F};
  sigma.governing = point;
  sigma.governing.lines[1].values[stress_sigma] = 208400.0F;
  ASSERT_EQ(kern.Arb8schr(result_file), 0);

  // An end-plate record by hand in front of the tail.
  std::string b = folder.dir.read("arb8");
  // The third position of the head leads to the general block, whose end-plate reference is filled
  // in below.
  const std::size_t G = pos_at(b, 8);
  const std::size_t plate_at = b.size() - arb8::Tail::size;
  std::string plate;
  for (std::int16_t v : {0, 0, 1, 5, 0}) put_i16(plate, v);
  plate += std::string("sp000001.000") + '\0' + std::string("sp000001.001") + '\0';
  ASSERT_EQ(plate.size(), arb8::EndPlate::size);
  // Only the tail moves, by the 36 bytes of the record; everything in front keeps its place, so
  // the positions already stored stay valid.
  b.insert(plate_at, plate);
  std::string count;
  put_u16(count, 1);
  put_i32(count, static_cast<std::int32_t>(plate_at));
  // The reference is a 2-byte count at G + 34 followed by a 4-byte position at G + 36.
  b.replace(G + 34, 6, count);
  folder.dir.write("full", b);

  const DumpRun run = arb8dump("full");
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  std::map<std::string, int> names;
  std::size_t last = 0;
  for (const std::string& line : run.lines) {
    std::istringstream in(line);
    std::size_t at = 0;
    std::string name;
    in >> at >> name;
    // A line that does not begin with a number reads as position 0 and fails here once a higher
    // position has been seen. Equal positions are allowed.
    EXPECT_GE(at, last) << line;  // in the order of their positions
    last = at;
    ++names[name];
  }
  // The maps are compared as a whole, so an unexpected name fails as well as a wrong count. Seven
  // Nachweissumme lines are expected although only sigma is filled in above.
  const std::map<std::string, int> expected = {
      {"Kopf", 1},           {"Fehlersatz", 1},    {"Knoten", 4},      {"Allgemein", 1},
      {"Nachweissumme", 7},  {"Verhaeltnisse", 1}, {"Querschnitt", 1}, {"Teil", 1},
      {"Ecke", 2},           {"Erstordnung", 1},   {"Lastfall", 2},    {"Reaktion", 6},
      {"Station", 9},        {"Kombination", 1},   {"Beiwerte", 2},    {"Auswertungspunkt", 1},
      {"Spannungszeile", 4}, {"Stirnplatte", 1},   {"Ende", 1},
  };
  EXPECT_EQ(names, expected);

  auto has = [&run](const std::string& line) {
    for (const std::string& l : run.lines)
      if (l == line) return true;
    return false;
  };
  // The combination at 12 with its factors at 48 and 56, reactions at 64,
  // stations at 104; the error record behind the combination data.
  EXPECT_TRUE(
      has("12 Kombination typ=2 nLastfaelle=2 beiwertT=48 beiwertG=56 nX=0 X=0 nY=0 Y=0 nZ=2 Z=64 "
          "nStationen=3 stationen=104"));
  EXPECT_TRUE(has("48 Beiwerte art=T werte=1.35,1.5"));
  EXPECT_TRUE(has("56 Beiwerte art=G werte=1,1"));
  EXPECT_TRUE(has("84 Reaktion x=6 kraft=77.4 moment=0 dritter=0"));
  // Station records take 74 bytes, so the second one starts at 104 + 74 = 178. Just its position,
  // qs, x and My are checked.
  bool midspan = false;
  for (const std::string& l : run.lines)
    if (l.rfind("178 Station qs=0 x=3 ", 0) == 0 && l.find(" My=116.1 ") != std::string::npos) midspan = true;
  EXPECT_TRUE(midspan);
  // Three stations end at 104 + 3 * 74 = 326; the error record takes 28 bytes and the four nodes
  // 36 each, which gives 354 and 498.
  EXPECT_TRUE(has("0 Kopf fehlersatz=326 knoten=354 allgemein=498"));
  EXPECT_TRUE(has(std::to_string(plate_at) + " Stirnplatte fehler1=0 fehler2=0 lk=1 s=5 qs=0 eingabe=sp000001.000 "
                                             "ergebnis=sp000001.001"));
  EXPECT_TRUE(has(std::to_string(b.size() - arb8::Tail::size) + " Ende"));
  bool ratios = false;
  for (const std::string& l : run.lines)
    if (l.find(" Verhaeltnisse werte=0,0.955,0") != std::string::npos) ratios = true;
  EXPECT_TRUE(ratios);

  // Cut inside the end-plate record: exit 1, naming the reference's byte.
  folder.dir.write("cut", b.substr(0, plate_at + 20));
  const DumpRun cut = arb8dump("cut");
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_NE(cut.errors.find("Byte " + std::to_string(G + 36) + ": 1 x Stirnplatte"), std::string::npos) << cut.errors;
}

}  // namespace
