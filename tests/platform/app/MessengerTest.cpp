// Messengers: construction, safety after the target is gone, locking, synchronous replies, timeouts.

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <host/Clock.h>

#include <gtest/gtest.h>

#include <atomic>

#include "TestLoopers.h"

namespace {

class MessengerTest : public ::testing::Test {
protected:
	// Lives as long as each test, so timeouts are driven with host::Advance() instead of real
	// waiting.
	host::VirtualClockScope fClock;
};

// Answers 'ask?' with 'ansr' carrying the asked "n" doubled; keeps 'keep' without answering; drops the rest.
class Answerer : public BLooper {
public:
	Answerer() :
		BLooper("answerer")
	{
	}
	// Set by the loop thread, so a test locks the looper before reading it. The test also has to
	// delete the message.
	BMessage* kept = NULL;
	// Starts at 1, a value no send is expected to return, so an untouched result cannot pass for
	// success or an error.
	std::atomic<status_t> selfSend{1};

	void
	MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'ask?': {
				BMessage answer('ansr');
				answer.AddInt32("n", message->FindInt32("n") * 2);
				message->SendReply(&answer);
				break;
			}
			case 'keep':
				// Detaching keeps the message alive after this method returns, so its sender goes
				// on waiting for a reply.
				kept = DetachCurrentMessage();
				break;
			case 'self': {
				BMessage reply;
				// Runs in the loop thread and asks that same loop for an answer, which it could
				// not give until this method returned.
				selfSend = BMessenger(this).SendMessage('ask?', &reply);
				break;
			}
			default:
				break;
		}
	}
};

// Does one send in a thread of its own, leaving the test thread free to move the clock or start
// the looper. The thread works on this object directly, so it must be joined before the object
// goes out of scope. A result of 1 means the send has not returned yet.
struct Sender {
	BMessenger target;
	uint32 what;
	bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT;
	bigtime_t replyTimeout = B_INFINITE_TIMEOUT;
	bool wantsReply = true;
	std::atomic<status_t> result{1};
	BMessage reply;

	thread_id
	Start()
	{
		thread_id thread = spawn_thread(
			[](void* data) -> int32 {
				Sender* sender = static_cast<Sender*>(data);
				BMessage message(sender->what);
				message.AddInt32("n", 21);
				if (sender->wantsReply) {
					sender->result = sender->target.SendMessage(
						&message, &sender->reply, sender->deliveryTimeout, sender->replyTimeout);
				} else {
					// The cast picks the overload that takes a reply handler; a bare NULL could
					// also mean a reply message.
					sender->result = sender->target.SendMessage(&message, (BHandler*)NULL, sender->deliveryTimeout);
				}
				return 0;
			},
			"sender", B_NORMAL_PRIORITY, this);
		// A spawned thread does not run until it is resumed.
		resume_thread(thread);
		return thread;
	}
};

}  // namespace

TEST_F(MessengerTest, ConstructionChecksTheHandlerAndLooper)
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
	};
	const Case cases[] = {
		{"nothing", NULL, NULL, B_BAD_VALUE},
		{"looper's preferred handler", NULL, first, B_OK},
		{"attached handler", &attached, NULL, B_OK},
		{"attached handler with its looper", &attached, first, B_OK},
		{"handler of another looper", &attached, second, B_MISMATCHED_VALUES},
		{"handler in no looper", &loose, NULL, B_BAD_HANDLER},
		{"looper itself", first, NULL, B_OK},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Not a value any case expects, so the constructor has to write the status even on
		// success.
		status_t error = 1;
		BMessenger messenger(c.handler, c.looper, &error);
		EXPECT_EQ(error, c.expected);
		EXPECT_EQ(messenger.IsValid(), c.expected == B_OK);
	}

	BLooper* looper = NULL;
	EXPECT_EQ(BMessenger(&attached).Target(&looper), &attached);
	EXPECT_EQ(looper, first);
	// A messenger to the preferred handler has no handler to name but still reports its looper.
	EXPECT_EQ(BMessenger(NULL, first).Target(&looper), nullptr);
	EXPECT_EQ(looper, first);
	// The variable still holds the first looper here, so an empty messenger must actively reset it
	// to NULL.
	EXPECT_EQ(BMessenger().Target(&looper), nullptr);
	EXPECT_EQ(looper, nullptr);
	EXPECT_TRUE(BMessenger(&attached) == BMessenger(&attached, first));
	EXPECT_TRUE(BMessenger(&attached) != BMessenger(NULL, first));

	first->Quit();
	second->Quit();
}

