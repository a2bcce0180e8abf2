// Input routing through the driver: presses to the deepest view, moves with their transits, keys to the
// focus view, and what GetMouse and modifiers() report.

#include "InterfaceTestSupport.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>

namespace {

// Two views side by side, the left one holding a child: (10, 10) - (49, 49) with (5, 5) - (24, 24) inside it,
// and (60, 10) - (89, 49).
class InputTest : public WindowTest {
protected:
	void
	SetUp() override
	{
		WindowTest::SetUp();
		fOuter = new RecordingView(BRect(10, 10, 49, 49), "outer");
		fInner = new RecordingView(BRect(5, 5, 24, 24), "inner");
		fRight =
			new RecordingView(BRect(60, 10, 89, 49), "right", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		fInner->SetFlags(B_WILL_DRAW | B_NAVIGABLE);
		fOuter->AddChild(fInner);
		fWindow->AddChild(fOuter);
		fWindow->AddChild(fRight);
		Show();
	}

	void
	TearDown() override
	{
		host::Driver::SetModifiers(0);
		fDriver->MouseUp();
		host::Settle();
		WindowTest::TearDown();
	}

	RecordingView* fOuter = nullptr;
	RecordingView* fInner = nullptr;
	RecordingView* fRight = nullptr;
};

}  // namespace

TEST_F(InputTest, APressReachesTheDeepestViewInItsCoordinates)
{
	int32 clicks = 0;
	int32 buttons = 0;
	fInner->onMouseDown = [&](BView* view, BPoint) {
		BMessage* message = view->Window()->CurrentMessage();
		message->FindInt32("clicks", &clicks);
		message->FindInt32("buttons", &buttons);
	};
	Locked([&] { fOuter->ScrollTo(BPoint(0, 0)); });
	fDriver->MouseDown(BPoint(22, 25), B_SECONDARY_MOUSE_BUTTON, 2);
	host::Settle();

	Locked([&] {
		ASSERT_EQ(1u, fInner->downs.size());
		EXPECT_EQ(BPoint(7, 10), fInner->downs[0]);
		EXPECT_TRUE(fOuter->downs.empty());
		EXPECT_EQ(2, clicks);
		EXPECT_EQ((int32)B_SECONDARY_MOUSE_BUTTON, buttons);
	});

	// A press on the outer view beside its child goes to the outer view.
	fDriver->MouseUp();
	fDriver->MouseDown(BPoint(45, 45));
	host::Settle();
	Locked([&] {
		ASSERT_EQ(1u, fOuter->downs.size());
		EXPECT_EQ(BPoint(35, 35), fOuter->downs[0]);
	});
}

TEST_F(InputTest, GetMouseReportsTheInjectedPointerAndButtons)
{
	fDriver->MouseDown(fInner, BPoint(3, 4), B_PRIMARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON);
	host::Settle();
	EXPECT_EQ(BPoint(18, 19), fDriver->Pointer());
	EXPECT_EQ(BPoint(50 + 18, 40 + 19), host::Driver::PointerOnScreen());
	Locked([&] {
		BPoint where;
		uint32 buttons = 0;
		fInner->GetMouse(&where, &buttons, false);
		EXPECT_EQ(BPoint(3, 4), where);
		EXPECT_EQ((uint32)(B_PRIMARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON), buttons);
		// In another view's coordinates, even outside it.
		fRight->GetMouse(&where, &buttons, true);
		EXPECT_EQ(BPoint(18 - 60, 19 - 10), where);
	});

	fDriver->MouseUp();
	host::Settle();
	Locked([&] {
		BPoint where;
		uint32 buttons = 99;
		fInner->GetMouse(&where, &buttons);
		EXPECT_EQ(0u, buttons);
		EXPECT_EQ(1u, fInner->ups.size());
	});
}

TEST_F(InputTest, GetMouseWithTheQueueTakesTheOldestWaitingMoveOut)
{
	BPoint seen;
	uint32 seenButtons = 0;
	fInner->onMouseDown = [&](BView* view, BPoint) { view->GetMouse(&seen, &seenButtons, true); };
	// Hold the lock so that all three wait in the queue when the press is handled.
	Locked([&] {
		fDriver->MouseDown(fInner, BPoint(1, 1));
		fDriver->MouseMoveTo(fInner, BPoint(6, 2));
		fDriver->MouseUp(fInner, BPoint(8, 8));
	});
	host::Settle();

	Locked([&] {
		EXPECT_EQ(BPoint(6, 2), seen);
		EXPECT_EQ((uint32)B_PRIMARY_MOUSE_BUTTON, seenButtons);
		// The move to (6, 2) was taken; the press's own move and the last one were delivered.
		ASSERT_EQ(2u, fInner->moves.size());
		EXPECT_EQ(BPoint(1, 1), fInner->moves[0]);
		EXPECT_EQ(BPoint(8, 8), fInner->moves[1]);
		ASSERT_EQ(1u, fInner->ups.size());
		EXPECT_EQ(BPoint(8, 8), fInner->ups[0]);
	});
}

TEST_F(InputTest, MovesCarryEnteredInsideAndExitedTransits)
{
	fDriver->MouseMoveTo(BPoint(20, 20));
	fDriver->MouseMoveTo(BPoint(21, 20));
	fDriver->MouseMoveTo(BPoint(70, 20));
	host::Settle();

	Locked([&] {
		EXPECT_EQ((std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW}), fInner->transits);
		EXPECT_EQ(BPoint(55, 5), fInner->moves.back());
		EXPECT_EQ((std::vector<uint32>{B_ENTERED_VIEW}), fRight->transits);
		EXPECT_EQ(BPoint(10, 10), fRight->moves[0]);
		EXPECT_EQ(fRight, fWindow->LastMouseMovedView());
	});
}

