// mkverfbild DIR: the explanation picture of the deformations of the
// result listing.
#include "beam/output/deformation_picture.h"

int main(int argc, char** argv) { return kavo3::mkverfbild_main(argc, argv); }
