#pragma once

// Loopers and handlers that record what reaches them, for the app kit's tests.

#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include <atomic>
#include <mutex>
#include <vector>

// Keeps a copy of every message it receives (thread-safe to read after host::Settle()).
class RecordingHandler : public BHandler {
public:
	explicit RecordingHandler(const char* name = "recorder") :
		BHandler(name)
	{
	}

	void
	MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fMessages.push_back(*message);
		fReceivedIn.push_back(find_thread(NULL));
	}

	std::vector<BMessage>
	Messages()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fMessages;
	}
	std::vector<thread_id>
	Threads()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fReceivedIn;
	}

private:
	std::mutex fMutex;
	std::vector<BMessage> fMessages;
	std::vector<thread_id> fReceivedIn;
};

// A looper that records messages aimed at itself and counts its own deletion.
class RecordingLooper : public BLooper {
public:
	explicit RecordingLooper(std::atomic<int32>* deletions = nullptr, const char* name = "recording looper",
		int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY) :
		BLooper(name, B_NORMAL_PRIORITY, capacity),
		fDeletions(deletions)
	{
	}
	~RecordingLooper() override
	{
		if (fDeletions != nullptr)
			(*fDeletions)++;
	}

	void
	MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fMessages.push_back(*message);
		fWasLocked.push_back(IsLocked());
	}

	std::vector<BMessage>
	Messages()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fMessages;
	}
	std::vector<bool>
	LockedDuringDispatch()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fWasLocked;
	}

private:
	std::atomic<int32>* fDeletions;
	std::mutex fMutex;
	std::vector<BMessage> fMessages;
	std::vector<bool> fWasLocked;
};

inline void
JoinThread(thread_id thread)
{
	status_t exitValue;
	wait_for_thread(thread, &exitValue);
}
