// mkdemo without the help viewer in the build: no help files.
#include "tools/demo_writers.h"

void register_help_demo_writers() {}
