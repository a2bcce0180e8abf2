#pragma once

// A shown window with one ColumnListView of CLVEasyItem rows, for the tests of the additions to the classic
// interface: columns "Name" (120 wide) and "Size" (60), rows made from an outline written as text.

#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <Window.h>

#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace featuretest {

void EnsureApplication();

// A list view whose children-on-demand hook runs a function the test sets.
class FeatureListView : public ColumnListView {
public:
	using ColumnListView::ColumnListView;
	void
	AddSubitemsOnDemand(CLVListItem* item) override
	{
		hookCalls++;
		if (onDemand)
			onDemand(item);
	}
	std::function<void(CLVListItem*)> onDemand;
	int hookCalls = 0;
};

class FeatureWindow {
public:
	// The list's frame is (0, 0, width, height) before the header takes its rows; scroll bars on both sides.
	// A hierarchical list has an expander column first, with expanderFlags added to its own.
	FeatureWindow(bool hierarchical, float width = 300, float height = 200, uint32 expanderFlags = 0);
	~FeatureWindow();

	// Rows from lines of "<indent two spaces per level><name>[/size]"; a line followed by a deeper one is a
	// collapsed superitem unless its name ends in '+' (expanded; the '+' is dropped).
	void AddOutline(const std::vector<std::string>& lines);
	CLVEasyItem* NewItem(const std::string& name, const std::string& size = "", uint32 level = 0,
		bool superitem = false, bool expanded = false);
	CLVEasyItem* Find(const std::string& name) const;

	// Shows the window, makes the list the focus, and leaves the window unlocked.
	void Show();
	// Injects a key and lets the window handle it.
	void Key(const char* bytes, uint32 modifiers = 0);
	void Type(const char* text);

	// Under the window's lock.
	std::string Visible();
	std::string Selected();

	std::vector<std::unique_ptr<CLVEasyItem>> items;
	BWindow* window;
	FeatureListView* list;
	CLVContainerView* container;
	CLVColumn* name;
	CLVColumn* size;
	host::Driver driver;
};

// Whether any pixel in the rectangle (window coordinates) is darker than mid grey: text or an arrow.
bool HasInk(const host::Driver& driver, BRect rect);
// The left-most and right-most x of dark pixels in the rectangle; (-1, -1) when there are none.
std::pair<float, float> InkSpan(const host::Driver& driver, BRect rect);

}  // namespace featuretest
