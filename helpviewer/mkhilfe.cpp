// mkhilfe SOURCE_DIR HELP_DIR: the help files of the help viewer and
// "helpquen.ini" from their sources.
#include "helpviewer/help_install.h"

int main(int argc, char** argv) { return helpviewer::mkhilfe_main(argc, argv); }
