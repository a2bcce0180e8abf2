/*
 * Gives each handler a registry token, an optional name, and a place in a looper and in a chain of
 * next handlers. The token is registered at construction and withdrawn in the destructor, so
 * lookups by token stop finding a handler that is gone. _SetLooper() keeps fLooper and the
 * registry in step, which matters because LockLooper() goes by the registry and UnlockLooper() by
 * fLooper.
 */
#include <Handler.h>

#include <Looper.h>
#include <Message.h>

#include <stdlib.h>
#include <string.h>

#include "app/HandlerRegistry.h"
#include "app/LooperState.h"

BHandler::BHandler(const char* name) :
	fToken(HandlerRegistry::Default().Add(this)),
	fName(name != NULL ? strdup(name) : NULL),
	fLooper(NULL),
	fNextHandler(NULL)
{
}

BHandler::BHandler(BMessage* archive) :
	BArchivable(archive),
	fToken(HandlerRegistry::Default().Add(this)),
	fName(NULL),
	fLooper(NULL),
	fNextHandler(NULL)
{
	const char* name;
	if (archive != NULL && archive->FindString("_name", &name) == B_OK)
		fName = strdup(name);
}

BHandler::~BHandler()
{
	// A looper can be its own handler, which needs no removal from itself.
	if (fLooper != NULL && fLooper != this)
		fLooper->RemoveHandler(this);
	HandlerRegistry::Default().Remove(fToken);
	free(fName);
}

BArchivable*
BHandler::Instantiate(BMessage* archive)
{
	return archive != NULL ? new BHandler(archive) : NULL;
}

status_t
BHandler::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	if (status == B_OK && fName != NULL)
		status = into->AddString("_name", fName);
	return status;
}

void
BHandler::MessageReceived(BMessage* message)
{
	// Unhandled messages pass down the chain; only its end answers a waiting sender.
	if (fNextHandler != NULL) {
		fNextHandler->MessageReceived(message);
		return;
	}
	if (message != NULL && message->IsSourceWaiting())
		message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}

BLooper*
BHandler::Looper() const
{
	return fLooper;
}

void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}

const char*
BHandler::Name() const
{
	return fName;
}

void
BHandler::SetNextHandler(BHandler* handler)
{
	// A handler linked to itself would make MessageReceived() recurse without end.
	if (handler == this)
		return;
	fNextHandler = handler;
}

BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}

void
BHandler::_SetLooper(BLooper* looper)
{
	fLooper = looper;
	HandlerRegistry::Default().SetLooper(fToken, looper != NULL ? looper->fToken : -1);
}

bool
BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	HandlerRegistry& registry = HandlerRegistry::Default();
	// Fixed once, so that retries after a move share one timeout.
	bigtime_t deadline = timeout <= 0 ? 0 : HostDeadlineAfter(timeout);
	for (;;) {
		// Works from tokens and a counted state, so the lock's memory stays valid even if the
		// looper goes away while this thread waits.
		int32 looperToken = registry.LooperOf(fToken);
		LooperState* state = looperToken >= 0 ? registry.AcquireLooper(looperToken) : NULL;
		if (state == NULL)
			return B_BAD_VALUE;
		status_t status = state->lock.Acquire(deadline);
		if (status != B_OK) {
			state->Release();
			return status;
		}
		// The handler may have moved to another looper while this thread waited.
		bool stillThere = registry.LooperOf(fToken) == looperToken;
		if (stillThere) {
			state->Release();
			return B_OK;
		}
		state->lock.Release();
		state->Release();
	}
}

void
BHandler::UnlockLooper()
{
	if (fLooper != NULL)
		fLooper->Unlock();
}
