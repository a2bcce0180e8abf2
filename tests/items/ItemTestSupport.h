#pragma once

// A shown window holding a ColumnListView of ready-made rows, for the item tests.

#include "ColorCompare.h"
#include "CLVColumn.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "CLVStringItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <Font.h>
#include <Window.h>

#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <string>

namespace itemtest {

inline void
EnsureApplication()
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-item-tests");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}

const rgb_color kSelected = {178, 178, 178, 255};
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};

// A window with a flat or hierarchical list view at the window's left edge, no border and no scroll bars.
class ListWindow {
public:
	explicit ListWindow(bool hierarchical = false, float width = 300, float height = 120) :
		window(MakeWindow(width, height)),
		list(NULL),
		container(NULL),
		driver(window)
	{
		list = new ColumnListView(BRect(0, 0, width, height), &container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical, false, false, false, B_NO_BORDER,
			be_plain_font);
		window->AddChild(container);
	}

	~ListWindow()
	{
		if (!window->IsLocked())
			window->Lock();
		window->Quit();
		host::Settle();
	}

	void
	Show()
	{
		driver.ShowAndWait();
	}

	// Runs f with the window locked.
	template <typename F>
	void
	Locked(F f)
	{
		window->Lock();
		f();
		window->Unlock();
		host::Settle();
	}

	rgb_color
	Pixel(float x, float y) const
	{
		return driver.PixelAt(list, BPoint(x, y));
	}

	BWindow* window;
	ColumnListView* list;
	CLVContainerView* container;
	host::Driver driver;

private:
	static BWindow*
	MakeWindow(float width, float height)
	{
		EnsureApplication();
		return new BWindow(BRect(40, 40, 40 + width + 20, 40 + height + 40), "items", B_TITLED_WINDOW, 0);
	}
};

}  // namespace itemtest
