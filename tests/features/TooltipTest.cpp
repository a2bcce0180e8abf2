// Tooltips through the driver on the virtual clock: resting on a shortened cell shows its full text after the
// delay, not before; a cell that fits, another cell or leaving the list hides it; without the option nothing
// shows.

#include "FeatureTestSupport.h"

namespace {

using namespace featuretest;

const char* const kLong = "a text far too long for its cell of 120 pixels";

class Tooltip : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(false, 300, 120));
		w->window->Lock();
		w->list->AddItem(w->NewItem(kLong, "1"));
		w->list->AddItem(w->NewItem("fits", "2"));
		w->window->Unlock();
		w->Show();
	}

	BPoint
	CellCentre(int row, CLVColumn* column)
	{
		w->window->Lock();
		BRect cell = w->items[(size_t)row]->ItemColumnFrame(w->list->IndexOfColumn(column), w->list);
		w->window->Unlock();
		return BPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
	}

	void
	MoveTo(BPoint listPoint)
	{
		w->driver.MouseMoveTo(w->list, listPoint);
		host::Settle();
	}

	BWindow*
	Shown()
	{
		w->window->Lock();
		BWindow* window = w->list->TooltipWindow();
		w->window->Unlock();
		return window;
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(Tooltip, ShownAfterTheDelayOnAShortenedCellAndHiddenWhenThePointerMoves)
{
	w->window->Lock();
	w->list->SetOptions(CLV_OPTION_TOOLTIPS);
	w->window->Unlock();

	// Moving within the cell does not start the wait again.
	MoveTo(CellCentre(0, w->name));
	host::Advance(CLV_TOOLTIP_DELAY / 2);
	MoveTo(CellCentre(0, w->name) + BPoint(3, 0));
	host::Advance(CLV_TOOLTIP_DELAY - CLV_TOOLTIP_DELAY / 2 - 1);
	host::Settle();
	EXPECT_EQ(nullptr, Shown());
	host::Advance(1);
	host::Settle();
	BWindow* tooltip = Shown();
	ASSERT_NE(nullptr, tooltip);

	// The whole text, wider than the cell, under the cell's left end.
	w->window->Lock();
	BRect cell = w->list->ConvertToScreen(w->items[0]->ItemColumnFrame(w->list->IndexOfColumn(w->name), w->list));
	const float fullWidth = w->list->StringWidth(kLong);
	w->window->Unlock();
	tooltip->Lock();
	const BRect frame = tooltip->Frame();
	tooltip->Unlock();
	EXPECT_EQ(cell.left, frame.left);
	EXPECT_GT(frame.top, cell.bottom);
	EXPECT_GE(frame.Width(), fullWidth);
	host::Driver tip(tooltip);
	EXPECT_TRUE(HasInk(tip, BRect(frame.Width() - 30, 0, frame.Width() - 4, frame.Height())));
	EXPECT_TRUE(w->window->IsActive());  // the tooltip took no activation

	// Onto a cell that fits: hidden at once, and nothing later.
	MoveTo(CellCentre(1, w->name));
	EXPECT_EQ(nullptr, Shown());
	host::Advance(2 * CLV_TOOLTIP_DELAY);
	host::Settle();
	EXPECT_EQ(nullptr, Shown());

	// Back, then out of the list before the delay is over: nothing.
	MoveTo(CellCentre(0, w->name));
	host::Advance(CLV_TOOLTIP_DELAY / 2);
	w->driver.MouseMoveTo(BPoint(w->window->Bounds().right - 2, w->window->Bounds().bottom - 2));
	host::Settle();
	host::Advance(CLV_TOOLTIP_DELAY);
	host::Settle();
	EXPECT_EQ(nullptr, Shown());
}


TEST_F(Tooltip, NothingWithoutTheOption)
{
	MoveTo(CellCentre(0, w->name));
	host::Advance(2 * CLV_TOOLTIP_DELAY);
	host::Settle();
	EXPECT_EQ(nullptr, Shown());
}

}  // namespace
