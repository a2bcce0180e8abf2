#include "CLVContainerView.h"

#include "ColumnListView.h"


CLVContainerView::CLVContainerView(ColumnListView* target, uint32 resizingMode, uint32 flags, bool horizontal,
	bool vertical, bool scroll_view_corner, border_style border) :
	BetterScrollView(NULL, target, resizingMode, flags, horizontal, vertical, scroll_view_corner, border),
	fIsBeingDestroyed(false)
{
}


CLVContainerView::~CLVContainerView()
{
	fIsBeingDestroyed = true;
	// The list view goes with the children when the view base is destroyed, after this part of the object
	// is gone; it must find no container to delete then.
	ColumnListView* list = static_cast<ColumnListView*>(fTarget);
	if (list != NULL && list->fContainer == this)
		list->fContainer = NULL;
}


minimax
CLVContainerView::layoutprefs()
{
	return BetterScrollView::layoutprefs();
}


BRect
CLVContainerView::layout(BRect rect)
{
	return BetterScrollView::layout(rect);
}
