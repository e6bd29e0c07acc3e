/*
 * Lets builds without wall demo writers link; registering does nothing.
 */
#include "framework/programs/demo_writers.h"

void register_wall_demo_writers() {}
