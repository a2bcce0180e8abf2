#pragma once

// Assertions of states the outline code cannot reach unless it is wrong (the lists disagreeing in their counts,
// a sort that lost a row). Debug builds raise the debugger assertion; release builds compile them away. They
// are cheap on purpose: the full self-check, ColumnListView::OutlineInconsistency, is O(n) and left to tests
// and fuzzers.

#include <Debug.h>

#ifndef NDEBUG
#define CLV_OUTLINE_ASSERT(condition)                                                                                  \
	((condition) ? (void)0 : (void)_debuggerAssert(__FILE__, __LINE__, "impossible outline state: " #condition))
#else
#define CLV_OUTLINE_ASSERT(condition) ((void)0)
#endif
