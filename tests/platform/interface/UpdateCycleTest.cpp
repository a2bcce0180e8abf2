// The update cycle, visibility, scrolling, resizing modes and the view hierarchy.

#include "InterfaceTestSupport.h"

#include <Messenger.h>
#include <Region.h>

TEST_F(WindowTest, FirstShowErasesAndDrawsEachViewOnceWithItsBounds)
{
	RecordingView* view = new RecordingView(BRect(10, 10, 39, 29), "view");
	view->SetViewColor(kGreen);
	fWindow->AddChild(view);
	Show();

	// The window's thread fills the draws list, so it is read under the lock.
	Locked([&] {
		ASSERT_EQ(1u, view->draws.size());
		// The update rectangle is in the view's own coordinates: (0, 0) - (29, 19), not the frame
		// at (10, 10).
		EXPECT_EQ(view->Bounds(), view->draws[0]);
	});
	EXPECT_COLOR(kGreen, Pixel(10, 10));
	EXPECT_COLOR(kGreen, Pixel(39, 29));
	EXPECT_COLOR(kWhite, Pixel(40, 29));
	EXPECT_COLOR(kWhite, Pixel(9, 10));
}

TEST_F(WindowTest, InvalidationsBeforeTheUpdateBecomeOneDrawCoveringThemAll)
{
	RecordingView* view = new RecordingView(BRect(0, 0, 79, 59), "view");
	fWindow->AddChild(view);
	Show();

	BRect first(2, 3, 5, 7);
	BRect second(40, 30, 50, 41);
	// Both calls share one hold of the lock. The window's thread can't run an update between them,
	// so they are merged.
	Locked([&] {
		view->Invalidate(first);
		view->Invalidate(second);
	});
	host::Settle();

	Locked([&] {
		// One draw from the first show and one for the two invalidations together.
		ASSERT_EQ(2u, view->draws.size());
		BRect update = view->draws[1];
		EXPECT_TRUE(update.Contains(first));
		EXPECT_TRUE(update.Contains(second));
	});
}

TEST_F(WindowTest, DrawIsClippedToTheUpdateRegion)
{
	RecordingView* view = new RecordingView(BRect(0, 0, 79, 59), "view");
	rgb_color paint = kRed;
	// The colour is captured by reference and read in the window's thread, which is why it is
	// changed under the lock below. Filling the whole bounds leaves it to the clipping alone to
	// limit what changes.
	view->drawing = [&paint](BView* v, BRect) {
		v->SetHighColor(paint);
		v->FillRect(v->Bounds());
	};
	fWindow->AddChild(view);
	Show();
	EXPECT_COLOR(kRed, Pixel(30, 30));

	Locked([&] {
		paint = kBlue;
		view->Invalidate(BRect(0, 0, 4, 4));
	});
	host::Settle();

	EXPECT_COLOR(kBlue, Pixel(0, 0));
	EXPECT_COLOR(kBlue, Pixel(4, 4));
	// One pixel outside the invalidated (0, 0) - (4, 4): the blue fill covered it too, but was
	// clipped away.
	EXPECT_COLOR(kRed, Pixel(5, 5));
	EXPECT_COLOR(kRed, Pixel(30, 30));
}

TEST_F(WindowTest, ParentsDrawFirstAndNeverOverChildren)
{
	std::vector<std::string> order;
	RecordingView* parent = new RecordingView(BRect(0, 0, 79, 59), "parent");
	RecordingView* child = new RecordingView(BRect(10, 10, 19, 19), "child");
	parent->drawing = [&order](BView* v, BRect) {
		order.push_back("parent");
		v->SetHighColor(kRed);
		v->FillRect(v->Bounds());
	};
	// The child paints nothing itself; its green comes from the view colour, so any parent drawing
	// over it would show.
	child->drawing = [&order](BView*, BRect) { order.push_back("child"); };
	child->SetViewColor(kGreen);
	parent->AddChild(child);
	fWindow->AddChild(parent);
	Show();

	Locked([&] {
		EXPECT_EQ((std::vector<std::string>{"parent", "child"}), order);
		// Drawing outside Draw is kept off the children as well.
		parent->SetHighColor(kBlue);
		// The fill covers the child's area at (10, 10) - (19, 19) too, and no later update is
		// awaited that could repair it.
		parent->FillRect(parent->Bounds());
	});
	EXPECT_COLOR(kGreen, Pixel(15, 15));
	EXPECT_COLOR(kBlue, Pixel(25, 25));
}

