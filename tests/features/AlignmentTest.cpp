// Right-aligned and centred cells, read back as pixels: per column and per CLVEasyItem cell, a shortened text
// that keeps its full stops, and a width change that moves aligned texts with the column's end.

#include "FeatureTestSupport.h"

#include <math.h>

namespace {

using namespace featuretest;

class Alignment : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(false, 300, 120));
		w->window->Lock();
		w->list->AddItem(w->NewItem("left", "12"));
		w->list->AddItem(w->NewItem("a text far too long for its cell of 120 pixels", "12345"));
		w->window->Unlock();
		w->Show();
	}

	// The row's cell in a column, in window coordinates.
	BRect
	Cell(int row, CLVColumn* column)
	{
		w->window->Lock();
		BRect cell = w->items[(size_t)row]->ItemColumnFrame(w->list->IndexOfColumn(column), w->list);
		cell = w->list->ConvertToScreen(cell);
		cell.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
		w->window->Unlock();
		return cell;
	}

	void
	Settle()
	{
		host::Settle();
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(Alignment, ColumnAlignmentPlacesTheText)
{
	const BRect cell = Cell(0, w->size);
	const std::pair<float, float> left = InkSpan(w->driver, cell);
	ASSERT_GE(left.first, 0);
	const float inkWidth = left.second - left.first;
	EXPECT_LE(left.first, cell.left + 3);

	w->window->Lock();
	w->size->SetAlignment(B_ALIGN_RIGHT);
	w->window->Unlock();
	Settle();
	const std::pair<float, float> right = InkSpan(w->driver, cell);
	// The text's advance ends 2 pixels inside the cell; its ink a pixel or two before that.
	EXPECT_LE(right.second, cell.right - 2);
	EXPECT_GE(right.second, cell.right - 5);
	EXPECT_NEAR(inkWidth, right.second - right.first, 0.5);

	w->window->Lock();
	w->size->SetAlignment(B_ALIGN_CENTER);
	w->window->Unlock();
	Settle();
	const std::pair<float, float> centred = InkSpan(w->driver, cell);
	EXPECT_NEAR((cell.left + cell.right) / 2, (centred.first + centred.second) / 2, 1.5);

	// A width change moves the right-aligned text with the column's end.
	w->window->Lock();
	w->size->SetAlignment(B_ALIGN_RIGHT);
	w->size->SetWidth(90);
	w->window->Unlock();
	Settle();
	const BRect wider = Cell(0, w->size);
	EXPECT_EQ(cell.right + 30, wider.right);
	const std::pair<float, float> moved = InkSpan(w->driver, wider);
	EXPECT_LE(moved.second, wider.right - 2);
	EXPECT_GE(moved.second, wider.right - 5);
	EXPECT_NEAR(inkWidth, moved.second - moved.first, 0.5);
}


TEST_F(Alignment, ShortenedTextFillsTheCellWhicheverTheAlignment)
{
	const BRect cell = Cell(1, w->name);
	const std::pair<float, float> left = InkSpan(w->driver, cell);
	for (alignment a : {B_ALIGN_RIGHT, B_ALIGN_CENTER}) {
		SCOPED_TRACE((int)a);
		w->window->Lock();
		w->name->SetAlignment(a);
		w->window->Unlock();
		Settle();
		const std::pair<float, float> placed = InkSpan(w->driver, cell);
		// The same shortened text (it already fills the cell), so the same ink within a pixel or two.
		EXPECT_NEAR(left.first, placed.first, 3);
		EXPECT_NEAR(left.second, placed.second, 3);
	}
	w->window->Lock();
	const char* full = w->items[1]->GetColumnContentText(0);
	EXPECT_STREQ("a text far too long for its cell of 120 pixels", full);
	w->window->Unlock();
}


TEST_F(Alignment, AnEasyItemCellOverridesItsColumn)
{
	const BRect first = Cell(0, w->size);
	const BRect second = Cell(1, w->size);
	w->window->Lock();
	w->size->SetAlignment(B_ALIGN_RIGHT);
	w->items[0]->SetColumnAlignment(1, B_ALIGN_LEFT);
	w->list->Invalidate();
	w->window->Unlock();
	Settle();
	EXPECT_LE(InkSpan(w->driver, first).first, first.left + 3);
	EXPECT_GE(InkSpan(w->driver, second).second, second.right - 5);
	EXPECT_EQ(B_ALIGN_LEFT, w->items[0]->ColumnAlignment(1));
	EXPECT_EQ(-1, w->items[1]->ColumnAlignment(1));
	w->items[0]->SetColumnAlignment(1, 7);  // no such alignment: unchanged
	EXPECT_EQ(B_ALIGN_LEFT, w->items[0]->ColumnAlignment(1));
}

}  // namespace
