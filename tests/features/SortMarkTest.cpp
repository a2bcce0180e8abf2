// The sort marks in the header, read as pixels: none without the option, a triangle pointing up or down for the
// sort mode, the rank of a secondary key, and the mark following the cell's end when the column is resized.

#include "FeatureTestSupport.h"

namespace {

using namespace featuretest;

class SortMarks : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(false, 300, 120));
		w->window->Lock();
		w->list->AddItem(w->NewItem("b", "2"));
		w->list->AddItem(w->NewItem("a", "1"));
		w->list->SetSortKey(w->list->IndexOfColumn(w->name));
		w->window->Unlock();
		w->Show();
	}

	// The header cell's interior right end of a column (window coordinates), where the mark goes.
	BRect
	MarkArea(CLVColumn* column)
	{
		w->window->Lock();
		BRect cell = w->items[0]->ItemColumnFrame(w->list->IndexOfColumn(column), w->list);
		BView* header = w->list->ColumnLabelView();
		BRect area(cell.right - 12, 1, cell.right - 2, header->Bounds().bottom - 1);
		area = header->ConvertToScreen(area);
		area.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
		w->window->Unlock();
		return area;
	}

	// The ink's width in the first and the last row of the mark area that have ink: an upward triangle is
	// narrower at its top.
	std::pair<float, float>
	TopAndBottomWidth(BRect area)
	{
		std::vector<float> widths;
		for (float y = area.top; y <= area.bottom; y++) {
			std::pair<float, float> row = InkSpan(w->driver, BRect(area.left, y, area.right, y));
			if (row.first >= 0)
				widths.push_back(row.second - row.first + 1);
		}
		if (widths.empty())
			return {0, 0};
		return {widths.front(), widths.back()};
	}

	void
	SetOptions(uint32 options)
	{
		w->window->Lock();
		w->list->SetOptions(options);
		w->window->Unlock();
		host::Settle();
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(SortMarks, OffByDefaultThenAscendingDescendingAndRank)
{
	const BRect nameMark = MarkArea(w->name);
	EXPECT_FALSE(HasInk(w->driver, nameMark));

	SetOptions(CLV_OPTION_SORT_MARKS);
	ASSERT_TRUE(HasInk(w->driver, nameMark));
	BRect apex(nameMark.left, nameMark.top, nameMark.right, nameMark.bottom);
	std::pair<float, float> up = TopAndBottomWidth(apex);
	std::pair<float, float> marked = InkSpan(w->driver, nameMark);

	w->window->Lock();
	w->list->SetSortMode(w->list->IndexOfColumn(w->name), CLV_SORT_DESCENDING);
	w->window->Unlock();
	host::Settle();
	std::pair<float, float> down = TopAndBottomWidth(apex);
	EXPECT_LT(up.first, up.second);
	EXPECT_GT(down.first, down.second);

	// A second key: Size gets a mark with its rank 2 left of it; Name keeps its mark.
	const BRect sizeMark = MarkArea(w->size);
	BRect sizeRank(sizeMark.left - 8, sizeMark.top, sizeMark.left, sizeMark.bottom);
	EXPECT_FALSE(HasInk(w->driver, sizeRank));
	w->window->Lock();
	w->list->AddSortKey(w->list->IndexOfColumn(w->size));
	w->window->Unlock();
	host::Settle();
	EXPECT_TRUE(HasInk(w->driver, sizeMark));
	EXPECT_TRUE(HasInk(w->driver, sizeRank));
	EXPECT_TRUE(HasInk(w->driver, nameMark));

	// Resizing moves the mark with the cell's end, and the old place is cleared.
	w->window->Lock();
	w->name->SetWidth(160);
	w->window->Unlock();
	host::Settle();
	const BRect moved = MarkArea(w->name);
	EXPECT_EQ(nameMark.right + 40, moved.right);
	std::pair<float, float> movedInk = InkSpan(w->driver, moved);
	EXPECT_NEAR(marked.first + 40, movedInk.first, 1);

	SetOptions(0);
	EXPECT_FALSE(HasInk(w->driver, moved));
}

}  // namespace
