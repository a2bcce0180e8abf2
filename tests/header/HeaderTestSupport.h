#pragma once

// Shared pieces of the header and row tests: the application object, a window holding a ColumnListView with
// fonts of known metrics, and a row that records the cells it is asked to draw.

#include "ColorCompare.h"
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

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace headertest {

// Ascent 9.6 and descent 2.2: the header is 1 + 13 + 3 = 17 pixels high (18 rows), labels sit on row 10 + 1.
inline const BFont&
LabelFont()
{
	static const BFont font = host::TestFont(9.6f, 2.2f, 0.0f, 6.0f);
	return font;
}

// The application object, made once for the process.
void EnsureApplication();

inline bool
SameRect(BRect a, BRect b)
{
	return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string
Describe(BRect r)
{
	return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
		+ std::to_string(r.bottom) + ")";
}

#define EXPECT_RECT(expected, actual)                                                                                  \
	EXPECT_PRED2(headertest::SameRect, expected, actual)                                                               \
		<< headertest::Describe(actual) << " instead of " << headertest::Describe(expected)
#define ASSERT_RECT(expected, actual)                                                                                  \
	ASSERT_PRED2(headertest::SameRect, expected, actual)                                                               \
		<< headertest::Describe(actual) << " instead of " << headertest::Describe(expected)

const BRect kNoRect(-1, -1, -1, -1);

const rgb_color kBackground = {216, 216, 216, 255};
const rgb_color kLight = {255, 255, 255, 255};
const rgb_color kDark = {152, 152, 152, 255};
const rgb_color kBlue = {0, 0, 229, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};

// One call of DrawItemColumn.
struct CellCall {
	int32 columnIndex;
	BRect rect;
};

// Records its cells and, when asked, fills each one with a colour of its column so that pixels can be traced.
class RecordingItem : public CLVListItem {
public:
	RecordingItem(uint32 level, bool superitem, bool expanded, float minheight) :
		CLVListItem(level, superitem, expanded, minheight)
	{
	}

	void
	DrawItemColumn(BView* owner, BRect rect, int32 columnIndex, bool) override
	{
		calls.push_back({columnIndex, rect});
		if (fill) {
			owner->SetHighColor(ColumnColor(columnIndex));
			owner->FillRect(rect);
		}
	}

	static rgb_color
	ColumnColor(int32 columnIndex)
	{
		const rgb_color colors[] = {
			{250, 250, 250, 255}, {200, 40, 40, 255}, {40, 160, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}};
		return colors[(columnIndex + 1) % 5];
	}

	BRect
	ButtonRect() const
	{
		return fExpanderButtonRect;
	}
	BRect
	ExpanderCell() const
	{
		return fExpanderColumnRect;
	}

	std::vector<CellCall> calls;
	bool fill = true;
};

// A list view that records the notifications it receives, and the sort calls made on it from outside (not the
// ones a sort call makes in turn): "SetSortKey 1", "AddSortKey 2", "SetSortMode 1 1" (ReverseSortMode, which is
// not virtual, shows as the SetSortMode it makes).
class RecordingListView : public ColumnListView {
public:
	using ColumnListView::ColumnListView;

	void
	ColumnWidthChanged(int32 columnIndex, float newWidth) override
	{
		widthChanges.push_back({columnIndex, newWidth});
		ColumnListView::ColumnWidthChanged(columnIndex, newWidth);
		if (onColumnWidthChanged)
			onColumnWidthChanged();
	}

	void
	DisplayOrderChanged(const int32* order) override
	{
		displayOrders.emplace_back(order, order + CountColumns());
		ColumnListView::DisplayOrderChanged(order);
		if (onDisplayOrderChanged)
			onDisplayOrderChanged();
	}

	void
	SetSortKey(int32 columnIndex) override
	{
		Nested call(this, "SetSortKey " + std::to_string(columnIndex));
		ColumnListView::SetSortKey(columnIndex);
	}

	void
	AddSortKey(int32 columnIndex) override
	{
		Nested call(this, "AddSortKey " + std::to_string(columnIndex));
		ColumnListView::AddSortKey(columnIndex);
	}

	void
	SetSortMode(int32 columnIndex, CLVSortMode mode) override
	{
		Nested call(this, "SetSortMode " + std::to_string(columnIndex) + " " + std::to_string(int(mode)));
		ColumnListView::SetSortMode(columnIndex, mode);
	}

	void
	SortingChanged() override
	{
		sortingChangedCount++;
	}

	void
	ClearRecords()
	{
		widthChanges.clear();
		displayOrders.clear();
		sortCalls.clear();
		sortingChangedCount = 0;
	}

	struct WidthChange {
		int32 columnIndex;
		float width;
	};
	std::vector<WidthChange> widthChanges;
	std::vector<std::vector<int32>> displayOrders;
	std::vector<std::string> sortCalls;
	int sortingChangedCount = 0;
	// Runs after each display-order notification, as a subclass reacting to it would.
	std::function<void()> onDisplayOrderChanged;
	// Runs after each width notification.
	std::function<void()> onColumnWidthChanged;

private:
	struct Nested {
		Nested(RecordingListView* list, const std::string& call) :
			fList(list)
		{
			if (fList->fSortDepth++ == 0)
				fList->sortCalls.push_back(call);
		}
		~Nested() { fList->fSortDepth--; }
		RecordingListView* fList;
	};
	int fSortDepth = 0;
};

// A window with one ColumnListView whose header and list begin at the window's left edge. The list view's frame
// is (0, 0, width, height) before the header takes its rows.
class ListWindow {
public:
	ListWindow(bool hierarchical, float width = 300, float height = 150);
	~ListWindow();

	// Shows the window and waits for its first update.
	void Show();
	// Lets the window draw what is pending.
	void
	Settle()
	{
		host::Settle();
	}

	BWindow* window;
	RecordingListView* list;
	CLVContainerView* container;
	host::Driver driver;

	// Runs f with the window locked: views are read and changed only under their window's lock.
	template <typename F>
	auto
	Locked(F f) const -> decltype(f())
	{
		struct Unlocker {
			BWindow* window;
			~Unlocker() { window->Unlock(); }
		};
		window->Lock();
		Unlocker unlocker{window};
		return f();
	}

	CLVColumnLabelView*
	Header() const
	{
		return list->ColumnLabelView();
	}
	rgb_color
	HeaderPixel(float x, float y) const
	{
		return driver.PixelAt(Header(), BPoint(x, y));
	}
	rgb_color
	ListPixel(float x, float y) const
	{
		return driver.PixelAt(list, BPoint(x, y));
	}
};

}  // namespace headertest
