/*
 * Runs an application as a looper whose loop occupies the thread that calls Run(). Construction
 * publishes the object as be_app and attaches an extension to the loop, through which timed pulses
 * are made. DispatchMessage() turns messages addressed to the application itself into hook calls
 * and leaves the rest to BLooper. Run() is entered with the object locked and hands it back
 * locked.
 */
#include <Application.h>

#include <stdlib.h>
#include <string.h>

#include "app/LooperAccess.h"
#include "app/LooperState.h"

BApplication* be_app = NULL;
BMessenger be_app_messenger;

BApplication::BApplication(const char* signature) :
	BApplication(signature, NULL)
{
}

BApplication::BApplication(const char* signature, status_t* error) :
	BLooper("application"),
	fSignature(NULL),
	fInitError(B_OK),
	fPulseRate(0),
	fNextPulse(0),
	fReadyToRunSent(false),
	fRunning(false),
	fPulseLoop(NULL)
{
	_Init(signature, error);
}

class BApplication::PulseLoop : public app::LoopExtension {
public:
	explicit PulseLoop(BApplication* application) :
		fApplication(application)
	{
	}
	bigtime_t
	LoopHook(bool messagesPending) override
	{
		return fApplication->PulseIfDue(messagesPending);
	}

private:
	BApplication* fApplication;
};

void
BApplication::_Init(const char* signature, status_t* error)
{
	fPulseLoop = new PulseLoop(this);
	app::LooperAccess::SetExtension(this, fPulseLoop);
	// The loop ends with Run() returning; the object belongs to whoever made it.
	fDeletesSelfOnQuit = false;
	// A bad signature does not stop construction: "text/x" gives B_BAD_VALUE, yet it is stored and
	// the object still becomes be_app, so callers have to check InitCheck() or error.
	if (signature == NULL || strncasecmp(signature, "application/", 12) != 0)
		fInitError = B_BAD_VALUE;
	fSignature = signature != NULL ? strdup(signature) : NULL;
	if (error != NULL)
		*error = fInitError;
	be_app = this;
	be_app_messenger = BMessenger(this);
}

BApplication::~BApplication()
{
	if (fState->IsRunning() && find_thread(NULL) != fState->Thread())
		Quit();
	// An application made later may have taken over the globals, and those must stay.
	if (be_app == this) {
		be_app = NULL;
		be_app_messenger = BMessenger();
	}
	free(fSignature);
	// Detached before deletion, since the BLooper base outlives this body.
	app::LooperAccess::SetExtension(this, NULL);
	delete fPulseLoop;
}

status_t
BApplication::InitCheck() const
{
	return fInitError;
}

const char*
BApplication::Signature() const
{
	return fSignature;
}

thread_id
BApplication::Run()
{
	if (fState->IsRunning())
		return B_BAD_THREAD_STATE;
	thread_id self = find_thread(NULL);
	fThread = self;
	fRunning = true;
	// Ready to run before anything queued meanwhile is handled.
	BMessage ready(B_READY_TO_RUN);
	DispatchMessage(&ready, this);
	fState->Start(self);
	Unlock();
	_Loop();
	// Locked again, as the object was before Run().
	Lock();
	fRunning = false;
	return self;
}

void
BApplication::Quit()
{
	if (!fState->IsRunning())
		return;
	BLooper::Quit();
}

bool
BApplication::QuitRequested()
{
	return true;
}

void
BApplication::ReadyToRun()
{
}

void
BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/)
{
}

void
BApplication::RefsReceived(BMessage* /*message*/)
{
}

void
BApplication::AboutRequested()
{
}

void
BApplication::Pulse()
{
}

void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message == NULL || handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_READY_TO_RUN:
			if (!fReadyToRunSent) {
				// Set before the hook runs, so a second B_READY_TO_RUN, posted or nested, calls
				// nothing.
				fReadyToRunSent = true;
				ReadyToRun();
			}
			break;
		case B_ARGV_RECEIVED: {
			int32 argc = 0;
			message->FindInt32("argc", &argc);
			char** argv = new char*[argc + 1];
			int32 count = 0;
			const char* argument;
			// The argc field only bounds the search: argc 3 with two strings found gives count 2
			// and NULL in argv[2].
			while (count < argc && message->FindString("argv", count, &argument) == B_OK)
				argv[count++] = const_cast<char*>(argument);
			argv[count] = NULL;
			ArgvReceived(count, argv);
			delete[] argv;
			break;
		}
		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_PULSE:
			Pulse();
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}

void
BApplication::SetPulseRate(bigtime_t rate)
{
	fPulseRate = rate > 0 ? rate : 0;
	// Zero means unscheduled, so the next PulseIfDue() starts a full period; waking the loop keeps
	// it from waiting by the old rate.
	fNextPulse = 0;
	app::LooperAccess::WakeLoop(this);
}

bool
BApplication::IsLaunching() const
{
	return !fReadyToRunSent;
}

// Returns the absolute time of the next pulse. With rate 100 and a pulse due at 1000, a call at
// 1030 pulses and schedules 1100; a call at 1250 schedules 1350, so missed pulses are not made up.
// Pending messages postpone a pulse without moving its time.
bigtime_t
BApplication::PulseIfDue(bool messagesPending)
{
	if (fPulseRate <= 0)
		return B_INFINITE_TIMEOUT;
	bigtime_t now = system_time();
	if (fNextPulse == 0)
		fNextPulse = now + fPulseRate;
	if (!messagesPending && now >= fNextPulse) {
		fNextPulse += fPulseRate;
		if (fNextPulse <= now)
			fNextPulse = now + fPulseRate;
		BMessage pulse(B_PULSE);
		DispatchMessage(&pulse, this);
	}
	return fNextPulse;
}
