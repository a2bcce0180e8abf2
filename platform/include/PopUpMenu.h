#pragma once

// A menu that opens at a point of the screen (Go), usually under the pointer after a press, in a borderless
// window of its own, and closes once the user chooses an item, presses Escape, or activates another window.
//
//   Go synchronous   blocks the calling thread until the menu closes and returns the chosen item (NULL for
//                    none); the item's message is sent only with deliversMessage. Do not call it from the
//                    thread of a window that the menu's items target, which could not answer meanwhile.
//   Go asynchronous  returns NULL at once; the chosen item's message is sent when the user chooses it. With
//                    SetAsyncAutoDestruct(true) the menu deletes itself once closed.
// The menu stays open after the release of the press that opened it (as openAnyway asks), whatever
// openAnyway and clickToOpen say.

#include <Menu.h>
#include <OS.h>

class BMenuItem;
class BWindow;

class BPopUpMenu : public BMenu {
public:
	BPopUpMenu(
		const char* name, bool radioMode = true, bool labelFromMarked = true, menu_layout layout = B_ITEMS_IN_COLUMN);
	~BPopUpMenu() override;

	BMenuItem* Go(BPoint screenWhere, bool deliversMessage = false, bool openAnyway = false, bool asynchronous = false);
	BMenuItem* Go(
		BPoint screenWhere, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool asynchronous = false);

	void
	SetAsyncAutoDestruct(bool on)
	{
		fAutoDestruct = on;
	}
	bool
	AsyncAutoDestruct() const
	{
		return fAutoDestruct;
	}
	// Whether the menu is open now.
	bool IsOpen() const;

protected:
	void ItemChosen(BMenuItem* item) override;

private:
	friend class MenuWindow;

	void Closed();

	BWindow* fWindow;  // the menu's window while open
	BMenuItem* fChosen;
	sem_id fDone;  // released when a synchronous Go may return
	bool fDeliversMessage;
	bool fAsynchronous;
	bool fAutoDestruct;
};
