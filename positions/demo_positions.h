// The positions of the demo installation that are shipped computed: every
// position of the test calculation (program code "K.990") whose PLANN
// record says it has named result values (program flag 7 "1") gets them,
// and its load-transfer data set, from its data file by the test
// calculation's own code, as if the calculation had run.
#pragma once

#include <string>

#include "framework/core/demo_installation.h"

namespace positions {

// Computes those positions of every project "C:\QUENDRA\W<n>\D1\" of the
// installation built in the target folder (its drive folder "C" stands for
// drive C while this runs). The files made go into result.written, each
// failure into result.errors (and result.ok false).
void compute_demo_positions(const std::string& target_dir, framework::DemoResult& result);

// Registers the writer of bind tables ("art bindetabelle"): the source
// "datNNNN.016.src" describes the cells, one line each,
//   zelle <i> <j> <k> | <marker> | <support> <load case> <reaction> | <factor> | <own value> | <source>
// (support, load case and reaction 0-based as in the source's data set;
// the source a reference relative to the project directory, "dat0001"),
// and the table is written through the load-transfer store.
void register_demo_bind_table_writer();

}  // namespace positions
