// A window with a sortable two-column list on the desktop: click a header to sort, Shift-click for a second
// key, drag a border to resize a column, drag a header to move it, use the keys and the wheel on the rows.
// Closing the window ends the program. It is an ordinary Be API program built against the installed package;
// it opens its window wherever a display is (DISPLAY or WAYLAND_DISPLAY) and stays off screen with
// COLONNADE_DISPLAY=headless.
//
//     live_app [rows]      (default 200 rows)

#include <Application.h>
#include <Messenger.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

const char* const kFruits[] = {"pear", "Apple", "fig", "quince", "plum", "Cherry", "medlar", "apricot"};
const char* const kKinds[] = {"pome", "pome", "syconium", "pome", "drupe", "drupe", "pome", "drupe"};
const int kFruitCount = 8;

class FruitWindow : public BWindow {
public:
	FruitWindow(int rows) :
		BWindow(BRect(60, 60, 559, 419), "Colonnade", B_TITLED_WINDOW, 0)
	{
		CLVContainerView* container = NULL;
		BRect frame = Bounds();
		frame.right -= B_V_SCROLL_BAR_WIDTH;
		fList = new ColumnListView(frame, &container, "fruit", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS,
			B_SINGLE_SELECTION_LIST, false, false, true, false, B_NO_BORDER, be_plain_font);
		AddChild(container);
		fList->AddColumn(new CLVColumn("Name", 180, CLV_SORTABLE, 40));
		fList->AddColumn(new CLVColumn("Kind", 120, CLV_SORTABLE, 40));
		fList->AddColumn(new CLVColumn("Number", 100, CLV_SORTABLE, 40));
		fList->SetSortFunction(CLVEasyItem::CompareItems);
		for (int i = 0; i < rows; i++) {
			CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
			char number[16];
			snprintf(number, sizeof number, "%05d", (i * 7919) % 100000);
			item->SetColumnContent(0, kFruits[i % kFruitCount]);
			item->SetColumnContent(1, kKinds[i % kFruitCount]);
			item->SetColumnContent(2, number);
			fList->AddItem(item);
		}
		fList->MakeFocus();
	}

	// The main window: closing it ends the application. The rows are the application's to delete.
	bool
	QuitRequested() override
	{
		while (CLVEasyItem* item = static_cast<CLVEasyItem*>(fList->RemoveItem(int32(0))))
			delete item;
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	ColumnListView* fList;
};

}  // namespace

int
main(int argc, char** argv)
{
	int rows = argc > 1 ? atoi(argv[1]) : 200;
	BApplication application("application/x-vnd.colonnade-live-app");
	BWindow* window = new FruitWindow(rows > 0 ? rows : 200);
	BMessenger messenger(window);
	window->Show();
	application.Run();
	// Told to quit while the window stayed (the display went away): it goes now.
	if (messenger.LockTarget() && window->QuitRequested())
		window->Quit();
	return 0;
}
