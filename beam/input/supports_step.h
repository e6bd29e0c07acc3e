// The supports step of the steel-beam input: its checks that answer with
// a message of the input mask file.
#pragma once

namespace beam {

// The leaving check of one spring value: 0 when it is positive beyond the
// sign tolerance; otherwise message -76 and 2 when |wanted| is the
// direction shown, or 1 after |current| has been switched to |wanted|.
int Federtest(float spring, int wanted, int& current);

}  // namespace beam
