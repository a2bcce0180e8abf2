// The outline's keys, sent through the driver to a shown window: Right and Left open, close and move, '+', '-'
// and '*', and the platform list's own keys (Home, End, Page Down, Return) still working on a ColumnListView.

#include "FeatureTestSupport.h"

#include <InterfaceDefs.h>
#include <Message.h>

namespace {

using namespace featuretest;

const std::vector<std::string> kTree = {
	"A",
	"  a1",
	"    a1x",
	"  a2",
	"B+",
	"  b1",
	"C",
};

class Keyboard : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		w.reset(new FeatureWindow(true));
		w->AddOutline(kTree);
		w->Show();
	}

	void
	SelectRow(const std::string& name)
	{
		w->window->Lock();
		w->list->Select(w->list->IndexOf(w->Find(name)));
		w->window->Unlock();
		host::Settle();
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(Keyboard, ArrowsPlusMinusAndStarWalkTheOutline)
{
	const char kRight[] = {B_RIGHT_ARROW, 0};
	const char kLeft[] = {B_LEFT_ARROW, 0};
	struct Step {
		const char* key;
		const char* visible;
		const char* selected;
	};
	// One walk from A: each step starts where the one before ended.
	const Step steps[] = {
		{kRight, "A a1 a2 B b1 C", "A"},   // expand
		{kRight, "A a1 a2 B b1 C", "a1"},  // already expanded: to the first subitem
		{kRight, "A a1 a1x a2 B b1 C", "a1"}, {kRight, "A a1 a1x a2 B b1 C", "a1x"},
		{kRight, "A a1 a1x a2 B b1 C", "a1x"},  // no subitems: nothing
		{kLeft, "A a1 a1x a2 B b1 C", "a1"},    // not a superitem: to its superitem
		{kLeft, "A a1 a2 B b1 C", "a1"},        // collapse
		{kLeft, "A a1 a2 B b1 C", "A"}, {kLeft, "A B b1 C", "A"},
		{kLeft, "A B b1 C", "A"},                                  // top level, collapsed: nothing
		{"*", "A a1 a1x a2 B b1 C", "A"},                          // the whole subtree
		{"-", "A B b1 C", "A"}, {"+", "A a1 a1x a2 B b1 C", "A"},  // a1 kept its expanded flag
	};
	SelectRow("A");
	for (const Step& step : steps) {
		SCOPED_TRACE(std::string("key ") + std::to_string((int)step.key[0]) + " -> " + step.visible);
		w->Key(step.key);
		EXPECT_EQ(step.visible, w->Visible());
		EXPECT_EQ(step.selected, w->Selected());
	}
}


TEST_F(Keyboard, CollapsingDrawsTheRowsBelowUp)
{
	SelectRow("B");
	w->window->Lock();
	BRect b1 = w->list->ConvertToScreen(w->list->ItemFrame(w->list->IndexOf(w->Find("b1"))));
	BRect c = w->list->ConvertToScreen(w->list->ItemFrame(w->list->IndexOf(w->Find("C"))));
	b1.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
	c.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
	w->window->Unlock();
	ASSERT_TRUE(HasInk(w->driver, b1));
	ASSERT_TRUE(HasInk(w->driver, c));

	const char kLeft[] = {B_LEFT_ARROW, 0};
	w->Key(kLeft);
	// C moved up into b1's row, and C's old row is empty now.
	EXPECT_TRUE(HasInk(w->driver, b1));
	EXPECT_FALSE(HasInk(w->driver, c));
	EXPECT_EQ("A B C", w->Visible());
}


TEST_F(Keyboard, CommandOrControlLeavesTheKeysAlone)
{
	SelectRow("A");
	const char kRight[] = {B_RIGHT_ARROW, 0};
	w->Key(kRight, B_COMMAND_KEY);
	w->Key("+", B_CONTROL_KEY);
	EXPECT_EQ("A B b1 C", w->Visible());
}


// A handler that counts the list's invocations.
class InvocationCounter : public BHandler {
public:
	InvocationCounter() :
		BHandler("counter")
	{
	}
	void
	MessageReceived(BMessage* message) override
	{
		if (message->what == 'invk')
			count++;
		else
			BHandler::MessageReceived(message);
	}
	int count = 0;
};


TEST(KeyboardFlat, PlatformKeysMoveScrollAndInvoke)
{
	host::VirtualClockScope clock;
	FeatureWindow w(false, 300, 120);
	for (int i = 0; i < 60; i++)
		w.list->AddItem(w.NewItem("row " + std::to_string(i)));
	InvocationCounter* counter = new InvocationCounter;
	w.window->AddHandler(counter);
	w.list->SetInvocationMessage(new BMessage('invk'));
	w.list->SetTarget(counter);
	w.Show();

	const char kEnd[] = {B_END, 0};
	const char kHome[] = {B_HOME, 0};
	const char kPageDown[] = {B_PAGE_DOWN, 0};
	w.Key(kEnd);
	EXPECT_EQ("row 59", w.Selected());
	w.window->Lock();
	EXPECT_GE(w.list->Bounds().bottom, w.list->ItemFrame(59).bottom);
	w.window->Unlock();
	w.Key(kHome);
	EXPECT_EQ("row 0", w.Selected());
	w.Key(kPageDown);
	w.window->Lock();
	const int32 paged = w.list->CurrentSelection(0);
	EXPECT_GT(paged, 3);
	EXPECT_LE(w.list->ItemFrame(paged).bottom, w.list->Bounds().bottom);
	w.window->Unlock();
	w.Key("\n");
	EXPECT_EQ(1, counter->count);

	w.window->Lock();
	w.window->RemoveHandler(counter);
	w.window->Unlock();
	delete counter;
}

}  // namespace
