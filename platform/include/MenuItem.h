#pragma once

// An item of a BMenu: a label with an optional keyboard shortcut, a check mark (marked), an enabled state and
// the message it sends when chosen (the invoker's own message, with "when", "source" (the item) and "index"
// (its place in the menu) added). An item belongs to at most one menu, which deletes it.

#include <Archivable.h>
#include <Invoker.h>
#include <Rect.h>
#include <SupportDefs.h>

class BMenu;
class BMessage;
class BView;

class BMenuItem : public BArchivable, public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	// An item that holds a submenu (kept and deleted with the item; not opened by this host layer).
	BMenuItem(BMenu* submenu, BMessage* message = NULL);
	~BMenuItem() override;

	virtual void SetLabel(const char* label);
	const char*
	Label() const
	{
		return fLabel;
	}
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	// In a menu in radio mode, marking an item unmarks the others.
	virtual void SetMarked(bool marked);
	bool
	IsMarked() const
	{
		return fMarked;
	}
	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = NULL) const;

	BMenu*
	Submenu() const
	{
		return fSubmenu;
	}
	BMenu*
	Menu() const
	{
		return fMenu;
	}
	// The item's place in its menu, in the menu's coordinates; an invalid rectangle outside a menu.
	BRect
	Frame() const
	{
		return fFrame;
	}

	status_t Invoke(BMessage* message = NULL) override;

protected:
	// Draws the item into its menu within Frame(); the menu has set the colours for its state.
	virtual void DrawContent();
	virtual void GetContentSize(float* width, float* height);
	virtual void Highlight(bool highlighted);
	bool
	IsSelected() const
	{
		return fSelected;
	}

private:
	friend class BMenu;

	BMenuItem(const BMenuItem&) = delete;
	BMenuItem& operator=(const BMenuItem&) = delete;

	char* fLabel;
	BMenu* fSubmenu;
	BMenu* fMenu;
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	bool fMarked;
	bool fEnabled;
	bool fSelected;
};

// A line between groups of items; never chosen.
class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	~BSeparatorItem() override;

	void SetEnabled(bool enabled) override;

protected:
	void DrawContent() override;
	void GetContentSize(float* width, float* height) override;
};
