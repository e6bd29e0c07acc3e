// Textavo32: shows, prints and writes as PDF the print list of a position.
#include "textavo/textavo_main.h"

int main(int argc, char** argv) { return textavo::run_textavo(argc, argv); }
