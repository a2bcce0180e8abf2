// The invalidation log kept for tests.

#include "interface/InvalidationLog.h"

#include "kernel/HostSync.h"

#include <atomic>
#include <mutex>

namespace {

// Entries gather in one mutex-guarded list while an atomic switch is on, so the switch can be read
// without taking the lock.
std::atomic<bool> gEnabled{false};
HostMutex gLogLock;
std::vector<interface::LoggedInvalidation> gLog;

}  // namespace

namespace interface {

bool
InvalidationLogEnabled()
{
	return gEnabled.load(std::memory_order_relaxed);
}

void
LogInvalidation(const BView* view, BRect rect)
{
	std::lock_guard<HostMutex> lock(gLogLock);
	// Tested again under the lock, since logging may have been switched off after a caller's own
	// check.
	if (gEnabled)
		gLog.push_back(LoggedInvalidation{view, rect});
}

void
SetInvalidationLogEnabled(bool enabled)
{
	// Switching off keeps the entries until ClearInvalidationLog.
	gEnabled = enabled;
}

void
ClearInvalidationLog()
{
	std::lock_guard<HostMutex> lock(gLogLock);
	gLog.clear();
}

std::vector<LoggedInvalidation>
CopyInvalidationLog()
{
	std::lock_guard<HostMutex> lock(gLogLock);
	return gLog;
}

}  // namespace interface
