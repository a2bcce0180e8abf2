#pragma once

// The calling thread's id, asked by every lock check (each view call checks its window's lock): inline, one
// load from the static thread-local block once the thread has a record.

#include <OS.h>

namespace HostKernel {

// -1 until the thread's record is made; __thread, so that no initialisation wrapper is called from other files.
extern __thread thread_id tCurrentThreadId __attribute__((tls_model("initial-exec")));

// Makes the calling thread's record (threads not made by spawn_thread) and returns its id.
thread_id MakeCurrentThreadId();

inline thread_id
CurrentThreadId()
{
	const thread_id id = tCurrentThreadId;
	return id >= 0 ? id : MakeCurrentThreadId();
}

}  // namespace HostKernel
