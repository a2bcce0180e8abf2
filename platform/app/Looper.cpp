// BLooper: the loop thread, the queue (in LooperState), handlers and the recursive lock.
//
// Loop, in the loop thread:
//     wait for a message, a wake-up, a quit request or the loop extension's deadline (unlocked)
//     lock; dispatch the message if there is one; the extension's LoopHook(messagesPending); unlock
// Quit from the loop thread only marks the loop to end; the looper is deleted after the current dispatch
// returns. Quit from another thread (holding the lock) releases the lock and waits for the loop thread, which
// deletes the looper.

#include <Looper.h>

#include <Messenger.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"
#include "app/LooperState.h"
#include "app/MessagePrivate.h"

BLooper::BLooper(const char* name, int32 priority, int32 portCapacity) :
	BHandler(name),
	fState(new LooperState(portCapacity)),
	fPreferred(NULL),
	fCurrentMessage(NULL),
	fThreadName(NULL),
	fPriority(priority),
	fThread(-1),
	fExtension(NULL),
	fDeletesSelfOnQuit(true),
	fQuitting(false)
{
	HandlerRegistry::Default().AddLooper(fToken, fState);
	fLooper = this;
	fHandlers.AddItem(this);
	fState->lock.Acquire();
}

BLooper::BLooper(BMessage* archive) :
	BHandler(archive),
	fState(new LooperState(B_LOOPER_PORT_DEFAULT_CAPACITY)),
	fPreferred(NULL),
	fCurrentMessage(NULL),
	fThreadName(NULL),
	fPriority(B_NORMAL_PRIORITY),
	fThread(-1),
	fExtension(NULL),
	fDeletesSelfOnQuit(true),
	fQuitting(false)
{
	HandlerRegistry::Default().AddLooper(fToken, fState);
	fLooper = this;
	fHandlers.AddItem(this);
	fState->lock.Acquire();
}

BLooper::~BLooper()
{
	// Messengers stop finding the looper before anything else goes away.
	HandlerRegistry::Default().RemoveLooper(fToken);
	for (BMessage* message : fState->Kill())
		delete message;
	delete fCurrentMessage;
	fCurrentMessage = NULL;

	for (int32 i = 0; i < fHandlers.CountItems(); i++) {
		BHandler* handler = static_cast<BHandler*>(fHandlers.ItemAt(i));
		if (handler != this) {
			handler->_SetLooper(NULL);
			handler->SetNextHandler(NULL);
		}
	}
	fHandlers.MakeEmpty();
	fPreferred = NULL;
	fLooper = NULL;

	// Threads waiting in Lock() get false from now on.
	fState->lock.MarkDeleted();
	fState->Release();
	free(fThreadName);
}

BArchivable*
BLooper::Instantiate(BMessage* archive)
{
	return archive != NULL ? new BLooper(archive) : NULL;
}

status_t
BLooper::Archive(BMessage* into, bool deep) const
{
	return BHandler::Archive(into, deep);
}

// #pragma mark - Posting and dispatching

status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return _Post(&message, this, NULL, false);
}

status_t
BLooper::PostMessage(BMessage* message)
{
	return _Post(message, this, NULL, false);
}

status_t
BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return _Post(&message, handler, replyTo, handler == NULL);
}

status_t
BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	return _Post(message, handler, replyTo, handler == NULL);
}

status_t
BLooper::_Post(BMessage* message, BHandler* handler, BHandler* replyTo, bool preferred)
{
	if (message == NULL)
		return B_BAD_VALUE;
	if (!preferred && HandlerRegistry::Default().LooperOf(handler->fToken) != fToken)
		return B_MISMATCHED_VALUES;
	BMessenger target(fToken, preferred ? -1 : handler->fToken, preferred);
	BMessenger reply;
	if (replyTo != NULL)
		reply = BMessenger(replyTo);
	// Posting waits for room only while a loop thread drains the queue and is not the caller.
	return target._Send(message, &reply, B_INFINITE_TIMEOUT, NULL, 0, true);
}

void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message == NULL || handler == NULL)
		return;
	if (handler == this) {
		switch (message->what) {
			case _QUIT_:
				Quit();
				return;
			case B_QUIT_REQUESTED: {
				bool quit = QuitRequested();
				if (message->IsSourceWaiting()) {
					BMessage reply(B_REPLY);
					reply.AddBool("result", quit);
					message->SendReply(&reply);
				}
				if (quit)
					Quit();
				return;
			}
			default:
				break;
		}
	}
	handler->MessageReceived(message);
}

void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BMessage*
BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}

BMessage*
BLooper::DetachCurrentMessage()
{
	BMessage* message = fCurrentMessage;
	fCurrentMessage = NULL;
	return message;
}

bool
BLooper::IsMessageWaiting() const
{
	return fState->HasMessages();
}

BHandler*
BLooper::_ResolveTarget(BMessage* message)
{
	BMessagePrivate access(message);
	if (!access.HasDelivery() || access.Delivery().preferredTarget)
		return fPreferred != NULL ? fPreferred : this;
	// A handler that was deleted or moved to another looper meanwhile gets nothing.
	return HandlerRegistry::Default().HandlerIn(access.Delivery().targetToken, fToken);
}

