/*
 * Starts one application per process, gives each fixture its own window, and turns list contents
 * into strings that tests can compare. A ListWindow makes sure the application exists, then
 * attaches the list view's container to its window and owns the rows made by NewItem. Its
 * destructor quits the window before the member rows are freed.
 */
#include "ListViewTestSupport.h"

#include <host/AppTesting.h>

namespace listviewtest {

int TestItem::destroyed = 0;
int TestColumn::destroyed = 0;


void
EnsureApplication()
{
	// The static initializer runs on the first call only, so later fixtures reuse the same running
	// application.
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-listview-tests");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


const BFont&
LabelFont()
{
	static const BFont font = host::TestFont(9.6f, 2.2f, 0.0f, 6.0f);
	return font;
}


std::string
Describe(BRect r)
{
	return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
		+ std::to_string(r.bottom) + ")";
}


void
TestItem::DrawItemColumn(BView* owner, BRect rect, int32, bool)
{
	owner->SetHighColor(IsSelected() ? rgb_color{178, 178, 178, 255} : rgb_color{255, 255, 255, 255});
	owner->FillRect(rect);
}


int
CompareValues(const CLVListItem* a, const CLVListItem* b, int32 columnIndex)
{
	const TestItem* first = static_cast<const TestItem*>(a);
	const TestItem* second = static_cast<const TestItem*>(b);
	// Values 2 and 5 give -111; columnIndex must be 0 to 2, the bounds of values.
	return (first->values[columnIndex] - second->values[columnIndex]) * 37;
}


// The comma expression creates the application before the BWindow that needs it. The driver member
// is declared after window, so it receives an initialized pointer.
ListWindow::ListWindow(bool hierarchical, float width, float height, bool scrollBars) :
	window((EnsureApplication(),
		new BWindow(BRect(40, 40, 40 + width + 40, 40 + height + 40), "list view test", B_TITLED_WINDOW, 0))),
	list(NULL),
	container(NULL),
	driver(window)
{
	list = new TestListView(BRect(0, 0, width, height), &container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical, scrollBars, scrollBars, scrollBars,
		B_NO_BORDER, &LabelFont());
	list->SetFont(&LabelFont());
	window->AddChild(container);
}


ListWindow::~ListWindow()
{
	// Quit() needs the looper locked, and a test may have released it through Unlock().
	if (!window->IsLocked())
		window->Lock();
	window->Quit();
	host::Settle();
}


TestItem*
ListWindow::NewItem(const std::string& name, uint32 level, bool superitem, bool expanded, float minheight)
{
	items.emplace_back(new TestItem(name, level, superitem, expanded, minheight));
	return items.back().get();
}


std::string
FullNames(ColumnListView* list)
{
	std::string names;
	for (int32 i = 0; i < list->FullListCountItems(); i++) {
		// Skipping the space while the text is empty avoids a leading separator.
		names += names.empty() ? "" : " ";
		names += static_cast<TestItem*>(list->FullListItemAt(i))->name;
	}
	return names;
}


std::string
VisibleNames(ColumnListView* list)
{
	std::string names;
	for (int32 i = 0; i < list->CountItems(); i++) {
		names += names.empty() ? "" : " ";
		names += static_cast<TestItem*>(list->ItemAt(i))->name;
	}
	return names;
}

}  // namespace listviewtest
