// Makes a window with a sorted two-column list of easy items, shows it, checks the rows' order and writes a
// screenshot of the window through the installed driver: the smallest use of the installed library and host
// layer.
//
//     installed_app [screenshot.png]     (default: installed-app.png in the current folder)

#include <Application.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <stdio.h>
#include <string.h>

namespace {

// The window's list: two columns, three rows, sorted by the first column.
ColumnListView*
AddFruitList(BWindow* window)
{
	CLVContainerView* container = NULL;
	ColumnListView* list = new ColumnListView(BRect(10, 10, 390, 290), &container, "list", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, false, false, true, false, B_FANCY_BORDER,
		be_plain_font);
	window->AddChild(container);
	list->AddColumn(new CLVColumn("Name", 200, CLV_SORTABLE, 40));
	list->AddColumn(new CLVColumn("Kind", 100, CLV_SORTABLE, 40));
	list->SetSortFunction(CLVEasyItem::CompareItems);

	const char* names[] = {"pear", "Apple", "fig"};
	for (const char* name : names) {
		CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
		item->SetColumnContent(0, name);
		item->SetColumnContent(1, "fruit");
		list->AddItem(item);
	}
	list->SetSortKey(0);
	return list;
}

bool
RowsSorted(ColumnListView* list)
{
	const char* expected[] = {"Apple", "fig", "pear"};
	for (int32 i = 0; i < 3; i++) {
		CLVEasyItem* item = static_cast<CLVEasyItem*>(list->ItemAt(i));
		if (item == NULL || strcmp(item->GetColumnContentText(0), expected[i]) != 0)
			return false;
	}
	return true;
}

}  // namespace


int
main(int argc, char** argv)
{
	const char* screenshot = argc > 1 ? argv[1] : "installed-app.png";
	BApplication application("application/x-vnd.colonnade-installed-app");
	host::StartApplicationLoop(&application);

	BWindow* window = new BWindow(BRect(50, 50, 450, 350), "Installed", B_TITLED_WINDOW, 0);
	window->Lock();
	ColumnListView* list = AddFruitList(window);
	window->Unlock();

	// Shown, drawn, then looked at as a test of the application would look at it.
	host::Driver driver(window);
	driver.ShowAndWait();
	window->Lock();
	const bool sorted = RowsSorted(list);
	window->Unlock();
	const bool written = driver.WriteWindowPNG(screenshot);

	window->Lock();
	while (CLVEasyItem* item = static_cast<CLVEasyItem*>(list->RemoveItem(int32(0))))
		delete item;
	window->Quit();
	host::Settle();
	host::StopApplicationLoop(&application);

	printf("installed app: %s; %s %s\n", sorted ? "rows sorted" : "rows out of order",
		written ? "screenshot written to" : "cannot write", screenshot);
	return sorted && written ? 0 : 1;
}
