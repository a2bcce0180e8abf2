// BMenu: the items, their layout in a column, drawing, and the user's mouse and keys.
//
//   event                                    action
//   pointer moves over an enabled item       highlight it
//   press on an enabled item                 highlight it, track the press
//   release over an enabled item             choose it (radio mode: mark it)
//   Up / Down                                highlight the previous / next enabled item, wrapping
//   Return / Space                           choose the highlighted item
//   Escape, or the window loses activation   close without a choice

#include <Menu.h>

#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <Window.h>

#include <algorithm>
#include <string.h>

namespace {

// An empty menu still has room for the pointer.
const float kMinimumWidth = 40.0f;
const float kMinimumHeight = 8.0f;

// The first item, depth first through the submenus, that matches.
template <typename Matches>
BMenuItem*
FindInTree(const BMenu* menu, const Matches& matches)
{
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		if (matches(item))
			return item;
		// An item is tested before the items of its own submenu, so a match nearer the top of the
		// tree wins over one nested below it.
		if (item->Submenu() != NULL) {
			BMenuItem* found = FindInTree(item->Submenu(), matches);
			if (found != NULL)
				return found;
		}
	}
	return NULL;
}

}  // namespace


BMenu::BMenu(const char* name, menu_layout layout) :
	BView(BRect(0, 0, kMinimumWidth, kMinimumHeight), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
	fLayout(layout),
	fHighlighted(NULL),
	fEnabled(true),
	fRadioMode(false),
	fLabelFromMarked(false),
	fTracking(false),
	fClosing(false)
{
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_MENU_BACKGROUND_COLOR));
}


// The menu owns its items. Each one is taken off the list and its fMenu cleared before the delete;
// otherwise ~BMenuItem would call back into RemoveItem of a menu that is being destroyed.
BMenu::~BMenu()
{
	for (int32 i = fItems.CountItems() - 1; i >= 0; i--) {
		BMenuItem* item = static_cast<BMenuItem*>(fItems.RemoveItem(i));
		item->fMenu = NULL;
		delete item;
	}
}


// #pragma mark - items


bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An item belongs to one menu at a time, so one that still has a menu is refused until it is
	// removed there. An index equal to CountItems() is allowed and appends.
	if (item == NULL || item->fMenu != NULL || index < 0 || index > CountItems())
		return false;
	if (!fItems.AddItem(item, index))
		return false;
	item->fMenu = this;
	// An item that arrives marked takes the mark from the others in radio mode, just as if it had
	// been marked here.
	if (item->fMarked)
		ItemMarked(item);
	LayoutItems();
	if (Window() != NULL)
		Invalidate();
	return true;
}


bool
BMenu::AddItem(BMenu* submenu)
{
	if (submenu == NULL)
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (AddItem(item))
		return true;
	// The item's destructor deletes its submenu. Letting go of it first leaves the submenu with
	// the caller when the add fails.
	item->fSubmenu = NULL;
	delete item;
	return false;
}


bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}


bool
BMenu::RemoveItem(BMenuItem* item)
{
	const int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != NULL;
}


// Takes the item out without deleting it; the caller owns it from here on. Returns NULL when there
// is no item at the index.
BMenuItem*
BMenu::RemoveItem(int32 index)
{
	BMenuItem* item = static_cast<BMenuItem*>(fItems.RemoveItem(index));
	if (item == NULL)
		return NULL;
	item->fMenu = NULL;
	item->fFrame = BRect(-1, -1, -1, -1);
	// The highlight is a bare pointer into the item list, so it must be dropped before the caller
	// can delete the item.
	if (fHighlighted == item)
		fHighlighted = NULL;
	item->fSelected = false;
	LayoutItems();
	if (Window() != NULL)
		Invalidate();
	return item;
}


bool
BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	// The range is checked before anything is removed, so a bad one leaves the menu as it was.
	if (index < 0 || count < 0 || index + count > CountItems())
		return false;
	for (int32 i = 0; i < count; i++) {
		// The same index is used each time because the later items move down: index 2 with count 3
		// removes what were items 2, 3 and 4.
		BMenuItem* item = RemoveItem(index);
		if (deleteItems)
			delete item;
	}
	return true;
}


BMenuItem*
BMenu::ItemAt(int32 index) const
{
	return static_cast<BMenuItem*>(fItems.ItemAt(index));
}


int32
BMenu::CountItems() const
{
	return fItems.CountItems();
}


int32
BMenu::IndexOf(BMenuItem* item) const
{
	return fItems.IndexOf(item);
}


BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	return FindInTree(
		this, [label](const BMenuItem* item) { return item->Label() != NULL && strcmp(item->Label(), label) == 0; });
}


