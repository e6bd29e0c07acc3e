// mkstahtrbild DIR: the pictures of the load-code schemes of the input masks.
#include "beam/input/load_scheme_pictures.h"

int main(int argc, char** argv) { return beam::mkstahtrbild_main(argc, argv); }
