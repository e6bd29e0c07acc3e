// The command line of the text output program, in the forms the chain
// builds (words split by the suite's splitter, in UTF-8):
//
//   Textavo32 /s KAVO /prj "C:\Haus Meier" /pos 1.01       show
//   Textavo32 /p /s KAVO /prj ... /pos ...                 print
//   Textavo32 /prj ... /pos ...    Textavo32 /p /prj ...   one position of a batch run
//   Textavo32 /s KAVO /prj c:\quendra /pos druck.lst       the file druck.lst
//   Textavo32 "C:\Haus Meier\1.01"   Textavo32 druck.lst   a file offered to a viewer
//
// "--pdf FILE" before these words writes the pages into FILE and ends
// without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace textavo {

struct Request {
  bool print = false;    // "/p": print (or a PDF) and end; otherwise show
  std::string program;   // the calling program's second name after "/s"
  std::string project;   // "/prj": a catalogue name "C:\Name", a project directory or "c:\quendra"
  std::string position;  // "/pos": the position name or "druck.lst"
  std::string pdf;       // "--pdf": host path of the PDF to write
  std::string error;     // not empty: the line could not be understood (German message)
};

// The request of the words after the program's own name.
Request parse_command_line(const std::vector<std::string>& words);

// The request of a file offered to a running viewer ("C:\Name\1.01" or
// "druck.lst"), in show mode.
Request request_of_offered_file(std::string_view offered);

}  // namespace textavo
