/*
 * Addresses a looper and a handler in this process by tokens instead of pointers, so a messenger
 * may outlive its target; operations that need the target look the tokens up in the
 * HandlerRegistry again. The SendMessage overloads lead to _Send(), which queues a copy of the
 * message at the target looper. For a synchronous send it then waits on a ReplySlot that it shares
 * with that copy. A looper state acquired from the registry has to be released again on every
 * path, and so does the sender's reference to the slot.
 */
#include <Messenger.h>

#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include <strings.h>
#include <unistd.h>

#include "app/HandlerRegistry.h"
#include "app/LooperState.h"
#include "app/MessagePrivate.h"

BMessenger::BMessenger() :
	fLooperToken(-1),
	fHandlerToken(-1),
	fPreferredTarget(false)
{
}

BMessenger::BMessenger(int32 looperToken, int32 handlerToken, bool preferred) :
	fLooperToken(looperToken),
	fHandlerToken(handlerToken),
	fPreferredTarget(preferred)
{
}

// A looper alone selects its preferred handler and leaves the handler token at -1. A handler alone
// brings its looper along, and if both are given they must belong together. On failure both tokens
// stay at -1, so the messenger is invalid even if the caller passes no error pointer.
BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* error) :
	fLooperToken(-1),
	fHandlerToken(-1),
	fPreferredTarget(false)
{
	HandlerRegistry& registry = HandlerRegistry::Default();
	status_t status = B_OK;
	if (handler == NULL && looper == NULL) {
		status = B_BAD_VALUE;
	} else if (handler == NULL) {
		if (registry.IsLooper(looper->fToken)) {
			fLooperToken = looper->fToken;
			fPreferredTarget = true;
		} else {
			status = B_BAD_VALUE;
		}
	} else {
		// The handler must already belong to a looper, or there would be no queue to send to.
		int32 handlerLooper = registry.LooperOf(handler->fToken);
		if (handlerLooper < 0) {
			status = B_BAD_HANDLER;
		} else if (looper != NULL && looper->fToken != handlerLooper) {
			status = B_MISMATCHED_VALUES;
		} else {
			fLooperToken = handlerLooper;
			fHandlerToken = handler->fToken;
		}
	}
	if (error != NULL)
		*error = status;
}

BMessenger::BMessenger(const char* signature, team_id /*team*/, status_t* error) :
	fLooperToken(-1),
	fHandlerToken(-1),
	fPreferredTarget(false)
{
	// Only this process's own application can be reached.
	status_t status = B_BAD_VALUE;
	// The comparison ignores case. An application without a signature can't be matched.
	if (signature != NULL && be_app != NULL && be_app->Signature() != NULL
		&& strcasecmp(signature, be_app->Signature()) == 0) {
		*this = BMessenger(be_app);
		status = B_OK;
	}
	if (error != NULL)
		*error = status;
}

BMessenger::BMessenger(const BMessenger& other) = default;

BMessenger::~BMessenger()
{
}

BMessenger& BMessenger::operator=(const BMessenger& other) = default;

bool
BMessenger::operator==(const BMessenger& other) const
{
	return fLooperToken == other.fLooperToken && fHandlerToken == other.fHandlerToken
		&& fPreferredTarget == other.fPreferredTarget;
}

// Orders by looper, then handler, then the preferred flag, with false first. It compares the same
// three values as operator==, so sorted containers treat exactly the equal messengers as
// duplicates.
bool
BMessenger::operator<(const BMessenger& other) const
{
	if (fLooperToken != other.fLooperToken)
		return fLooperToken < other.fLooperToken;
	if (fHandlerToken != other.fHandlerToken)
		return fHandlerToken < other.fHandlerToken;
	return fPreferredTarget < other.fPreferredTarget;
}

bool
BMessenger::IsValid() const
{
	return fLooperToken >= 0 && HandlerRegistry::Default().IsLooper(fLooperToken);
}

bool
BMessenger::IsTargetLocal() const
{
	return IsValid();
}

