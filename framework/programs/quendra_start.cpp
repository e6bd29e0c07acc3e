// quendra-start: the program start of an input program on an installation,
// with a report of what it found.
#include <iostream>

#include "framework/start_job.h"

int main() { return framework::start_job_main(std::cout); }
