/*
 * Checks which targets a BInvoker accepts, what it sends, that it owns its message, and where
 * replies arrive. Sent messages are read back from recording loopers after host::Settle(), because
 * delivery happens in the loop threads. A looper that was never run is still locked by the thread
 * that made it and can be quit directly; one that runs must be locked first.
 */
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>

#include "TestLoopers.h"

namespace {

// Counts deletions in a counter owned by the test, which must outlive the message.
class CountedMessage : public BMessage {
public:
	CountedMessage(uint32 what, std::atomic<int32>* deletions) :
		BMessage(what),
		fDeletions(deletions)
	{
	}
	~CountedMessage() override { (*fDeletions)++; }

private:
	std::atomic<int32>* fDeletions;
};

}  // namespace

TEST(InvokerTest, SetTargetChecksTheHandlerAndLooper)
{
	BLooper* first = new BLooper("first");
	BLooper* second = new BLooper("second");
	RecordingHandler attached, loose;
	first->AddHandler(&attached);

	struct Case {
		const char* name;
		const BHandler* handler;
		const BLooper* looper;
		status_t expected;
		bool local;
	};
	const Case cases[] = {
		{"clear", NULL, NULL, B_OK, false},
		{"preferred handler", NULL, first, B_OK, true},
		{"attached handler", &attached, NULL, B_OK, true},
		{"handler in no looper", &loose, NULL, B_BAD_VALUE, false},
		{"handler of another looper", &attached, second, B_MISMATCHED_VALUES, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// A fresh invoker per case, so a refused target shows as no local target instead of one
		// left from the case before.
		BInvoker invoker;
		EXPECT_EQ(invoker.SetTarget(c.handler, c.looper), c.expected);
		EXPECT_EQ(invoker.IsTargetLocal(), c.local);
	}
	// With no looper given, the invoker finds it through the handler.
	BInvoker invoker(NULL, &attached);
	BLooper* looper = NULL;
	EXPECT_EQ(invoker.Target(&looper), &attached);
	EXPECT_EQ(looper, first);
	EXPECT_TRUE(invoker.Messenger() == BMessenger(&attached));
	first->Quit();
	second->Quit();
}

TEST(InvokerTest, InvokeSendsACopyWithWhenAndSource)
{
	host::VirtualClockScope clock;
	RecordingLooper* looper = new RecordingLooper;
	looper->Run();
	BInvoker invoker;
	BMessage* model = new BMessage('clik');
	model->AddInt32("index", 3);
	// The invoker owns the model from here on; the pointer stays usable below because the message
	// is never replaced.
	invoker.SetMessage(model);
	invoker.SetTarget(looper);
	EXPECT_EQ(invoker.Command(), (uint32)'clik');

	ASSERT_EQ(invoker.Invoke(), B_OK);
	BMessage other('othr');
	ASSERT_EQ(invoker.Invoke(&other), B_OK);
	host::Settle();
	std::vector<BMessage> received = looper->Messages();
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].what, (uint32)'clik');
	EXPECT_EQ(received[0].FindInt32("index"), 3);
	EXPECT_EQ(received[0].FindInt64("when"), host::kVirtualClockStart);
	void* source = NULL;
	EXPECT_EQ(received[0].FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, &invoker);
	EXPECT_EQ(received[1].what, (uint32)'othr');
	// The model message is unchanged.
	EXPECT_FALSE(model->HasInt64("when"));

	// A valid target is not enough: without a model or an argument there is nothing to send.
	BInvoker plain;
	plain.SetTarget(looper);
	EXPECT_EQ(plain.Invoke(), B_BAD_VALUE);
	looper->Lock();
	looper->Quit();
}

TEST(InvokerTest, TheInvokerOwnsItsMessage)
{
	std::atomic<int32> deletions{0};
	{
		BInvoker invoker(new CountedMessage('frst', &deletions), NULL);
		invoker.SetMessage(new CountedMessage('scnd', &deletions));
		EXPECT_EQ(deletions.load(), 1);
		EXPECT_EQ(invoker.Command(), (uint32)'scnd');
		// Setting the message it already has must not delete it, so the count stays at 1.
		invoker.SetMessage(invoker.Message());
		EXPECT_EQ(deletions.load(), 1);
	}
	// Leaving the scope deletes 'scnd', the second deletion after 'frst'.
	EXPECT_EQ(deletions.load(), 2);
	BInvoker empty;
	empty.SetMessage(new CountedMessage('thrd', &deletions));
	empty.SetMessage(NULL);
	EXPECT_EQ(deletions.load(), 3);
	EXPECT_EQ(empty.Message(), nullptr);
	EXPECT_EQ(empty.Command(), 0u);
}

TEST(InvokerTest, RepliesGoToTheHandlerForReply)
{
	class Echo : public BLooper {
	public:
		void
		MessageReceived(BMessage* message) override
		{
			message->SendReply('echo');
		}
	};
	Echo* echo = new Echo;
	RecordingLooper* listener = new RecordingLooper;
	echo->Run();
	listener->Run();
	// The ping goes to echo, whose reply then travels to listener in a second loop thread.
	BInvoker invoker(new BMessage('ping'), echo);
	invoker.SetHandlerForReply(listener);
	EXPECT_EQ(invoker.HandlerForReply(), listener);
	ASSERT_EQ(invoker.Invoke(), B_OK);
	host::Settle();
	ASSERT_EQ(listener->Messages().size(), 1u);
	EXPECT_EQ(listener->Messages()[0].what, (uint32)'echo');
	echo->Lock();
	echo->Quit();
	listener->Lock();
	listener->Quit();
}
