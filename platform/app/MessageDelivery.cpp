// BMessage's delivery side: replies, drop information, and the platform's private access to it.

#include <Message.h>

#include <Application.h>
#include <Handler.h>
#include <Messenger.h>

#include "app/MessagePrivate.h"

// The first answer wins. The flag is tested and set under the mutex, so a second call leaves the
// stored reply alone. ReleaseDelivery relies on this when it offers B_NO_REPLY without checking
// whether a real reply came first.
bool
ReplySlot::Answer(const BMessage& message)
{
	{
		std::lock_guard<HostMutex> lock(mutex);
		if (replied)
			return false;
		reply = message;
		replied = true;
	}
	// The mutex is released first, so the woken sender can take it at once. The caller must hold
	// its own reference to the slot until this returns, since the sender may release its reference
	// as soon as it sees the reply.
	answered.Broadcast();
	return true;
}

// #pragma mark - BMessagePrivate

BMessage::Delivery&
BMessagePrivate::Delivery()
{
	// The record is created on first use. Readers such as WasDropped() treat a missing record as
	// the default values, so they don't create one.
	if (fMessage->fDelivery == NULL)
		fMessage->fDelivery = new BMessage::Delivery;
	return *fMessage->fDelivery;
}

void
BMessagePrivate::SetTarget(int32 handlerToken, bool preferred)
{
	Delivery().targetToken = handlerToken;
	Delivery().preferredTarget = preferred;
}

void
BMessagePrivate::SetReplyTo(const BMessenger& replyTo)
{
	Delivery().replyTo = replyTo;
}

void
BMessagePrivate::SetReplySlot(ReplySlot* slot)
{
	BMessage::Delivery& delivery = Delivery();
	// The new slot is acquired before the old one is released, so setting the same slot again is
	// harmless. With a count of 1 it goes to 2 and back to 1; in the other order it would reach 0
	// and be deleted.
	if (slot != NULL)
		slot->Acquire();
	if (delivery.replySlot != NULL)
		delivery.replySlot->Release();
	delivery.replySlot = slot;
}

void
BMessagePrivate::SetDelivered()
{
	Delivery().delivered = true;
}

void
BMessagePrivate::SetReply()
{
	Delivery().isReply = true;
}

void
BMessagePrivate::SetDropped(BPoint where, BPoint offset)
{
	BMessage::Delivery& delivery = Delivery();
	delivery.dropped = true;
	delivery.dropPoint = where;
	delivery.dropOffset = offset;
}

// The target tokens, the delivered flag and the reply slot are left out. If the slot were shared
// with a copy, releasing that copy would answer B_NO_REPLY while the original could still be
// replied to. If other has no record, this message keeps what it has.
void
BMessagePrivate::CopyHeaderFrom(const BMessage& other)
{
	if (other.fDelivery == NULL)
		return;
	const BMessage::Delivery& from = *other.fDelivery;
	BMessage::Delivery& delivery = Delivery();
	delivery.replyTo = from.replyTo;
	delivery.isReply = from.isReply;
	delivery.dropped = from.dropped;
	delivery.dropPoint = from.dropPoint;
	delivery.dropOffset = from.dropOffset;
}

void
BMessagePrivate::ReleaseDelivery()
{
	BMessage::Delivery* delivery = fMessage->fDelivery;
	if (delivery == NULL)
		return;
	// The record is detached first, so the message no longer points to it while the slot is
	// answered and the record is deleted.
	fMessage->fDelivery = NULL;
	if (delivery->replySlot != NULL) {
		// A target that drops the message without answering answers B_NO_REPLY.
		delivery->replySlot->Answer(BMessage(B_NO_REPLY));
		// Gives back the reference SetReplySlot() took. The sender holds another one while it
		// waits, so it can still read the reply after this.
		delivery->replySlot->Release();
	}
	delete delivery;
}

void
BMessagePrivate::MessengerTokens(const BMessenger& messenger, int32* looper, int32* handler, bool* preferred)
{
	*looper = messenger.fLooperToken;
	*handler = messenger.fHandlerToken;
	*preferred = messenger.fPreferredTarget;
}

