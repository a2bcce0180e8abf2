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
	void SetUp() override
	{
		WindowTest::SetUp();
		fOuter = new RecordingView(BRect(10, 10, 49, 49), "outer");
		fInner = new RecordingView(BRect(5, 5, 24, 24), "inner");
		fRight = new RecordingView(BRect(60, 10, 89, 49), "right", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_NAVIGABLE);
		fInner->SetFlags(B_WILL_DRAW | B_NAVIGABLE);
		fOuter->AddChild(fInner);
		fWindow->AddChild(fOuter);
		fWindow->AddChild(fRight);
		Show();
	}

	void TearDown() override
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
	fOuter->ScrollTo(BPoint(0, 0));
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
	fDriver->MouseDown(BPoint(20, 20));
	fDriver->MouseMoveTo(BPoint(70, 20));
	fDriver->MouseUp();
	fDriver->MouseMoveTo(BPoint(71, 20));
	host::Settle();

	Locked([&] {
		// Outside the view but still its move; once released, the view is left.
		EXPECT_EQ((std::vector<uint32>{B_ENTERED_VIEW, B_OUTSIDE_VIEW, B_EXITED_VIEW}), fInner->transits);
		ASSERT_EQ(1u, fInner->ups.size());
		EXPECT_EQ(BPoint(55, 5), fInner->ups[0]);
		EXPECT_TRUE(fRight->ups.empty());
		// After the release the view under the pointer gets the moves again.
		EXPECT_EQ(1u, fRight->moves.size());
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
