// BPictureButton through the driver: a one-state button is on only while pressed and invokes on a release
// over it; a two-state button toggles on each press and release over it; dragging off and releasing outside
// changes nothing; a press whose release was lost ends at the next move; a disabled button ignores the mouse. Pictures are copies; the picture shown follows the
// state.

#include "WindowFixture.h"

#include <Picture.h>
#include <PictureButton.h>

namespace {

const uint32 kPressed = 'prs!';
const rgb_color kOffColor = {200, 0, 0, 255};
const rgb_color kOnColor = {0, 200, 0, 255};

class PictureButtonTest : public WindowFixture {
protected:
	void
	SetUp() override
	{
		WindowFixture::SetUp();
		fRecorderView = new BView(BRect(250, 0, 299, 49), "recorder", B_FOLLOW_NONE, 0);
		fWindow->AddChild(fRecorderView);
	}

	// A picture that fills the button's square with a colour; recorded by a view of the window.
	BPicture*
	Filled(rgb_color color)
	{
		BPicture* picture = new BPicture;
		fRecorderView->BeginPicture(picture);
		fRecorderView->SetHighColor(color);
		fRecorderView->FillRect(BRect(0, 0, 20, 20));
		fRecorderView->EndPicture();
		return picture;
	}

	BPictureButton*
	ShownButton(uint32 behavior)
	{
		BPicture* off = Filled(kOffColor);
		BPicture* on = Filled(kOnColor);
		BPictureButton* button =
			new BPictureButton(BRect(10, 10, 30, 30), "button", off, on, new BMessage(kPressed), behavior);
		delete off;  // the button has copies
		delete on;
		button->SetTarget(Target());
		Show(button);
		return button;
	}

	int32
	ValueOf(BPictureButton* button)
	{
		fWindow->Lock();
		int32 value = button->Value();
		fWindow->Unlock();
		return value;
	}

	size_t
	Presses()
	{
		return fRecorder->Messages(kPressed).size();
	}

	BView* fRecorderView = NULL;
};

TEST_F(PictureButtonTest, OneStateIsOnOnlyWhilePressed)
{
	BPictureButton* button = ShownButton(B_ONE_STATE_BUTTON);
	EXPECT_EQ(kOffColor, fDriver->PixelAt(button, BPoint(10, 10)));

	fDriver->MouseDown(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_ON, ValueOf(button));
	EXPECT_EQ(kOnColor, fDriver->PixelAt(button, BPoint(10, 10)));
	fDriver->MouseUp(button, BPoint(12, 12));
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(kOffColor, fDriver->PixelAt(button, BPoint(10, 10)));
	EXPECT_EQ(1u, Presses());

	// Dragged off: drawn up again; released outside: no message.
	fDriver->MouseDown(button, BPoint(10, 10));
	fDriver->MouseMoveTo(button, BPoint(60, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	fDriver->MouseMoveTo(button, BPoint(5, 5));
	host::Settle();
	EXPECT_EQ(B_CONTROL_ON, ValueOf(button));
	fDriver->MouseMoveTo(button, BPoint(60, 10));
	fDriver->MouseUp();
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(1u, Presses());
}

TEST_F(PictureButtonTest, TwoStateTogglesOnEachClick)
{
	BPictureButton* button = ShownButton(B_TWO_STATE_BUTTON);
	fDriver->Click(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_ON, ValueOf(button));
	EXPECT_EQ(kOnColor, fDriver->PixelAt(button, BPoint(10, 10)));
	EXPECT_EQ(1u, Presses());

	fDriver->Click(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(2u, Presses());

	// Pressed, it shows the other state; released outside, it keeps its own.
	fDriver->MouseDown(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_ON, ValueOf(button));
	fDriver->MouseMoveTo(button, BPoint(60, 60));
	fDriver->MouseUp();
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(2u, Presses());
}

TEST_F(PictureButtonTest, LostReleaseEndsThePress)
{
	BPictureButton* button = ShownButton(B_TWO_STATE_BUTTON);
	fDriver->MouseDown(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_ON, ValueOf(button));

	// A move that reports no button held: the release went elsewhere.
	BMessage moved(B_MOUSE_MOVED);
	moved.AddInt64("when", system_time());
	moved.AddPoint("where", BPoint(21, 21));
	moved.AddInt32("buttons", 0);
	moved.AddInt32("modifiers", 0);
	fWindow->PostMessage(&moved);
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	fDriver->MouseUp(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(0u, Presses());
}

TEST_F(PictureButtonTest, DisabledButtonIgnoresTheMouse)
{
	BPictureButton* button = ShownButton(B_TWO_STATE_BUTTON);
	fWindow->Lock();
	button->SetEnabled(false);
	fWindow->Unlock();
	fDriver->Click(button, BPoint(10, 10));
	host::Settle();
	EXPECT_EQ(B_CONTROL_OFF, ValueOf(button));
	EXPECT_EQ(0u, Presses());
	// Without disabled pictures it shows the enabled ones.
	EXPECT_EQ(kOffColor, fDriver->PixelAt(button, BPoint(10, 10)));
}

TEST_F(PictureButtonTest, PicturesAreCopiesAndTheBehaviourCanChange)
{
	BPicture* off = Filled(kOffColor);
	BPictureButton button(BRect(0, 0, 20, 20), "b", off, NULL, NULL);
	EXPECT_NE(nullptr, button.EnabledOff());
	EXPECT_NE(off, button.EnabledOff());
	EXPECT_EQ(off->CountOperations(), button.EnabledOff()->CountOperations());
	EXPECT_EQ(nullptr, button.EnabledOn());
	EXPECT_EQ(nullptr, button.DisabledOn());
	EXPECT_EQ(nullptr, button.DisabledOff());
	button.SetDisabledOff(off);
	EXPECT_NE(off, button.DisabledOff());
	EXPECT_NE(nullptr, button.DisabledOff());
	button.SetDisabledOff(NULL);
	EXPECT_EQ(nullptr, button.DisabledOff());
	delete off;

	EXPECT_EQ((uint32)B_ONE_STATE_BUTTON, button.Behavior());
	button.SetBehavior(B_TWO_STATE_BUTTON);
	EXPECT_EQ((uint32)B_TWO_STATE_BUTTON, button.Behavior());
	button.SetValue(5);
	EXPECT_EQ(B_CONTROL_ON, button.Value());
}

}  // namespace