BMessenger
BMessagePrivate::MakeMessenger(int32 looper, int32 handler, bool preferred)
{
	return BMessenger(looper, handler, preferred);
}

// #pragma mark - Delivery information

bool
BMessage::WasDelivered() const
{
	return fDelivery != NULL && fDelivery->delivered;
}

// Both flags are read under the slot's mutex, because the sender and the replying thread change
// them. The result is a snapshot: the sender may time out right after the call.
bool
BMessage::IsSourceWaiting() const
{
	if (fDelivery == NULL || fDelivery->replySlot == NULL)
		return false;
	ReplySlot* slot = fDelivery->replySlot;
	std::lock_guard<HostMutex> lock(slot->mutex);
	return !slot->replied && slot->senderWaiting;
}

bool
BMessage::IsSourceRemote() const
{
	return false;
}

BMessenger
BMessage::ReturnAddress() const
{
	return fDelivery != NULL ? fDelivery->replyTo : BMessenger();
}

const BMessage*
BMessage::Previous() const
{
	return NULL;
}

bool
BMessage::WasDropped() const
{
	return fDelivery != NULL && fDelivery->dropped;
}

// offset is optional, and when given it is written on both paths, so the caller gets a default
// point for a message that wasn't dropped.
BPoint
BMessage::DropPoint(BPoint* offset) const
{
	if (fDelivery == NULL || !fDelivery->dropped) {
		if (offset != NULL)
			*offset = BPoint();
		return BPoint();
	}
	if (offset != NULL)
		*offset = fDelivery->dropOffset;
	return fDelivery->dropPoint;
}

bool
BMessage::IsReply() const
{
	return fDelivery != NULL && fDelivery->isReply;
}

// #pragma mark - Replies

status_t
BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}

status_t
BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	BMessenger replyMessenger;
	if (replyTo != NULL)
		replyMessenger = BMessenger(replyTo);
	return SendReply(reply, replyMessenger, timeout);
}

status_t
BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout)
{
	if (reply == NULL)
		return B_BAD_VALUE;
	// The reply flag and reply address go on a copy, so the caller's message isn't altered. With a
	// waiting sender the answer goes straight into its slot and timeout isn't used.
	BMessage answer(*reply);
	BMessagePrivate access(&answer);
	access.SetReply();
	access.SetReplyTo(replyTo);

	if (fDelivery != NULL && fDelivery->replySlot != NULL)
		return fDelivery->replySlot->Answer(answer) ? B_OK : B_DUPLICATE_REPLY;

	BMessenger target = fDelivery != NULL ? fDelivery->replyTo : BMessenger();
	// Without a usable return address the reply goes to this process's application, and fails with
	// B_BAD_REPLY if there is none.
	if (!target.IsValid()) {
		if (be_app == NULL)
			return B_BAD_REPLY;
		target = be_app_messenger;
	}
	return target.SendMessage(&answer, replyTo, timeout);
}

status_t
BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}

status_t
BMessage::SendReply(BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout, bigtime_t replyTimeout)
{
	if (reply == NULL || replyToReply == NULL)
		return B_BAD_VALUE;
	if (fDelivery != NULL && fDelivery->replySlot != NULL) {
		// The waiting sender cannot answer a reply while it waits in SendMessage.
		status_t status = SendReply(reply, BMessenger(), sendTimeout);
		// Tells the caller that its reply was stored but that no answer to it will follow.
		if (status == B_OK)
			replyToReply->what = B_NO_REPLY;
		return status;
	}
	BMessenger target = fDelivery != NULL ? fDelivery->replyTo : BMessenger();
	// Unlike the asynchronous overload, this one doesn't fall back to the application.
	if (!target.IsValid())
		return B_BAD_REPLY;
	BMessage answer(*reply);
	BMessagePrivate(&answer).SetReply();
	return target.SendMessage(&answer, replyToReply, sendTimeout, replyTimeout);
}
