#pragma once

// The pop-up menus open now, for tests and the gallery to act on them as the user:
//
//     BMenu* menu = host::OpenMenu();            // the one opened last
//     host::Driver user(menu->Window());
//     user.Click(menu, host::ItemCentre(menu, 1));
//     host::Settle();

#include <Menu.h>

#include <vector>

namespace host {

// In the order they were opened.
std::vector<BMenu*> OpenMenus();
// The menu opened last that is still open; NULL if none.
BMenu* OpenMenu();
// The centre of an item of an open menu, in the menu's coordinates (the menu's window is locked for it);
// (-1, -1) for no such item.
BPoint ItemCentre(BMenu* menu, int32 index);

}  // namespace host
