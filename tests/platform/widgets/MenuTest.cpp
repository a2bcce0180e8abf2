// BMenu, BMenuItem and BPopUpMenu: the item list and radio marking; a menu opened with Go, driven with the
// mouse and the keyboard through the driver in its own window, read back as pixels; asynchronous Go with
// auto-destruct, synchronous Go from another thread, and closing without a choice.

#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Window.h>

#include <host/Clock.h>
#include <host/Driver.h>
#include <host/MenuDriver.h>

#include "ColorCompare.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A window whose handler records the what, "index" and "source" of each message it gets.
class Recorder : public BWindow {
public:
	Recorder() :
		BWindow(BRect(300, 300, 400, 400), "recorder", B_TITLED_WINDOW, 0)
	{
	}
	void
	MessageReceived(BMessage* message) override
	{
		if (message->what < 'a') {
			BWindow::MessageReceived(message);
			return;
		}
		int32 index = -1;
		message->FindInt32("index", &index);
		const void* source = NULL;
		message->FindPointer("source", const_cast<void**>(&source));
		whats.push_back(message->what);
		indexes.push_back(index);
		sources.push_back(source);
	}
	std::vector<uint32> whats;
	std::vector<int32> indexes;
	std::vector<const void*> sources;
};

class CountedMenu : public BPopUpMenu {
public:
	explicit CountedMenu(std::atomic<int>* deleted) :
		BPopUpMenu("menu", false, false),
		fDeleted(deleted)
	{
	}
	~CountedMenu() override { (*fDeleted)++; }

private:
	std::atomic<int>* fDeleted;
};

class MenuTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		recorder = new Recorder;
		recorder->Show();
		host::Settle();
	}
	void
	TearDown() override
	{
		recorder->Lock();
		recorder->Quit();
		host::Settle();
	}

	// "One", "Two" (marked), a separator, "Off" (disabled), "Four"; each sends 'one', 'two', ... to the recorder.
	void
	Fill(BMenu* menu)
	{
		menu->AddItem(new BMenuItem("One", new BMessage('one')));
		BMenuItem* two = new BMenuItem("Two", new BMessage('two'));
		two->SetMarked(true);
		menu->AddItem(two);
		menu->AddSeparatorItem();
		BMenuItem* off = new BMenuItem("Off", new BMessage('off '));
		off->SetEnabled(false);
		menu->AddItem(off);
		menu->AddItem(new BMenuItem("Four", new BMessage('four')));
		menu->SetTargetForItems(recorder);
	}


	host::VirtualClockScope clock;
	Recorder* recorder = NULL;
};


TEST_F(MenuTest, ItemsMarksAndRefusals)
{
	BMenu menu("items");
	BMenuItem* a = new BMenuItem("A", new BMessage('aaaa'));
	BMenuItem* b = new BMenuItem("B", new BMessage('bbbb'), 'B');
	EXPECT_TRUE(menu.AddItem(a));
	EXPECT_TRUE(menu.AddItem(b, 0));
	EXPECT_FALSE(menu.AddItem(a));  // already in a menu
	EXPECT_FALSE(menu.AddItem((BMenuItem*)NULL));
	BMenuItem late("late", NULL);
	EXPECT_FALSE(menu.AddItem(&late, 5));
	EXPECT_EQ(b, menu.ItemAt(0));
	EXPECT_EQ(a, menu.FindItem("A"));
	EXPECT_EQ(b, menu.FindItem('bbbb'));
	EXPECT_EQ(NULL, menu.FindItem("none"));
	EXPECT_EQ(&menu, a->Menu());
	EXPECT_EQ('B', b->Shortcut());

	// Without radio mode, marks are independent; with it, marking one unmarks the others.
	a->SetMarked(true);
	b->SetMarked(true);
	EXPECT_TRUE(a->IsMarked());
	menu.SetRadioMode(true);
	a->SetMarked(true);
	b->SetMarked(true);
	EXPECT_FALSE(a->IsMarked());
	EXPECT_EQ(b, menu.FindMarked());

	// Frames stack in a column.
	EXPECT_LT(b->Frame().bottom, a->Frame().top);
	EXPECT_EQ(b->Frame().left, a->Frame().left);

	EXPECT_EQ(a, menu.RemoveItem(1));
	EXPECT_EQ(NULL, a->Menu());
	EXPECT_EQ(NULL, menu.RemoveItem(3));
	EXPECT_FALSE(menu.RemoveItems(0, 2));
	delete a;
	// The menu deletes the items it holds.
}