TEST_F(MessengerTest, MessengerToADeletedLooperFailsWithoutTouchingIt)
{
	RecordingLooper* looper = new RecordingLooper;
	RecordingHandler* handler = new RecordingHandler;
	looper->AddHandler(handler);
	BMessenger toLooper(looper);
	BMessenger toHandler(handler);
	looper->Run();
	// Quit() needs the looper locked once it runs. It destroys the looper but not the added
	// handler, which is deleted separately below.
	ASSERT_TRUE(toLooper.LockTarget());
	looper->Quit();
	delete handler;

	for (const BMessenger* messenger : {&toLooper, &toHandler}) {
		EXPECT_FALSE(messenger->IsValid());
		EXPECT_FALSE(messenger->LockTarget());
		EXPECT_EQ(messenger->LockTargetWithTimeout(1000), B_BAD_VALUE);
		EXPECT_EQ(messenger->SendMessage('gone'), B_BAD_PORT_ID);
		BMessage reply;
		EXPECT_EQ(messenger->SendMessage('gone', &reply), B_BAD_PORT_ID);
		// Starts as the stale address, so the check after Target() shows that it was overwritten.
		BLooper* target = looper;
		EXPECT_EQ(messenger->Target(&target), nullptr);
		EXPECT_EQ(target, nullptr);
	}
}

TEST_F(MessengerTest, MessagesToADeletedOrMovedHandlerAreLost)
{
	RecordingLooper* first = new RecordingLooper;
	RecordingLooper* second = new RecordingLooper;
	RecordingHandler* deleted = new RecordingHandler;
	RecordingHandler moved;
	first->AddHandler(deleted);
	first->AddHandler(&moved);
	BMessenger toDeleted(deleted);
	BMessenger toMoved(&moved);
	first->RemoveHandler(deleted);
	delete deleted;
	first->RemoveHandler(&moved);
	second->AddHandler(&moved);
	first->Run();
	second->Run();

	// Validity follows the looper, not the handler: the looper still exists, so the messenger is
	// valid although its handler is gone.
	EXPECT_TRUE(toDeleted.IsValid());
	EXPECT_EQ(toDeleted.Target(NULL), nullptr);
	// The send succeeds because the looper's queue takes the message; it is lost only later, when
	// no handler is found for it. It does not follow the moved handler to the second looper
	// either.
	EXPECT_EQ(toDeleted.SendMessage('lost'), B_OK);
	EXPECT_EQ(toMoved.SendMessage('lost'), B_OK);
	host::Settle();
	EXPECT_TRUE(first->Messages().empty());
	EXPECT_TRUE(second->Messages().empty());
	EXPECT_TRUE(moved.Messages().empty());

	first->Lock();
	first->Quit();
	second->Lock();
	second->Quit();
}

TEST_F(MessengerTest, LockTargetLocksTheLooperForTheCallingThread)
{
	BLooper* looper = new BLooper("target");
	looper->Run();
	BMessenger messenger(looper);
	ASSERT_TRUE(messenger.LockTarget());
	EXPECT_TRUE(looper->IsLocked());
	// Locks nest within one thread, so even a zero timeout succeeds and the count reaches 2. One
	// Unlock() leaves the single lock Quit() needs.
	EXPECT_EQ(messenger.LockTargetWithTimeout(0), B_OK);
	EXPECT_EQ(looper->CountLocks(), 2);
	looper->Unlock();
	looper->Quit();
}

