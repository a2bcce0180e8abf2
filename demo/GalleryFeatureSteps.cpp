// The gallery's steps for the additions to the classic interface: the outline's keys, type-ahead, a tooltip, a
// column sized to fit by a double click, the header menu, and a saved layout restored.

#include "GalleryScript.h"

#include <Autolock.h>
#include <Bitmap.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <host/Clock.h>
#include <host/Driver.h>
#include <host/MenuDriver.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "CLVColumnLabelView.h"
#include "ColumnListView.h"
#include "GalleryItem.h"
#include "GalleryWindow.h"
#include "Wording.h"

namespace gallery {

namespace {

// As the script's other gestures: the mouse watcher samples this often.
const bigtime_t kWatcherPeriod = 50000;

// The function's result, with the window locked for it.
template <typename Function>
auto
InWindow(BWindow* window, Function function) -> decltype(function())
{
	BAutolock lock(window);
	return function();
}

std::string
Folded(const std::string& text)
{
	std::string folded(text);
	for (char& c : folded)
		c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
	return folded;
}

}  // namespace


void
GalleryScript::PressKey(char key)
{
	InWindow(fWindow, [&] { fWindow->List()->MakeFocus(true); });
	const char bytes[2] = {key, 0};
	fDriver->KeyDown(bytes, 0);
	fDriver->KeyUp(bytes);
	host::Settle();
}


GalleryScript::Step
GalleryScript::OpenFolderWithKeys()
{
	fKeyFolder = FindClosedFolder();
	if (fKeyFolder < 0)
		return LeftOutBecause("Opening a folder with the keyboard", "no folder inside the tree has entries");
	fKeyFolderName = RowName(fKeyFolder);
	fWindow->ScrollRowToTop(fKeyFolder, 2);
	host::Settle();
	ClickRow(fKeyFolder);
	PressKey(B_RIGHT_ARROW);
	const bool opened = RowExpanded(fKeyFolder);
	PressKey(B_RIGHT_ARROW);
	const int32 selected = InWindow(fWindow, [&] { return fWindow->List()->CurrentSelection(); });
	const std::string first = RowName(fKeyFolder + 1);
	return {"keys-opened", "Folder " + fKeyFolderName + " opened with the Right key",
		"With " + fKeyFolderName
			+ " selected, the Right arrow key opens it, and a second Right moves the selection "
			  "to its first entry, "
			+ first
			+ ". (Left and Right, +, - and * act on the outline; Home, End and the page "
			  "keys move as in any list.)",
		opened && selected == fKeyFolder + 1,
		!opened ? "the folder stayed closed" : "the selection did not move to the first entry"};
}


GalleryScript::Step
GalleryScript::CloseFolderWithKeys()
{
	if (fKeyFolder < 0)
		return Step();
	PressKey(B_LEFT_ARROW);
	const int32 selected = InWindow(fWindow, [&] { return fWindow->List()->CurrentSelection(); });
	PressKey(B_LEFT_ARROW);
	const bool closed = !RowExpanded(fKeyFolder);
	return {"keys-closed", "Folder " + fKeyFolderName + " closed with the Left key",
		"Left on the entry selects its folder again, and a second Left closes " + fKeyFolderName + ".",
		selected == fKeyFolder && closed,
		selected != fKeyFolder ? "the selection did not move back to the folder" : "the folder stayed open"};
}


// The prefix is the first three letters of the last name in view that begins with three ASCII letters or digits,
// typed in one burst: type-ahead selects the first name after the selection that starts with them.
GalleryScript::Step
GalleryScript::TypeAhead()
{
	const std::vector<std::string> names = NamesOnScreen();
	std::string prefix;
	for (size_t i = names.size(); i-- > 0 && prefix.empty();) {
		const std::string& name = names[i];
		if (name.size() >= 3
			&& std::all_of(name.begin(), name.begin() + 3, [](char c) { return isalnum((unsigned char)c); }))
			prefix = name.substr(0, 3);
	}
	if (prefix.empty())
		return LeftOutBecause("Type-ahead", "no name in view begins with three letters or digits");
	InWindow(fWindow, [&] { fWindow->List()->MakeFocus(true); });
	fDriver->TypeText(prefix.c_str());
	host::Settle();
	const int32 selected = InWindow(fWindow, [&] { return fWindow->List()->CurrentSelection(); });
	const std::string found = selected >= 0 ? RowName(selected) : std::string();
	const bool matches = Folded(found).compare(0, prefix.size(), Folded(prefix)) == 0;
	return {"type-ahead", "Typing \"" + prefix + "\" selects " + found,
		"Typing the letters \"" + prefix
			+ "\" quickly selects the next row whose name starts with them, "
			  "whatever their case: "
			+ found
			+ ", scrolled into view. A pause as long as the key-repeat delay starts a "
			  "new search.",
		matches && RowSelectedAndOnScreen(selected), "the selected row is \"" + found + "\""};
}


// Name is narrowed by a drag of its border until the first name wholly in view is cut to about half; the
// pointer then rests on that cell for the tooltip delay. The row is chosen before the drag because deep in the
// outline the indentation takes much of Name's width: narrowed to its least, Name can leave such rows no room at
// all, and a cell of no width is nothing to point at.
GalleryScript::Step
GalleryScript::TooltipOfShortenedName()
{
	int32 chosen = -1;
	float narrowing = 0;
	InWindow(fWindow, [&] {
		ColumnListView* list = fWindow->List();
		const BRect visible = list->Bounds();
		// Room for the ellipsis at least, so that the cell shows it is shortened.
		const float leastShown = list->StringWidth("\xE2\x80\xA6") + 4;
		const float least = fWindow->Column(kNameColumn)->MinWidth();
		const float width = fWindow->Column(kNameColumn)->Width();
		// The first row may be partly scrolled off; a pointer above the list would not be on it.
		for (int32 i = std::max<int32>(0, list->IndexOf(visible.LeftTop())); i < list->CountItems(); i++) {
			const BRect frame = list->ItemFrame(i);
			if (frame.bottom > visible.bottom)
				break;
			GalleryItem* row = static_cast<GalleryItem*>(list->ItemAt(i));
			const BRect cell = row->ItemColumnFrame(kNameColumn, list);
			if (frame.top < visible.top || row->Name() == NULL || !cell.IsValid())
				continue;
			const float nameWidth = list->StringWidth(row->Name()) + 4;
			const float wanted = std::max(leastShown, nameWidth / 2);
			const float cut = std::min(cell.Width() - wanted, width - least);
			// Shortened, and still showing some of itself, once Name is narrowed by cut.
			if (cut >= 1 && cell.Width() - cut < nameWidth) {
				chosen = i;
				narrowing = cut;
				break;
			}
		}
	});
	if (chosen < 0)
		return LeftOutBecause("A tooltip for a shortened name", "no name in view can be shortened in a narrow column");
	const float border = ColumnRight(kNameColumn);
	DragInHeader(border, border - narrowing, 6);
	fNarrowedWidth = ColumnWidth(kNameColumn);

	BPoint where(-1, -1);
	std::string name;
	InWindow(fWindow, [&] {
		ColumnListView* list = fWindow->List();
		GalleryItem* row = static_cast<GalleryItem*>(list->ItemAt(chosen));
		const BRect cell = row->ItemColumnFrame(kNameColumn, list);
		if (cell.IsValid() && cell.Width() > 0 && list->StringWidth(row->Name()) + 4 > cell.Width()) {
			where.Set((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
			name = row->Name();
		}
	});
	if (where.x < 0)
		return {"tooltip", "Tooltip of a shortened name", "Name is narrowed by a drag of its border.", false,
			"the drag did not shorten the name chosen"};
	fDriver->MouseMoveTo(fWindow->List(), where);
	host::Settle();
	host::Advance(CLV_TOOLTIP_DELAY);
	host::Settle();
	BWindow* tooltip = InWindow(fWindow, [&] { return fWindow->List()->TooltipWindow(); });
	Step step{"tooltip", "Tooltip of a shortened name",
		"Name is narrowed by a drag of its border, so that names are shortened. The pointer rests on \"" + name
			+ "\": after the tooltip delay (0.75 s) a small window under the cell shows the full name; moving away "
			  "hides it.",
		tooltip != NULL, "no tooltip showed"};
	step.overlay = tooltip;
	return step;
}


// The pointer leaves the list first (the tooltip goes), then double-clicks the border right of the Name header.
GalleryScript::Step
GalleryScript::NameSizedToFit()
{
	BView* header = InWindow(fWindow, [&] { return static_cast<BView*>(fWindow->List()->ColumnLabelView()); });
	const BPoint border(ColumnRight(kNameColumn), InWindow(fWindow, [&] { return header->Bounds().Height() / 2; }));
	fDriver->MouseMoveTo(header, border);
	host::Settle();
	for (int32 clicks = 1; clicks <= 2; clicks++) {
		fDriver->MouseDown(header, border, B_PRIMARY_MOUSE_BUTTON, clicks);
		host::Settle();
		host::Advance(kWatcherPeriod);
		fDriver->MouseUp(header, border);
		host::Advance(kWatcherPeriod);
		host::Settle();
	}
	const float width = ColumnWidth(kNameColumn);
	const int32 shortened = CountShortenedNamesOnScreen();
	char problem[96];
	snprintf(problem, sizeof(problem), "Name is %.0f pixels wide, and %d names in view are shortened", width,
		(int)shortened);
	char widthText[32];
	snprintf(widthText, sizeof(widthText), "%.0f", width);
	return {"name-fits", "Name sized to fit",
		std::string("A double click on the border right of the Name header sizes the column to fit its label and "
					"the longest name in view: ")
			+ widthText + " pixels, and no name in view is shortened any more.",
		width > fNarrowedWidth && shortened == 0, problem};
}


// The layout is saved first (flattened, as a settings file keeps it), for the last step.
GalleryScript::Step
GalleryScript::HeaderMenuOpen()
{
	InWindow(fWindow, [&] {
		BMessage layout;
		fWindow->List()->SaveLayout(&layout);
		std::string flat((size_t)layout.FlattenedSize(), '\0');
		layout.Flatten(&flat[0], (ssize_t)flat.size());
		fSavedLayout = flat;
		fSavedNameWidth = fWindow->Column(kNameColumn)->Width();
	});
	BView* header = InWindow(fWindow, [&] { return static_cast<BView*>(fWindow->List()->ColumnLabelView()); });
	const BPoint where((ColumnLeft(kKindColumn) + ColumnRight(kKindColumn)) / 2,
		InWindow(fWindow, [&] { return header->Bounds().Height() / 2; }));
	fDriver->MouseDown(header, where, B_SECONDARY_MOUSE_BUTTON);
	host::Settle();
	fDriver->MouseUp(header, where);
	host::Settle();
	BMenu* menu = host::OpenMenu();
	std::string listed;
	int32 checked = 0;
	int32 count = 0;
	if (menu != NULL) {
		BAutolock lock(menu->Window());
		count = menu->CountItems();
		for (int32 i = 0; i < count; i++) {
			listed += std::string(listed.empty() ? "" : ", ") + menu->ItemAt(i)->Label();
			checked += menu->ItemAt(i)->IsMarked() ? 1 : 0;
		}
	}
	Step step{"header-menu", "Header menu",
		"A secondary click on the header opens a menu of the columns the application lets the user hide, in "
		"the order they are shown: "
			+ listed + ". Each shown column has its check mark.",
		menu != NULL && count == 3 && checked == 3,
		menu == NULL ? "no menu opened" : "the menu lists " + listed + ", " + Grouped(checked) + " checked"};
	step.overlay = menu != NULL ? menu->Window() : NULL;
	return step;
}


GalleryScript::Step
GalleryScript::HideModifiedFromMenu()
{
	BMenu* menu = host::OpenMenu();
	if (menu == NULL)
		return Step();
	int32 index = -1;
	{
		BAutolock lock(menu->Window());
		index = menu->IndexOf(menu->FindItem("Modified"));
	}
	const BPoint where = host::ItemCentre(menu, index);
	{
		host::Driver user(menu->Window());
		user.MouseMoveTo(menu, where);
		host::Settle();
		user.Click(menu, where);
	}
	host::Settle();
	const bool shown = InWindow(fWindow, [&] { return fWindow->Column(kModifiedColumn)->IsShown(); });
	return {"modified-hidden", "Modified hidden from the header menu",
		"Choosing Modified in the header menu hides the column; the menu closes. Choosing it again would show it.",
		!shown && host::OpenMenu() == NULL, shown ? "Modified is still shown" : "the menu stayed open"};
}


GalleryScript::Step
GalleryScript::LayoutRestored()
{
	if (fSavedLayout.empty())
		return Step();
	// The user changes more: Size narrowed by the application, as another session might have left it.
	InWindow(fWindow, [&] { fWindow->Column(kSizeColumn)->SetWidth(40); });
	host::Settle();
	status_t status = InWindow(fWindow, [&] {
		BMessage layout;
		status_t result = layout.Unflatten(fSavedLayout.data());
		return result == B_OK ? fWindow->List()->RestoreLayout(&layout) : result;
	});
	host::Settle();
	const bool modifiedShown = InWindow(fWindow, [&] { return fWindow->Column(kModifiedColumn)->IsShown(); });
	const float nameWidth = ColumnWidth(kNameColumn);
	return {"layout-restored", "Saved layout restored",
		"The layout saved before the header menu was used (display order, widths, shown columns and sort keys, "
		"in a message flattened to "
			+ Counted((int64_t)fSavedLayout.size(), "byte")
			+ ", as a settings file "
			  "keeps it) is restored: Modified is shown again and Size has its width back.",
		status == B_OK && modifiedShown && nameWidth == fSavedNameWidth,
		status != B_OK ? "the saved layout could not be read" : "the columns are not as saved"};
}


// The application takes the entries of a closed folder out of the list and marks the folder for children on
// demand, as a file browser does with folders it has not read yet; the click on its arrow calls the hook, which
// adds them again with AddUnder, each under its own folder.
GalleryScript::Step
GalleryScript::FolderOnDemand()
{
	const int32 folder = FindClosedFolder();
	if (folder < 0)
		return LeftOutBecause("A folder read on demand", "no folder inside the tree has entries");
	const std::string name = RowName(folder);
	int32 entries = 0;
	int32 rows = 0;
	InWindow(fWindow, [&] {
		GalleryList* list = fWindow->List();
		CLVListItem* row = static_cast<CLVListItem*>(list->ItemAt(folder));
		const int32 first = list->FullListIndexOf(row) + 1;
		const int32 count = list->FullListNumberOfSubitems(row);
		// Each row with the row it goes under, in outline order.
		std::vector<std::pair<CLVListItem*, CLVListItem*>> taken;
		for (int32 i = first; i < first + count; i++) {
			CLVListItem* entry = list->FullListItemAt(i);
			taken.push_back({entry, list->Superitem(entry)});
		}
		for (const auto& entry : taken) {
			if (entry.second == row) {
				list->RemoveItem(entry.first);
				entries++;
			}
		}
		rows = (int32)taken.size();
		row->SetSubitemsOnDemand(true);
		list->SetOnDemandHandler([list, row, taken](CLVListItem* asked) {
			if (asked != row)
				return;
			for (const auto& entry : taken)
				list->AddUnder(entry.first, entry.second);
		});
	});
	fWindow->ScrollRowToTop(folder, 2);
	host::Settle();
	const bool clicked = ClickExpanderArrow(folder);
	const bool opened = clicked && RowExpanded(folder);
	const int32 shown = CountShownEntriesOf(folder);
	InWindow(fWindow, [&] { fWindow->List()->SetOnDemandHandler(nullptr); });
	return {"folder-on-demand", "Folder " + name + " read on demand",
		"The application took the entries of " + name
			+ " out of the list and marked the folder for children on "
			  "demand, as a file browser does with folders it has not read: it keeps its arrow. The click on the arrow "
			  "calls AddSubitemsOnDemand, where the application adds its "
			+ Counted(entries, "entry", "entries")
			+ (rows > entries ? " and the " + Counted(rows - entries, "row") + " inside them" : std::string())
			+ " with AddUnder; its entries show at once, under the open folder.",
		opened && shown > 0, !clicked ? "its arrow was not drawn" : "no entries showed under the folder"};
}


bool
GalleryScript::WriteWithOverlay(BWindow* overlay, const std::string& path)
{
	BRect base;
	BRect over;
	{
		BAutolock lock(fWindow);
		base = fWindow->Bounds();
		over = overlay->Frame();
		over.OffsetBy(-fWindow->Frame().left, -fWindow->Frame().top);
	}
	BBitmap picture(base, B_RGB32);
	host::Driver overlayDriver(overlay);
	uint8* bits = static_cast<uint8*>(picture.Bits());
	for (int32 y = 0; y <= (int32)base.bottom; y++) {
		for (int32 x = 0; x <= (int32)base.right; x++) {
			const bool inOverlay = over.Contains(BPoint((float)x, (float)y));
			const rgb_color c = inOverlay ? overlayDriver.PixelAt((float)x - over.left, (float)y - over.top)
										  : fDriver->PixelAt((float)x, (float)y);
			uint8* pixel = bits + y * picture.BytesPerRow() + x * 4;
			pixel[0] = c.blue;
			pixel[1] = c.green;
			pixel[2] = c.red;
			pixel[3] = 255;
		}
	}
	return host::Driver::WriteBitmapPNG(&picture, path.c_str());
}

}  // namespace gallery