TEST_F(InputTest, APointerMaskKeepsEventsWithTheViewUntilRelease)
{
	fInner->onMouseDown = [](BView* view, BPoint) { view->SetMouseEventMask(B_POINTER_EVENTS); };
	// The press's own move enters the view; then, with the button held, the pointer wanders out over the
	// right view and back, and is released outside.
	fDriver->MouseDown(BPoint(20, 20));
	const struct {
		BPoint where;
		uint32 transit;
	} moves[] = {
		{BPoint(22, 20), B_INSIDE_VIEW},
		{BPoint(70, 20), B_EXITED_VIEW},
		{BPoint(71, 20), B_OUTSIDE_VIEW},
		{BPoint(25, 25), B_ENTERED_VIEW},
		{BPoint(26, 25), B_INSIDE_VIEW},
		{BPoint(70, 20), B_EXITED_VIEW},
	};
	std::vector<uint32> expected{B_ENTERED_VIEW};
	for (const auto& move : moves) {
		fDriver->MouseMoveTo(move.where);
		expected.push_back(move.transit);
	}
	fDriver->MouseUp();
	fDriver->MouseMoveTo(BPoint(71, 20));
	host::Settle();

	Locked([&] {
		// Every move went to the pressed view, also outside it; once released, it is not left a second time.
		EXPECT_EQ(expected, fInner->transits);
		EXPECT_EQ(BPoint(55, 5), fInner->moves.back());
		ASSERT_EQ(1u, fInner->ups.size());
		EXPECT_EQ(BPoint(55, 5), fInner->ups[0]);
		EXPECT_TRUE(fRight->ups.empty());
		// After the release the view under the pointer gets the moves again, entered afresh.
		EXPECT_EQ((std::vector<uint32>{B_ENTERED_VIEW}), fRight->transits);
	});
}

TEST_F(InputTest, KeysGoToTheFocusViewAndTabMovesTheFocus)
{
	fDriver->KeyDown("x");
	host::Settle();
	Locked([&] {
		EXPECT_EQ(NULL, fWindow->CurrentFocus());
		fInner->MakeFocus();
		EXPECT_TRUE(fInner->IsFocus());
		EXPECT_EQ(fInner, fWindow->CurrentFocus());
	});
	fDriver->TypeText("ab");
	fDriver->KeyDown("\t");
	host::Settle();

	Locked([&] {
		EXPECT_EQ((std::vector<std::string>{"a", "b", "\t"}), fInner->keys);
		EXPECT_EQ(fRight, fWindow->CurrentFocus());
		EXPECT_FALSE(fInner->IsFocus());
	});

	fDriver->KeyDown("\t", B_SHIFT_KEY);
	host::Settle();
	Locked([&] { EXPECT_EQ(fInner, fWindow->CurrentFocus()); });
}

TEST_F(InputTest, ModifiersAreLiveAndTravelInTheMessages)
{
	int32 inMessage = -1;
	fInner->onMouseDown = [&](BView* view, BPoint) {
		view->Window()->CurrentMessage()->FindInt32("modifiers", &inMessage);
	};
	host::Driver::SetModifiers(B_SHIFT_KEY | B_COMMAND_KEY);
	EXPECT_EQ((uint32)(B_SHIFT_KEY | B_COMMAND_KEY), modifiers());
	fDriver->Click(BPoint(20, 20));
	host::Settle();
	Locked([&] { EXPECT_EQ((int32)(B_SHIFT_KEY | B_COMMAND_KEY), inMessage); });
	host::Driver::SetModifiers(0);
	EXPECT_EQ(0u, modifiers());
}

