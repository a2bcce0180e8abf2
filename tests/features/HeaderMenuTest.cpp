// The header menu through the driver: a secondary press on the header opens a menu of the columns that allow
// hiding, marked while shown; choosing one with the mouse or the keyboard hides or shows it. Without the option,
// or without such columns, no menu opens.

#include "FeatureTestSupport.h"

#include <MenuItem.h>

#include <host/MenuDriver.h>

namespace {

using namespace featuretest;

class HeaderMenu : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(false, 300, 120));
		w->window->Lock();
		w->list->AddColumn(new CLVColumn("Kind", 50, 0, 20));
		w->list->AddItem(w->NewItem("a", "1"));
		w->window->Unlock();
		w->Show();
	}

	void
	SecondaryPress()
	{
		BView* header = w->list->ColumnLabelView();
		w->driver.MouseDown(header, BPoint(40, 8), B_SECONDARY_MOUSE_BUTTON);
		host::Settle();
		w->driver.MouseUp(header, BPoint(40, 8));
		host::Settle();
	}

	void
	SetHideable(bool on, uint32 options)
	{
		w->window->Lock();
		w->name->SetUserHideable(on);
		w->size->SetUserHideable(on);
		w->list->SetOptions(options);
		w->window->Unlock();
	}

	// The open menu's labels, each with '*' when marked.
	std::string
	Describe(BMenu* menu)
	{
		menu->Window()->Lock();
		std::string text;
		for (int32 i = 0; i < menu->CountItems(); i++) {
			text += text.empty() ? "" : " ";
			text += std::string(menu->ItemAt(i)->Label()) + (menu->ItemAt(i)->IsMarked() ? "*" : "");
		}
		menu->Window()->Unlock();
		return text;
	}


	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(HeaderMenu, NoMenuWithoutTheOptionOrWithoutHideableColumns)
{
	SetHideable(true, 0);
	SecondaryPress();
	EXPECT_EQ(NULL, host::OpenMenu());
	SetHideable(false, CLV_OPTION_HEADER_MENU);
	SecondaryPress();
	EXPECT_EQ(NULL, host::OpenMenu());
}


TEST_F(HeaderMenu, ChoosingHidesAndShowsWithMouseAndKeys)
{
	SetHideable(true, CLV_OPTION_HEADER_MENU);
	// Size's label, where the header draws it now.
	w->window->Lock();
	BRect sizeCell = w->items[0]->ItemColumnFrame(w->list->IndexOfColumn(w->size), w->list);
	BView* header = w->list->ColumnLabelView();
	BRect label(sizeCell.left + 2, 2, sizeCell.right - 2, header->Bounds().bottom - 2);
	label = header->ConvertToScreen(label);
	label.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
	w->window->Unlock();
	ASSERT_TRUE(HasInk(w->driver, label));

	SecondaryPress();
	BMenu* menu = host::OpenMenu();
	ASSERT_NE(nullptr, menu);
	EXPECT_EQ("Name* Size*", Describe(menu));
	{
		host::Driver user(menu->Window());
		user.Click(menu, host::ItemCentre(menu, 1));
		host::Settle();
	}
	EXPECT_EQ(NULL, host::OpenMenu());
	EXPECT_FALSE(w->size->IsShown());
	EXPECT_TRUE(w->name->IsShown());

	SecondaryPress();
	menu = host::OpenMenu();
	ASSERT_NE(nullptr, menu);
	EXPECT_EQ("Name* Size", Describe(menu));
	{
		host::Driver user(menu->Window());
		const char down[] = {B_DOWN_ARROW, 0};
		user.KeyDown(down);
		user.KeyDown(down);
		user.KeyDown("\n");
		host::Settle();
	}
	EXPECT_TRUE(w->size->IsShown());
	EXPECT_TRUE(HasInk(w->driver, label));
}

}  // namespace