TEST_F(WindowTest, AViewInAHiddenParentIsNotDrawn)
{
	RecordingView* parent = new RecordingView(BRect(0, 0, 49, 49), "parent");
	RecordingView* child = new RecordingView(BRect(5, 5, 20, 20), "child");
	parent->SetViewColor(kRed);
	child->SetViewColor(kGreen);
	parent->AddChild(child);
	fWindow->AddChild(parent);
	// Hidden before the window is shown, so not even the first update may reach the parent or its
	// child.
	parent->Hide();
	Show();

	Locked([&] {
		// The child was not hidden itself; it counts as hidden through its parent.
		EXPECT_TRUE(child->IsHidden());
		EXPECT_TRUE(child->draws.empty());
		EXPECT_TRUE(parent->draws.empty());
		// An invalidation while hidden must not lead to a draw, neither now nor as an extra one
		// once the parent is shown.
		child->Invalidate();
	});
	host::Settle();
	Locked([&] { EXPECT_TRUE(child->draws.empty()); });
	EXPECT_COLOR(kWhite, Pixel(10, 10));

	Locked([&] { parent->Show(); });
	host::Settle();
	Locked([&] {
		EXPECT_FALSE(child->IsHidden());
		// Exactly one: the earlier invalidation of the hidden child has left nothing behind.
		EXPECT_EQ(1u, child->draws.size());
	});
	EXPECT_COLOR(kGreen, Pixel(10, 10));
	EXPECT_COLOR(kRed, Pixel(30, 30));
}

TEST_F(WindowTest, HidingAViewRedrawsWhatWasUnderIt)
{
	RecordingView* view = new RecordingView(BRect(5, 5, 20, 20), "view");
	view->SetViewColor(kGreen);
	fWindow->AddChild(view);
	Show();
	EXPECT_COLOR(kGreen, Pixel(10, 10));

	Locked([&] { view->Hide(); });
	host::Settle();
	EXPECT_COLOR(kWhite, Pixel(10, 10));
}

TEST_F(WindowTest, TransparentViewColorLeavesThePixelsUnder)
{
	RecordingView* parent = new RecordingView(BRect(0, 0, 49, 49), "parent");
	parent->SetViewColor(kRed);
	RecordingView* glass = new RecordingView(BRect(10, 10, 19, 19), "glass");
	glass->SetViewColor(B_TRANSPARENT_COLOR);
	fWindow->AddChild(parent);
	Show();
	EXPECT_COLOR(kRed, Pixel(15, 15));

	// Added after the parent has painted itself red, so there are known pixels under the glass.
	Locked([&] { parent->AddChild(glass); });
	host::Settle();
	// The transparent colour skips the erasing, not the drawing: Draw still runs once.
	Locked([&] { EXPECT_EQ(1u, glass->draws.size()); });
	// The parent no longer paints there and the glass is not erased: the old pixels stay.
	EXPECT_COLOR(kRed, Pixel(15, 15));
}

