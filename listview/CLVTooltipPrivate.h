#pragma once

// Internal to the library: the tooltip of a ColumnListView with CLV_OPTION_TOOLTIPS.
//
//   Idle     --pointer rests on a shortened cell-->      Waiting (the timer thread waits CLV_TOOLTIP_DELAY on
//                                                        the platform clock, then posts CLV_TOOLTIP_DUE)
//   Waiting  --pointer on another cell / leaves-->       Waiting for the new cell / Idle
//   Waiting  --CLV_TOOLTIP_DUE of this hover-->          Shown (a small window with the full text under the cell)
//   Shown    --pointer on another cell / leaves-->       Waiting / Idle (the window goes)
//
// The timer thread lives while a hover waits; it shares its state with the list through a reference-counted
// record, and the list's destruction wakes it and waits for it to end.

#include <Messenger.h>
#include <OS.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <mutex>
#include <string>

class BWindow;

const uint32 CLV_TOOLTIP_DUE = 'clvP';

class CLVTooltip {
public:
	CLVTooltip();
	~CLVTooltip();

	// The pointer rests on a cell (row item and column) whose full text is text; cell in screen coordinates.
	// Starts the wait unless it is the cell waited for or shown already.
	void Hover(const void* row, int32 column, const std::string& text, BRect screenCell, BMessenger target);
	// The pointer is on no shortened cell.
	void Leave();
	// CLV_TOOLTIP_DUE arrived: shows the window if serial is the hover's.
	void Due(int32 serial);

	BWindow*
	Window() const
	{
		return fWindow;
	}

private:
	struct Timer {
		std::mutex lock;
		bigtime_t deadline = 0;
		int32 serial = 0;
		bool cancelled = false;
		bool running = false;
		thread_id thread = -1;
		sem_id wake = -1;
		BMessenger target;
	};
	static int32 TimerThread(void* data);
	void Hide();

	std::shared_ptr<Timer> fTimer;
	const void* fRow = NULL;
	int32 fColumn = -1;
	int32 fSerial = 0;
	std::string fText;
	BRect fScreenCell;
	BWindow* fWindow = NULL;
	BMessenger fWindowMessenger;  // locks fWindow only while it still exists
};
