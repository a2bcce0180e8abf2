#pragma once

// What the host layer knows of a message beyond its fields: where it is going, who waits for a reply, and
// whether it was dropped. Private to the platform; the interface area uses SetDropped for drag and drop.

#include <atomic>
#include <string>
#include <vector>

#include <Message.h>
#include <Messenger.h>

#include "kernel/HostSync.h"

// The meeting point of a synchronous sender and the target that replies (or drops the message).
struct ReplySlot {
	std::atomic<int32> references{1};
	HostMutex mutex;
	HostCondition answered;
	bool replied = false;
	// False once the sender has given up (reply timeout).
	bool senderWaiting = true;
	BMessage reply;

	void
	Acquire()
	{
		references.fetch_add(1);
	}
	void
	Release()
	{
		if (references.fetch_sub(1) == 1)
			delete this;
	}
	// Stores the reply and wakes the sender; false if a reply was already stored.
	bool Answer(const BMessage& message);
};

struct BMessage::Fields {
	struct Field {
		std::string name;
		type_code type;
		bool fixedSize;
		std::vector<std::string> items;
	};
	std::vector<Field> fields;

	Field* Find(const char* name);
	const Field* Find(const char* name) const;
};

struct BMessage::Delivery {
	// Handler token to dispatch to, unless preferred.
	int32 targetToken = -1;
	bool preferredTarget = false;
	BMessenger replyTo;
	ReplySlot* replySlot = nullptr;
	bool delivered = false;
	bool isReply = false;
	bool dropped = false;
	BPoint dropPoint;
	BPoint dropOffset;
};

class BMessagePrivate {
public:
	explicit BMessagePrivate(BMessage* message) :
		fMessage(message)
	{
	}

	BMessage::Delivery& Delivery();
	bool
	HasDelivery() const
	{
		return fMessage->fDelivery != nullptr;
	}

	void SetTarget(int32 handlerToken, bool preferred);
	void SetReplyTo(const BMessenger& replyTo);
	// Takes a reference of slot.
	void SetReplySlot(ReplySlot* slot);
	void SetDelivered();
	void SetReply();
	void SetDropped(BPoint where, BPoint offset);

	// Copies what survives a copy of the message (drop information, reply flag, reply target), not the
	// delivery to a waiting sender.
	void CopyHeaderFrom(const BMessage& other);
	// Answers a still waiting sender with B_NO_REPLY and frees the delivery information.
	void ReleaseDelivery();

	// Unflatten that reads no further than size bytes.
	status_t Unflatten(const char* buffer, ssize_t size);

	// The messenger's tokens, for flattening B_MESSENGER_TYPE items.
	static void MessengerTokens(const BMessenger& messenger, int32* looper, int32* handler, bool* preferred);
	static BMessenger MakeMessenger(int32 looper, int32 handler, bool preferred);

private:
	BMessage* fMessage;
};
