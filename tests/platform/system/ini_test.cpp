#include "platform/system/ini.h"

#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::delete_profile_key;
using platform::delete_profile_section;
using platform::get_profile_int;
using platform::get_profile_keys;
using platform::get_profile_string;
using platform::write_profile_string;

// The product ini file as the programs keep it: CRLF lines, comments,
// blanks around "=", an unterminated last line.
const std::string product_ini =
    "; Einstellungen der Grafik\r\n"
    "[Graphic]\r\n"
    "Res = 2\r\n"
    "xpixels=800\r\n"
    "; Fenster\r\n"
    "x=\"640\"\r\n"
    "\r\n"
    "[VGAFont]\r\n"
    "Font_32=t'Terminal'h8w8b\r\n"
    "[graphic]\r\n"
    "Res=4\r\n"
    "[pfade]\r\n"
    "helpRoot=C:\\QUENDRA\\HILFE\\";

TEST(IniRead, SectionsAndKeysWithoutRegardToCaseDefaultsWhenMissing) {
  TestFolder dir;
  dir.write("quendra.ini", product_ini);
  const std::string ini = dir.file("quendra.ini");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Graphic", "Res", "2"},            // blanks around "=" and value trimmed
      {"GRAPHIC", "res", "2"},            // case; the first of two equal sections counts
      {" graphic ", " XPIXELS ", "800"},  // blanks around names
      {"Graphic", "x", "640"},            // enclosing quotes taken off
      {"vgafont", "font_32", "t'Terminal'h8w8b"},
      {"pfade", "helpRoot", "C:\\QUENDRA\\HILFE\\"},  // last line without line end
      {"Graphic", "y", "DEF"},                        // missing key
      {"Grafik", "Res", "DEF"},                       // missing section
      {"Graphic", "; Fenster", "DEF"},                // a comment is no key
  };
  for (const Case& c : cases)
    EXPECT_EQ(get_profile_string(c.section, c.key, "DEF", ini), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(get_profile_string("Graphic", "Res", "DEF", dir.file("missing.ini")), "DEF");
  EXPECT_EQ(get_profile_keys("graphic", ini), (std::vector<std::string>{"Res", "xpixels", "x"}));
}

TEST(IniRead, IntegersAsWindowsReadsThem) {
  TestFolder dir;
  dir.write("a.ini", "[s]\na=42\nb= -7 \nc=12abc\nd=abc\ne=\nf=+5\n");
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"a", 42}, {"b", -7}, {"c", 12}, {"d", 0}, {"e", 0}, {"f", 5}, {"missing", 99}};
  for (const Case& c : cases) EXPECT_EQ(get_profile_int("s", c.key, 99, dir.file("a.ini")), c.expected) << c.key;
}

TEST(IniWrite, ChangesOnlyTheLineConcernedAndKeepsTheRest) {
  TestFolder dir;
  dir.write("quendra.ini", product_ini);
  const std::string ini = dir.file("quendra.ini");

  // Existing key: replaced in place, the file's spelling of the key kept.
  ASSERT_TRUE(write_profile_string("GRAPHIC", "XPIXELS", "1024", ini));
  // New key in an existing section: after its last entry, before the blank line.
  ASSERT_TRUE(write_profile_string("graphic", "ypixels", "768", ini));
  // New section: at the end, the unterminated last line ended first.
  ASSERT_TRUE(write_profile_string("Laufwerke", "C", "/srv/c", ini));

  const std::string expected =
      "; Einstellungen der Grafik\r\n"
      "[Graphic]\r\n"
      "Res = 2\r\n"
      "xpixels=1024\r\n"
      "; Fenster\r\n"
      "x=\"640\"\r\n"
      "ypixels=768\r\n"
      "\r\n"
      "[VGAFont]\r\n"
      "Font_32=t'Terminal'h8w8b\r\n"
      "[graphic]\r\n"
      "Res=4\r\n"
      "[pfade]\r\n"
      "helpRoot=C:\\QUENDRA\\HILFE\\\r\n"
      "[Laufwerke]\r\n"
      "C=/srv/c\r\n";
  EXPECT_EQ(dir.read("quendra.ini"), expected);
  EXPECT_EQ(get_profile_string("laufwerke", "c", "", ini), "/srv/c");
}

