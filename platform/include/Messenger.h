#pragma once

// An address of a handler in a looper. A messenger holds only tokens: once its looper is deleted it turns
// invalid (IsValid() false, LockTarget() false, SendMessage B_BAD_PORT_ID) and never touches freed memory.

#include <OS.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BMessenger {
public:
	BMessenger();
	// (NULL, looper): the looper's preferred handler. (handler, NULL): the handler's looper, which it must
	// already have. error gets B_OK, B_BAD_VALUE, B_MISMATCHED_VALUES (handler of another looper) or
	// B_BAD_HANDLER (handler not in a looper).
	BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* error = NULL);
	BMessenger(const char* signature, team_id team = -1, status_t* error = NULL);
	BMessenger(const BMessenger& other);
	~BMessenger();

	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;
	bool
	operator!=(const BMessenger& other) const
	{
		return !(*this == other);
	}
	bool operator<(const BMessenger& other) const;

	// The looper still exists (nothing is said about the handler).
	bool IsValid() const;
	bool IsTargetLocal() const;
	// NULL if unset, if the target is the preferred handler (*looper is still set) or if the handler is gone.
	BHandler* Target(BLooper** looper) const;
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;
	team_id Team() const;

	// Each sends a copy and waits up to deliveryTimeout for room in the target's queue (B_TIMED_OUT, or
	// B_WOULD_BLOCK for a timeout of 0). With a reply message the call waits for the reply; a target that
	// drops the message without answering produces a reply whose what is B_NO_REPLY.
	status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	status_t SendMessage(
		BMessage* message, BHandler* replyTo = NULL, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(BMessage* message, BMessenger replyTo, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(uint32 command, BMessage* reply) const;
	status_t SendMessage(BMessage* message, BMessage* reply, bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

private:
	friend class BLooper;
	friend class BMessagePrivate;
	friend class HandlerRegistry;

	BMessenger(int32 looperToken, int32 handlerToken, bool preferred);
	status_t _Send(BMessage* message, const BMessenger* replyTo, bigtime_t deliveryTimeout, BMessage* reply,
		bigtime_t replyTimeout, bool waitOnlyWhileRunning = false) const;

	int32 fLooperToken;
	int32 fHandlerToken;
	bool fPreferredTarget;
};
