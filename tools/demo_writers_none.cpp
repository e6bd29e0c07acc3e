/*
 * Empty alternative to demo_writers.cpp; linking both would define the function twice.
 */
#include "tools/demo_writers.h"

void register_program_demo_writers() {}
