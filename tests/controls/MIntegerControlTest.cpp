// MIntegerControl: the number within its limits for a table of cases, overflow-free steps at the int32
// extremes, typing through the driver, the growing step of a held arrow on the window's pulse, enabling, and
// ModMsg shared by two controls.

#include <gtest/gtest.h>

#include <MTextControl.h>
#include <Message.h>
#include <Messenger.h>
#include <TextView.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <climits>
#include <string>

#include "ArrowButton.h"
#include "MIntegerControl.h"
#include "TestApplication.h"

namespace {

// Works a control through its own calls, arrow messages, typed keys and a held arrow, then
// compares the text its field shows. Windowed tests share a fixture that holds one window and one
// driver: Show usually makes them, Field and Arrow reach the child views, and TearDown closes what
// is left. The table of limits needs no window. Where input goes through the window's thread, a
// test settles or advances the clock before it takes the window's lock and reads the result.
const uint32 kUp = 'ICup';
const uint32 kDown = 'ICdn';

class MIntegerControlTest : public ::testing::Test {
protected:
	void
	TearDown() override
	{
		if (fWindow != NULL) {
			// A failed ASSERT returns from a test at once, perhaps with the window still locked by
			// this thread. Quit needs the lock held, so it is taken only if that did not happen.
			if (!fWindow->IsLocked())
				fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
	}

	MIntegerControl*
	Show(MIntegerControl* control)
	{
		// Call this once per test: a second call would overwrite both pointers, and TearDown would
		// release only the last pair. The window owns the control from AddChild on.
		fWindow = new BWindow(BRect(100, 100, 399, 199), "integer", B_TITLED_WINDOW, 0);
		fWindow->AddChild(control);
		control->layout(BRect(10, 10, 210, 40));
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
		return control;
	}

	static MTextControl*
	Field(MIntegerControl* control)
	{
		// Relies on the text field being the control's first child; any other type there gives
		// NULL.
		return dynamic_cast<MTextControl*>(control->ChildAt(0));
	}
	static ArrowButton*
	Arrow(MIntegerControl* control, const char* name)
	{
		return dynamic_cast<ArrowButton*>(control->FindView(name));
	}

	std::string
	TextLocked(MIntegerControl* control)
	{
		fWindow->Lock();
		// Copied into a string while locked, because Text() returns a pointer to text the window's
		// thread may change after the unlock.
		const std::string text = Field(control)->Text();
		fWindow->Unlock();
		return text;
	}

	void
	Send(MIntegerControl* control, uint32 what)
	{
		// SendMessage does not wait for the control to handle the message, so Settle has to come
		// before the text is read.
		BMessenger(control).SendMessage(what);
		host::Settle();
	}

	BWindow* fWindow = NULL;
	host::Driver* fDriver = NULL;
};

// Construction, SetText, SetLimits and Number, without a window.
TEST(MIntegerControl, NumberStaysWithinTheLimits)
{
	const struct {
		const char* name;
		int32 value;
		int32 limit1;
		int32 limit2;
		const char* typed;           // NULL: keep the constructed text
		int32 newLimit1, newLimit2;  // both 0: keep the limits
		int32 number;
		const char* shown;
	} cases[] = {
		{"150 within 100 and 0 shows 100", 150, 100, 0, NULL, 0, 0, 100, "100"},
		{"limits in the other order", 150, 0, 100, NULL, 0, 0, 100, "100"},
		{"below the lower limit", -7, 0, 100, NULL, 0, 0, 0, "0"},
		{"12-3 reads as 12", 0, 0, 100, "12-3", 0, 0, 12, "12-3"},
		{"-3 within -5 and 5", 0, -5, 5, "-3", 0, 0, -3, "-3"},
		{"3 within -5 and 5", 0, -5, 5, "3", 0, 0, 3, "3"},
		{"too large a text", 0, 0, 100, "99999999999999999999", 0, 0, 100, "100"},
		{"an empty field takes the nearer limit to 0", 0, 5, 10, "", 0, 0, 5, "5"},
		{"a lone minus", 0, -5, 5, "-", 0, 0, 0, "0"},
		{"SetLimits(20, 10) on 5 shows 10", 5, 0, 100, NULL, 20, 10, 10, "10"},
		{"int32 maximum", INT_MAX, INT_MIN, INT_MAX, NULL, 0, 0, INT_MAX, "2147483647"},
		{"int32 minimum", INT_MIN, INT_MIN, INT_MAX, NULL, 0, 0, INT_MIN, "-2147483648"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		MIntegerControl control("Value", c.value, c.limit1, c.limit2, B_ALIGN_LEFT);
		MTextControl* field = dynamic_cast<MTextControl*>(control.ChildAt(0));
		ASSERT_NE(field, nullptr);
		if (c.typed != NULL)
			field->SetText(c.typed);
		// Typed text goes in before the limits change, and a row cannot ask for the limits 0 and
		// 0, since that pair means no change.
		if (c.newLimit1 != 0 || c.newLimit2 != 0)
			control.SetLimits(c.newLimit1, c.newLimit2);
		// Number comes before the text check, so the shown column is the field's text after the
		// call. "12-3" stays as typed though it reads as 12, while "" within 5 and 10 ends as "5".
		EXPECT_EQ(control.Number(), c.number);
		EXPECT_STREQ(field->Text(), c.shown);
	}
}

TEST_F(MIntegerControlTest, ArrowMessagesStepWithoutPassingTheLimits)
{
	const struct {
		const char* name;
		int32 limit1, limit2, start;
		uint32 what;
		const char* shown;
	} cases[] = {
		{"7 up", 0, 10, 7, kUp, "8"},
		{"7 down", 0, 10, 7, kDown, "6"},
		{"up at the maximum", 0, 10, 10, kUp, "10"},
		{"down at the minimum", 0, 10, 0, kDown, "0"},
		{"up at the int32 maximum", INT_MIN, INT_MAX, INT_MAX, kUp, "2147483647"},
		{"down at the int32 minimum", INT_MIN, INT_MAX, INT_MIN, kDown, "-2147483648"},
	};
	MIntegerControl* control = Show(new MIntegerControl("Value", 0, 0, 10, B_ALIGN_LEFT));
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		fWindow->Lock();
		// Limits go first so that the start value meets its own row's limits: INT_MAX would
		// otherwise meet the 0 to 10 of the row before.
		control->SetLimits(c.limit1, c.limit2);
		control->SetNumber(c.start);
		fWindow->Unlock();
		Send(control, c.what);
		EXPECT_EQ(TextLocked(control), c.shown);
	}
}

TEST_F(MIntegerControlTest, TypingAcceptsOnlyDigitsAndMinus)
{
	MIntegerControl* control = Show(new MIntegerControl("Value", 0, -1000, 1000, B_ALIGN_LEFT));
	fWindow->Lock();
	// Empties the field of its initial number, which would otherwise mix with the typed keys.
	Field(control)->SetText("");
	Field(control)->TextView()->MakeFocus(true);
	fWindow->Unlock();

	// Of these nine keys 4, -, 5 and 9 remain. A minus is accepted after a digit too, so the field
	// can hold text that is not a plain number.
	fDriver->TypeText("4a -5x.9+");
	host::Settle();
	EXPECT_EQ(TextLocked(control), "4-59");
}

// The press adds 1, pulses 1 and 2 nothing, then 3 to 7 add 1, 10, 10, 20 and 20.
TEST_F(MIntegerControlTest, HoldingTheUpArrowThroughSevenPulsesFromZeroGives62)
{
	host::VirtualClockScope clock;

	class PulseCounter : public MIntegerControl {
	public:
		using MIntegerControl::MIntegerControl;
		void
		Pulse() override
		{
			// Counted in the window's thread with the window locked, so a reader holding the lock
			// sees a pulse only once the control has finished handling it.
			pulses++;
			MIntegerControl::Pulse();
		}
		int32 pulses = 0;
	};
	PulseCounter* control = new PulseCounter("Value", 0, 0, 1000, B_ALIGN_LEFT);
	Show(control);
	fWindow->Lock();
	fWindow->SetPulseRate(100000);
	fWindow->Unlock();

	// Find the pulses' phase, then press halfway between two of them: the arrow's own samples (every 100 ms
	// from the press) then never coincide with a pulse.
	auto pulses = [&] {
		fWindow->Lock();
		const int32 count = control->pulses;
		fWindow->Unlock();
		return count;
	};
	const int32 before = pulses();
	// Steps of 10 ms place the pulse to within 10 ms; the cap of 100 steps, one virtual second,
	// ends the loop if no pulse comes.
	for (int step = 0; pulses() == before && step < 100; step++)
		host::Advance(10000);
	ASSERT_GT(pulses(), before) << "the window does not pulse";
	// The press therefore falls 50 to 60 ms after a pulse.
	host::Advance(50000);

	ArrowButton* up = Arrow(control, "u_arrow");
	ASSERT_NE(up, nullptr);
	const int32 atPress = pulses();
	fDriver->MouseDown(up, BPoint(7, 7));
	host::Settle();
	// The seventh pulse comes about 650 ms after the press, between the arrow's samples at 600 and
	// 700 ms. The total is then 1 + 1 + 10 + 10 + 20 + 20 = 62.
	for (int step = 0; pulses() < atPress + 7 && step < 100; step++)
		host::Advance(10000);
	ASSERT_EQ(pulses(), atPress + 7);
	fDriver->MouseUp();  // before the arrow's next sample, which comes before the next pulse
	// Lets further samples and pulses pass, so the check also shows that the release ended the
	// stepping.
	host::Advance(300000);

	EXPECT_EQ(TextLocked(control), "62");
	fWindow->Lock();
	EXPECT_EQ(up->Value(), 0);
	fWindow->Unlock();
}

TEST_F(MIntegerControlTest, SetEnabledReachesTheFieldAndBothArrows)
{
	MIntegerControl* control = Show(new MIntegerControl("Value", 3, 0, 10, B_ALIGN_LEFT));
	fWindow->Lock();
	// The children are checked under the same lock, so the new state must reach them within the
	// call, not through a later message.
	control->SetEnabled(false);
	EXPECT_FALSE(control->IsEnabled());
	EXPECT_FALSE(Field(control)->IsEnabled());
	EXPECT_FALSE(Arrow(control, "u_arrow")->IsEnabled());
	EXPECT_FALSE(Arrow(control, "d_arrow")->IsEnabled());
	control->SetEnabled(true);
	EXPECT_TRUE(control->IsEnabled());
	EXPECT_TRUE(Arrow(control, "u_arrow")->IsEnabled());
	EXPECT_TRUE(Arrow(control, "d_arrow")->IsEnabled());
	fWindow->Unlock();
}

// Each field gets its own copy of ModMsg: closing the window deletes two messages, not one twice.
TEST_F(MIntegerControlTest, TwoControlsSharingModMsgAreDestroyedCleanly)
{
	BMessage* shared = new BMessage('modi');
	// Set before either control is made, so both find it. The test keeps ownership of this
	// message.
	ModMsg = shared;
	fWindow = new BWindow(BRect(100, 100, 399, 199), "integer", B_TITLED_WINDOW, 0);
	MIntegerControl* first = new MIntegerControl("One", 1, 0, 10, B_ALIGN_LEFT);
	MIntegerControl* second = new MIntegerControl("Two", 2, 0, 10, B_ALIGN_LEFT);
	fWindow->AddChild(first);
	fWindow->AddChild(second);
	fDriver = new host::Driver(fWindow);
	fDriver->ShowAndWait();

	fWindow->Lock();
	BMessage* firstMessage = Field(first)->ModificationMessage();
	BMessage* secondMessage = Field(second)->ModificationMessage();
	ASSERT_NE(firstMessage, nullptr);
	ASSERT_NE(secondMessage, nullptr);
	EXPECT_NE(firstMessage, secondMessage);
	EXPECT_NE(firstMessage, shared);
	EXPECT_EQ(firstMessage->what, uint32('modi'));
	fWindow->Quit();
	// Keeps TearDown from quitting the window a second time.
	fWindow = NULL;
	host::Settle();

	EXPECT_EQ(ModMsg, shared) << "the library never assigns it";
	// Cleared because the global outlives this test: a control made later would otherwise find a
	// deleted message.
	ModMsg = NULL;
	delete shared;
}

}  // namespace
