#pragma once

// Fault injection, call counters and the debugger handler, for tests.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <OS.h>
#include <SupportDefs.h>

namespace host {

// The next `count` calls of spawn_thread fail with `error` (B_NO_MORE_THREADS or B_NO_MEMORY) and make no
// thread. FailNextSpawns(0) cancels what is left.
void FailNextSpawns(int32 count, status_t error = B_NO_MORE_THREADS);
int32 PendingSpawnFailures();

// Threads made by spawn_thread that have not finished (suspended ones included).
int32 CountLiveThreads();

// Calls of the semaphore functions since the last reset (every call counts, failed ones too).
struct SemaphoreCalls {
	int64 creates = 0;
	int64 acquires = 0;  // acquire_sem and acquire_sem_etc
	int64 releases = 0;  // release_sem and release_sem_etc
	int64 deletes = 0;
	int64
	Total() const
	{
		return creates + acquires + releases + deletes;
	}
};
SemaphoreCalls SemaphoreCallCounts();
void ResetSemaphoreCallCounts();

// The debugger assertion (_debuggerAssert) and debugger() call the handler; debugger() passes a NULL file and
// line 0. When the handler returns, execution continues after the call. An empty handler restores the
// default, which prints "file:line: message" to stderr and aborts. Returns the previous handler.
using DebuggerHandler = std::function<void(const char* file, int line, const char* message)>;
DebuggerHandler SetDebuggerHandler(DebuggerHandler handler);

struct DebuggerCall {
	std::string file;  // as the caller gave it ("" for debugger())
	int line = 0;
	std::string message;
};

// Installs a recording handler for its lifetime (and restores the previous one). Thread-safe.
class DebuggerRecorder {
public:
	DebuggerRecorder()
	{
		fPrevious = SetDebuggerHandler([this](const char* file, int line, const char* message) {
			std::lock_guard<std::mutex> guard(fMutex);
			fCalls.push_back(DebuggerCall{file != NULL ? file : "", line, message != NULL ? message : ""});
		});
	}
	~DebuggerRecorder() { SetDebuggerHandler(fPrevious); }
	DebuggerRecorder(const DebuggerRecorder&) = delete;
	DebuggerRecorder& operator=(const DebuggerRecorder&) = delete;

	std::vector<DebuggerCall>
	Calls() const
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fCalls;
	}
	size_t
	Count() const
	{
		std::lock_guard<std::mutex> guard(fMutex);
		return fCalls.size();
	}
	void
	Clear()
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fCalls.clear();
	}

private:
	mutable std::mutex fMutex;
	std::vector<DebuggerCall> fCalls;
	DebuggerHandler fPrevious;
};

}  // namespace host
