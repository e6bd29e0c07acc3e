/*
 * Lets builds without beam demo writers link; registering does nothing.
 */
#include "framework/programs/demo_writers.h"

void register_beam_demo_writers() {}
