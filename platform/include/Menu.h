#pragma once

// A list of BMenuItems drawn in a column, which the user goes through with the mouse (moving highlights the item
// under the pointer, a release or a click on an enabled item chooses it) or the keyboard (Up and Down move the
// highlight over the enabled items, Return or Space chooses, Escape closes without a choice). A menu is shown
// in a window of its own while open (see BPopUpMenu::Go); the items belong to the menu, which deletes them.
//
// Radio mode: choosing an item marks it and unmarks the others.

#include <List.h>
#include <View.h>

class BMenuItem;
class BMessenger;
class BPopUpMenu;

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN = 1,
	B_ITEMS_IN_MATRIX = 2,
};

class BMenu : public BView {
public:
	// Items are laid out in a column whatever the layout asked for.
	explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	~BMenu() override;

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	// Adds an item that holds the submenu.
	bool AddItem(BMenu* submenu);
	bool AddSeparatorItem();
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);

	BMenuItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked() const;

	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);
	virtual void SetEnabled(bool enabled);
	bool
	IsEnabled() const
	{
		return fEnabled;
	}
	virtual void SetRadioMode(bool on);
	bool
	IsRadioMode() const
	{
		return fRadioMode;
	}
	virtual void SetLabelFromMarked(bool on);
	bool
	IsLabelFromMarked() const
	{
		return fLabelFromMarked;
	}
	menu_layout
	Layout() const
	{
		return fLayout;
	}

	// The item the keyboard or the pointer highlights now; NULL for none.
	BMenuItem* HighlightedItem() const;

	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void WindowActivated(bool active) override;
	void AttachedToWindow() override;
	void GetPreferredSize(float* width, float* height) override;

protected:
	// Lays the items out and returns the size they need.
	BRect LayoutItems();
	// The user chose item (NULL: closed without a choice); BPopUpMenu closes its window.
	virtual void ItemChosen(BMenuItem* item);

private:
	friend class BMenuItem;
	friend class BPopUpMenu;

	BMenu(const BMenu&) = delete;
	BMenu& operator=(const BMenu&) = delete;

	BMenuItem* ItemAtPoint(BPoint where) const;
	bool IsSelectable(const BMenuItem* item) const;
	void SetHighlight(BMenuItem* item);
	void MoveHighlight(int32 direction);
	void ChooseItem(BMenuItem* item);
	void ItemMarked(BMenuItem* item);
	void InvalidateItem(BMenuItem* item);
	// Nothing highlighted, tracked or closing.
	void ResetForOpening();

	BList fItems;
	menu_layout fLayout;
	BMenuItem* fHighlighted;
	bool fEnabled;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fTracking;  // a press inside the menu is held
	bool fClosing;   // a choice or a dismissal happened; no more input
};
