/*
 * Checks that assertions and debugger calls are recorded in order while a DebuggerRecorder exists,
 * and that without one they print their message and abort the process.
 */
#include <Debug.h>
#include <OS.h>
#include <host/KernelTesting.h>

#include <gtest/gtest.h>

TEST(DebuggerTest, RecorderCapturesAssertionsAndDebuggerCalls)
{
	host::DebuggerRecorder recorder;
	_debuggerAssert("ColumnListView", 120, "The looper must be locked.");
	debugger("stopped");
	std::vector<host::DebuggerCall> calls = recorder.Calls();
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].file, "ColumnListView");
	EXPECT_EQ(calls[0].line, 120);
	EXPECT_EQ(calls[0].message, "The looper must be locked.");
	// debugger() is given only a message, so the record has no file name.
	EXPECT_EQ(calls[1].file, "");
	EXPECT_EQ(calls[1].message, "stopped");
	recorder.Clear();
	EXPECT_EQ(recorder.Count(), 0u);
}

TEST(DebuggerDeathTest, DefaultHandlerPrintsAndAborts)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(_debuggerAssert("Source.cpp", 42, "went wrong"), "Source.cpp:42: went wrong");
	EXPECT_DEATH(debugger("halt"), "debugger: halt");
}

TEST(DebuggerDeathTest, RecorderRestoresThePreviousHandler)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	{
		host::DebuggerRecorder recorder;
		_debuggerAssert("a", 1, "recorded");
		EXPECT_EQ(recorder.Count(), 1u);
	}
	// The recorder's scope has ended, so the handler from before it is back and the same kind of
	// call aborts.
	EXPECT_DEATH(_debuggerAssert("b", 2, "aborts again"), "b:2: aborts again");
}
