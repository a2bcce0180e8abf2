// What every application does with a list view, with no header of the library but ColumnListView.h: make it,
// add the container it hands back to a window, give it a column and a row of its own kind, drawn with the public
// row-drawing helpers.

#include <ColumnListView.h>
#include <CLVRowDrawing.h>

#include <Application.h>
#include <Window.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

namespace {

class NoteRow : public CLVListItem {
public:
	void
	DrawItemColumn(BView* owner, BRect cell, int32 columnIndex, bool complete) override
	{
		CLVFillCell(owner, cell, IsSelected(), complete);
		if (columnIndex < 0)
			return;
		CLVCellClip clip(owner, cell);
		owner->SetHighColor(CLVRowTextColor);
		// Wider than the cell on purpose: the clip keeps it in.
		owner->FillRect(BRect(cell.left, cell.top, cell.right + 40, cell.bottom));
	}
};

TEST(PublicHeader, OneIncludeMakesAListViewThatAWindowShows)
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-public-header-test");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
	host::VirtualClockScope clock;

	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "notes", B_TITLED_WINDOW, 0);
	CLVContainerView* container = NULL;
	ColumnListView* list = new ColumnListView(BRect(0, 0, 199, 99), &container);
	ASSERT_NE(container, nullptr);
	window->AddChild(container);
	list->AddColumn(new CLVColumn("Note", 60));
	NoteRow row;
	list->AddItem(&row);

	host::Driver driver(window);
	driver.ShowAndWait();
	ASSERT_TRUE(window->Lock());
	BRect cell = row.ItemColumnFrame(0, list);
	window->Unlock();

	rgb_color ink = driver.PixelAt(list, BPoint(cell.left + 5, cell.top + 2));
	rgb_color beyond = driver.PixelAt(list, BPoint(cell.right + 20, cell.top + 2));
	EXPECT_EQ(ink.red, CLVRowTextColor.red);
	EXPECT_EQ(beyond.red, CLVUnselectedRowFill.red);

	ASSERT_TRUE(window->Lock());
	list->RemoveItem(&row);
	window->Quit();
}

}  // namespace