TEST_F(WindowTest, ScrollToMovesTheOriginAndThePixelsAndRedrawsOnlyTheExposedStrip)
{
	// Content in view coordinates: a red stripe at x 20..29, blue elsewhere.
	RecordingView* view = new RecordingView(BRect(0, 0, 59, 29), "view");
	view->drawing = [](BView* v, BRect update) {
		v->SetHighColor(kBlue);
		v->FillRect(update);
		v->SetHighColor(kRed);
		// For the strip at x 60..69 the intersection with the stripe is empty, an invalid
		// rectangle, and filling it paints nothing.
		v->FillRect(BRect(20, 0, 29, 29) & update);
	};
	fWindow->AddChild(view);
	Show();
	EXPECT_COLOR(kRed, Pixel(20, 5));

	Locked([&] {
		// Content at x now shows at x - 10 in the window, so the stripe at 20..29 appears at
		// 10..19. The pixels are checked before the lock is released, so no redraw can have put
		// them there.
		view->ScrollTo(BPoint(10, 0));
		EXPECT_EQ(BRect(10, 0, 69, 29), view->Bounds());
		// The pixels moved at once.
		EXPECT_COLOR(kRed, Pixel(10, 5));
		EXPECT_COLOR(kRed, Pixel(19, 5));
		EXPECT_COLOR(kBlue, Pixel(20, 5));
	});
	host::Settle();

	Locked([&] {
		ASSERT_EQ(2u, view->draws.size());
		// The view is 60 pixels wide, so after the scroll content 60..69 comes into sight at
		// window x 50..59; the rest was moved and needs no drawing.
		EXPECT_EQ(BRect(60, 0, 69, 29), view->draws[1]);
		BPoint where = view->ConvertToParent(BPoint(20, 0));
		EXPECT_EQ(BPoint(10, 0), where);
	});
	EXPECT_COLOR(kBlue, Pixel(59, 5));

	// ScrollBy goes through the virtual ScrollTo.
	Locked([&] { view->ScrollBy(-10, 0); });
	// Scrolling back exposes content 0..9 at the left edge, which has to be redrawn, while the
	// stripe returns to 20..29.
	host::Settle();
	EXPECT_COLOR(kRed, Pixel(20, 5));
	EXPECT_COLOR(kBlue, Pixel(10, 5));
}

namespace {

// Notes each target and passes it on, so that it can be seen whether a relative scroll ends up in
// the override.
class ScrollRecorder : public BView {
public:
	ScrollRecorder() :
		BView(BRect(0, 0, 9, 9), "scroller", B_FOLLOW_NONE, 0)
	{
	}
	void
	ScrollTo(BPoint where) override
	{
		targets.push_back(where);
		// The base call moves the origin of the bounds, from which the next ScrollBy starts: (3,
		// 4) and then (-1, 0) give (2, 4).
		BView::ScrollTo(where);
	}
	std::vector<BPoint> targets;
};

}  // namespace

TEST(ViewGeometry, ScrollByCallsTheVirtualScrollTo)
{
	ScrollRecorder view;
	view.ScrollBy(3, 4);
	view.ScrollBy(-1, 0);
	EXPECT_EQ((std::vector<BPoint>{BPoint(3, 4), BPoint(2, 4)}), view.targets);
	EXPECT_EQ(BRect(2, 4, 11, 13), view.Bounds());
}