// A preferred target returns NULL although its looper exists, so callers must look at looper to
// tell that case from a target that is gone.
BHandler*
BMessenger::Target(BLooper** looper) const
{
	HandlerRegistry& registry = HandlerRegistry::Default();
	BLooper* targetLooper = NULL;
	// Just the looper pointer is wanted here. The reference is given back at once, so this call
	// does nothing to keep the looper alive for the caller.
	if (LooperState* state = registry.AcquireLooper(fLooperToken, &targetLooper))
		state->Release();
	if (looper != NULL)
		*looper = targetLooper;
	if (targetLooper == NULL || fPreferredTarget)
		return NULL;
	return registry.HandlerIn(fHandlerToken, fLooperToken);
}

bool
BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	LooperState* state = HandlerRegistry::Default().AcquireLooper(fLooperToken);
	if (state == NULL)
		return B_BAD_VALUE;
	// The reference taken above keeps the state alive while this thread waits for the lock. On
	// B_OK the lock stays held after the state is released, and the caller has to unlock the
	// looper.
	status_t status = state->lock.Acquire(timeout <= 0 ? 0 : HostDeadlineAfter(timeout));
	state->Release();
	return status;
}

team_id
BMessenger::Team() const
{
	return IsValid() ? getpid() : -1;
}

// #pragma mark - Sending

status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t deliveryTimeout) const
{
	BMessenger reply;
	if (replyTo != NULL)
		reply = BMessenger(replyTo);
	return _Send(message, &reply, deliveryTimeout, NULL, 0);
}

status_t
BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t deliveryTimeout) const
{
	return _Send(message, &replyTo, deliveryTimeout, NULL, 0);
}

status_t
BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}

status_t
BMessenger::SendMessage(BMessage* message, BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
	if (reply == NULL)
		return B_BAD_VALUE;
	return _Send(message, NULL, deliveryTimeout, reply, replyTimeout);
}

status_t
BMessenger::_Send(BMessage* message, const BMessenger* replyTo, bigtime_t deliveryTimeout, BMessage* reply,
	bigtime_t replyTimeout, bool waitOnlyWhileRunning) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	LooperState* state = HandlerRegistry::Default().AcquireLooper(fLooperToken);
	if (state == NULL)
		return B_BAD_PORT_ID;
	// Waiting for a reply that only this thread could produce would never end.
	if (reply != NULL && state->Thread() == find_thread(NULL)) {
		state->Release();
		return B_WOULD_BLOCK;
	}

	// The target gets its own copy, so the caller keeps its message and may change or delete it
	// after the call.
	BMessage* copy = new BMessage(*message);
	BMessagePrivate access(copy);
	access.SetTarget(fHandlerToken, fPreferredTarget);
	if (replyTo != NULL)
		access.SetReplyTo(*replyTo);
	ReplySlot* slot = NULL;
	if (reply != NULL) {
		// The slot starts with one reference, which belongs to this sender. SetReplySlot() adds a
		// second for the copy, so either side may finish first.
		slot = new ReplySlot;
		access.SetReplySlot(slot);
	}

	status_t status = state->Enqueue(copy, deliveryTimeout, waitOnlyWhileRunning);
	state->Release();
	// A queued copy belongs to the looper and must not be touched here any more. If queueing
	// failed, the copy is still ours to delete.
	if (status != B_OK) {
		delete copy;
		if (slot != NULL)
			slot->Release();
		return status;
	}
	if (slot == NULL)
		return B_OK;

	// A timeout of zero or less gives a deadline that has already passed, so the loop below ends
	// at once unless the reply is already there.
	bigtime_t deadline = replyTimeout <= 0 ? 0 : HostDeadlineAfter(replyTimeout);
	{
		std::unique_lock<HostMutex> lock(slot->mutex);
		// The flag is tested again after each wake-up, because a wait can also end without a
		// reply.
		while (!slot->replied) {
			if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
				break;
			slot->answered.Wait(lock, deadline);
		}
		// The reply is looked for before a timeout is reported, so one that arrives just at the
		// deadline still counts.
		if (slot->replied) {
			*reply = slot->reply;
			status = B_OK;
		} else {
			// Lets IsSourceWaiting() tell the target that nobody waits any more.
			slot->senderWaiting = false;
			status = B_TIMED_OUT;
		}
	}
	// The lock's scope must have ended by now, since this may delete the slot together with its
	// mutex.
	slot->Release();
	return status;
}
