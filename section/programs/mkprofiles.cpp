// mkprofiles DIR OUT: the profile library from the dimension tables in DIR;
// mkprofiles --list FILE: the library as CSV.
#include "section/profile_builder.h"

int main(int argc, char** argv) { return section::mkprofiles_main(argc, argv); }
