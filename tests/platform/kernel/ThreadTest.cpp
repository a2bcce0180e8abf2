// Threads: suspended start, joins, ids, names, spawn failure injection.

#include <OS.h>
#include <host/Clock.h>
#include <host/KernelTesting.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

// Shared by the tests, so one that checks it sets it to 0 first.
std::atomic<int32> sRuns{0};

// Counts the run and returns the int32 behind data as the exit value, or 0 for NULL. What data
// points to must live until the thread has ended.
int32
CountRun(void* data)
{
	sRuns++;
	return data != NULL ? *static_cast<int32*>(data) : 0;
}

int32
ReportOwnId(void* data)
{
	*static_cast<thread_id*>(data) = find_thread(NULL);
	return 0;
}

}  // namespace

TEST(ThreadTest, NewThreadStaysSuspendedUntilResumed)
{
	sRuns = 0;
	sem_id gate = create_sem(0, "gate");
	thread_id thread = spawn_thread(
		[](void* data) -> int32 {
			sRuns++;
			// Blocks on the gate so that the thread can be seen waiting; the result of the acquire
			// becomes the exit value.
			return acquire_sem(*static_cast<sem_id*>(data));
		},
		"suspended", B_NORMAL_PRIORITY, &gate);
	ASSERT_GT(thread, 0);
	// Gives a thread that started too early the time to run, so that the 0 below proves something.
	host::Settle();
	EXPECT_EQ(sRuns.load(), 0);
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_SUSPENDED);

	ASSERT_EQ(resume_thread(thread), B_OK);
	host::Settle();
	EXPECT_EQ(sRuns.load(), 1);
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_EQ(info.state, B_THREAD_WAITING);
	// Only a suspended thread can be resumed, and this one is blocked on the semaphore. Once it
	// has ended, the error changes to B_BAD_THREAD_ID.
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);

	release_sem(gate);
	status_t exitValue = -1;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, B_OK);
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
	delete_sem(gate);
}

TEST(ThreadTest, WaitForThreadResumesASuspendedThreadAndStoresItsExitValue)
{
	int32 value = 42;
	thread_id thread = spawn_thread(CountRun, "joined", B_NORMAL_PRIORITY, &value);
	ASSERT_GT(thread, 0);
	status_t exitValue = -1;
	// The NULL pointer is refused without using up the thread: the next call can still join it.
	EXPECT_EQ(wait_for_thread(thread, NULL), B_BAD_VALUE);
	// No resume_thread() came before, so the wait itself has to start the thread.
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 42);
	// A finished thread still reports its exit value.
	exitValue = -1;
	EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 42);
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_ID);
	EXPECT_EQ(wait_for_thread(-5, &exitValue), B_BAD_THREAD_ID);
}

TEST(ThreadTest, FindThreadGivesIdsForSpawnedAndOtherThreads)
{
	thread_id mainThread = find_thread(NULL);
	EXPECT_GT(mainThread, 0);
	EXPECT_EQ(find_thread(NULL), mainThread);

	thread_id seen = -1;
	thread_id thread = spawn_thread(ReportOwnId, "find me", B_DISPLAY_PRIORITY, &seen);
	ASSERT_GT(thread, 0);
	EXPECT_NE(thread, mainThread);
	// The thread is still suspended, yet its name and priority can already be looked up.
	EXPECT_EQ(find_thread("find me"), thread);
	EXPECT_EQ(find_thread("nobody has this name"), B_NAME_NOT_FOUND);
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_STREQ(info.name, "find me");
	EXPECT_EQ(info.priority, B_DISPLAY_PRIORITY);

	status_t exitValue;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	// A plain variable is enough here, as it is read only after the join has ended its writer.
	EXPECT_EQ(seen, thread);
}

TEST(ThreadTest, KillThreadEndsAThreadThatNeverStarted)
{
	sRuns = 0;
	int32 before = host::CountLiveThreads();
	thread_id thread = spawn_thread(CountRun, "killed", B_NORMAL_PRIORITY, NULL);
	ASSERT_GT(thread, 0);
	EXPECT_EQ(host::CountLiveThreads(), before + 1);
	EXPECT_EQ(kill_thread(thread), B_OK);
	status_t exitValue;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	// Waiting for the killed thread succeeds, but CountRun() was never entered.
	EXPECT_EQ(sRuns.load(), 0);
	EXPECT_EQ(host::CountLiveThreads(), before);
}

TEST(ThreadTest, InjectedSpawnFailuresReturnTheChosenCode)
{
	const status_t codes[] = {B_NO_MORE_THREADS, B_NO_MEMORY};
	for (status_t code : codes) {
		SCOPED_TRACE(code);
		int32 before = host::CountLiveThreads();
		// Two failures are queued: the first spawn leaves 1 pending, the second leaves 0, and the
		// third works again.
		host::FailNextSpawns(2, code);
		EXPECT_EQ(spawn_thread(CountRun, "fails", B_NORMAL_PRIORITY, NULL), code);
		EXPECT_EQ(host::PendingSpawnFailures(), 1);
		EXPECT_EQ(spawn_thread(CountRun, "fails", B_NORMAL_PRIORITY, NULL), code);
		EXPECT_EQ(host::CountLiveThreads(), before);

		thread_id thread = spawn_thread(CountRun, "works", B_NORMAL_PRIORITY, NULL);
		ASSERT_GT(thread, 0);
		status_t exitValue;
		EXPECT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	}
	host::FailNextSpawns(3, B_NO_MEMORY);
	// A count of 0 drops the three failures still queued, so none reaches a later test.
	host::FailNextSpawns(0);
	EXPECT_EQ(host::PendingSpawnFailures(), 0);
}

TEST(ThreadTest, ExitThreadEndsTheThreadWithItsStatus)
{
	thread_id thread = spawn_thread(
		[](void*) -> int32 {
			exit_thread(7);
			// Not reached, as exit_thread() does not return: the status is 7, not 1.
			return 1;
		},
		"exits", B_NORMAL_PRIORITY, NULL);
	ASSERT_GT(thread, 0);
	status_t exitValue = 0;
	ASSERT_EQ(wait_for_thread(thread, &exitValue), B_OK);
	EXPECT_EQ(exitValue, 7);
}

// The main thread goes on after its thread-local objects are gone: an exit handler (or a static object's
// destructor, as a window a program keeps in one) may still start a thread and wait for it.
TEST(ThreadTest, AnExitHandlerCanStillWaitForAThread)
{
	// The threadsafe style runs the binary anew for the child, so it does not go on from a forked
	// copy of a process that has already used threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			find_thread(NULL);
			std::atexit([] {
				int32 value = 7;
				thread_id thread = spawn_thread(CountRun, "at exit", B_NORMAL_PRIORITY, &value);
				status_t exitValue = 0;
				const bool waited = resume_thread(thread) == B_OK && wait_for_thread(thread, &exitValue) == B_OK;
				// _Exit() ends the process inside the handler, so its status replaces the 0 given
				// to std::exit(): the thread's 7 if both calls worked, else 1.
				std::_Exit(waited ? exitValue : 1);
			});
			std::exit(0);
		},
		testing::ExitedWithCode(7), "");
}
