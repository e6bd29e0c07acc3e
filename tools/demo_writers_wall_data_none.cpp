/*
 * Without the wall model, mkdemo's call links but leaves "wand" unregistered.
 */
#include "tools/demo_writers.h"

void register_wall_data_demo_writers() {}