TEST_F(MessengerTest, SynchronousSendsGetTheReplyOrNoReply)
{
	Answerer* looper = new Answerer;
	looper->Run();
	BMessenger messenger(looper);

	BMessage reply;
	BMessage question('ask?');
	question.AddInt32("n", 21);
	ASSERT_EQ(messenger.SendMessage(&question, &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)'ansr');
	EXPECT_EQ(reply.FindInt32("n"), 42);
	EXPECT_TRUE(reply.IsReply());

	// The status tells only that the message was delivered; the missing answer shows in the code
	// of the reply.
	ASSERT_EQ(messenger.SendMessage('drop', &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)B_NO_REPLY);

	// A synchronous send to its own looper from the loop thread would wait forever.
	messenger.SendMessage('self');
	host::Settle();
	EXPECT_EQ(looper->selfSend.load(), B_WOULD_BLOCK);

	// The looper answers and then ends itself, so this test has no Quit() call of its own.
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	EXPECT_TRUE(reply.FindBool("result"));
	host::Settle();
	EXPECT_FALSE(messenger.IsValid());
}

TEST_F(MessengerTest, ReplyTimeoutRunsOnTheClock)
{
	Answerer* looper = new Answerer;
	looper->Run();
	Sender sender;
	sender.target = BMessenger(looper);
	sender.what = 'keep';
	sender.replyTimeout = 5000;
	thread_id thread = sender.Start();
	// Lets the sender reach its wait before the clock moves. At 4999 of 5000 it must still be
	// waiting, and one more step ends it.
	host::Settle();
	host::Advance(4999);
	EXPECT_EQ(sender.result.load(), 1);
	host::Advance(1);
	JoinThread(thread);
	EXPECT_EQ(sender.result.load(), B_TIMED_OUT);

	ASSERT_TRUE(looper->Lock());
	ASSERT_NE(looper->kept, nullptr);
	EXPECT_FALSE(looper->kept->IsSourceWaiting());
	// Nobody waits any more: the late reply goes nowhere harmful.
	BMessage late('late');
	// The first reply is accepted even with nobody waiting, and it uses up the message's one
	// reply, so the second is refused.
	EXPECT_EQ(looper->kept->SendReply(&late), B_OK);
	EXPECT_EQ(looper->kept->SendReply(&late), B_DUPLICATE_REPLY);
	delete looper->kept;
	looper->Quit();
}

TEST_F(MessengerTest, DeliveryWaitsForRoomInAFullQueue)
{
	// Room for two messages, and the looper is not running yet, so nothing leaves the queue until
	// Run().
	RecordingLooper* looper = new RecordingLooper(nullptr, "small queue", 2);
	BMessenger messenger(looper);
	ASSERT_EQ(looper->PostMessage('one_'), B_OK);
	ASSERT_EQ(messenger.SendMessage('two_'), B_OK);
	EXPECT_EQ(looper->PostMessage('full'), B_WOULD_BLOCK);
	BMessage full('full');
	EXPECT_EQ(messenger.SendMessage(&full, (BHandler*)NULL, 0), B_WOULD_BLOCK);

	Sender impatient;
	impatient.target = messenger;
	impatient.what = 'late';
	impatient.wantsReply = false;
	impatient.deliveryTimeout = 10000;
	thread_id first = impatient.Start();
	Sender patient;
	patient.target = messenger;
	patient.what = 'wait';
	patient.wantsReply = false;
	thread_id second = patient.Start();
	host::Settle();
	host::Advance(10000);
	JoinThread(first);
	EXPECT_EQ(impatient.result.load(), B_TIMED_OUT);
	// No delivery timeout was set, so this sender is still waiting after the other gave up.
	EXPECT_EQ(patient.result.load(), 1);

	looper->Run();
	JoinThread(second);
	EXPECT_EQ(patient.result.load(), B_OK);
	host::Settle();
	std::vector<BMessage> received = looper->Messages();
	// The two queued at the start and 'wait'. The timed-out 'late' must not turn up afterwards.
	ASSERT_EQ(received.size(), 3u);
	EXPECT_EQ(received[2].what, (uint32)'wait');
	looper->Lock();
	looper->Quit();
}
