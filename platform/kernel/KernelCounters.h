#pragma once

// Call counters that tests read through host/KernelTesting.h.

enum SemaphoreCallKind {
	kSemCreate,
	kSemAcquire,
	kSemRelease,
	kSemDelete
};

void CountSemaphoreCall(SemaphoreCallKind kind);
