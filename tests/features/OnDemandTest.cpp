// Children on demand through the driver: the arrow of a row marked for them, the hook on the first expansion
// (by a click on the arrow or by the Right key), subitems added there shown at once, no second call, and a row
// whose hook adds nothing losing its arrow.

#include "FeatureTestSupport.h"

#include <InterfaceDefs.h>

namespace {

using namespace featuretest;

class OnDemand : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(true, 300, 150));
		w->window->Lock();
		folder = w->NewItem("folder");
		folder->SetSubitemsOnDemand(true);
		empty = w->NewItem("empty");
		empty->SetSubitemsOnDemand(true);
		w->list->AddItem(folder);
		w->list->AddItem(empty);
		w->list->AddItem(w->NewItem("file"));
		w->list->onDemand = [this](CLVListItem* item) {
			if (item == folder) {
				w->list->AddUnder(w->NewItem("child 1"), folder);
				w->list->AddUnder(w->NewItem("child 2"), folder);
			}
		};
		w->window->Unlock();
		w->Show();
	}

	// The expander cell of a row, in window coordinates.
	BRect
	ExpanderCell(CLVEasyItem* item)
	{
		w->window->Lock();
		BRect cell = item->ItemColumnFrame(0, w->list);
		cell = w->list->ConvertToScreen(cell);
		cell.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
		w->window->Unlock();
		return cell;
	}

	void
	ClickArrow(CLVEasyItem* item)
	{
		BRect cell = ExpanderCell(item);
		BPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
		w->driver.MouseDown(centre);
		host::Settle();
		w->driver.MouseUp(centre);
		host::Settle();
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
	CLVEasyItem* folder = NULL;
	CLVEasyItem* empty = NULL;
};


TEST_F(OnDemand, TheFirstExpansionAsksForTheSubitemsOnce)
{
	EXPECT_TRUE(HasInk(w->driver, ExpanderCell(folder)));
	EXPECT_TRUE(HasInk(w->driver, ExpanderCell(empty)));
	EXPECT_TRUE(folder->HasSubitemsOnDemand());

	ClickArrow(folder);
	EXPECT_EQ(1, w->list->hookCalls);
	EXPECT_EQ("folder child 1 child 2 empty file", w->Visible());
	EXPECT_FALSE(folder->HasSubitemsOnDemand());
	EXPECT_TRUE(folder->IsExpanded());

	ClickArrow(folder);
	EXPECT_EQ("folder empty file", w->Visible());
	ClickArrow(folder);
	EXPECT_EQ("folder child 1 child 2 empty file", w->Visible());
	EXPECT_EQ(1, w->list->hookCalls);
}


TEST_F(OnDemand, AnEmptyAnswerRemovesTheArrow)
{
	w->window->Lock();
	w->list->Select(w->list->IndexOf(empty));
	w->window->Unlock();
	const char kRight[] = {B_RIGHT_ARROW, 0};
	w->Key(kRight);
	EXPECT_EQ(1, w->list->hookCalls);
	EXPECT_FALSE(empty->IsSuperItem());
	EXPECT_FALSE(empty->IsExpanded());
	EXPECT_FALSE(HasInk(w->driver, ExpanderCell(empty)));
	EXPECT_EQ("folder empty file", w->Visible());

	// Nothing more to ask: neither the key nor a click on where the arrow was calls the hook again.
	w->Key(kRight);
	ClickArrow(empty);
	EXPECT_EQ(1, w->list->hookCalls);
}

}  // namespace