BMenuItem*
BMenu::FindItem(uint32 command) const
{
	return FindInTree(
		this, [command](const BMenuItem* item) { return item->Message() != NULL && item->Message()->what == command; });
}


// Looks at this menu's own items only, unlike FindItem, which goes into submenus. Returns the
// first marked one, or NULL.
BMenuItem*
BMenu::FindMarked() const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (ItemAt(i)->IsMarked())
			return ItemAt(i);
	}
	return NULL;
}


status_t
BMenu::SetTargetForItems(BHandler* target)
{
	// A failure does not stop the loop: the remaining items still get the target, and the last
	// error is what the caller sees.
	status_t result = B_OK;
	for (int32 i = 0; i < CountItems(); i++) {
		status_t status = ItemAt(i)->SetTarget(target);
		if (status != B_OK)
			result = status;
	}
	return result;
}


status_t
BMenu::SetTargetForItems(BMessenger messenger)
{
	status_t result = B_OK;
	for (int32 i = 0; i < CountItems(); i++) {
		status_t status = ItemAt(i)->SetTarget(messenger);
		if (status != B_OK)
			result = status;
	}
	return result;
}


void
BMenu::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	// BMenuItem::IsEnabled also asks the menu, so this changes how the items look without touching
	// their own flags.
	if (Window() != NULL)
		Invalidate();
}


void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	// Taking the label from the marked item needs radio mode. The two setters keep that rule: this
	// one drops the label flag, SetLabelFromMarked turns radio mode on.
	if (!on)
		fLabelFromMarked = false;
}


void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	if (on)
		fRadioMode = true;
}


// Called by an item that has just been marked, or added while marked. In radio mode it clears the
// mark of every other item in this menu; submenus keep theirs.
void
BMenu::ItemMarked(BMenuItem* item)
{
	if (!fRadioMode)
		return;
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* other = ItemAt(i);
		if (other != item && other->fMarked) {
			other->fMarked = false;
			InvalidateItem(other);
		}
	}
}


// #pragma mark - layout and drawing


BRect
BMenu::LayoutItems()
{
	// The width is settled first, because every frame spans the widest item. Items 90 by 18 and 60
	// by 9 get frames from x 1 to 90, with rows 1 to 18 and 19 to 27. The bounds become 0, 0, 91,
	// 28, which leaves one pixel all round for the outline that Draw strokes.
	float width = kMinimumWidth;
	for (int32 i = 0; i < CountItems(); i++) {
		float w = 0;
		ItemAt(i)->GetContentSize(&w, NULL);
		width = std::max(width, w);
	}
	float top = 1.0f;
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* item = ItemAt(i);
		float h = 0;
		item->GetContentSize(NULL, &h);
		item->fFrame = BRect(1.0f, top, width, top + h - 1.0f);
		top += h;
	}
	const BRect bounds(0, 0, width + 1.0f, std::max(top, kMinimumHeight));
	ResizeTo(bounds.Width(), bounds.Height());
	return bounds;
}


void
BMenu::GetPreferredSize(float* width, float* height)
{
	// Asking for the size also lays the items out again and resizes the view.
	BRect bounds = LayoutItems();
	if (width != NULL)
		*width = bounds.Width();
	if (height != NULL)
		*height = bounds.Height();
}


void
BMenu::AttachedToWindow()
{
	LayoutItems();
	BView::AttachedToWindow();
}


void
BMenu::Draw(BRect updateRect)
{
	const rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	const rgb_color selected = ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
	const rgb_color text = ui_color(B_MENU_ITEM_TEXT_COLOR);
	const rgb_color selectedText = ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR);
	const rgb_color disabledText = tint_color(background, 1.5f);

	SetHighColor(background);
	FillRect(updateRect);
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* item = ItemAt(i);
		if (!item->fFrame.Intersects(updateRect))
			continue;
		const bool highlighted = item == fHighlighted;
		if (highlighted) {
			SetHighColor(selected);
			FillRect(item->fFrame);
		}
		SetLowColor(highlighted ? selected : background);
		// Disabled wins over highlighted, so an item disabled while highlighted still shows grey
		// text.
		SetHighColor(!item->IsEnabled() ? disabledText : highlighted ? selectedText : text);
		SetDrawingMode(B_OP_OVER);
		item->DrawContent();
		SetDrawingMode(B_OP_COPY);
	}
	// The outline comes last and lies in the one-pixel edge that LayoutItems keeps free of items.
	SetHighColor(tint_color(background, 1.6f));
	StrokeRect(Bounds());
}


void
BMenu::InvalidateItem(BMenuItem* item)
{
	if (Window() != NULL && item != NULL && item->fFrame.IsValid())
		Invalidate(item->fFrame);
}


