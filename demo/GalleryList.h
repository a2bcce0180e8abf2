#pragma once

// The gallery's list view: a ColumnListView whose children-on-demand hook runs what the gallery's user set, so a
// step can show a folder whose entries the application adds when it is first opened.

#include <functional>

#include "ColumnListView.h"

namespace gallery {

class GalleryList : public ColumnListView {
public:
	using ColumnListView::ColumnListView;

	void
	AddSubitemsOnDemand(CLVListItem* item) override
	{
		if (fOnDemand)
			fOnDemand(item);
	}

	void
	SetOnDemandHandler(std::function<void(CLVListItem*)> handler)
	{
		fOnDemand = handler;
	}

private:
	std::function<void(CLVListItem*)> fOnDemand;
};

}  // namespace gallery
