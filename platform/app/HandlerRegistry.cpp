/*
 * Maps tokens to handlers and to looper states, with one mutex guarding the table. Lookups start
 * from a token and treat an unknown one as gone. A looper has the same kind of entry as a handler,
 * told apart by a non-NULL state and carrying its own token as looperToken. The table holds one
 * reference on that state; a reference handed out by AcquireLooper() is the caller's to release.
 */
#include "app/HandlerRegistry.h"

#include "app/LooperState.h"

HandlerRegistry&
HandlerRegistry::Default()
{
	// Never destroyed: loopers may outlive static destruction.
	static HandlerRegistry* registry = new HandlerRegistry;
	return *registry;
}

int32
HandlerRegistry::Add(BHandler* handler)
{
	std::lock_guard<std::mutex> guard(fLock);
	int32 token = fNextToken++;
	fEntries[token].handler = handler;
	return token;
}

void
HandlerRegistry::Remove(int32 token)
{
	LooperState* state = nullptr;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fEntries.find(token);
		if (found == fEntries.end())
			return;
		state = found->second.state;
		fEntries.erase(found);
	}
	// Released after the guard's scope ends, so that whatever Release() does happens without fLock
	// held.
	if (state != nullptr)
		state->Release();
}

void
HandlerRegistry::SetLooper(int32 handlerToken, int32 looperToken)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	if (found != fEntries.end())
		found->second.looperToken = looperToken;
}

void
HandlerRegistry::AddLooper(int32 token, LooperState* state)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(token);
	if (found == fEntries.end())
		return;
	// Taken on the table's behalf; RemoveLooper() or Remove() gives it back.
	state->Acquire();
	found->second.state = state;
	found->second.looperToken = token;
}

void
HandlerRegistry::RemoveLooper(int32 token)
{
	LooperState* state = nullptr;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fEntries.find(token);
		if (found == fEntries.end())
			return;
		state = found->second.state;
		found->second.state = nullptr;
		found->second.looperToken = -1;
	}
	if (state != nullptr)
		state->Release();
}

LooperState*
HandlerRegistry::AcquireLooper(int32 looperToken, BLooper** looper)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(looperToken);
	if (found == fEntries.end() || found->second.state == nullptr) {
		if (looper != nullptr)
			*looper = nullptr;
		return nullptr;
	}
	// Acquired under fLock, before RemoveLooper() can drop the table's reference. It keeps the
	// state alive, not the BLooper.
	found->second.state->Acquire();
	if (looper != nullptr)
		*looper = static_cast<BLooper*>(found->second.handler);
	return found->second.state;
}

bool
HandlerRegistry::IsLooper(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(token);
	return found != fEntries.end() && found->second.state != nullptr;
}

BHandler*
HandlerRegistry::HandlerIn(int32 handlerToken, int32 looperToken)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	// Handlers without a looper store -1, so a negative looperToken has to be refused or it would
	// match them.
	if (found == fEntries.end() || found->second.looperToken != looperToken || looperToken < 0)
		return nullptr;
	return found->second.handler;
}

int32
HandlerRegistry::LooperOf(int32 handlerToken)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	return found != fEntries.end() ? found->second.looperToken : -1;
}

BLooper*
HandlerRegistry::LooperForThread(thread_id thread)
{
	// Threads are compared outside fLock, on states kept alive by a reference. The scan goes on
	// after a match so that each reference is released.
	std::vector<std::pair<BLooper*, LooperState*>> loopers;
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (auto& entry : fEntries) {
			if (entry.second.state != nullptr) {
				entry.second.state->Acquire();
				loopers.emplace_back(static_cast<BLooper*>(entry.second.handler), entry.second.state);
			}
		}
	}
	BLooper* result = nullptr;
	for (auto& looper : loopers) {
		if (result == nullptr && looper.second->Thread() == thread)
			result = looper.first;
		looper.second->Release();
	}
	return result;
}
