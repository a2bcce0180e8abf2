// Assertions of states the library cannot reach by itself: a subclass that breaks the lists it may only read
// puts the list view in one. A build with the assertions (a debug build, or COLONNADE_ASSERTIONS=ON as CI's
// sanitizer pass) raises the debugger assertion; every build still recovers as before.

#include "ListViewTestSupport.h"

#include <host/KernelTesting.h>

namespace {

using namespace listviewtest;

// Takes a column out of the display list behind the list view's back.
class DisplayListBreaker : public TestListView {
public:
	using TestListView::TestListView;
	void
	DropFromDisplay(CLVColumn* column)
	{
		fColumnDisplayList.RemoveItem(column);
	}
};

#ifdef NDEBUG
const bool kAssertionsCompiled = false;
#else
const bool kAssertionsCompiled = true;
#endif

}  // namespace


TEST(StateAssertionTest, AColumnMissingFromTheDisplayListIsReportedAndStillRemoved)
{
	EnsureApplication();
	CLVContainerView* container = NULL;
	DisplayListBreaker list(BRect(0, 0, 200, 100), &container);
	TestColumn* kept = new TestColumn("Kept", 40);
	TestColumn* broken = new TestColumn("Broken", 40);
	ASSERT_TRUE(list.AddColumn(kept));
	ASSERT_TRUE(list.AddColumn(broken));
	list.DropFromDisplay(broken);

	host::DebuggerRecorder recorder;
	EXPECT_TRUE(list.RemoveColumn(broken));

	EXPECT_EQ(1, list.CountColumns());
	EXPECT_EQ(kept, list.ColumnAt(0));
	EXPECT_EQ(NULL, broken->GetParent());
	const std::vector<host::DebuggerCall> calls = recorder.Calls();
	if (kAssertionsCompiled) {
		ASSERT_EQ(1u, calls.size());
		EXPECT_NE(std::string::npos, calls[0].message.find("impossible state: wasDisplayed")) << calls[0].message;
	} else
		EXPECT_TRUE(calls.empty());
	delete broken;
}