TEST(IniWrite, NewFileDeleteKeyAndSection) {
  TestFolder dir;
  const std::string ini = dir.file("neu.ini");
  ASSERT_TRUE(write_profile_string("Seiten", "Schalter", "1", ini));
  ASSERT_TRUE(write_profile_string("Seiten", "Nummer", "12", ini));
  ASSERT_TRUE(write_profile_string("Andere", "k", "v", ini));
  EXPECT_EQ(dir.read("neu.ini"), "[Seiten]\r\nSchalter=1\r\nNummer=12\r\n[Andere]\r\nk=v\r\n");

  ASSERT_TRUE(delete_profile_key("SEITEN", "schalter", ini));
  EXPECT_EQ(dir.read("neu.ini"), "[Seiten]\r\nNummer=12\r\n[Andere]\r\nk=v\r\n");
  ASSERT_TRUE(delete_profile_section("seiten", ini));
  EXPECT_EQ(dir.read("neu.ini"), "[Andere]\r\nk=v\r\n");
  // Deleting what is not there changes nothing and is no failure.
  ASSERT_TRUE(delete_profile_key("Andere", "fehlt", ini));
  ASSERT_TRUE(delete_profile_section("Fehlt", ini));
  EXPECT_EQ(dir.read("neu.ini"), "[Andere]\r\nk=v\r\n");
}

TEST(IniWrite, LfFileStaysLfAndOemBytesStayAsStored) {
  TestFolder dir;
  const std::string oem = "Tr\x84ger";  // "Träger" in OEM 850
  dir.write("a.ini", "[s]\nname=" + oem + "\n");
  ASSERT_TRUE(write_profile_string("s", "neu", "\x81", dir.file("a.ini")));
  EXPECT_EQ(dir.read("a.ini"), "[s]\nname=" + oem + "\nneu=\x81\n");
  EXPECT_EQ(get_profile_string("s", "name", "", dir.file("a.ini")), oem);
}

TEST(IniWrite, EntriesThatWouldBreakTheLineStructureAreRefused) {
  TestFolder dir;
  dir.write("a.ini", "[Seiten]\r\nNummer=1\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"Seiten", "Nummer", "2\r\n[Laufwerke]\r\nC=/"},  // a value planting a section
      {"Seiten", "Num\nmer", "2"},
      {"Seiten", "a=b", "2"},
      {"Seiten", "  ", "2"},
      {"Sei]ten", "k", "2"},
      {"", "k", "2"},
  };
  for (const Case& c : cases) EXPECT_FALSE(write_profile_string(c.section, c.key, c.value, dir.file("a.ini"))) << c.key;
  EXPECT_EQ(dir.read("a.ini"), "[Seiten]\r\nNummer=1\r\n");
}

TEST(IniWrite, UnwritableFolderFailsAndLeavesNoFile) {
  TestFolder dir;
  EXPECT_FALSE(write_profile_string("s", "k", "v", dir.file("fehlt/a.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.path / "fehlt"));
}

TEST(IniWrite, AFileThatCannotBeReadIsNeverReplaced) {
  // The ini file is there but this user may only write it (the folder is
  // writable). A write or a delete must not replace the file by the little it
  // knows of it: the other sections would be lost.
  TestFolder dir;
  dir.write("quendra.ini", product_ini);
  const std::string ini = dir.file("quendra.ini");
  ASSERT_EQ(::chmod(ini.c_str(), 0200), 0);
  // Root reads every file: the writes then run in a child as an ordinary user.
  const uid_t nobody = 65534;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chown(ini.c_str(), nobody, nobody), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(2);
    int refused = 0;
    refused += write_profile_string("Graphic", "Res", "3", ini) ? 0 : 1;
    refused += write_profile_string("Neu", "k", "v", ini) ? 0 : 1;
    refused += delete_profile_key("Graphic", "Res", ini) ? 0 : 1;
    refused += delete_profile_section("pfade", ini) ? 0 : 1;
    ::_exit(refused == 4 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a write or delete on an unreadable file was reported as done";
  ::chmod(ini.c_str(), 0600);
  EXPECT_EQ(dir.read("quendra.ini"), product_ini);
}

}  // namespace
