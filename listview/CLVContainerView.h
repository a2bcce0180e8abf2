#pragma once

// The scroll view that holds a ColumnListView's header above the list and carries the scroll bars. The list view
// builds it; the application adds it, not the list view, to a window.

#include "BetterScrollView.h"

class ColumnListView;

class CLVContainerView : public BetterScrollView {
public:
	CLVContainerView(ColumnListView* target, uint32 resizingMode, uint32 flags, bool horizontal, bool vertical,
		bool scroll_view_corner, border_style border);
	~CLVContainerView() override;

	minimax layoutprefs() override;
	BRect layout(BRect rect) override;

	bool
	IsBeingDestroyed() const
	{
		return fIsBeingDestroyed;
	}

private:
	friend class ColumnListView;

	// Set first thing in the destructor: the list view, deleted as one of the children, then leaves the
	// container alone.
	bool fIsBeingDestroyed;
};