namespace {

// A window that notes which handler each input message is dispatched to, and can keep presses from its views.
class DispatchingWindow : public BWindow {
public:
	DispatchingWindow(BRect frame, uint32 flags) :
		BWindow(frame, "dispatching", B_TITLED_WINDOW, flags)
	{
	}

	void
	DispatchMessage(BMessage* message, BHandler* handler) override
	{
		if (message->what == B_MOUSE_DOWN || message->what == B_MOUSE_UP || message->what == B_MOUSE_MOVED
			|| message->what == B_KEY_DOWN) {
			dispatched.push_back({message->what, handler});
			if (message->what == B_MOUSE_DOWN && keepPresses)
				return;
		}
		BWindow::DispatchMessage(message, handler);
	}

	struct Dispatch {
		uint32 what;
		BHandler* handler;
		bool
		operator==(const Dispatch& other) const
		{
			return what == other.what && handler == other.handler;
		}
	};
	std::vector<Dispatch> dispatched;
	bool keepPresses = false;
};

template <typename F>
void
LockedIn(BWindow* window, F f)
{
	ASSERT_TRUE(window->Lock());
	f();
	window->Unlock();
}

}  // namespace

TEST(InputDispatchTest, InputReachesDispatchMessageWithItsViewAsTheHandler)
{
	host::VirtualClockScope clock;
	DispatchingWindow* window = new DispatchingWindow(BRect(50, 40, 149, 119), 0);
	RecordingView* view = new RecordingView(BRect(10, 10, 49, 49), "view");
	window->AddChild(view);
	host::Driver driver(window);
	driver.ShowAndWait();
	LockedIn(window, [&] { view->MakeFocus(); });

	driver.Click(view, BPoint(5, 5));
	driver.KeyDown("k");
	host::Settle();
	LockedIn(window, [&] {
		using D = DispatchingWindow::Dispatch;
		EXPECT_EQ((std::vector<D>{{B_MOUSE_MOVED, view}, {B_MOUSE_DOWN, view}, {B_MOUSE_UP, view}, {B_KEY_DOWN, view}}),
			window->dispatched);
		EXPECT_EQ((std::vector<std::string>{"down", "up"}), view->events);
		EXPECT_EQ((std::vector<std::string>{"k"}), view->keys);
		// The view's hooks came from the window's DispatchMessage: a window that keeps the press back keeps
		// it from the view.
		window->keepPresses = true;
		view->events.clear();
	});
	driver.Click(view, BPoint(6, 6));
	host::Settle();
	LockedIn(window, [&] { EXPECT_EQ((std::vector<std::string>{"up"}), view->events); });

	ASSERT_TRUE(window->Lock());
	window->Quit();
	host::Settle();
}

// A click into a window that is not active makes it active; its views see that click only if the window
// accepts first clicks. The next click goes through either way. A hidden window hands the activation back.
TEST(InputDispatchTest, TheFirstClickIntoAnInactiveWindowActivatesIt)
{
	const struct {
		const char* name;
		uint32 flags;
		std::vector<std::string> firstClick;
	} cases[] = {
		{"plain window", 0, {}},
		{"window that accepts first clicks", B_WILL_ACCEPT_FIRST_CLICK, {"down", "up"}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		host::VirtualClockScope clock;
		DispatchingWindow* window = new DispatchingWindow(BRect(50, 40, 149, 119), c.flags);
		RecordingView* view = new RecordingView(BRect(10, 10, 49, 49), "view");
		window->AddChild(view);
		host::Driver driver(window);
		driver.ShowAndWait();
		// Another window shown later takes the activation away.
		BWindow* other = new BWindow(BRect(300, 40, 399, 119), "other", B_TITLED_WINDOW, 0);
		host::ShowAndWait(other);
		ASSERT_FALSE(window->IsActive());

		driver.Click(view, BPoint(5, 5));
		host::Settle();
		EXPECT_TRUE(window->IsActive());
		EXPECT_FALSE(other->IsActive());
		LockedIn(window, [&] {
			EXPECT_EQ(c.firstClick, view->events);
			view->events.clear();
		});

		driver.Click(view, BPoint(5, 5));
		host::Settle();
		LockedIn(window, [&] { EXPECT_EQ((std::vector<std::string>{"down", "up"}), view->events); });

		// Hiding the active window gives the activation back to the one that had it before.
		window->Hide();
		host::Settle();
		EXPECT_FALSE(window->IsActive());
		EXPECT_TRUE(other->IsActive());

		ASSERT_TRUE(other->Lock());
		other->Quit();
		ASSERT_TRUE(window->Lock());
		window->Quit();
		host::Settle();
	}
}
