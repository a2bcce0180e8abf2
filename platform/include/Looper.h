#pragma once

// A handler with its own thread and message queue.
//
// A new looper is locked by the thread that made it. Run() needs exactly that one lock, spawns the loop thread
// and releases it. The lock is recursive and belongs to one thread: IsLocked() is true only there. Quit()
// ends the loop and deletes the looper: called from another thread (holding the lock) it returns once the
// looper is gone; called from the loop thread it returns, and the looper is deleted as soon as the current
// dispatch returns. A looper that never ran is deleted at once.
// Messengers reach a looper through a registry of tokens, so they stay safe after it is gone.

#include <Handler.h>
#include <List.h>
#include <Message.h>
#include <OS.h>
#include <SupportDefs.h>

class BMessageQueue;
class LooperState;

namespace app {
class LoopExtension;
struct LooperAccess;
}  // namespace app

#define B_LOOPER_PORT_DEFAULT_CAPACITY 100

class BLooper : public BHandler {
public:
	BLooper(const char* name = NULL, int32 priority = B_NORMAL_PRIORITY,
		int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
	BLooper(BMessage* archive);
	virtual ~BLooper();

	static BArchivable* Instantiate(BMessage* archive);
	status_t Archive(BMessage* into, bool deep = true) const override;

	// Posting. The message is copied. Without a handler the looper itself is the target; with a NULL handler
	// in the three-argument forms the preferred handler is. A handler of another looper gives
	// B_MISMATCHED_VALUES. A full queue makes the caller wait for room while the loop thread runs; it gives
	// B_WOULD_BLOCK at once when called from the loop thread itself or before Run().
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

	// Called in the loop thread, locked, for each message. B_QUIT_REQUESTED aimed at the looper asks
	// QuitRequested() and quits on true; everything else goes to handler->MessageReceived().
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	void MessageReceived(BMessage* message) override;
	BMessage* CurrentMessage() const;
	// The caller owns the message; the loop no longer deletes it.
	BMessage* DetachCurrentMessage();
	bool IsMessageWaiting() const;

	// Handlers.
	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;
	BHandler* PreferredHandler() const;
	void SetPreferredHandler(BHandler* handler);

	// Running.
	virtual thread_id Run();
	virtual void Quit();
	virtual bool QuitRequested();
	thread_id Thread() const;
	team_id Team() const;
	static BLooper* LooperForThread(thread_id thread);

	// Locking.
	bool Lock();
	void Unlock();
	bool IsLocked() const;
	// B_OK, B_TIMED_OUT, or B_BAD_VALUE once the looper is deleted.
	status_t LockWithTimeout(bigtime_t timeout);
	thread_id LockingThread() const;
	int32 CountLocks() const;
	int32 CountLockRequests() const;
	sem_id Sem() const;

private:
	friend class BMessenger;
	friend class BHandler;
	friend class BApplication;
	friend class LooperState;
	friend class HandlerRegistry;
	// The host's windows and application extend the loop through app::LooperAccess.
	friend struct app::LooperAccess;

	static int32 _LoopEntry(void* looper);
	void _Loop();
	void _DispatchOne(BMessage* message);
	BHandler* _ResolveTarget(BMessage* message);
	status_t _Post(BMessage* message, BHandler* handler, BHandler* replyTo, bool preferred);

	LooperState* fState;
	BList fHandlers;
	BHandler* fPreferred;
	BMessage* fCurrentMessage;
	char* fThreadName;
	int32 fPriority;
	thread_id fThread;
	app::LoopExtension* fExtension;
	bool fDeletesSelfOnQuit;
	bool fQuitting;
};
