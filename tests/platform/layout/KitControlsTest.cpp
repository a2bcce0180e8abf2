// The layout kit's controls: MTextControl's constraints follow its text control's height and layout() takes
// the frame; MPictureButton keeps its constraints and aims at a target that joins a window only later.

#include <HGroup.h>
#include <Looper.h>
#include <MPictureButton.h>
#include <MTextControl.h>
#include <Message.h>
#include <Picture.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(MTextControlTest, ConstraintsFromTheControlsHeight)
{
	char label[] = "Name";
	char text[] = "value";
	host::VirtualClockScope clock;
	BWindow* window = new BWindow(BRect(50, 50, 449, 149), "kit", B_TITLED_WINDOW, 0);
	MTextControl* added = new MTextControl(label, text);
	MTextControl& control = *added;
	window->AddChild(added);
	EXPECT_STREQ("value", control.Text());
	minimax prefs = control.layoutprefs();
	EXPECT_EQ(control.Frame().Height(), prefs.mi.y);
	EXPECT_EQ(control.Frame().Height(), prefs.ma.y);
	EXPECT_GT(prefs.mi.x, control.Divider());
	EXPECT_GT(control.Divider(), control.StringWidth("Name"));
	EXPECT_EQ(100000, prefs.ma.x);

	BRect taken = control.layout(BRect(5, 6, 305, 26));
	EXPECT_EQ(BRect(5, 6, 305, 26), taken);
	EXPECT_EQ(BRect(5, 6, 305, 26), control.Frame());
	// The text view follows the control's width (in a window, where children follow their parents).
	EXPECT_EQ(300 - 3, control.TextView()->Frame().right);
	window->Quit();
}

// A group that counts the messages its button sends it.
class Panel : public HGroup {
public:
	Panel() :
		HGroup((MView*)NULL)
	{
	}
	void
	MessageReceived(BMessage* message) override
	{
		if (message->what == 'btn!')
			presses++;
		else
			HGroup::MessageReceived(message);
	}
	std::atomic<int> presses{0};
};

TEST(MPictureButtonTest, KeepsConstraintsAndAimsAtALaterTarget)
{
	BWindow* window = new BWindow(BRect(50, 50, 249, 149), "kit", B_TITLED_WINDOW, 0);
	Panel* panel = new Panel;
	BPicture off, on;
	MPictureButton* button =
		new MPictureButton(minimax(20, 20, 20, 20, 1.0f), &off, &on, new BMessage('btn!'), panel, 1);
	panel->AddChild(button);
	minimax prefs = button->layoutprefs();
	EXPECT_EQ(20, prefs.mi.x);
	EXPECT_EQ(20, prefs.ma.y);
	EXPECT_EQ((uint32)B_TWO_STATE_BUTTON, button->Behavior());

	window->AddChild(panel);
	panel->layout(BRect(0, 0, 199, 99));
	EXPECT_EQ(BRect(0, 0, 20, 20), button->Frame());  // its maximum, at the group's top left

	host::Driver driver(window);
	driver.ShowAndWait();
	driver.Click(button, BPoint(5, 5));
	host::Settle();
	EXPECT_EQ(1, panel->presses.load());
	window->Lock();
	EXPECT_EQ(B_CONTROL_ON, button->Value());
	window->Quit();
	host::Settle();
}

}  // namespace
