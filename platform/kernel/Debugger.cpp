// The debugger assertion and debugger(): routed to a replaceable handler.

#include <Debug.h>
#include <OS.h>
#include <host/KernelTesting.h>

#include <stdio.h>
#include <stdlib.h>

#include <mutex>

namespace {

std::mutex&
HandlerLock()
{
	// Allocated and never deleted, so that an assertion raised while static objects are being
	// destroyed still finds its lock.
	static std::mutex* lock = new std::mutex;
	return *lock;
}

host::DebuggerHandler&
Handler()
{
	static host::DebuggerHandler* handler = new host::DebuggerHandler;
	return *handler;
}

void
CallHandler(const char* file, int line, const char* message)
{
	// The handler is copied under the lock and called outside it, so it may itself call
	// SetDebuggerHandler without deadlock. If it returns, so does the assertion, and the program
	// goes on.
	host::DebuggerHandler handler;
	{
		std::lock_guard<std::mutex> guard(HandlerLock());
		handler = Handler();
	}
	if (handler) {
		handler(file, line, message);
		return;
	}
	if (file != NULL)
		fprintf(stderr, "%s:%d: %s\n", file, line, message != NULL ? message : "");
	else
		fprintf(stderr, "debugger: %s\n", message != NULL ? message : "");
	fflush(stderr);
	abort();
}

}  // namespace

int
_debuggerAssert(const char* file, int line, const char* message)
{
	// An empty name keeps a null file from being reported as a debugger() call.
	CallHandler(file != NULL ? file : "", line, message);
	return 0;
}

void
debugger(const char* message)
{
	CallHandler(NULL, 0, message);
}

namespace host {

DebuggerHandler
SetDebuggerHandler(DebuggerHandler handler)
{
	std::lock_guard<std::mutex> guard(HandlerLock());
	DebuggerHandler previous = Handler();
	Handler() = std::move(handler);
	return previous;
}

}  // namespace host
