// The window-lock check: a public operation called by a thread that does not hold the lock of the list view's
// window raises the debugger assertion (source "ColumnListView", "The looper must be locked.") and still does
// its work; a list view in no window checks nothing.

#include "ListViewTestSupport.h"

#include <host/KernelTesting.h>

#include <functional>
#include <thread>

namespace {

using namespace listviewtest;

struct Operation {
	const char* name;
	std::function<void(ColumnListView*)> call;
};

const Operation kOperations[] = {
	{"AddColumn", [](ColumnListView* list) { EXPECT_TRUE(list->AddColumn(new TestColumn("A", 30))); }},
	{"CountColumns", [](ColumnListView* list) { (void)list->CountColumns(); }},
	{"FullListCountItems", [](ColumnListView* list) { (void)list->FullListCountItems(); }},
	{"SortItems", [](ColumnListView* list) { list->SortItems(); }},
	{"MakeEmpty", [](ColumnListView* list) { list->MakeEmpty(); }},
};


TEST(LockCheck, AnotherThreadWithoutTheLockRaisesTheAssertion)
{
	for (const Operation& operation : kOperations) {
		SCOPED_TRACE(operation.name);
		ListWindow lw(true);  // hidden, locked by this thread
		host::DebuggerRecorder recorder;
		std::thread other([&] { operation.call(lw.list); });
		other.join();

		// The list view's own assertion comes first; the host's own check of the views the operation then
		// touches may follow.
		const std::vector<host::DebuggerCall> calls = recorder.Calls();
		ASSERT_LE(1u, calls.size());
		EXPECT_EQ("ColumnListView", calls[0].file);
		EXPECT_EQ("The looper must be locked.", calls[0].message);
		EXPECT_GT(calls[0].line, 0);
		for (size_t i = 1; i < calls.size(); i++)
			EXPECT_NE(std::string::npos, calls[i].message.find("is not locked by the calling thread"))
				<< calls[i].message;

		// The lock's holder passes.
		recorder.Clear();
		operation.call(lw.list);
		EXPECT_EQ(0u, recorder.Count());
	}
}


TEST(LockCheck, UnlockedWindowRaisesTheAssertion)
{
	ListWindow lw(false);
	host::DebuggerRecorder recorder;
	lw.Unlock();
	EXPECT_TRUE(lw.list->AddColumn(new TestColumn("A", 30)));
	lw.Lock();
	ASSERT_LE(1u, recorder.Count());
	EXPECT_EQ("The looper must be locked.", recorder.Calls()[0].message);
	// The column went in all the same.
	EXPECT_EQ(1, lw.list->CountColumns());
}


TEST(LockCheck, NoWindowNoCheck)
{
	EnsureApplication();
	host::DebuggerRecorder recorder;
	CLVContainerView* container = NULL;
	ColumnListView* list = new ColumnListView(BRect(0, 0, 100, 100), &container, "alone", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW, B_SINGLE_SELECTION_LIST, true, false, false, false, B_NO_BORDER, &LabelFont());
	std::thread other([&] {
		for (const Operation& operation : kOperations)
			operation.call(list);
	});
	other.join();
	EXPECT_EQ(0u, recorder.Count());
	delete container;
}

}  // namespace
