#pragma once

// Assertions of states the library cannot reach unless it is wrong (a column list out of step with another, a
// gesture holding a column that is gone). Debug builds raise the debugger assertion instead of recovering
// quietly; release builds compile them away, so each stays cheap and the code after it still copes.

#include <Debug.h>

#ifndef NDEBUG
#define CLV_STATE_ASSERT(condition)                                                                                    \
	((condition) ? (void)0 : (void)_debuggerAssert(__FILE__, __LINE__, "impossible state: " #condition))
#else
#define CLV_STATE_ASSERT(condition) ((void)0)
#endif
