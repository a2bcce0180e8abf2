/*
 * Builds a window with a column list for the feature tests, fills it with rows, sends it keys
 * through the host driver and reads back row texts or dark pixels. Rows are added after
 * construction, and Show gives the list the focus before keys are sent. The rows live in items,
 * while the list gets plain pointers to them. The text column's index is 1 behind an expander
 * column and 0 in a flat list.
 */
#include "FeatureTestSupport.h"

#include <host/AppTesting.h>

namespace featuretest {

void
EnsureApplication()
{
	// The initializer of a static runs once, so later windows share the same application.
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-feature-tests");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


// The comma expression makes the application first, because a BWindow cannot be created without
// one.
FeatureWindow::FeatureWindow(bool hierarchical, float width, float height, uint32 expanderFlags) :
	window((EnsureApplication(),
		new BWindow(BRect(40, 40, 40 + width + 40, 40 + height + 40), "features", B_TITLED_WINDOW, 0))),
	list(NULL),
	container(NULL),
	driver(window)
{
	list = new FeatureListView(BRect(0, 0, width, height), &container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE, B_SINGLE_SELECTION_LIST, hierarchical, true, true, true,
		B_NO_BORDER);
	window->AddChild(container);
	if (hierarchical)
		list->AddColumn(
			new CLVColumn(NULL, 20, CLV_EXPANDER_COLUMN | CLV_FIXED_WIDTH | CLV_FIXED_POSITION | expanderFlags));
	name = new CLVColumn("Name", 120, CLV_SORTABLE | CLV_REPORT_WIDTH_TO_ITEMS, 20);
	size = new CLVColumn("Size", 60, CLV_SORTABLE | CLV_REPORT_WIDTH_TO_ITEMS, 20);
	list->AddColumn(name);
	list->AddColumn(size);
	list->SetSortFunction(CLVEasyItem::CompareItems);
}


FeatureWindow::~FeatureWindow()
{
	// Quit needs the lock, which a test that stopped at a failed assertion may still hold. The
	// rows in items are destroyed after this body, so they outlive the call.
	if (!window->IsLocked())
		window->Lock();
	window->Quit();
	host::Settle();
}


CLVEasyItem*
FeatureWindow::NewItem(
	const std::string& text, const std::string& sizeText, uint32 level, bool superitem, bool expanded)
{
	CLVEasyItem* item = new CLVEasyItem(level, superitem, expanded);
	const int32 first = list->IsHierarchical() ? 1 : 0;
	item->SetColumnContent(first, text.c_str(), true);
	if (!sizeText.empty())
		item->SetColumnContent(first + 1, sizeText.c_str(), true);
	items.emplace_back(item);
	return item;
}


void
FeatureWindow::AddOutline(const std::vector<std::string>& lines)
{
	// Two leading spaces make one level, a slash starts the size text and a plus ending the name
	// means expanded: "  src+/340" gives level 1, name src, size 340. The plus must stand before
	// the slash, as it is looked for after the split. Each line needs a character other than a
	// space, or substr throws.
	for (size_t i = 0; i < lines.size(); i++) {
		const std::string& line = lines[i];
		size_t indent = line.find_first_not_of(' ');
		uint32 level = (uint32)(indent / 2);
		std::string text = line.substr(indent);
		std::string sizeText;
		size_t slash = text.find('/');
		if (slash != std::string::npos) {
			sizeText = text.substr(slash + 1);
			text = text.substr(0, slash);
		}
		bool expanded = !text.empty() && text.back() == '+';
		if (expanded)
			text.pop_back();
		bool superitem = false;
		// A deeper next line makes this row a superitem; the last line never is one.
		if (i + 1 < lines.size())
			superitem = lines[i + 1].find_first_not_of(' ') > indent;
		list->AddItem(NewItem(text, sizeText, level, superitem, expanded));
	}
}


CLVEasyItem*
FeatureWindow::Find(const std::string& text) const
{
	const int32 first = list->IsHierarchical() ? 1 : 0;
	// Goes through the rows in the order they were made, whether or not the list still has them;
	// the first match wins.
	for (const auto& item : items) {
		const char* t = item->GetColumnContentText(first);
		if (t != NULL && text == t)
			return item.get();
	}
	return NULL;
}


void
FeatureWindow::Show()
{
	driver.ShowAndWait();
	window->Lock();
	list->MakeFocus(true);
	window->Unlock();
	host::Settle();
}


void
FeatureWindow::Key(const char* bytes, uint32 modifiers)
{
	driver.KeyDown(bytes, modifiers);
	driver.KeyUp(bytes);
	host::Settle();
}


void
FeatureWindow::Type(const char* text)
{
	driver.TypeText(text);
	host::Settle();
}


std::string
FeatureWindow::Visible()
{
	const int32 first = list->IsHierarchical() ? 1 : 0;
	window->Lock();
	std::string names;
	for (int32 i = 0; i < list->CountItems(); i++) {
		const char* t = static_cast<CLVEasyItem*>(list->ItemAt(i))->GetColumnContentText(first);
		names += names.empty() ? "" : " ";
		names += t != NULL ? t : "?";
	}
	window->Unlock();
	return names;
}


std::string
FeatureWindow::Selected()
{
	const int32 first = list->IsHierarchical() ? 1 : 0;
	window->Lock();
	std::string names;
	for (int32 n = 0; list->CurrentSelection(n) >= 0; n++) {
		CLVEasyItem* item = static_cast<CLVEasyItem*>(list->ItemAt(list->CurrentSelection(n)));
		names += names.empty() ? "" : " ";
		names += item->GetColumnContentText(first);
	}
	window->Unlock();
	return names;
}


bool
HasInk(const host::Driver& driver, BRect rect)
{
	// With no dark pixel both ends stay -1.
	return InkSpan(driver, rect).first >= 0;
}


std::pair<float, float>
InkSpan(const host::Driver& driver, BRect rect)
{
	float left = -1;
	float right = -1;
	for (float y = rect.top; y <= rect.bottom; y++) {
		for (float x = rect.left; x <= rect.right; x++) {
			rgb_color c = driver.PixelAt(x, y);
			// Ink is a channel sum below 330: grey 109 sums to 327 and counts, grey 110 does not.
			if (c.red + c.green + c.blue < 3 * 110) {
				if (left < 0 || x < left)
					left = x;
				if (x > right)
					right = x;
			}
		}
	}
	return {left, right};
}

}  // namespace featuretest
