// The position data files: work-file names, taking and returning copies,
// failed copies, and the position description in its two forms.

#include "positions/position_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "positions_fixture.h"
#include "services/general/file_services.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using fixture::padded;

// Checks the copying between a position's stored files in the project directory and the work files
// in the program directory, in both directions. The first half drives the copy calls and compares
// bytes on disk, including refused and failed copies, where a stale work file must disappear. The
// second half writes a description through both writers, reads it back through both readers, and
// then feeds the readers short or odd files. The cases share the fixture's project and program
// directories and the global compos.
constexpr int unit = 7;

class PositionFiles : public positions_fixture::Project {};

TEST_F(PositionFiles, WorkFileNames) {
  struct Case {
    int code;
    const char* name;
  };
  // 999 is the last code that yields a name; 1000 yields an empty one, which is why Datu with code
  // 1000 copies nothing further down.
  for (const Case& c : {Case{0, "arb0"}, Case{1, "arb1"}, Case{16, "arb16"}, Case{100, "arb100"}, Case{999, "arb999"},
                        Case{1000, ""}}) {
    EXPECT_EQ(work_file_name(c.code), c.name);
  }
}

TEST_F(PositionFiles, CopiesTakenAndReturned) {
  fixture::write_bytes(project / "dat0012.016", "Bindungen\n");
  // Starts at a value no successful copy leaves, so the 0 checked below must have been written by
  // Datu.
  int status = -9;
  EXPECT_EQ(Datu(12, 16, 1, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb16"), "Bindungen\n");

  fixture::write_bytes(program_dir / "arb16", "geaendert\n");
  // Mode 2 is the way back: the changed arb16 replaces dat0012.016, while mode 1 filled arb16 from
  // it.
  EXPECT_EQ(Datu(12, 16, 2, status), 0);
  EXPECT_EQ(fixture::read_bytes(project / "dat0012.016"), "geaendert\n");

  // Ldatena and Sdatena take no position argument; they use this global, so 3 pairs dat0003.001
  // with arb1.
  compos.position_number = 3;
  fixture::write_bytes(project / "dat0003.001", "Eingabe 3\n");
  Ldatena(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb1"), "Eingabe 3\n");
  fixture::write_bytes(program_dir / "arb1", "Eingabe 3 neu\n");
  Sdatena(status);
  EXPECT_EQ(fixture::read_bytes(project / "dat0003.001"), "Eingabe 3 neu\n");

  // The values on either side of the two valid modes, 1 and 2.
  for (const int mode : {0, 3}) {
    EXPECT_EQ(Datu(12, 16, mode, status), datu_no_copy);
  }
  EXPECT_EQ(Datu(12, 1000, 1, status), datu_no_copy);
}

TEST_F(PositionFiles, FailedCopyLeavesNoWorkFile) {
  // The work file of position 1, opened before, must not stay for position 2.
  fixture::write_bytes(program_dir / "arb1", "Eingabe von Position 1\n");
  int status = 0;
  // dat0002.001 was never written, so the source is absent.
  EXPECT_EQ(Datu(2, 1, 1, status), services::copy_source_unreadable);
  EXPECT_FALSE(fs::exists(program_dir / "arb1"));
}

TEST_F(PositionFiles, ReadOnlyPositionFileInAProgramWithoutLocks) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes every file";
  fixture::write_bytes(project / "dat0004.001", "schreibgeschuetzt\n");
  // The file stays readable, so the refusal comes from the missing write permission and not from a
  // failed read.
  fs::permissions(project / "dat0004.001", fs::perms::owner_read | fs::perms::group_read);
  fixture::write_bytes(program_dir / "arb1", "alt\n");
  int status = 0;
  EXPECT_EQ(Datu(4, 1, 1, status), datu_read_only);
  EXPECT_FALSE(fs::exists(program_dir / "arb1"));
}

std::string line(const std::string& text) { return text + "\r\n"; }

TEST_F(PositionFiles, DescriptionReadersAndWriters) {
  Description d;
  d[0] = Text<66>("Erste Zeile");
  // The explicit length 7 keeps the text behind the NUL; without it the string would end after
  // "mit".
  d[1] = Text<66>(std::string("mit\0NUL", 7));
  d[24] = Text<66>(std::string(66, 'z'));
  int status = -1;
  // Only the first 11 characters name the file: the bytes are expected in dat0012.000, without
  // "xyz".
  Sdat0(unit, Text<14>("dat0012.000xyz"), d, status, 10);
  EXPECT_EQ(status, 0);
  std::string expected;
  for (const auto& l : d) expected += line(l.str());
  EXPECT_EQ(fixture::read_bytes(project / "dat0012.000"), expected);
  Sarb0(unit, d, status, 10);
  EXPECT_EQ(fixture::read_bytes(program_dir / "arb0"), expected);

  Description from_file, from_work;
  framework::Dat0(unit, Text<14>("dat0012.000"), from_file, status, 10);
  EXPECT_EQ(status, 0);
  Larb0(unit, from_work, status, 10);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(from_work, d);                       // the work copy as it is
  EXPECT_EQ(from_file[1].trimmed(), "mit NUL");  // the position file with the NUL made a blank
  EXPECT_EQ(from_file[24], d[24]);
}

TEST_F(PositionFiles, ShortDescriptionsAndEndOfFileLines) {
  const std::string eof(1, static_cast<char>(26));
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;  // the first lines expected, the rest blank
  };
  const Case cases[] = {
      {"three lines", line("a") + line("b") + line("c"), {"a", "b", "c"}},
      {"end-of-file character in front of text", line("a") + line(eof + "noch Text") + line("c"), {"a", "", "c"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::write_bytes(project / "dat0005.000", c.bytes);
    fixture::write_bytes(program_dir / "arb0", c.bytes);
    Description from_file, from_work;
    // Old text in every line shows whether the readers really blank the lines the file does not
    // supply.
    from_file.fill(Text<66>("alt"));
    from_work.fill(Text<66>("alt"));
    int status = 0;
    framework::Dat0(unit, Text<14>("dat0005.000"), from_file, status, 10);
    Larb0(unit, from_work, status, 10);
    for (std::size_t k = 0; k < 25; ++k) {
      // With three lines in the file, k = 3 to 24 must read blank. A line starting with character
      // 26 reads blank too, yet the "c" after it still arrives at k = 2.
      const std::string want = k < c.lines.size() ? c.lines[k] : "";
      EXPECT_EQ(from_file[k].trimmed(), want) << k;
      EXPECT_EQ(from_work[k].trimmed(), want) << k;
    }
  }
  // A missing description is created empty by the open and reads blank.
  Description d;
  d.fill(Text<66>("alt"));
  int status = 0;
  framework::Dat0(unit, Text<14>("dat0006.000"), d, status, 10);
  EXPECT_TRUE(fs::exists(project / "dat0006.000"));
  for (const auto& l : d) EXPECT_EQ(l.trimmed(), "");
}

}  // namespace
