// Sizing a column to fit: the call, and a double click on a column's right border through the driver when the
// option is on; the label, the rows in view only, minimum, maximum and fixed widths, and the refusals.

#include "FeatureTestSupport.h"

#include <math.h>

namespace {

using namespace featuretest;

const char* const kLong = "a name much longer than its column";

class ColumnSizing : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		// Hierarchical, since a flat list tells its rows no width changes, so their shortened texts stay.
		w.reset(new FeatureWindow(true, 300, 120));
		w->window->Lock();
		w->list->AddItem(w->NewItem("short", "1"));
		w->list->AddItem(w->NewItem(kLong, "22"));
		w->window->Unlock();
		w->Show();
	}

	float
	Fit(const char* text)
	{
		w->window->Lock();
		float width = ceilf(w->list->StringWidth(text) + 4.0f);
		w->window->Unlock();
		return width;
	}

	// Name's right border in the header's coordinates.
	BPoint
	NameBorder()
	{
		w->window->Lock();
		BRect cell = w->items[0]->ItemColumnFrame(w->list->IndexOfColumn(w->name), w->list);
		w->window->Unlock();
		return BPoint(cell.right, 8);
	}

	void
	DoubleClick(BPoint where)
	{
		BView* header = w->list->ColumnLabelView();
		w->driver.MouseDown(header, where, B_PRIMARY_MOUSE_BUTTON, 1);
		host::Settle();
		w->driver.MouseUp(header, where);
		host::Settle();
		w->driver.MouseDown(header, where, B_PRIMARY_MOUSE_BUTTON, 2);
		host::Settle();
		w->driver.MouseUp(header, where);
		host::Settle();
	}

	host::VirtualClockScope clock;
	std::unique_ptr<FeatureWindow> w;
};


TEST_F(ColumnSizing, DoubleClickOnTheBorderFitsTheWidestTextWhenTheOptionIsOn)
{
	const float fit = Fit(kLong);
	ASSERT_GT(fit, 120.0f);
	for (bool on : {false, true}) {
		SCOPED_TRACE(on ? "option on" : "option off");
		w->window->Lock();
		w->name->SetWidth(120);
		w->list->SetOptions(on ? CLV_OPTION_AUTO_SIZE_ON_DOUBLE_CLICK : 0);
		w->window->Unlock();
		host::Settle();
		DoubleClick(NameBorder());
		EXPECT_EQ(on ? fit : 120.0f, w->name->Width());
	}
	// The long text is drawn whole now: its ink ends inside the cell, and Size's cells moved right of it.
	w->window->Lock();
	BRect cell = w->items[1]->ItemColumnFrame(w->list->IndexOfColumn(w->name), w->list);
	cell = w->list->ConvertToScreen(cell);
	cell.OffsetBy(-w->window->Frame().left, -w->window->Frame().top);
	w->window->Unlock();
	std::pair<float, float> ink = InkSpan(w->driver, cell);
	EXPECT_GT(ink.second, cell.left + fit - 12.0f);
	EXPECT_LE(ink.second, cell.right - 1.0f);
}


TEST_F(ColumnSizing, LimitsAndRefusals)
{
	w->window->Lock();
	// The label counts too: a column of short texts is as wide as its label needs.
	w->list->RemoveItem(w->items[1].get());
	EXPECT_TRUE(w->list->SizeColumnToFit(w->list->IndexOfColumn(w->name)));
	const float labelFit = ceilf(w->list->ColumnLabelView()->StringWidth("Name") + 17.0f);
	EXPECT_EQ(std::max(labelFit, ceilf(w->list->StringWidth("short") + 4.0f)), w->name->Width());
	w->list->AddItem(w->items[1].get());

	w->name->SetMaxWidth(150);
	EXPECT_TRUE(w->list->SizeColumnToFit(w->list->IndexOfColumn(w->name)));
	EXPECT_EQ(150.0f, w->name->Width());
	w->name->SetMaxWidth(0);

	CLVColumn* fixed = new CLVColumn("Fixed", 30, CLV_FIXED_WIDTH);
	w->list->AddColumn(fixed);
	const int32 fixedIndex = w->list->IndexOfColumn(fixed);
	w->size->SetShown(false);
	const struct {
		const char* what;
		int32 column;
	} refused[] = {
		{"fixed width", fixedIndex},
		{"hidden", w->list->IndexOfColumn(w->size)},
		{"no such column", 17},
		{"negative", -1},
	};
	for (const auto& c : refused) {
		SCOPED_TRACE(c.what);
		EXPECT_FALSE(w->list->SizeColumnToFit(c.column));
	}
	EXPECT_EQ(30.0f, fixed->Width());
	EXPECT_EQ(60.0f, w->size->Width());
	w->window->Unlock();
}


TEST_F(ColumnSizing, MeasuresOnlyTheRowsInView)
{
	w->window->Lock();
	w->list->RemoveItem(w->items[1].get());
	for (int i = 0; i < 40; i++)
		w->list->AddItem(w->NewItem("row " + std::to_string(i)));
	w->list->AddItem(w->items[1].get());  // the long text, last, out of view
	EXPECT_TRUE(w->list->SizeColumnToFit(w->list->IndexOfColumn(w->name)));
	EXPECT_LT(w->name->Width(), Fit(kLong));
	w->list->ScrollToSelection();
	w->list->Select(w->list->CountItems() - 1);
	w->list->ScrollToSelection();
	EXPECT_TRUE(w->list->SizeColumnToFit(w->list->IndexOfColumn(w->name)));
	EXPECT_EQ(Fit(kLong), w->name->Width());
	w->window->Unlock();
}


// With the indentation passed on to Name, a subitem's text starts further right, and the fit counts that.
TEST(ColumnSizingIndented, ASubitemsIndentationCounts)
{
	host::VirtualClockScope clock;
	FeatureWindow w(true, 300, 120, CLV_PASS_INDENT);
	w.AddOutline({"top+", "  deeper+", "    a long name at level two"});
	w.Show();
	w.window->Lock();
	const float text = w.list->StringWidth("a long name at level two");
	EXPECT_TRUE(w.list->SizeColumnToFit(w.list->IndexOfColumn(w.name)));
	EXPECT_EQ(ceilf(2 * CLV_INDENT_PER_LEVEL + text + 4), w.name->Width());
	w.window->Unlock();
}

}  // namespace
