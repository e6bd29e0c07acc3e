// quendra-files: prints a project file for checks and debugging (read only).
//   quendra-files plann|stapcom|lposn|arbi|stap|posdum|bind FILE
#include <iostream>

#include "positions/file_listing.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: quendra-files plann|stapcom|lposn|arbi|stap|posdum|bind DATEI\n";
    return 2;
  }
  const positions::FileListing listing = positions::list_project_file(argv[1], argv[2]);
  if (!listing.ok) {
    std::cerr << listing.error << "\n";
    return 1;
  }
  for (const std::string& line : listing.lines) std::cout << line << "\n";
  return 0;
}
