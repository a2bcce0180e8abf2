#include "ArrowButton.h"

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include "PrefilledBitmap.h"

namespace {

const bigtime_t kSamplePeriod = 100000;
// The sample at which auto-repeat starts: three sleeps, 300 ms, after the press. The counter stops there.
const int32 kRepeatSample = 3;

}  // namespace

ArrowButton::ArrowButton(BRect frame, const char* name, const char* label, BMessage* message,
	ArrowOrientation orientation, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	MView(),
	fWindowActive(false),
	fBitmaps{NULL, NULL, NULL},
	fBitmapBounds(orientation == ARROW_UP || orientation == ARROW_DOWN ? BRect(0, 0, 14, 15) : BRect(0, 0, 15, 14)),
	fOrientation(orientation),
	fScrollEnabled(false)
{
	for (int32 state = 0; state < 3; state++) {
		fBitmaps[state] = new PrefilledBitmap(
			fBitmapBounds, B_CMAP8, g_arrow_data + 768 * int32(fOrientation) + 256 * state, false, false);
	}
	SetValue(0);
}

ArrowButton::~ArrowButton()
{
	for (int32 state = 0; state < 3; state++)
		delete fBitmaps[state];
}

// Chains to the control so that a button on its own reports to its window by default; an owner that sets its
// own target before attaching (the integer control) keeps it.
void
ArrowButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	fWindowActive = Window()->IsActive();
}

void
ArrowButton::WindowActivated(bool active)
{
	fWindowActive = active;
	Invalidate();
}

int32
ArrowButton::ImageState()
{
	if (!fWindowActive || !IsEnabled())
		return 0;
	return Value() != 0 ? 2 : 1;
}

void
ArrowButton::Draw(BRect)
{
	DrawBitmap(fBitmaps[ImageState()], BPoint(0, 0));
}

void
ArrowButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	Invalidate();
	SetValue(1);

	BMessenger* messenger = new BMessenger(this);
	const thread_id thread = spawn_thread(FollowMouse, "arrow button thread", B_NORMAL_PRIORITY, messenger);
	if (thread < 0) {
		// Nothing will ever follow this press: drop it rather than leave the button drawn pressed.
		delete messenger;
		SetValue(0);
		Invalidate();
		return;
	}
	resume_thread(thread);
}

void
ArrowButton::GetPreferredSize(float* width, float* height)
{
	*width = fBitmapBounds.Width();
	*height = fBitmapBounds.Height();
}

void
ArrowButton::SetEnabled(bool enabled)
{
	BControl::SetEnabled(enabled);
	Invalidate();
}

void
ArrowButton::SetScrollEnabled(bool enabled)
{
	fScrollEnabled = enabled;
}

bool
ArrowButton::GetScrollEnabled()
{
	return fScrollEnabled;
}

minimax
ArrowButton::layoutprefs()
{
	ct_mpm = mpm;
	return ct_mpm;
}

BRect
ArrowButton::layout(BRect frame)
{
	ResizeTo(frame.Width(), frame.Height());
	MoveTo(frame.LeftTop());
	return frame;
}

// One sample per pass: lock the window through the messenger, read the mouse, update the value and send, then
// unlock before sleeping. No pointer to the button is kept between samples, so a closed window or a removed
// button only makes the next LockTarget fail.
int32
ArrowButton::FollowMouse(void* data)
{
	BMessenger* messenger = static_cast<BMessenger*>(data);
	int32 sample = 0;
	for (;;) {
		if (!messenger->LockTarget())
			break;
		BLooper* looper = NULL;
		ArrowButton* button = dynamic_cast<ArrowButton*>(messenger->Target(&looper));
		if (button == NULL) {
			if (looper != NULL)
				looper->Unlock();
			break;
		}

		BPoint where;
		uint32 buttons = 0;
		button->GetMouse(&where, &buttons, false);
		if (buttons == 0) {
			button->SetValue(0);
			button->Invalidate();
			looper->Unlock();
			break;
		}

		if (button->Bounds().Contains(where)) {
			if (button->Value() == 0) {
				button->SetValue(1);
				button->Invalidate();
			}
			if (sample == 0 || (sample == kRepeatSample && button->fScrollEnabled))
				button->Invoke();
		} else if (button->Value() == 1) {
			button->SetValue(0);
			button->Invalidate();
		}
		looper->Unlock();

		if (sample < kRepeatSample)
			sample++;
		snooze(kSamplePeriod);
	}
	delete messenger;
	return 0;
}
