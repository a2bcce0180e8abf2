#pragma once

// The parts of a scroll bar, in its own coordinates, for tests that aim at them.

#include <ScrollBar.h>

namespace widgets {

struct ScrollBarParts {
	static BRect
	DecrementArrow(const BScrollBar& bar)
	{
		return bar.DecrementArrowFrame();
	}
	static BRect
	IncrementArrow(const BScrollBar& bar)
	{
		return bar.IncrementArrowFrame();
	}
	static BRect
	Trough(const BScrollBar& bar)
	{
		return bar.TroughFrame();
	}
	// An invalid rectangle while the bar is disabled.
	static BRect
	Thumb(const BScrollBar& bar)
	{
		bar.SyncPending();
		return bar.ThumbFrame();
	}
};

}  // namespace widgets