TEST_F(WindowTest, ChildrenFollowTheirResizingModesInAWindow)
{
	// A centred child moves by half the growth, 10 x 5. Following both opposite sides stretches it
	// by the full 20 x 10, and following right and bottom moves it by that much.
	struct Case {
		const char* name;
		uint32 mode;
		BRect expected;
	};
	// The parent grows by 20 x 10; the child starts at (10, 10) - (29, 29).
	const Case cases[] = {
		{"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 29)},
		{"none", B_FOLLOW_NONE, BRect(10, 10, 29, 29)},
		{"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(30, 20, 49, 39)},
		{"all sides", B_FOLLOW_ALL_SIDES, BRect(10, 10, 49, 39)},
		{"centre", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(20, 15, 39, 34)},
		{"left right, top", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 49, 29)},
		{"left, top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 10, 29, 39)},
	};
	// Each hex digit names the parent's edge (1 top, 2 left, 3 bottom, 4 right) that one edge of
	// the child follows, in the order top, left, bottom, right. 0x1212 therefore ties both
	// vertical edges to the top and both horizontal ones to the left.
	EXPECT_EQ(0x1234u, B_FOLLOW_ALL_SIDES);
	EXPECT_EQ(0x1212u, B_FOLLOW_LEFT | B_FOLLOW_TOP);
	EXPECT_EQ(0x3434u, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		BView* parent = new BView(BRect(0, 0, 99, 79), "parent", B_FOLLOW_NONE, 0);
		BView* child = new BView(BRect(10, 10, 29, 29), "child", c.mode, 0);
		parent->AddChild(child);
		// In no window the children stay where they are.
		parent->ResizeBy(20, 10);
		EXPECT_EQ(BRect(10, 10, 29, 29), child->Frame());
		// Back to the starting size, so that the growth inside the window is again exactly 20 x
		// 10.
		parent->ResizeBy(-20, -10);

		fWindow->AddChild(parent);
		parent->ResizeBy(20, 10);
		EXPECT_EQ(c.expected, child->Frame());
		EXPECT_EQ(c.mode, child->ResizingMode());
		// The window outlives the loop; taking the parent out lets each case start from an empty
		// window and leaves the deletion to the test.
		fWindow->RemoveChild(parent);
		delete parent;
	}
}

// Frames are whole pixels: a new view's frame is rounded down, moves and sizes to the nearest whole number.
TEST_F(WindowTest, FramesAreWholePixels)
{
	BView* view = new BView(BRect(10.7f, 5.2f, 29.9f, 19.5f), "view", B_FOLLOW_NONE, 0);
	EXPECT_EQ(BRect(10, 5, 29, 19), view->Frame());
	fWindow->AddChild(view);
	struct Step {
		const char* name;
		std::function<void()> change;
		BRect expected;
	};
	// The steps build on each other, so their order matters. Halves in a relative change go away
	// from zero: moving by 0.5 shifts x from 20 to 21, and resizing by -2.5 takes 3 off the width,
	// from 31 to 28.
	const Step steps[] = {
		{"MoveTo", [&] { view->MoveTo(20.4f, 7.6f); }, BRect(20, 8, 39, 22)},
		{"MoveBy", [&] { view->MoveBy(0.5f, -1.4f); }, BRect(21, 7, 40, 21)},
		{"ResizeTo", [&] { view->ResizeTo(30.6f, 10.2f); }, BRect(21, 7, 52, 17)},
		{"ResizeBy", [&] { view->ResizeBy(-2.5f, 0.4f); }, BRect(21, 7, 49, 17)},
		{"a move by less than half a pixel", [&] { view->MoveBy(0.3f, 0.2f); }, BRect(21, 7, 49, 17)},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		step.change();
		EXPECT_EQ(step.expected, view->Frame());
		// Moving and resizing leave the origin of the bounds at (0, 0); only the size follows the
		// frame.
		EXPECT_EQ(BRect(0, 0, step.expected.Width(), step.expected.Height()), view->Bounds());
	}
}

TEST_F(WindowTest, FrameEventsReportMoveThenResizeOnlyWithTheFlag)
{
	RecordingView* parent = new RecordingView(BRect(0, 0, 59, 39), "parent");
	// Left edge follows the centre, right edge the right: the child both moves and grows.
	uint32 mode = _rule_(_VIEW_TOP_, _VIEW_CENTER_, _VIEW_TOP_, _VIEW_RIGHT_);
	RecordingView* withEvents = new RecordingView(BRect(10, 0, 19, 9), "events", mode, B_FRAME_EVENTS);
	RecordingView* without = new RecordingView(BRect(30, 0, 39, 9), "quiet", mode, 0);
	parent->AddChild(withEvents);
	parent->AddChild(without);
	fWindow->AddChild(parent);
	Show();

	// The events come after the change, from the window's thread, as its handling of the B_VIEW_MOVED and
	// B_VIEW_RESIZED it is sent; not from inside the call.
	thread_id caller = find_thread(NULL);
	thread_id hookThread = -1;
	BRect frameInHook;
	withEvents->onFrameResized = [&](BView* view) {
		hookThread = find_thread(NULL);
		frameInHook = view->Frame();
	};
	Locked([&] {
		parent->ResizeBy(20, 0);
		// The parent's centre moves by 10 and its right edge by 20, so the child goes from x
		// 10..19 to 20..39. The frame changes within the call, while the hooks wait for the
		// window's thread, held off by the lock.
		EXPECT_EQ(BRect(20, 0, 39, 9), withEvents->Frame());
		EXPECT_TRUE(withEvents->events.empty());
	});
	host::Settle();
	Locked([&] {
		EXPECT_EQ((std::vector<std::string>{"moved", "resized"}), withEvents->events);
		EXPECT_EQ(BPoint(20, 0), withEvents->movedTo[0]);
		// Width and height are one less than the pixel counts: 20 x 10 pixels are reported as (19,
		// 9).
		EXPECT_EQ(BPoint(19, 9), withEvents->resizedTo[0]);
		EXPECT_EQ(fWindow->Thread(), hookThread);
		EXPECT_NE(caller, hookThread);
		EXPECT_EQ(BRect(20, 0, 39, 9), frameInHook);
		// This view was moved and stretched just the same; without B_FRAME_EVENTS it isn't told.
		EXPECT_TRUE(without->events.empty());
		// A plain move: one more "moved" is expected and no "resized".
		withEvents->MoveTo(BPoint(0, 0));
	});
	host::Settle();
	Locked([&] {
		EXPECT_EQ((std::vector<std::string>{"moved", "resized", "moved"}), withEvents->events);
		EXPECT_EQ(BPoint(0, 0), withEvents->movedTo.back());
	});
}

TEST_F(WindowTest, ResizingWithoutFullUpdateRedrawsOnlyTheNewStrip)
{
	RecordingView* plain = new RecordingView(BRect(0, 0, 19, 9), "plain");
	// Differs from the plain view in the flag and its position, so the flag accounts for the
	// different update rectangles.
	RecordingView* full = new RecordingView(
		BRect(0, 20, 19, 29), "full", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE);
	fWindow->AddChild(plain);
	fWindow->AddChild(full);
	Show();

	Locked([&] {
		plain->ResizeBy(10, 0);
		full->ResizeBy(10, 0);
	});
	host::Settle();
	Locked([&] {
		ASSERT_EQ(2u, plain->draws.size());
		// Columns 0..19 keep their pixels; the ten new ones, 20..29, are the whole update.
		EXPECT_EQ(BRect(20, 0, 29, 9), plain->draws[1]);
		ASSERT_EQ(2u, full->draws.size());
		EXPECT_EQ(BRect(0, 0, 29, 9), full->draws[1]);
	});
}

namespace {

// Logs its attach and detach hooks, and checks in each that every view of its tree belongs to the window: its
// Window(), one of the window's handlers, a messenger that reaches it.
class TreeView : public RecordingView {
public:
	TreeView(const char* name, std::vector<std::string>* log, std::vector<TreeView*>* tree) :
		RecordingView(BRect(0, 0, 9, 9), name),
		fTree(tree)
	{
		hookLog = log;
		// Each view joins the shared list when it is constructed, attached or not, and doesn't
		// leave it when deleted. The list must outlive the hooks, and its pointers are stale once
		// the tree is gone.
		tree->push_back(this);
	}

	// These overrides replace the logging ones of the base class instead of calling them, so each
	// hook is logged once.
	void
	AttachedToWindow() override
	{
		Hook("attached");
	}
	void
	AllAttached() override
	{
		Hook("all-attached");
	}
	void
	DetachedFromWindow() override
	{
		Hook("detached");
	}
	void
	AllDetached() override
	{
		Hook("all-detached");
	}

	// Counts failed checks, not distinct views: one view that is missing during two hooks adds 2.
	int32 strangers = 0;

private:
	void
	Hook(const char* name)
	{
		hookLog->push_back(std::string(Name()) + ":" + name);
		BWindow* window = Window();
		for (TreeView* view : *fTree) {
			status_t error = B_ERROR;
			// The messenger reports B_OK only if the view belongs to a looper, so this fails for a
			// view not yet, or no longer, in a window.
			BMessenger messenger(view, NULL, &error);
			if (window == NULL || view->Window() != window || window->IndexOf(view) < 0 || error != B_OK)
				strangers++;
		}
	}

	std::vector<TreeView*>* fTree;
};

}  // namespace

// The tree a(b(d), c): attaching, every view belongs to the window before any hook; AttachedToWindow runs
// parents first, AllAttached children first. Detaching mirrors it.
TEST_F(WindowTest, AttachAndDetachHooksRunInTreeOrder)
{
	std::vector<std::string> log;
	std::vector<TreeView*> tree;
	TreeView* a = new TreeView("a", &log, &tree);
	TreeView* b = new TreeView("b", &log, &tree);
	TreeView* c = new TreeView("c", &log, &tree);
	TreeView* d = new TreeView("d", &log, &tree);
	b->AddChild(d);
	a->AddChild(b);
	a->AddChild(c);
	// Building the tree outside a window runs no attach hooks, even though views gain parents.
	EXPECT_TRUE(log.empty());

	// The hooks run inside this call on the test thread, so the log can be compared right after
	// it.
	fWindow->AddChild(a);
	EXPECT_EQ((std::vector<std::string>{"a:attached", "b:attached", "d:attached", "c:attached", "d:all-attached",
				  "b:all-attached", "c:all-attached", "a:all-attached"}),
		log);
	for (TreeView* view : tree)
		EXPECT_EQ(0, view->strangers) << view->Name();
	EXPECT_EQ(NULL, a->Parent());
	EXPECT_EQ(a, b->Parent());
	EXPECT_EQ(fWindow, d->Looper());

	log.clear();
	EXPECT_TRUE(fWindow->RemoveChild(a));
	EXPECT_EQ((std::vector<std::string>{"a:detached", "b:detached", "d:detached", "c:detached", "d:all-detached",
				  "b:all-detached", "c:all-detached", "a:all-detached"}),
		log);
	for (TreeView* view : tree) {
		// Still 0 after the detaching: in the detach hooks, too, the whole tree belonged to the
		// window. The links are gone by the time RemoveChild returns.
		EXPECT_EQ(0, view->strangers) << view->Name();
		EXPECT_EQ(NULL, view->Window());
		EXPECT_EQ(NULL, view->Looper());
	}
	// Removing the root of a tree leaves the tree itself joined, so deleting a also frees b, c and
	// d.
	EXPECT_EQ(b, d->Parent());
	delete a;
}

// A view that adds a child while it is being attached: the child is attached at once, and its AllAttached
// still comes before its parent's.
TEST_F(WindowTest, AViewAddedByAnAttachHookIsAttachedInTurn)
{
	std::vector<std::string> log;
	std::vector<TreeView*> tree;
	struct Adding : TreeView {
		using TreeView::TreeView;
		void
		AttachedToWindow() override
		{
			// Logs first, so that the parent's entry comes before those of the child it adds.
			TreeView::AttachedToWindow();
			AddChild(late);
		}
		TreeView* late = nullptr;
	};
	Adding* parent = new Adding("parent", &log, &tree);
	// Being in the shared list before it is attached, this view counts as a stranger in the
	// parent's first hook; strangers is therefore not checked here.
	parent->late = new TreeView("late", &log, &tree);
	fWindow->AddChild(parent);
	EXPECT_EQ(
		(std::vector<std::string>{"parent:attached", "late:attached", "late:all-attached", "parent:all-attached"}),
		log);
	EXPECT_EQ(fWindow, parent->late->Window());
	EXPECT_TRUE(fWindow->RemoveChild(parent));
	delete parent;
}

TEST(ViewHierarchy, SiblingsIndicesAndRefusedChanges)
{
	// Lives on the stack and deletes the children it still holds when it goes, so a and c need no
	// delete.
	BView root(BRect(0, 0, 99, 99), "root", B_FOLLOW_NONE, 0);
	BView* a = new BView(BRect(0, 0, 9, 9), "a", B_FOLLOW_NONE, 0);
	BView* c = new BView(BRect(0, 0, 9, 9), "c", B_FOLLOW_NONE, 0);
	BView* b = new BView(BRect(0, 0, 9, 9), "b", B_FOLLOW_NONE, 0);
	BView* grandchild = new BView(BRect(0, 0, 1, 1), "grandchild", B_FOLLOW_NONE, 0);
	root.AddChild(a);
	root.AddChild(c);
	// The second argument is the sibling to insert before, which gives the order a, b, c.
	root.AddChild(b, c);
	b->AddChild(grandchild);

	ASSERT_EQ(3, root.CountChildren());
	EXPECT_EQ(a, root.ChildAt(0));
	EXPECT_EQ(b, root.ChildAt(1));
	EXPECT_EQ(c, root.ChildAt(2));
	EXPECT_EQ(NULL, root.ChildAt(3));
	EXPECT_EQ(NULL, root.ChildAt(-1));
	EXPECT_EQ(b, a->NextSibling());
	EXPECT_EQ(a, b->PreviousSibling());
	EXPECT_EQ(NULL, c->NextSibling());
	EXPECT_EQ(NULL, a->PreviousSibling());
	EXPECT_EQ(grandchild, root.FindView("grandchild"));
	// The search starts with the view itself, not with its children.
	EXPECT_EQ(&root, root.FindView("root"));
	EXPECT_EQ(NULL, root.FindView("nobody"));

	// A view with a parent, an ancestor, or a sibling of another parent: nothing changes.
	root.AddChild(grandchild);
	// Would close a loop in the tree, as root is already above grandchild.
	grandchild->AddChild(&root);
	BView stranger(BRect(0, 0, 1, 1), "stranger", B_FOLLOW_NONE, 0);
	BView* orphan = new BView(BRect(0, 0, 1, 1), "orphan", B_FOLLOW_NONE, 0);
	// Here the refused part is the position: grandchild is a child of b, not of root, so the
	// orphan stays without a parent and is deleted by hand at the end.
	root.AddChild(orphan, grandchild);
	EXPECT_EQ(3, root.CountChildren());
	EXPECT_EQ(b, grandchild->Parent());
	EXPECT_FALSE(root.RemoveChild(&stranger));
	EXPECT_FALSE(root.RemoveChild(NULL));

	EXPECT_TRUE(b->RemoveSelf());
	EXPECT_EQ(2, root.CountChildren());
	EXPECT_EQ(c, a->NextSibling());
	EXPECT_EQ(NULL, b->Parent());
	// No longer owned by root after RemoveSelf; grandchild is still its child and goes with it.
	delete b;
	delete orphan;
}

TEST(ViewGeometry, ConversionsBetweenParentAndScreen)
{
	BWindow* window = new BWindow(BRect(100, 50, 299, 199), "geometry", B_TITLED_WINDOW, 0);
	BView* outer = new BView(BRect(10, 20, 109, 119), "outer", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(5, 5, 24, 24), "inner", B_FOLLOW_NONE, 0);
	outer->AddChild(inner);
	window->AddChild(outer);
	outer->ScrollTo(BPoint(2, 3));

	// Adds the inner frame's origin: (5, 5) + (5, 5). The outer view's scrolling doesn't enter, as
	// the result is in the outer view's own scrolled coordinates.
	EXPECT_EQ(BPoint(10, 10), inner->ConvertToParent(BPoint(5, 5)));
	EXPECT_EQ(BPoint(5, 5), inner->ConvertFromParent(BPoint(10, 10)));
	EXPECT_EQ(BRect(10, 10, 12, 12), inner->ConvertToParent(BRect(5, 5, 7, 7)));
	// The outer view's scroll origin shifts what it shows of its children.
	EXPECT_EQ(BPoint(13, 22), outer->ConvertToParent(BPoint(5, 5)));
	// Screen: the window's frame origin plus each frame, less the outer scroll.
	EXPECT_EQ(BPoint(100 + 10 + 5 - 2, 50 + 20 + 5 - 3), inner->ConvertToScreen(BPoint(0, 0)));
	EXPECT_EQ(BPoint(0, 0), inner->ConvertFromScreen(BPoint(113, 72)));
	EXPECT_EQ(BRect(113, 72, 115, 74), inner->ConvertToScreen(BRect(0, 0, 2, 2)));
	// The point is in window coordinates. The inner view's corner shows at (13, 22) after the
	// scroll, and one pixel further in, (14, 23), hits it.
	EXPECT_EQ(inner, window->FindView(BPoint(10 + 5 - 2 + 1, 20 + 5 - 3 + 1)));
	// Inside the outer frame, (10, 20) - (109, 119), but beyond the inner view, which ends at (32,
	// 41).
	EXPECT_EQ(outer, window->FindView(BPoint(100, 100)));
	// Within the 200 x 150 pixels of the window, but no view covers it.
	EXPECT_EQ(NULL, window->FindView(BPoint(150, 140)));
	// Quit also deletes the window and the views attached to it, so neither view is deleted here.
	window->Quit();
}
