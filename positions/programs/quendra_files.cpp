// quendra-files: prints a project file for checks and debugging (read only).
//   quendra-files plann|stapcom|lposn|arbi|stap|posdum|bind|reactions FILE
//   quendra-files beam|beamopt FILE     (with the steel-beam input in the build)
//   quendra-files wall FILE             (with the retaining-structure model in the build)
// FILE is a name of the programs ("C:\QUENDRA\W1\D1\PLANN", with the drive
// folders of QUENDRA_DRIVE_<letter>) or a path of this machine: an absolute
// path given here on the command line names the file on a drive C that
// stands for the root folder.
#include <iostream>
#include <string>

#include "platform/system/paths.h"
#include "positions/file_listing.h"
#include "positions/programs/more_listings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: quendra-files plann|stapcom|lposn|arbi|stap|posdum|bind|reactions|beam|beamopt|wall DATEI\n";
    return 2;
  }
  const std::string file = argv[2];
  if (!file.empty() && file[0] == '/') platform::set_drive_root('C', "/");
  const auto program_listing = list_program_file(argv[1], file);
  const positions::FileListing listing =
      program_listing ? *program_listing : positions::list_project_file(argv[1], file);
  if (!listing.ok) {
    std::cerr << listing.error << "\n";
    return 1;
  }
  for (const std::string& line : listing.lines) std::cout << line << "\n";
  return 0;
}
