/*
 * Lets mkdemo link without the plot library; "nummerntexte" gets no writer.
 */
#include "tools/demo_writers.h"

void register_wall_demo_writers() {}
