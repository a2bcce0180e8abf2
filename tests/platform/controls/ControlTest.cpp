// BControl: the value redraws only when it changes and never invokes; Invoke sends a copy with "when" and
// "source" whatever the enabled state; attaching aims at the window when no target is set and takes the
// parent's colour; disabling takes the control out of keyboard navigation.

#include "WindowFixture.h"

#include <Control.h>

namespace {

const uint32 kInvoked = 'inv!';

class ControlTest : public WindowFixture {};

TEST_F(ControlTest, SetValueRedrawsOnlyOnAChangeAndNeverInvokes)
{
	BControl* control = new BControl(
		BRect(10, 10, 50, 30), "control", "Label", new BMessage(kInvoked), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	control->SetTarget(Target());
	Show(control);

	// Switched on after Show() so that invalidations from attaching the control are not counted.
	host::EnableInvalidationLog();
	host::ClearInvalidationLog();
	fWindow->Lock();
	EXPECT_EQ(B_CONTROL_OFF, control->Value());
	control->SetValue(B_CONTROL_ON);
	// Repeats the current value and must add no invalidation: the count is 1 here, and 2 after
	// switching off.
	control->SetValue(B_CONTROL_ON);
	EXPECT_EQ(B_CONTROL_ON, control->Value());
	size_t afterOn = host::InvalidationsOf(control).size();
	control->SetValue(B_CONTROL_OFF);
	size_t afterOff = host::InvalidationsOf(control).size();
	control->SetValue(B_CONTROL_OFF);
	size_t afterRepeat = host::InvalidationsOf(control).size();
	fWindow->Unlock();
	host::EnableInvalidationLog(false);

	EXPECT_EQ(1u, afterOn);
	EXPECT_EQ(2u, afterOff);
	EXPECT_EQ(2u, afterRepeat);
	// Gives a wrongly sent message time to arrive; without the wait the empty list would prove
	// nothing.
	host::Settle();
	EXPECT_TRUE(fRecorder->Messages().empty());
}

TEST_F(ControlTest, InvokeSendsACopyWhateverTheEnabledState)
{
	// The control takes this message over, so the test never deletes it but can still compare its
	// address and fields later.
	BMessage* model = new BMessage(kInvoked);
	model->AddInt32("cookie", 5);
	BControl* control = new BControl(
		BRect(10, 10, 50, 30), "control", "Label", model, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	control->SetTarget(Target());
	Show(control);

	fWindow->Lock();
	control->SetEnabled(false);
	EXPECT_FALSE(control->IsEnabled());
	EXPECT_EQ(0u, control->Flags() & B_NAVIGABLE);
	// Without an argument the model is sent; the next call sends the given message instead and
	// must leave the model in place.
	EXPECT_EQ(B_OK, control->Invoke());
	BMessage other('othr');
	EXPECT_EQ(B_OK, control->Invoke(&other));
	control->SetEnabled(true);
	EXPECT_NE(0u, control->Flags() & B_NAVIGABLE);
	EXPECT_EQ(model, control->Message());  // the model stays the control's
	fWindow->Unlock();
	host::Settle();

	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(2u, got.size());
	EXPECT_EQ(kInvoked, got[0].what);
	EXPECT_EQ(5, got[0].FindInt32("cookie"));
	EXPECT_EQ((uint32)'othr', got[1].what);
	for (const BMessage& message : got) {
		void* source = NULL;
		EXPECT_EQ(B_OK, message.FindPointer("source", &source));
		EXPECT_EQ(control, source);
		EXPECT_TRUE(message.HasInt64("when"));
	}
	// The extra fields go into the copy that is sent, so repeated invocations do not pile them up
	// in the model.
	EXPECT_FALSE(model->HasInt64("when"));
}

TEST_F(ControlTest, AttachingAimsAtTheWindowAndTakesTheParentsColour)
{
	BView* parent = new BView(BRect(0, 0, 200, 100), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(10, 20, 30);
	BControl* control = new BControl(
		BRect(10, 10, 50, 30), "control", NULL, new BMessage(kInvoked), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	BControl* aimed = new BControl(BRect(60, 10, 90, 30), "aimed", "x", NULL, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
	// Set before the control has a window, so attaching must tell this target apart from none at
	// all.
	aimed->SetTarget(Target());
	parent->AddChild(control);
	parent->AddChild(aimed);
	// Both controls reach the window together with their parent, which already has its colour by
	// then.
	Show(parent);

	fWindow->Lock();
	BLooper* looper = NULL;
	// SetTarget() was never called for this control, so the window is the default it received on
	// attaching.
	EXPECT_EQ(fWindow, control->Messenger().Target(&looper));
	EXPECT_EQ(fWindow, looper);
	EXPECT_EQ(make_color(10, 20, 30), control->ViewColor());
	EXPECT_EQ(nullptr, control->Label());
	control->SetLabel("New");
	EXPECT_STREQ("New", control->Label());
	EXPECT_TRUE(aimed->Messenger() == Target());  // a target set beforehand is kept
	fWindow->Unlock();
}

}  // namespace
