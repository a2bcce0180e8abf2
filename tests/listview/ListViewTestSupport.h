#pragma once

// Shared pieces of the list view tests: a window holding a ColumnListView (hidden and locked by the test thread
// unless shown), rows and columns that record what the list view tells them, and readers of the two item lists.

#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVListItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <View.h>
#include <Window.h>

#include <host/Clock.h>
#include <host/Driver.h>
#include <host/TestFont.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace listviewtest {

void EnsureApplication();

// Ascent 9.6 and descent 2.2: header 1 + (10 + 3) + 3 = 17 pixels high, 18 rows; rows 13 high from Update.
const BFont& LabelFont();

const BRect kNoRect(-1, -1, -1, -1);

inline bool
SameRect(BRect a, BRect b)
{
	return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(BRect r);

#define EXPECT_RECT(expected, actual)                                                                                  \
	EXPECT_PRED2(listviewtest::SameRect, expected, actual)                                                             \
		<< listviewtest::Describe(actual) << " instead of " << listviewtest::Describe(expected)

// A row with a name, up to three small values for sorting, and a record of the notifications it got.
class TestItem : public CLVListItem {
public:
	TestItem(
		const std::string& name, uint32 level = 0, bool superitem = false, bool expanded = false, float minheight = 0) :
		CLVListItem(level, superitem, expanded, minheight),
		name(name)
	{
	}
	~TestItem() override { destroyed++; }

	void DrawItemColumn(BView* owner, BRect rect, int32 columnIndex, bool complete) override;
	void
	ColumnWidthChanged(int32 columnIndex, float width, ColumnListView*) override
	{
		widths.push_back({columnIndex, width});
	}
	void
	FrameChanged(int32 columnIndex, BRect frame, ColumnListView*) override
	{
		frames.push_back({columnIndex, frame});
	}

	BRect
	ButtonRect() const
	{
		return fExpanderButtonRect;
	}
	float
	MinHeight() const
	{
		return fMinHeight;
	}

	struct Width {
		int32 column;
		float width;
	};
	struct Frame {
		int32 column;
		BRect frame;
	};

	std::string name;
	int values[3] = {0, 0, 0};
	std::vector<Width> widths;
	std::vector<Frame> frames;
	static int destroyed;
};

// Compares values[columnIndex]; the result's size is the difference times 37, so that only its sign may count.
int CompareValues(const CLVListItem* a, const CLVListItem* b, int32 columnIndex);

// A column that counts its destructions and shows its layout members.
class TestColumn : public CLVColumn {
public:
	TestColumn(const char* label, float width, uint32 flags = 0) :
		CLVColumn(label, width, flags, 4)
	{
	}
	~TestColumn() override { destroyed++; }

	float
	Begin() const
	{
		return fBeginX;
	}
	float
	End() const
	{
		return fEndX;
	}
	bool
	Shifted() const
	{
		return fIndentShifted;
	}

	static int destroyed;
};

// A list view that counts SortingChanged and shows its protected state.
class TestListView : public ColumnListView {
public:
	using ColumnListView::ColumnListView;
	using ColumnListView::SortFullListSegment;
	using ColumnListView::SortItemsInThisLevel;
	using ColumnListView::SortListArray;

	void
	SortingChanged() override
	{
		sortingChanged++;
	}
	int32
	ExpanderColumn() const
	{
		return fExpanderColumn;
	}
	const BList&
	SortKeys() const
	{
		return fSortKeyList;
	}

	int sortingChanged = 0;
};

// A window with one list view whose frame is (0, 0, width, height) before the header takes its rows. The
// window stays hidden and locked by the test thread until Show(). Rows added are kept here and deleted after
// the window, since the list view never deletes them.
class ListWindow {
public:
	explicit ListWindow(bool hierarchical, float width = 300, float height = 150, bool scrollBars = false);
	~ListWindow();

	void
	Show()
	{
		driver.ShowAndWait();
	}
	void
	Lock()
	{
		window->Lock();
	}
	void
	Unlock()
	{
		window->Unlock();
	}

	TestItem* NewItem(
		const std::string& name, uint32 level = 0, bool superitem = false, bool expanded = false, float minheight = 0);

	std::vector<std::unique_ptr<TestItem>> items;
	BWindow* window;
	TestListView* list;
	CLVContainerView* container;
	host::Driver driver;
};

// The names of the full list's rows and of the platform list's rows, in order, joined by spaces.
std::string FullNames(ColumnListView* list);
std::string VisibleNames(ColumnListView* list);

}  // namespace listviewtest
