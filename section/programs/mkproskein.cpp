// mkproskein DIR: the help files of the cross-section masks into DIR, the
// index "proskein.num", the help texts "proskein.hlp" and the help pictures
// of the plate masks, drawn with the metafile writer.
#include "section/help_files.h"

int main(int argc, char** argv) { return section::mkproskein_main(argc, argv); }
