// Makes a window with a sorted two-column list of easy items and checks the rows' order: the smallest use of
// the installed library and host layer.
//
//     installed_app           checks the order off screen and prints the result
//     installed_app --live    shows the window on the desktop until it is closed (click a header to sort,
//                             drag a border to resize a column)

#include <Application.h>
#include <Messenger.h>
#include <Window.h>

#include <CLVColumn.h>
#include <CLVContainerView.h>
#include <CLVEasyItem.h>
#include <ColumnListView.h>

#include <stdio.h>
#include <string.h>

namespace {

// Rows belong to the application, not to the list.
void DeleteRows(ColumnListView* list)
{
	while (CLVEasyItem* item = static_cast<CLVEasyItem*>(list->RemoveItem(int32(0))))
		delete item;
}

// Closing the window ends the application, as a program's main window does.
class FruitWindow : public BWindow {
public:
	FruitWindow()
		: BWindow(BRect(50, 50, 450, 350), "Installed", B_TITLED_WINDOW, 0)
	{
	}

	bool QuitRequested() override
	{
		if (ColumnListView* list = dynamic_cast<ColumnListView*>(FindView("list")))
			DeleteRows(list);
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

}  // namespace

int main(int argc, char** argv)
{
	bool live = argc > 1 && strcmp(argv[1], "--live") == 0;
	BApplication application("application/x-vnd.colonnade-installed-app");
	BWindow* window = new FruitWindow;

	CLVContainerView* container = NULL;
	ColumnListView* list = new ColumnListView(BRect(0, 0, 380, 280), &container, "list", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, false, false, true, false, B_FANCY_BORDER,
		be_plain_font);
	window->AddChild(container);
	list->AddColumn(new CLVColumn("Name", 200, CLV_SORTABLE, 40));
	list->AddColumn(new CLVColumn("Kind", 100, CLV_SORTABLE, 40));
	list->SetSortFunction(CLVEasyItem::CompareItems);

	const char* names[] = {"pear", "Apple", "fig"};
	const char* kinds[] = {"pome", "pome", "syconium"};
	for (int i = 0; i < 3; i++) {
		CLVEasyItem* item = new CLVEasyItem(0, false, false, 0);
		item->SetColumnContent(0, names[i]);
		item->SetColumnContent(1, kinds[i]);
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
	printf("installed app: %s\n", failures == 0 ? "rows sorted" : "rows out of order");

	if (live) {
		// On a desktop the window opens there (headless when COLONNADE_DISPLAY=headless or no display).
		BMessenger messenger(window);
		window->Show();
		application.Run();
		// The application may also have been told to quit while the window stayed.
		if (messenger.LockTarget()) {
			DeleteRows(list);
			window->Quit();
		}
		return failures == 0 ? 0 : 1;
	}

	DeleteRows(list);
	window->Quit();
	return failures == 0 ? 0 : 1;
}
