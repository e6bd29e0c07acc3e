/*
 * Without the beam module, no writer is registered for "traeger" entries.
 */
#include "tools/demo_writers.h"

void register_beam_demo_writers() {}