TEST_F(MenuTest, AsynchronousGoDrawsFollowsThePointerAndDelivers)
{
	std::atomic<int> deleted{0};
	CountedMenu* menu = new CountedMenu(&deleted);
	Fill(menu);
	menu->SetAsyncAutoDestruct(true);
	EXPECT_EQ(NULL, menu->Go(BPoint(100, 120), true, false, true));
	host::Settle();
	ASSERT_EQ(menu, host::OpenMenu());
	BWindow* window = menu->Window();
	ASSERT_NE(nullptr, window);
	EXPECT_EQ(BPoint(100, 120), window->Frame().LeftTop());
	host::Driver user(window);

	// The marked item shows its check mark; the disabled one is drawn lighter than the others.
	BPoint two = host::ItemCentre(menu, 1);
	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	bool markInk = false;
	for (float x = 3; x < 18; x++)
		markInk = markInk || !SameColor(background, user.PixelAt(menu, BPoint(x, two.y)));
	EXPECT_TRUE(markInk);
	BPoint one = host::ItemCentre(menu, 0);
	bool oneMark = false;
	for (float x = 3; x < 18; x++)
		oneMark = oneMark || !SameColor(background, user.PixelAt(menu, BPoint(x, one.y)));
	EXPECT_FALSE(oneMark);

	// Moving over an item highlights it; over the separator or the disabled item it stays.
	user.MouseMoveTo(menu, host::ItemCentre(menu, 4));
	host::Settle();
	window->Lock();
	const BPoint fourEnd(menu->ItemAt(4)->Frame().right - 2, host::ItemCentre(menu, 4).y);
	window->Unlock();
	EXPECT_COLOR(ui_color(B_MENU_SELECTION_BACKGROUND_COLOR), user.PixelAt(menu, fourEnd));
	user.MouseMoveTo(menu, host::ItemCentre(menu, 3));
	host::Settle();
	window->Lock();
	EXPECT_EQ(menu->ItemAt(4), menu->HighlightedItem());
	window->Unlock();

	// A click on the disabled item does nothing; on "One" it delivers and closes, and the menu deletes itself.
	user.Click(menu, host::ItemCentre(menu, 3));
	host::Settle();
	EXPECT_TRUE(recorder->whats.empty());
	user.Click(menu, host::ItemCentre(menu, 0));
	host::Settle();
	ASSERT_EQ(1u, recorder->whats.size());
	EXPECT_EQ('one', recorder->whats[0]);
	EXPECT_EQ(0, recorder->indexes[0]);
	EXPECT_EQ(NULL, host::OpenMenu());
	EXPECT_EQ(1, deleted.load());
}


TEST_F(MenuTest, KeyboardSkipsWhatCannotBeChosenAndEscapeCloses)
{
	BPopUpMenu* menu = new BPopUpMenu("keys", false, false);
	Fill(menu);
	menu->Go(BPoint(50, 50), true, false, true);
	host::Settle();
	host::Driver user(menu->Window());
	const char down[] = {B_DOWN_ARROW, 0};
	const char up[] = {B_UP_ARROW, 0};
	user.KeyDown(down);  // One
	user.KeyDown(down);  // Two
	user.KeyDown(down);  // Four: past the separator and Off
	user.KeyDown(down);  // wraps to One
	user.KeyDown(up);    // back to Four
	host::Settle();
	menu->Window()->Lock();
	EXPECT_EQ(menu->ItemAt(4), menu->HighlightedItem());
	menu->Window()->Unlock();
	user.KeyDown("\n");
	host::Settle();
	ASSERT_EQ(1u, recorder->whats.size());
	EXPECT_EQ('four', recorder->whats[0]);
	EXPECT_EQ(menu->ItemAt(4), recorder->sources[0]);
	EXPECT_FALSE(menu->IsOpen());

	// Again, closed with Escape: no message.
	menu->Go(BPoint(50, 50), true, false, true);
	host::Settle();
	host::Driver again(menu->Window());
	again.KeyDown(down);
	again.KeyDown("\x1b");
	host::Settle();
	EXPECT_FALSE(menu->IsOpen());
	EXPECT_EQ(1u, recorder->whats.size());
	delete menu;
}


struct SyncCall {
	BPopUpMenu* menu;
	bool delivers;
	BMenuItem* result = NULL;
	std::atomic<bool> returned{false};
};

int32
CallGo(void* data)
{
	SyncCall* call = static_cast<SyncCall*>(data);
	call->result = call->menu->Go(BPoint(10, 10), call->delivers, false, false);
	call->returned = true;
	return 0;
}


TEST_F(MenuTest, SynchronousGoReturnsTheChoiceOrNullWhenAnotherWindowIsClicked)
{
	BPopUpMenu menu("sync", true, false);
	Fill(&menu);
	struct Case {
		const char* what;
		bool delivers;
		bool choose;  // click "Four", or click in the recorder window
	};
	const Case cases[] = {
		{"chosen, no message", false, true},
		{"chosen, delivered", true, true},
		{"dismissed", true, false},
	};
	size_t delivered = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		SyncCall call;
		call.menu = &menu;
		call.delivers = c.delivers;
		thread_id thread = spawn_thread(CallGo, "go", B_NORMAL_PRIORITY, &call);
		resume_thread(thread);
		host::Settle();
		ASSERT_TRUE(menu.IsOpen());
		EXPECT_FALSE(call.returned.load());
		if (c.choose) {
			host::Driver user(menu.Window());
			user.Click(&menu, host::ItemCentre(&menu, 4));
		} else {
			host::Driver other(recorder);
			other.Click(BPoint(20, 20));
		}
		host::Settle();
		status_t exitValue;
		wait_for_thread(thread, &exitValue);
		EXPECT_TRUE(call.returned.load());
		EXPECT_EQ(c.choose ? menu.ItemAt(4) : NULL, call.result);
		if (c.choose && c.delivers)
			delivered++;
		EXPECT_EQ(delivered, recorder->whats.size());
	}
	// Radio mode: the chosen item is the marked one now.
	EXPECT_EQ(menu.ItemAt(4), menu.FindMarked());
}

TEST_F(MenuTest, AWindowQuitFromElsewhereClosesTheMenuWithoutDeletingIt)
{
	BPopUpMenu* menu = new BPopUpMenu("quit", false, false);
	Fill(menu);
	SyncCall call;
	call.menu = menu;
	call.delivers = true;
	thread_id thread = spawn_thread(CallGo, "go", B_NORMAL_PRIORITY, &call);
	resume_thread(thread);
	host::Settle();
	ASSERT_TRUE(menu->IsOpen());
	BWindow* window = menu->Window();
	window->Lock();
	window->Quit();
	host::Settle();
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
	EXPECT_EQ(NULL, call.result);
	EXPECT_FALSE(menu->IsOpen());
	EXPECT_EQ(5, menu->CountItems());
	EXPECT_TRUE(recorder->whats.empty());
	delete menu;
}

}  // namespace
