#pragma once
// Scheduling of the calling thread.

#include <cstdint>

namespace plat {

// The calling thread's nice value (-20..19, lower runs sooner); 0 when it
// cannot be read.
int32_t threadNiceValue();
// Raises the calling thread one step above its normal priority: its nice
// value one lower than it was. A user without the privilege may lower a nice
// value only as far as its RLIMIT_NICE allows, by default not at all; then
// the thread keeps its priority and the call returns false with the system's
// error code in *error when given.
bool raiseThreadPriority(int32_t* error = nullptr);

} // namespace plat
