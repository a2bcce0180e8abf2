/*
 * Shows a cell's full text in a small borderless window once the pointer has stayed on that cell
 * for a delay. Hover records the cell and arms a timer thread, which posts a message carrying the
 * hover's serial to the target; Due opens the window if that serial is still current. The mutex
 * guards the record shared with the thread, while the cell, the serial counter and the window are
 * touched outside it.
 */
#include "CLVTooltipPrivate.h"

#include "CLVOptions.h"

#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <math.h>

namespace {

const rgb_color kTooltipFill = {255, 255, 200, 255};
const rgb_color kTooltipEdge = {120, 120, 120, 255};
const rgb_color kTooltipText = {0, 0, 0, 255};

// The full text on a pale ground in a thin frame.
class TooltipView : public BView {
public:
	TooltipView(BRect frame, const std::string& text) :
		BView(frame, "tooltip", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fText(text)
	{
		SetViewColor(kTooltipFill);
	}

	void
	Draw(BRect) override
	{
		SetHighColor(kTooltipFill);
		FillRect(Bounds());
		SetHighColor(kTooltipEdge);
		StrokeRect(Bounds());
		font_height height;
		be_plain_font->GetHeight(&height);
		SetHighColor(kTooltipText);
		SetLowColor(kTooltipFill);
		DrawString(fText.c_str(), BPoint(3, 2 + ceilf(height.ascent)));
	}

private:
	std::string fText;
};

}  // namespace


CLVTooltip::CLVTooltip() :
	fTimer(std::make_shared<Timer>())
{
	fTimer->wake = create_sem(0, "tooltip wake");
}


CLVTooltip::~CLVTooltip()
{
	Hide();
	thread_id thread;
	{
		// Whether to join is decided under the lock, since the thread clears running under it too.
		// The semaphore must outlive the join because the thread may be blocked on it.
		std::lock_guard<std::mutex> lock(fTimer->lock);
		fTimer->cancelled = true;
		thread = fTimer->running ? fTimer->thread : -1;
	}
	release_sem(fTimer->wake);
	if (thread >= 0) {
		status_t exitValue;
		wait_for_thread(thread, &exitValue);
	}
	delete_sem(fTimer->wake);
}


int32
CLVTooltip::TimerThread(void* data)
{
	std::shared_ptr<Timer>* held = static_cast<std::shared_ptr<Timer>*>(data);
	// The thread's own reference keeps the record alive; the heap copy only carried it through the
	// void pointer.
	std::shared_ptr<Timer> timer = *held;
	delete held;
	for (;;) {
		bigtime_t wait;
		{
			std::lock_guard<std::mutex> lock(timer->lock);
			if (timer->cancelled) {
				timer->running = false;
				return 0;
			}
			// The deadline is read afresh on each pass, so a hover that moves it while the thread
			// sleeps extends the wait without a new thread.
			wait = timer->deadline - system_time();
			if (wait <= 0) {
				BMessage due(CLV_TOOLTIP_DUE);
				due.AddInt32("serial", timer->serial);
				timer->target.SendMessage(&due, (BHandler*)NULL, 0);
				// Cleared under the lock that covered the deadline check, so Hover either reaches
				// this thread in time or starts another.
				timer->running = false;
				return 0;
			}
		}
		acquire_sem_etc(timer->wake, 1, B_RELATIVE_TIMEOUT, wait);
	}
}


void
CLVTooltip::Hover(const void* row, int32 column, const std::string& text, BRect screenCell, BMessenger target)
{
	if (row == fRow && column == fColumn)
		return;
	Hide();
	fRow = row;
	fColumn = column;
	fText = text;
	fScreenCell = screenCell;
	fSerial++;

	std::lock_guard<std::mutex> lock(fTimer->lock);
	fTimer->deadline = system_time() + CLV_TOOLTIP_DELAY;
	fTimer->serial = fSerial;
	fTimer->target = target;
	if (!fTimer->running) {
		thread_id thread =
			spawn_thread(TimerThread, "tooltip timer", B_LOW_PRIORITY, new std::shared_ptr<Timer>(fTimer));
		if (thread >= 0 && resume_thread(thread) == B_OK) {
			fTimer->running = true;
			fTimer->thread = thread;
		}
	}
}


void
CLVTooltip::Leave()
{
	Hide();
	fRow = NULL;
	fColumn = -1;
	// Makes a due message already in the queue stale.
	fSerial++;
}


void
CLVTooltip::Due(int32 serial)
{
	if (serial != fSerial || fRow == NULL || fWindow != NULL)
		return;
	font_height height;
	be_plain_font->GetHeight(&height);
	// With a string width of 40.2 this gives 41 + 6 = 47, three pixels either side of the text
	// drawn at x = 3.
	const float width = ceilf(be_plain_font->StringWidth(fText.c_str())) + 6;
	const float textHeight = ceilf(height.ascent) + ceilf(height.descent) + 4;
	// Under the cell, its text where the cell's text starts.
	const BRect frame(
		fScreenCell.left, fScreenCell.bottom + 2, fScreenCell.left + width, fScreenCell.bottom + 2 + textHeight);
	BWindow* window = new BWindow(frame, "tooltip", B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE);
	window->AddChild(new TooltipView(BRect(0, 0, width, textHeight), fText));
	window->Show();
	fWindow = window;
	fWindowMessenger = BMessenger(window);
}


void
CLVTooltip::Hide()
{
	BWindow* window = fWindow;
	fWindow = NULL;
	// The window may be gone already (the application quit its windows).
	if (window != NULL && fWindowMessenger.LockTarget())
		window->Quit();
	fWindowMessenger = BMessenger();
}
