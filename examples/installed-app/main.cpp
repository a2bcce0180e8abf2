// Makes a window with a sorted two-column list of easy items, shows it, and checks the rows' order:
// the smallest use of the installed library and host layer.

#include <Application.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <stdio.h>
#include <string.h>

int main()
{
	BApplication application("application/x-vnd.colonnade-installed-app");
	BWindow* window = new BWindow(BRect(50, 50, 450, 350), "Installed", B_TITLED_WINDOW, 0);

	CLVContainerView* container = NULL;
	ColumnListView* list = new ColumnListView(BRect(0, 0, 380, 280), &container, "list", B_FOLLOW_ALL_SIDES,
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

	const char* expected[] = {"Apple", "fig", "pear"};
	int failures = 0;
	for (int i = 0; i < 3; i++) {
		CLVEasyItem* item = static_cast<CLVEasyItem*>(list->ItemAt(i));
		if (strcmp(item->GetColumnContentText(0), expected[i]) != 0)
			failures++;
	}

	while (CLVEasyItem* item = static_cast<CLVEasyItem*>(list->RemoveItem(int32(0))))
		delete item;
	window->Quit();
	printf("installed app: %s\n", failures == 0 ? "rows sorted" : "rows out of order");
	return failures == 0 ? 0 : 1;
}