void
BLooper::_DispatchOne(BMessage* message)
{
	BHandler* handler = _ResolveTarget(message);
	BMessagePrivate(message).SetDelivered();
	if (handler == NULL) {
		delete message;
		return;
	}
	BMessage* previous = fCurrentMessage;
	fCurrentMessage = message;
	if (fExtension != NULL)
		handler = fExtension->DispatchTarget(message, handler);
	if (handler != NULL)
		DispatchMessage(message, handler);
	if (fCurrentMessage == message)
		delete message;
	fCurrentMessage = previous;
}

// #pragma mark - Handlers

void
BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler->fLooper != NULL)
		return;
	handler->_SetLooper(this);
	fHandlers.AddItem(handler);
	handler->SetNextHandler(this);
}

bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->fLooper != this)
		return false;
	fHandlers.RemoveItem(handler);
	handler->_SetLooper(NULL);
	handler->SetNextHandler(NULL);
	if (fPreferred == handler)
		fPreferred = NULL;
	return true;
}

int32
BLooper::CountHandlers() const
{
	return fHandlers.CountItems();
}

BHandler*
BLooper::HandlerAt(int32 index) const
{
	return static_cast<BHandler*>(fHandlers.ItemAt(index));
}

int32
BLooper::IndexOf(BHandler* handler) const
{
	return fHandlers.IndexOf(handler);
}

BHandler*
BLooper::PreferredHandler() const
{
	return fPreferred;
}

void
BLooper::SetPreferredHandler(BHandler* handler)
{
	fPreferred = handler != NULL && fHandlers.HasItem(handler) ? handler : NULL;
}

// #pragma mark - Running

thread_id
BLooper::Run()
{
	if (fState->IsRunning())
		return B_BAD_THREAD_STATE;
	const char* name = fThreadName != NULL ? fThreadName : (Name() != NULL ? Name() : "looper");
	thread_id thread = spawn_thread(_LoopEntry, name, fPriority, this);
	if (thread < 0) {
		Unlock();
		return thread;
	}
	fThread = thread;
	fState->Start(thread);
	resume_thread(thread);
	Unlock();
	return thread;
}

int32
BLooper::_LoopEntry(void* looper)
{
	static_cast<BLooper*>(looper)->_Loop();
	return B_OK;
}

void
BLooper::_Loop()
{
	LooperState* state = fState;
	state->Acquire();
	bigtime_t deadline = B_INFINITE_TIMEOUT;
	for (;;) {
		bool quit = false;
		bool pending = false;
		BMessage* message = state->NextMessage(deadline, &quit, &pending);
		if (quit)
			break;
		if (state->lock.Acquire() != B_OK) {
			delete message;
			state->Release();
			return;
		}
		if (message != NULL) {
			_DispatchOne(message);
			pending = state->HasMessages();
		}
		if (!fQuitting && fExtension != NULL)
			deadline = fExtension->LoopHook(pending);
		state->lock.Release();
	}

	if (fDeletesSelfOnQuit) {
		if (state->lock.Acquire() == B_OK)
			delete this;
	} else {
		fQuitting = false;
		state->Stop();
	}
	state->Release();
}

void
BLooper::Quit()
{
	if (!fState->IsRunning()) {
		// No loop: the looper goes at once (the caller's lock goes with it).
		if (fDeletesSelfOnQuit)
			delete this;
		return;
	}
	thread_id thread = fState->Thread();
	if (find_thread(NULL) == thread) {
		fQuitting = true;
		fState->RequestQuit();
		return;
	}
	fState->RequestQuit();
	fState->lock.ReleaseAll();
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}

bool
BLooper::QuitRequested()
{
	return true;
}

thread_id
BLooper::Thread() const
{
	return fThread;
}

team_id
BLooper::Team() const
{
	return getpid();
}

BLooper*
BLooper::LooperForThread(thread_id thread)
{
	return HandlerRegistry::Default().LooperForThread(thread);
}

// #pragma mark - Locking

bool
BLooper::Lock()
{
	// The state outlives the looper, so a wait ended by the looper's deletion is safe.
	LooperState* state = fState;
	state->Acquire();
	bool locked = state->lock.Acquire() == B_OK;
	state->Release();
	return locked;
}

void
BLooper::Unlock()
{
	fState->lock.Release();
}

bool
BLooper::IsLocked() const
{
	return fState->lock.IsOwnedByCurrentThread();
}

status_t
BLooper::LockWithTimeout(bigtime_t timeout)
{
	LooperState* state = fState;
	state->Acquire();
	status_t status = state->lock.Acquire(timeout <= 0 ? 0 : HostDeadlineAfter(timeout));
	state->Release();
	return status;
}

thread_id
BLooper::LockingThread() const
{
	return fState->lock.Owner();
}

int32
BLooper::CountLocks() const
{
	return fState->lock.CountLocks();
}

int32
BLooper::CountLockRequests() const
{
	return fState->lock.CountRequests();
}

sem_id
BLooper::Sem() const
{
	return -1;
}

// #pragma mark - Extension points

void
app::LooperAccess::SetExtension(BLooper* looper, LoopExtension* extension)
{
	looper->fExtension = extension;
}

void
app::LooperAccess::WakeLoop(BLooper* looper)
{
	looper->fState->Wake();
}

void
app::LooperAccess::SetThreadName(BLooper* looper, const char* name)
{
	free(looper->fThreadName);
	looper->fThreadName = name != NULL ? strdup(name) : NULL;
}

void
app::LooperAccess::SetThreadPriority(BLooper* looper, int32 priority)
{
	looper->fPriority = priority;
}