// #pragma mark - the user


BMenuItem*
BMenu::ItemAtPoint(BPoint where) const
{
	// Separators and disabled items are returned too, so callers pass the result through
	// IsSelectable, which also accepts NULL.
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* item = ItemAt(i);
		if (item->fFrame.Contains(where))
			return item;
	}
	return NULL;
}


bool
BMenu::IsSelectable(const BMenuItem* item) const
{
	return item != NULL && item->IsEnabled() && dynamic_cast<const BSeparatorItem*>(item) == NULL;
}


BMenuItem*
BMenu::HighlightedItem() const
{
	return fHighlighted;
}


// The one place that moves the highlight: it keeps fHighlighted and the items' own selected flags
// in step and redraws just the two items concerned. NULL clears the highlight.
void
BMenu::SetHighlight(BMenuItem* item)
{
	if (item == fHighlighted)
		return;
	if (fHighlighted != NULL) {
		fHighlighted->Highlight(false);
		InvalidateItem(fHighlighted);
	}
	fHighlighted = item;
	if (item != NULL) {
		item->Highlight(true);
		InvalidateItem(item);
	}
}


// Makes the menu usable again after a choice, since fClosing otherwise stays set and blocks input.
// BPopUpMenu::Go calls this before it makes the window, so nothing is redrawn here.
void
BMenu::ResetForOpening()
{
	fClosing = false;
	fTracking = false;
	if (fHighlighted != NULL)
		fHighlighted->Highlight(false);
	fHighlighted = NULL;
}


void
BMenu::MoveHighlight(int32 direction)
{
	const int32 count = CountItems();
	if (count == 0)
		return;
	int32 index = IndexOf(fHighlighted);
	// With no highlight the start lies just outside the list: going down, -1 steps to 0; going up,
	// count steps to count - 1.
	if (index < 0)
		index = direction > 0 ? -1 : count;
	for (int32 step = 0; step < count; step++) {
		// Adding count keeps the remainder from going negative: with 4 items, up from 0 gives (0 -
		// 1 + 4) % 4 = 3. At most count steps are taken, so a menu with nothing selectable ends
		// the loop with the highlight unchanged.
		index = (index + direction + count) % count;
		if (IsSelectable(ItemAt(index))) {
			SetHighlight(ItemAt(index));
			return;
		}
	}
}


void
BMenu::ChooseItem(BMenuItem* item)
{
	if (fClosing)
		return;
	// Set before anything else, so that later events, such as the window losing activation, cannot
	// make a second choice. NULL means closed without one.
	fClosing = true;
	if (item != NULL && fRadioMode)
		item->SetMarked(true);
	ItemChosen(item);
}


// What a choice leads to. BPopUpMenu has its own version, which records the item and asks its
// window to close.
void
BMenu::ItemChosen(BMenuItem* item)
{
	if (item != NULL)
		item->Invoke();
}


void
BMenu::MouseDown(BPoint where)
{
	if (fClosing)
		return;
	BMenuItem* item = ItemAtPoint(where);
	fTracking = true;
	SetHighlight(IsSelectable(item) ? item : NULL);
}


void
BMenu::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	if (fClosing)
		return;
	if (transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW) {
		// Without a press the highlight stays when the pointer leaves, so the keys can carry on
		// from it.
		if (fTracking)
			SetHighlight(NULL);
		return;
	}
	BMenuItem* item = ItemAtPoint(where);
	if (IsSelectable(item))
		SetHighlight(item);
}


void
BMenu::MouseUp(BPoint where)
{
	if (fClosing)
		return;
	// The release need not follow a press in this menu; where it happens decides. Off a selectable
	// item the menu stays open.
	fTracking = false;
	BMenuItem* item = ItemAtPoint(where);
	if (IsSelectable(item))
		ChooseItem(item);
}


void
BMenu::KeyDown(const char* bytes, int32 numBytes)
{
	if (fClosing || bytes == NULL || numBytes < 1)
		return;
	switch ((uint8)bytes[0]) {
		case B_UP_ARROW:
			MoveHighlight(-1);
			break;
		case B_DOWN_ARROW:
			MoveHighlight(1);
			break;
		case B_ENTER:
		case B_SPACE:
			// The highlight may be NULL, or its item may have been disabled since it was
			// highlighted.
			if (IsSelectable(fHighlighted))
				ChooseItem(fHighlighted);
			break;
		case B_ESCAPE:
			ChooseItem(NULL);
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}


void
BMenu::WindowActivated(bool active)
{
	if (!active && Window() != NULL && !Window()->IsHidden())
		ChooseItem(NULL);
}
