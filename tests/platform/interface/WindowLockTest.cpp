// The window lock is checked: a view of a window, or the window, used by a thread that does not hold the
// window's lock stops in the debugger (here the recording handler, after which the call goes on), naming the
// call. The lock's holder, and a view in no window, pass without a word.

#include "InterfaceTestSupport.h"

#include <Region.h>
#include <host/KernelTesting.h>

#include <functional>
#include <thread>

namespace {

struct Call {
	const char* name;  // as the message names it
	std::function<void(BWindow*, BView*)> run;
};

const Call kCalls[] = {
	{"BView::Bounds", [](BWindow*, BView* view) { (void)view->Bounds(); }},
	{"BView::Frame", [](BWindow*, BView* view) { (void)view->Frame(); }},
	{"BView::MoveBy", [](BWindow*, BView* view) { view->MoveBy(1, 0); }},
	{"BView::ResizeTo", [](BWindow*, BView* view) { view->ResizeTo(30, 20); }},
	{"BView::ScrollTo", [](BWindow*, BView* view) { view->ScrollTo(BPoint(0, 1)); }},
	{"BView::Invalidate", [](BWindow*, BView* view) { view->Invalidate(); }},
	{"BView::SetHighColor", [](BWindow*, BView* view) { view->SetHighColor(make_color(1, 2, 3)); }},
	{"BView::FillRect", [](BWindow*, BView* view) { view->FillRect(BRect(0, 0, 3, 3)); }},
	{"BView::DrawString", [](BWindow*, BView* view) { view->DrawString("x", BPoint(2, 10)); }},
	{"BView::ConstrainClippingRegion", [](BWindow*, BView* view) { view->ConstrainClippingRegion(NULL); }},
	{"BView::ConvertToScreen", [](BWindow*, BView* view) { (void)view->ConvertToScreen(BPoint(1, 1)); }},
	{"BView::MakeFocus", [](BWindow*, BView* view) { view->MakeFocus(true); }},
	{"BView::AddChild",
		[](BWindow*, BView* view) { view->AddChild(new BView(BRect(0, 0, 4, 4), "added", B_FOLLOW_NONE, 0)); }},
	{"BWindow::ChildAt", [](BWindow* window, BView*) { (void)window->ChildAt(0); }},
	{"BWindow::FindView", [](BWindow* window, BView*) { (void)window->FindView("view"); }},
	{"BWindow::MoveBy", [](BWindow* window, BView*) { window->MoveBy(1, 1); }},
};

class WindowLockTest : public WindowTest {
protected:
	void
	SetUp() override
	{
		WindowTest::SetUp();
		fView = new BView(BRect(10, 10, 49, 39), "view", B_FOLLOW_NONE, B_WILL_DRAW);
		fWindow->AddChild(fView);
		Show();
	}

	// The reports of running call from a thread of its own while this thread holds the lock (so that the
	// window's thread waits and the unlocked call races with nothing).
	std::vector<host::DebuggerCall>
	FromAnotherThread(const Call& call)
	{
		host::DebuggerRecorder recorder;
		std::thread other([&] { call.run(fWindow, fView); });
		other.join();
		return recorder.Calls();
	}

	BView* fView = nullptr;
};

}  // namespace

TEST_F(WindowLockTest, ACallWithoutTheLockStopsInTheDebugger)
{
	for (const Call& call : kCalls) {
		SCOPED_TRACE(call.name);
		std::vector<host::DebuggerCall> calls = Locked([&] { return FromAnotherThread(call); });
		ASSERT_LE(1u, calls.size());
		EXPECT_EQ(std::string(call.name) + ": the window is not locked by the calling thread.", calls.front().message);
		host::Settle();
	}
}

TEST_F(WindowLockTest, TheLockHolderAndViewsInNoWindowPass)
{
	host::DebuggerRecorder recorder;
	for (const Call& call : kCalls) {
		SCOPED_TRACE(call.name);
		Locked([&] { call.run(fWindow, fView); });
		host::Settle();
	}
	// The window's own thread holds the lock in its hooks.
	RecordingView* drawing = new RecordingView(BRect(50, 10, 69, 29), "drawing");
	drawing->drawing = [](BView* view, BRect) { view->FillRect(view->Bounds()); };
	Locked([&] { fWindow->AddChild(drawing); });
	host::Settle();

	// A view in no window belongs to no window lock.
	BView alone(BRect(0, 0, 9, 9), "alone", B_FOLLOW_NONE, 0);
	std::thread other([&] {
		alone.MoveBy(2, 2);
		alone.FillRect(BRect(0, 0, 1, 1));
		(void)alone.Bounds();
	});
	other.join();
	EXPECT_EQ(0u, recorder.Count());
	Locked([&] { EXPECT_FALSE(drawing->draws.empty()); });
}
