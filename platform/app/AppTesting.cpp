#include <host/AppTesting.h>

thread_id
host::StartApplicationLoop(BApplication* application)
{
	if (application == NULL)
		return B_BAD_VALUE;
	application->PostMessage(B_READY_TO_RUN);
	// The looper's own Run(): a thread of its own, unlike BApplication::Run().
	return application->BLooper::Run();
}

void
host::StopApplicationLoop(BApplication* application)
{
	if (application == NULL)
		return;
	application->Lock();
	application->Quit();
	// Quit from another thread released the lock; the application stays unlocked, as it was while running.
}
