// BPopUpMenu: the window a menu is shown in while open, the two kinds of Go, and the registry of open menus
// that host/MenuDriver.h reads.
//
//   Closed  --Go-->                      Open (window made, shown, registered; the menu is its focus)
//   Open    --item chosen / Escape /     Closing: the window is asked to close (kCloseMenu); it takes the
//             another window active-->   menu out and quits
//   Closing --the window handled it-->   Closed: unregistered; a synchronous Go returns, an asynchronous menu
//                                        with auto-destruct deletes itself

#include <PopUpMenu.h>

#include <MenuItem.h>
#include <Message.h>
#include <Window.h>

#include <host/MenuDriver.h>

#include "kernel/HostSync.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

const uint32 kCloseMenu = 'mClo';

HostMutex gOpenMenusLock;
std::vector<BMenu*> gOpenMenus;

void
Register(BMenu* menu, bool open)
{
	std::lock_guard<HostMutex> lock(gOpenMenusLock);
	gOpenMenus.erase(std::remove(gOpenMenus.begin(), gOpenMenus.end(), menu), gOpenMenus.end());
	if (open)
		gOpenMenus.push_back(menu);
}

}  // namespace


namespace host {

std::vector<BMenu*>
OpenMenus()
{
	std::lock_guard<HostMutex> lock(gOpenMenusLock);
	return gOpenMenus;
}


BMenu*
OpenMenu()
{
	std::lock_guard<HostMutex> lock(gOpenMenusLock);
	return gOpenMenus.empty() ? NULL : gOpenMenus.back();
}


BPoint
ItemCentre(BMenu* menu, int32 index)
{
	BWindow* window = menu != NULL ? menu->Window() : NULL;
	if (window == NULL || !window->Lock())
		return BPoint(-1, -1);
	BPoint centre(-1, -1);
	if (BMenuItem* item = menu->ItemAt(index)) {
		const BRect frame = item->Frame();
		centre = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	}
	window->Unlock();
	return centre;
}

}  // namespace host


// The borderless window of an open menu.
class MenuWindow : public BWindow {
public:
	MenuWindow(BPopUpMenu* menu, BRect frame) :
		BWindow(frame, menu->Name() != NULL ? menu->Name() : "menu", B_NO_BORDER_WINDOW_LOOK,
			B_FLOATING_ALL_WINDOW_FEEL, B_NOT_MOVABLE | B_NOT_RESIZABLE),
		fMenu(menu)
	{
	}

	// Quit from elsewhere (the application quitting) while open: the menu leaves first, so that it is not
	// deleted as one of the window's views, and counts as closed without a choice.
	~MenuWindow() override
	{
		BPopUpMenu* menu = fMenu;
		fMenu = NULL;
		if (menu == NULL)
			return;
		RemoveChild(menu);
		menu->Closed();
	}

	void
	MessageReceived(BMessage* message) override
	{
		if (message->what != kCloseMenu) {
			BWindow::MessageReceived(message);
			return;
		}
		BPopUpMenu* menu = fMenu;
		fMenu = NULL;
		if (menu == NULL)
			return;
		RemoveChild(menu);
		Quit();
		menu->Closed();
	}

private:
	BPopUpMenu* fMenu;
};


BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout) :
	BMenu(name, layout),
	fWindow(NULL),
	fChosen(NULL),
	fDone(-1),
	fDeliversMessage(false),
	fAsynchronous(false),
	fAutoDestruct(false)
{
	SetRadioMode(radioMode);
	if (labelFromMarked)
		SetLabelFromMarked(true);
}


BPopUpMenu::~BPopUpMenu()
{
	// Deleted while open: the window goes first, without the menu.
	BWindow* window = fWindow;
	if (window != NULL && window->Lock()) {
		fWindow = NULL;
		window->RemoveChild(this);
		window->Quit();
	}
	Register(this, false);
}


bool
BPopUpMenu::IsOpen() const
{
	// Asked from any thread: the registry's lock orders it after the menu's window thread.
	std::lock_guard<HostMutex> lock(gOpenMenusLock);
	return std::find(gOpenMenus.begin(), gOpenMenus.end(), this) != gOpenMenus.end();
}


BMenuItem*
BPopUpMenu::Go(BPoint screenWhere, bool deliversMessage, bool openAnyway, bool asynchronous)
{
	return Go(screenWhere, deliversMessage, openAnyway, BRect(), asynchronous);
}


BMenuItem*
BPopUpMenu::Go(BPoint screenWhere, bool deliversMessage, bool, BRect, bool asynchronous)
{
	if (fWindow != NULL)
		return NULL;
	fChosen = NULL;
	ResetForOpening();
	fDeliversMessage = deliversMessage;
	fAsynchronous = asynchronous;

	const BRect bounds = LayoutItems();
	MoveTo(0, 0);
	fDone = asynchronous ? -1 : create_sem(0, "pop-up menu");
	MenuWindow* window = new MenuWindow(
		this, BRect(screenWhere.x, screenWhere.y, screenWhere.x + bounds.Width(), screenWhere.y + bounds.Height()));
	fWindow = window;
	window->AddChild(this);
	MakeFocus(true);
	Register(this, true);
	window->Show();

	if (asynchronous)
		return NULL;
	while (acquire_sem(fDone) == B_INTERRUPTED) {
	}
	delete_sem(fDone);
	fDone = -1;
	return fChosen;
}


void
BPopUpMenu::ItemChosen(BMenuItem* item)
{
	fChosen = item;
	if (item != NULL && (fDeliversMessage || fAsynchronous))
		item->Invoke();
	if (Window() != NULL)
		Window()->PostMessage(kCloseMenu);
}


void
BPopUpMenu::Closed()
{
	fWindow = NULL;
	Register(this, false);
	if (fDone >= 0)
		release_sem(fDone);
	else if (fAutoDestruct)
		delete this;
}
