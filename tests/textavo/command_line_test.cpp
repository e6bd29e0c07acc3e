// The command line in every form the chain builds, and where it leads: the
// print list found, or the message that says what is missing.
#include <gtest/gtest.h>

#include "platform/system/process.h"
#include "textavo/command_line.h"
#include "textavo/print_list_location.h"
#include "textavo_fixture.h"

namespace {

using textavo::Request;

// Turns a whole command line into the parsed request, the way a started program would see it:
// split_command_line resolves the quotes, the program name is dropped, and parse_command_line gets
// only the arguments. Both the parser tests and the print list tests go through here, so their
// tables can hold lines as they are typed.
Request request_of(const std::string& line) {
  std::vector<std::string> words = platform::split_command_line(line);
  // An empty line gives no words, and erasing the first element of an empty vector is undefined.
  if (!words.empty()) words.erase(words.begin());
  return textavo::parse_command_line(words);
}

TEST(CommandLine, EveryFormOfTheChain) {
  struct Case {
    const char* line;
    bool print;
    const char* program;
    const char* project;
    const char* position;
    const char* pdf;
  };
  // Quotes keep blanks inside one value. A single argument with a path is divided at its last
  // backslash, so "C:\Haus Müller\Trägér 1" gives the project "C:\Haus Müller" and the position
  // "Trägér 1"; a bare "druck.lst" gets the project "c:\quendra". Switches count in either case,
  // but values keep theirs: "/S kavo" gives "kavo".
  const Case cases[] = {
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos 1.01", false, "KAVO", "C:\\Haus Müller", "1.01", ""},
      {"Textavo32.exe /p /s KAVO /prj \"C:\\Haus Müller\" /pos \"Trägér 1\"", true, "KAVO", "C:\\Haus Müller",
       "Trägér 1", ""},
      {"Textavo32.exe /prj C:\\Lager /pos 12A", false, "", "C:\\Lager", "12A", ""},
      {"Textavo32.exe /p /prj C:\\Lager /pos 12A", true, "", "C:\\Lager", "12A", ""},
      {"Textavo32.exe /s KAVO /prj c:\\quendra /pos druck.lst", false, "KAVO", "c:\\quendra", "druck.lst", ""},
      {"Textavo32.exe \"C:\\Haus Müller\\Trägér 1\"", false, "", "C:\\Haus Müller", "Trägér 1", ""},
      {"Textavo32.exe druck.lst", false, "", "c:\\quendra", "druck.lst", ""},
      {"Textavo32 --pdf \"/tmp/a b.pdf\" /p /s KAVO /prj C:\\Lager /pos 1.01", true, "KAVO", "C:\\Lager", "1.01",
       "/tmp/a b.pdf"},
      {"Textavo32.exe /P /S kavo /PRJ C:\\Lager /POS 1.01", true, "kavo", "C:\\Lager", "1.01", ""},
  };
  // The line is added to each expectation because all rows fail at the same place in the source.
  for (const Case& c : cases) {
    const Request r = request_of(c.line);
    EXPECT_EQ(r.error, "") << c.line;
    EXPECT_EQ(r.print, c.print) << c.line;
    EXPECT_EQ(r.program, c.program) << c.line;
    EXPECT_EQ(r.project, c.project) << c.line;
    EXPECT_EQ(r.position, c.position) << c.line;
    EXPECT_EQ(r.pdf, c.pdf) << c.line;
  }
}

// Covers missing arguments, a switch without its value, an unknown switch, a word too many, and a
// bare name that, unlike "druck.lst", is not accepted as a position. Only the presence of an error
// is checked, so its wording may change.
TEST(CommandLine, LinesThatSayNothingUsable) {
  const char* lines[] = {
      "Textavo32.exe",
      "Textavo32.exe /s KAVO",
      "Textavo32.exe /s KAVO /prj C:\\Lager",
      "Textavo32.exe /s KAVO /prj C:\\Lager /pos",
      "Textavo32.exe /x /prj C:\\Lager /pos 1.01",
      "Textavo32.exe /prj C:\\Lager /pos 1.01 zuviel",
      "Textavo32.exe --pdf",
      "Textavo32.exe nurname",
  };
  for (const char* line : lines) EXPECT_NE(request_of(line).error, "") << line;
}

TEST(PrintListLocation, FoundOrTheMessageThatSaysWhat) {
  // Must live until the loop ends, since find_print_list looks up the projects and files of this
  // installation.
  textavo_fixture::Installation installation;
  struct Case {
    const char* line;
    const char* print_list;    // found; or nullptr
    const char* message_part;  // a part of the message when not found
    // The expected name where it is checked; nullptr leaves it unchecked and does not mean that
    // the name is empty.
    const char* project_name;
  };
  // The drive letter comes back in the case it was given: "c:\Haus Müller" leads to
  // "c:\QUENDRA\W3\D1". A project directory works with or without its closing backslash. A
  // trailing blank in "1.01 " does no harm, but "1.0" must not match "1.01" by its beginning, and
  // a position with "..\" is refused as a name.
  const Case cases[] = {
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos 1.01", "C:\\QUENDRA\\W3\\D1\\dat0001.003", "",
       "Haus Müller, Neubau"},
      {"Textavo32.exe /p /s KAVO /prj \"C:\\Haus Müller\" /pos \"Trägér 1\"", "C:\\QUENDRA\\W3\\D1\\dat0002.003", "",
       "Haus Müller, Neubau"},
      {"Textavo32.exe /prj \"C:\\Haus Müller\" /pos 1.01", "C:\\QUENDRA\\W3\\D1\\dat0001.003", "", nullptr},
      {"Textavo32.exe /p /prj \"c:\\Haus Müller\" /pos \"Trägér 1\"", "c:\\QUENDRA\\W3\\D1\\dat0002.003", "", nullptr},
      {"Textavo32.exe /s KAVO /prj c:\\quendra /pos druck.lst", "c:\\quendra\\druck.lst", "", nullptr},
      {"Textavo32.exe druck.lst", "c:\\quendra\\druck.lst", "", nullptr},
      {"Textavo32.exe \"C:\\Haus Müller\\Trägér 1\"", "C:\\QUENDRA\\W3\\D1\\dat0002.003", "", nullptr},
      {"Textavo32.exe /s KAVO /prj C:\\QUENDRA\\W3\\D1 /pos 1.01", "C:\\QUENDRA\\W3\\D1\\dat0001.003", "",
       "Haus Müller, Neubau"},
      {"Textavo32.exe /s KAVO /prj C:\\QUENDRA\\W3\\D1\\ /pos 1.01", "C:\\QUENDRA\\W3\\D1\\dat0001.003", "", nullptr},
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müler\" /pos 1.01", nullptr, "\"Haus Müler\" ist im Projektkatalog",
       nullptr},
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos 9.99", nullptr, "Position \"9.99\" ist im Projekt",
       nullptr},
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos \"1.01 \"", "C:\\QUENDRA\\W3\\D1\\dat0001.003", "",
       nullptr},
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos 1.0", nullptr, "\"1.0\"", nullptr},
      {"Textavo32.exe /s KAVO /prj \"C:\\Haus Müller\" /pos 12A", nullptr, "keine Druckliste", nullptr},
      {"Textavo32.exe /s KAVO /prj C:\\Lager /pos 1.01", nullptr, "keine Positionsliste", nullptr},
      {"Textavo32.exe /s KAVO /prj C:\\Böse /pos 1.01", nullptr, "nicht eingetragen", nullptr},
      {"Textavo32.exe /s KAVO /prj D:\\Lager /pos 1.01", nullptr, "Projektkatalog D:\\QUENDRA\\cpr00000.000", nullptr},
      {"Textavo32.exe /s KAVO /prj Lager /pos 1.01", nullptr, "weder ein Projektname", nullptr},
      {"Textavo32.exe /s KAVO /prj c:\\quendra /pos ..\\druck.lst", nullptr, "kein Name einer Position", nullptr},
  };
  for (const Case& c : cases) {
    const textavo::Located l = textavo::find_print_list(request_of(c.line));
    // print_list decides which half of a row counts: the path when it is set, otherwise
    // message_part, which is searched for inside the longer message.
    if (c.print_list) {
      EXPECT_TRUE(l.found) << c.line << ": " << l.message;
      EXPECT_EQ(l.print_list, c.print_list) << c.line;
      if (c.project_name) {
        EXPECT_EQ(l.project_name, c.project_name) << c.line;
      }
    } else {
      EXPECT_FALSE(l.found) << c.line;
      EXPECT_NE(l.message.find(c.message_part), std::string::npos) << c.line << ": " << l.message;
    }
  }
}

}  // namespace
