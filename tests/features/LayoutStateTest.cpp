// Saving and restoring the user's layout: a round trip through a flattened message into a fresh list view, by
// name and by index, and damaged messages whose bad entries are skipped while the rest is restored.

#include "FeatureTestSupport.h"

#include <Message.h>

#include <memory>

namespace {

using namespace featuretest;

class LayoutState : public ::testing::Test {
protected:
	// A flat list with columns Name, Size (as the fixture makes them) and a third, Kind, named or not.
	std::unique_ptr<FeatureWindow>
	NewWindow(bool named)
	{
		std::unique_ptr<FeatureWindow> w(new FeatureWindow(false, 300, 120));
		w->window->Lock();
		CLVColumn* kind = new CLVColumn("Kind", 50, CLV_SORTABLE, 20);
		w->list->AddColumn(kind);
		if (named) {
			w->name->SetName("name");
			w->size->SetName("size");
			kind->SetName("kind");
		}
		w->list->AddItem(w->NewItem("b", "1"));
		w->list->AddItem(w->NewItem("a", "2"));
		w->window->Unlock();
		return w;
	}

	// The user's changes: Kind first, Size 90 wide and hidden, sorted by Size descending, then by Name.
	void
	Arrange(FeatureWindow* w)
	{
		w->window->Lock();
		const int32 order[] = {2, 0, 1};
		ASSERT_TRUE(w->list->SetDisplayOrder(order));
		w->size->SetWidth(90);
		w->size->SetShown(false);
		int32 keys[] = {1, 0};
		CLVSortMode modes[] = {CLV_SORT_DESCENDING, CLV_SORT_ASCENDING};
		w->list->SetSorting(2, keys, modes);
		w->window->Unlock();
	}

	static std::string
	Describe(FeatureWindow* w)
	{
		w->window->Lock();
		std::string text;
		int32* order = w->list->DisplayOrder();
		for (int32 i = 0; i < w->list->CountColumns(); i++) {
			CLVColumn* column = w->list->ColumnAt(order[i]);
			text += std::string(column->GetLabel()) + ":" + std::to_string((int)column->Width())
				+ (column->IsShown() ? "" : ":hidden") + " ";
		}
		delete[] order;
		int32 keys[8];
		CLVSortMode modes[8];
		const int32 n = w->list->Sorting(keys, modes);
		text += "keys";
		for (int32 i = 0; i < n; i++)
			text += " " + std::to_string(keys[i]) + (modes[i] == CLV_SORT_DESCENDING ? "d" : "a");
		w->window->Unlock();
		return text;
	}

	static BMessage
	Flattened(const BMessage& message)
	{
		std::vector<char> buffer((size_t)message.FlattenedSize());
		EXPECT_EQ(B_OK, message.Flatten(buffer.data(), (ssize_t)buffer.size()));
		BMessage copy;
		EXPECT_EQ(B_OK, copy.Unflatten(buffer.data()));
		return copy;
	}

	host::VirtualClockScope clock;
};


TEST_F(LayoutState, RoundTripThroughAFlattenedMessage)
{
	const char* expected = "Kind:50 Name:120 Size:90:hidden keys 1d 0a";
	for (bool named : {false, true}) {
		SCOPED_TRACE(named ? "by name" : "by index");
		std::unique_ptr<FeatureWindow> first = NewWindow(named);
		Arrange(first.get());
		ASSERT_EQ(expected, Describe(first.get()));
		BMessage settings('sett');
		first->window->Lock();
		ASSERT_EQ(B_OK, first->list->SaveLayout(&settings));
		first->window->Unlock();

		std::unique_ptr<FeatureWindow> second = NewWindow(named);
		second->window->Lock();
		BMessage restored = Flattened(settings);
		EXPECT_EQ(B_OK, second->list->RestoreLayout(&restored));
		second->window->Unlock();
		EXPECT_EQ(expected, Describe(second.get()));
		// Sorted by Size descending: "a" (2) before "b" (1).
		EXPECT_EQ("a b", second->Visible());
	}
}


TEST_F(LayoutState, DamagedEntriesAreSkippedAndTheRestRestored)
{
	std::unique_ptr<FeatureWindow> first = NewWindow(true);
	Arrange(first.get());
	BMessage settings;
	first->window->Lock();
	first->list->SaveLayout(&settings);
	first->window->Unlock();

	// Rebuild the message with damage: Kind's entry names a column that is gone, Size's width is a string.
	BMessage damaged;
	BMessage entry;
	for (int32 e = 0; settings.FindMessage("clv:column", e, &entry) == B_OK; e++) {
		const char* name = NULL;
		entry.FindString("name", &name);
		if (std::string(name) == "kind")
			entry.ReplaceString("name", "removed since");
		if (std::string(name) == "size") {
			entry.RemoveName("width");
			entry.AddString("width", "wide");
		}
		damaged.AddMessage("clv:column", &entry);
	}
	BMessage empty('junk');
	damaged.AddMessage("clv:column", &empty);  // no fields at all
	damaged.AddInt32("clv:column", 7);         // not a message

	std::unique_ptr<FeatureWindow> second = NewWindow(true);
	second->window->Lock();
	EXPECT_EQ(B_OK, second->list->RestoreLayout(&damaged));
	EXPECT_EQ(B_BAD_VALUE, second->list->RestoreLayout(NULL));
	EXPECT_EQ(B_BAD_VALUE, second->list->SaveLayout(NULL));
	second->window->Unlock();
	// Kind keeps its place (last) and width; Name and Size take their saved order, Size stays 60 wide but is
	// hidden; the keys are restored.
	EXPECT_EQ("Name:120 Size:60:hidden Kind:50 keys 1d 0a", Describe(second.get()));
}

}  // namespace
