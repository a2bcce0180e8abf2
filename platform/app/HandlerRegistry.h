#pragma once

// Every live handler by token, and every live looper's shared state. Messengers keep only tokens and resolve
// them here under the registry lock, so a messenger whose looper or handler is gone finds nothing instead of
// touching freed memory.

#include <mutex>
#include <unordered_map>

#include <Handler.h>
#include <Looper.h>

class LooperState;

class HandlerRegistry {
public:
	static HandlerRegistry& Default();

	int32 Add(BHandler* handler);
	void Remove(int32 token);
	void SetLooper(int32 handlerToken, int32 looperToken);
	// The registry keeps a reference of state until RemoveLooper.
	void AddLooper(int32 token, LooperState* state);
	void RemoveLooper(int32 token);

	// A reference of the looper's state (NULL if the looper is gone), and the looper itself.
	LooperState* AcquireLooper(int32 looperToken, BLooper** looper = NULL);
	bool IsLooper(int32 token);
	// The handler of that token if it still belongs to that looper.
	BHandler* HandlerIn(int32 handlerToken, int32 looperToken);
	// The looper token of the handler's looper, or -1.
	int32 LooperOf(int32 handlerToken);
	BLooper* LooperForThread(thread_id thread);

private:
	struct Entry {
		BHandler* handler = nullptr;
		int32 looperToken = -1;
		LooperState* state = nullptr;
	};

	std::mutex fLock;
	std::unordered_map<int32, Entry> fEntries;
	int32 fNextToken = 1;
};
