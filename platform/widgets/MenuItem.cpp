// BMenuItem and BSeparatorItem: an item's state, its size and how it draws itself into its menu.

#include <MenuItem.h>

#include <InterfaceDefs.h>
#include <Menu.h>
#include <Message.h>

#include <math.h>
#include <string.h>

namespace {

// The check mark's column at the left, the room after the label, and the space above and below a label.
const float kMarkColumn = 20.0f;
const float kRightMargin = 12.0f;
const float kVerticalPadding = 4.0f;
const float kSeparatorHeight = 9.0f;

// Returns a copy that the item owns and frees with delete[]. NULL stays NULL, which means no
// label.
char*
CopyLabel(const char* label)
{
	if (label == NULL)
		return NULL;
	char* copy = new char[strlen(label) + 1];
	strcpy(copy, label);
	return copy;
}

}  // namespace


BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers) :
	fLabel(CopyLabel(label)),
	fSubmenu(NULL),
	fMenu(NULL),
	fFrame(-1, -1, -1, -1),
	fShortcut(shortcut),
	fModifiers(modifiers),
	fMarked(false),
	fEnabled(true),
	fSelected(false)
{
	SetMessage(message);
}


// The label is copied from the submenu's name here, so it does not follow a later change of that
// name.
BMenuItem::BMenuItem(BMenu* submenu, BMessage* message) :
	fLabel(CopyLabel(submenu != NULL ? submenu->Name() : NULL)),
	fSubmenu(submenu),
	fMenu(NULL),
	fFrame(-1, -1, -1, -1),
	fShortcut(0),
	fModifiers(0),
	fMarked(false),
	fEnabled(true),
	fSelected(false)
{
	SetMessage(message);
}


BMenuItem::~BMenuItem()
{
	// An item deleted while still in a menu takes itself out first, so the menu keeps no pointer
	// to it. The submenu is owned and goes with the item.
	if (fMenu != NULL)
		fMenu->RemoveItem(this);
	delete fSubmenu;
	delete[] fLabel;
}


void
BMenuItem::SetLabel(const char* label)
{
	delete[] fLabel;
	fLabel = CopyLabel(label);
	// A new label can change the widest item and with it every frame, so the whole menu is laid
	// out and redrawn.
	if (fMenu != NULL) {
		fMenu->LayoutItems();
		fMenu->Invalidate();
	}
}


void
BMenuItem::SetEnabled(bool enabled)
{
	if (fEnabled == enabled)
		return;
	fEnabled = enabled;
	if (fMenu != NULL)
		fMenu->InvalidateItem(this);
}


bool
BMenuItem::IsEnabled() const
{
	// A disabled menu makes its items report disabled, while their own flags survive for when it
	// is enabled again.
	return fEnabled && (fMenu == NULL || fMenu->IsEnabled());
}


void
BMenuItem::SetMarked(bool marked)
{
	// Unmarking does not mark another item, so a radio menu can end up with none marked.
	const bool changed = fMarked != marked;
	fMarked = marked;
	// Marking an item that is marked already still unmarks the others in radio mode.
	if (fMenu != NULL && (changed || marked)) {
		if (marked)
			fMenu->ItemMarked(this);
		fMenu->InvalidateItem(this);
	}
}


void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = modifiers;
	if (fMenu != NULL) {
		fMenu->LayoutItems();
		fMenu->Invalidate();
	}
}


char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}


status_t
BMenuItem::Invoke(BMessage* message)
{
	BMessage* model = message != NULL ? message : Message();
	if (model == NULL)
		return B_BAD_VALUE;
	// The index goes into a copy; added to the item's own message, it would pile up with every
	// invocation. It is -1 for an item outside a menu.
	BMessage copy(*model);
	copy.AddInt32("index", fMenu != NULL ? fMenu->IndexOf(this) : -1);
	return SendInvocation(&copy, this);
}


void
BMenuItem::GetContentSize(float* width, float* height)
{
	font_height fh;
	be_plain_font->GetHeight(&fh);
	// A label 50.4 wide gives 20 + 50.4 + 12 = 82.4, rounded up to 83. A shortcut letter adds its
	// own width and a gap of 16. Either result pointer may be NULL.
	float w = fLabel != NULL ? be_plain_font->StringWidth(fLabel) : 0.0f;
	if (fShortcut != 0) {
		char text[2] = {fShortcut, 0};
		w += 16.0f + be_plain_font->StringWidth(text);
	}
	if (width != NULL)
		*width = ceilf(kMarkColumn + w + kRightMargin);
	if (height != NULL)
		*height = ceilf(fh.ascent) + ceilf(fh.descent) + kVerticalPadding;
}


void
BMenuItem::Highlight(bool highlighted)
{
	// Only records the state; BMenu::SetHighlight asks for the redraw.
	fSelected = highlighted;
}


// A label left of the mark column, a check mark in it when marked, the shortcut letter at the right; the menu
// has set the high colour for the item's state.
void
BMenuItem::DrawContent()
{
	if (fMenu == NULL)
		return;
	font_height fh;
	be_plain_font->GetHeight(&fh);
	// Half the vertical padding goes above the text: for a frame top of 1 and an ascent of 10 the
	// baseline is 1 + 2 + 10 = 13.
	const float baseline = fFrame.top + kVerticalPadding / 2 + ceilf(fh.ascent);
	if (fMarked) {
		const float x = fFrame.left + 6.0f;
		const float y = floorf((fFrame.top + fFrame.bottom) / 2);
		fMenu->StrokeLine(BPoint(x, y), BPoint(x + 3, y + 3));
		fMenu->StrokeLine(BPoint(x + 3, y + 3), BPoint(x + 9, y - 3));
		// The same two strokes one pixel lower make the check mark thicker.
		fMenu->StrokeLine(BPoint(x, y + 1), BPoint(x + 3, y + 4));
		fMenu->StrokeLine(BPoint(x + 3, y + 4), BPoint(x + 9, y - 2));
	}
	if (fLabel != NULL)
		fMenu->DrawString(fLabel, BPoint(fFrame.left + kMarkColumn, baseline));
	if (fShortcut != 0) {
		char text[2] = {fShortcut, 0};
		fMenu->DrawString(text, BPoint(fFrame.right - kRightMargin / 2 - be_plain_font->StringWidth(text), baseline));
	}
}


BSeparatorItem::BSeparatorItem() :
	BMenuItem((const char*)NULL, NULL)
{
	// Calls the base version by name, because the separator's own SetEnabled does nothing and so
	// keeps it disabled for good.
	BMenuItem::SetEnabled(false);
}


BSeparatorItem::~BSeparatorItem()
{
}


void
BSeparatorItem::SetEnabled(bool)
{
}


void
BSeparatorItem::GetContentSize(float* width, float* height)
{
	// Zero width keeps a separator from widening the menu; LayoutItems still gives it a frame as
	// wide as the others.
	if (width != NULL)
		*width = 0.0f;
	if (height != NULL)
		*height = kSeparatorHeight;
}


void
BSeparatorItem::DrawContent()
{
	BMenu* menu = Menu();
	if (menu == NULL)
		return;
	const float y = floorf((Frame().top + Frame().bottom) / 2);
	// Replaces the text colour that BMenu::Draw chose. It need not be put back, since Draw sets
	// the colour afresh for each item and for the outline.
	menu->SetHighColor(tint_color(ui_color(B_MENU_BACKGROUND_COLOR), 1.4f));
	menu->StrokeLine(BPoint(Frame().left + 4, y), BPoint(Frame().right - 4, y));
}
