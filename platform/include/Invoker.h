#pragma once

// Sends a model message to a target. The invoker owns its message.

#include <AppDefs.h>
#include <Messenger.h>
#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
	BInvoker(BMessage* message, BMessenger target);
	virtual ~BInvoker();

	// Takes ownership of message (NULL deletes the current one).
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	uint32 Command() const;

	// (handler, NULL) needs a handler in a looper (else B_BAD_VALUE); (handler, looper) needs that looper
	// (else B_MISMATCHED_VALUES); (NULL, looper) aims at the looper's preferred handler; (NULL, NULL) clears.
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetLocal() const;
	BHandler* Target(BLooper** looper = NULL) const;
	BMessenger Messenger() const;

	virtual status_t SetHandlerForReply(BHandler* handler);
	BHandler* HandlerForReply() const;

	// Sends a copy of message (or of the model message) with "when" (int64, system_time()) and "source"
	// (pointer: the invoker; a control or list view names itself) added. No message at all gives B_BAD_VALUE.
	virtual status_t Invoke(BMessage* message = NULL);
	status_t InvokeNotify(BMessage* message, uint32 kind = B_CONTROL_INVOKED);

	status_t SetTimeout(bigtime_t timeout);
	bigtime_t Timeout() const;

private:
	// Controls, list views and menu items send their invocations naming themselves as the source, so that receivers can
	// cast the pointer to the view.
	friend class BControl;
	friend class BListView;
	friend class BMenuItem;
	status_t SendInvocation(BMessage* message, const void* source);

	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	BMessage* fMessage;
	BMessenger fMessenger;
	BHandler* fReplyTo;
	bigtime_t fTimeout;
};
