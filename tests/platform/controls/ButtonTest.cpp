// BButton through the driver: a click over it invokes once and leaves it off; a press dragged off and
// released outside sends nothing; a disabled button ignores the mouse; a low frame grows to fit the label.

#include "WindowFixture.h"

#include <Button.h>

namespace {

const uint32 kClicked = 'clk!';

class ButtonTest : public WindowFixture {};

TEST_F(ButtonTest, ClickInvokesAndDragOffDoesNot)
{
	BButton* button = new BButton(BRect(10, 10, 90, 12), "ok", "OK", new BMessage(kClicked));
	button->SetTarget(Target());
	Show(button);
	fWindow->Lock();
	float width, height;
	button->GetPreferredSize(&width, &height);
	EXPECT_EQ(height, button->Frame().Height());
	fWindow->Unlock();

	fDriver->MouseDown(button, BPoint(5, 5));
	host::Settle();
	fWindow->Lock();
	EXPECT_EQ(B_CONTROL_ON, button->Value());
	fWindow->Unlock();
	fDriver->MouseUp(button, BPoint(6, 6));
	host::Settle();
	EXPECT_EQ(1u, fRecorder->Messages(kClicked).size());

	fDriver->MouseDown(button, BPoint(5, 5));
	fDriver->MouseMoveTo(button, BPoint(200, 5));
	fDriver->MouseUp();
	host::Settle();
	EXPECT_EQ(1u, fRecorder->Messages(kClicked).size());

	fWindow->Lock();
	EXPECT_EQ(B_CONTROL_OFF, button->Value());
	button->SetEnabled(false);
	fWindow->Unlock();
	fDriver->Click(button, BPoint(5, 5));
	host::Settle();
	EXPECT_EQ(1u, fRecorder->Messages(kClicked).size());
}

}  // namespace
