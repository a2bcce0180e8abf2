#pragma once

// The host's own reading of a BList in runs, which leaves a chunked list as it is (Items() would make it one
// array). Applications have no way to reach it.

#include <List.h>

namespace app {

struct ListAccess {
	// The items stored one after another from index on: *items is the first; returns how many, 0 when index
	// is outside the list.
	static int32
	Run(const BList* list, int32 index, void* const** items)
	{
		return list->_Run(index, items);
	}
};

}  // namespace app
