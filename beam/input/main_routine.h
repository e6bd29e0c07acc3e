// The steel-beam input program kavo1: its main routine, the input step
// sequence and the temporary save.
#pragma once

namespace beam {

// Starts the framework and runs the positions the position manager hands
// over (with a position name on the command line that position alone);
// ends the program by chaining, never returns.
[[noreturn]] void Kavo1main();

// The input step sequence of the current position (state 1 new, 3
// chosen): the step menu, the steps in their order, and at the end the
// work file, the bind table and the load-transfer data set. Returns the
// input end code (also in commal.field_return_code): 3 when the input was
// left without writing anything.
int Kavoe(int& status);

// The temporary save: the input as it stands into the work file, the
// position saved with the current step.
void Ippa();

// The step table: the input step of an item (1..9) and its step word.
struct InputStep {
  const char* title;  // German, shown by a step that is not available yet
  int step_word;
};
const InputStep& input_step(int item);

}  // namespace beam
