#pragma once

// What a ColumnListView keeps for the additions to the classic interface: options, the type-ahead state and its
// index, the tooltip. Made on first use, so a list that uses none of them carries one null pointer.

#include <SupportDefs.h>

#include <memory>
#include <string>

#include "CLVTooltipPrivate.h"
#include "CLVTypeAheadIndexPrivate.h"

class BListItem;

class CLVListExtras {
public:
	uint32 options = 0;
	std::unique_ptr<CLVTooltip> tooltip;  // made when the option is first used

	// Type-ahead.
	int32 typeAheadColumn = -1;  // as the application set it; -1 for the sort key
	std::string typed;           // the prefix typed so far
	bigtime_t lastKeyTime = 0;   // when its last character came
	CLVTypeAheadIndex index;
	// What the index was built from; a difference means the visible rows changed and it is built again.
	struct Source {
		int32 column = -1;
		int32 count = -1;
		int32 fullCount = -1;
		const void* items = NULL;
		const BListItem* first = NULL;
		const BListItem* middle = NULL;
		const BListItem* last = NULL;
		bool
		operator==(const Source& o) const
		{
			return column == o.column && count == o.count && fullCount == o.fullCount && items == o.items
				&& first == o.first && middle == o.middle && last == o.last;
		}
	} indexSource;
};
