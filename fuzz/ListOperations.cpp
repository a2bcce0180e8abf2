/*
 * Replays bytes as operations on a real list view and on a plain model of it, and compares the two
 * after each step. RunListOperations takes the set-up from the first byte and gives the rest to a
 * Harness, whose Step picks an operation from a table. The operation draws its arguments from the
 * Input and applies the same change to both sides; CheckAll then compares their whole state. A
 * mismatch throws a Failure, whose text becomes the return value. In a windowed run the harness
 * holds the shared window's lock throughout, except while it lets the window draw.
 */
#include "ListOperations.h"

#include "CLVColumn.h"
#include "CLVColumnLabelView.h"
#include "CLVContainerView.h"
#include "CLVEasyItem.h"
#include "CLVListItem.h"
#include "ColumnListView.h"

#include <Application.h>
#include <Bitmap.h>
#include <List.h>
#include <ListItem.h>
#include <Window.h>
#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <algorithm>
#include <limits.h>
#include <limits>
#include <memory>
#include <math.h>
#include <random>
#include <string.h>
#include <sstream>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

// The reference model is deliberately plain: vectors and linear walks, written from the documented behaviour,
// so that it shares no structure (outline index, run bookkeeping) with the list view it checks.

namespace listfuzz {

namespace {

// The size of the row pool. Rows go by their ids, 0 to 19, whether they are listed or free.
const int kItems = 20;
const int kValueSlots = 16;  // also the most columns one run makes
// Bounds the time one long input can take; bytes left over after this many steps are ignored.
const int kMaxSteps = 300;
// The answer expected from ItemColumnFrame where there is no cell, and the arrow rectangle that
// ClickArrow takes to mean no arrow.
const BRect kNoRect(-1, -1, -1, -1);

// A row with a fixed id and one sort value per column. It draws nothing of its own, since the
// checks look at the list's structure and not at pixels.
class FuzzItem : public CLVListItem {
public:
	FuzzItem(int id, bool superitem, bool expanded) :
		CLVListItem(0, superitem, expanded, 0),
		id(id)
	{
		// Values from 0 to 3 make ties frequent, which puts the stability of the sort to the test.
		// They follow from the id alone, so an input replays the same way: id 5 in column 2 gets
		// (35 + 6 + 10) % 4 = 3.
		for (int c = 0; c < kValueSlots; c++)
			values[c] = (id * 7 + c * 3 + id * c) % 4;
	}
	void
	DrawItemColumn(BView*, BRect, int32, bool) override
	{
	}
	BRect
	ArrowRect() const
	{
		return fExpanderButtonRect;
	}

	// The row's index in the harness's fItems and fItemModels. The model's lists hold ids and not
	// pointers, so they stay valid when DeleteRow puts a new object in the same place.
	const int id;
	int values[kValueSlots];
};

// A platform item that is not a row of this library: every typed entry point must refuse it.
class ForeignItem : public BListItem {
public:
	void
	DrawItem(BView*, BRect, bool) override
	{
	}
};

// Opens the inherited layout members to the harness, which compares them with positions it works
// out itself.
class FuzzColumn : public CLVColumn {
public:
	using CLVColumn::CLVColumn;
	float
	Begin() const
	{
		return fBeginX;
	}
	float
	End() const
	{
		return fEndX;
	}
	bool
	Shifted() const
	{
		return fIndentShifted;
	}
	float
	MinWidth() const
	{
		return fMinWidth;
	}
};

// A list view that counts calls of its sorting hook and lets the harness read the display list and
// the expander column's index.
class FuzzListView : public ColumnListView {
public:
	FuzzListView(bool hierarchical, CLVContainerView** container = NULL) :
		ColumnListView(BRect(0, 0, 299, 199), container, "fuzz", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical)
	{
	}
	// Counting the calls lets CheckColumns find a notification that is missing or sent twice,
	// which the order of the rows alone would not show.
	void
	SortingChanged() override
	{
		sortingChanged++;
	}
	const BList&
	DisplayList() const
	{
		return fColumnDisplayList;
	}
	int32
	ExpanderColumn() const
	{
		return fExpanderColumn;
	}

	int sortingChanged = 0;
};

// The compare function given to the list view and also used by the model. The casts hold because
// the harness lists only FuzzItems.
int
CompareValues(const CLVListItem* a, const CLVListItem* b, int32 columnIndex)
{
	const FuzzItem* first = static_cast<const FuzzItem*>(a);
	const FuzzItem* second = static_cast<const FuzzItem*>(b);
	// Keeps a column index outside the value table from reading past it; such a column makes all
	// rows equal.
	if (columnIndex < 0 || columnIndex >= kValueSlots)
		return 0;
	// The factor makes results other than -1, 0 and 1, so a list view that relied on those three
	// would be found out: values 3 and 1 give 74.
	return (first->values[columnIndex] - second->values[columnIndex]) * 37;
}

int
Sign(int value)
{
	return (value > 0) - (value < 0);
}

// Thrown by Check and caught in RunListOperations. On the way the Harness destructor runs, which
// frees the run's objects and releases the window's lock for the next input.
struct Failure {
	std::string what;
};

// A column that another list view holds for good: every list must refuse it.
FuzzColumn*
ForeignColumn()
{
	// Made on first use and kept for the life of the process, so the column has the same owner in
	// each run that offers it.
	static FuzzColumn* column = [] {
		FuzzListView* other = new FuzzListView(false);
		FuzzColumn* owned = new FuzzColumn("other", 30);
		other->AddColumn(owned);
		return owned;
	}();
	return column;
}

// One shown window for every input that wants drawing: the list view's container goes in for the run and
// out again after it.
BWindow*
SharedWindow()
{
	// The window, and the application if there is none yet, are made by the first input that draws
	// and then reused. The window is shown before a harness locks it.
	static BWindow* window = [] {
		if (be_app == NULL) {
			BApplication* application = new BApplication("application/x-vnd.colonnade-list-fuzz");
			host::StartApplicationLoop(application);
		}
		BWindow* shown = new BWindow(BRect(40, 40, 359, 279), "list fuzz", B_TITLED_WINDOW, 0);
		host::ShowAndWait(shown);
		return shown;
	}();
	return window;
}

// Hands out the bytes one by one. Past the end Byte gives 0, so an operation that begins with too
// few bytes still gets arguments in range, and Run stops before the next one.
class Input {
public:
	Input(const uint8_t* data, size_t size) :
		fData(data),
		fSize(size)
	{
	}
	bool
	Done() const
	{
		return fPosition >= fSize;
	}
	uint8_t
	Byte()
	{
		return fPosition < fSize ? fData[fPosition++] : 0;
	}
	int
	Below(int limit)
	{
		// A limit of zero or less gives 0 and takes no byte, so a caller that indexes with the
		// result must first make sure there is something to index. Otherwise the byte wraps: 45
		// below 41 gives 4.
		return limit <= 0 ? 0 : Byte() % limit;
	}
	bool
	Bit()
	{
		return (Byte() & 1) != 0;
	}
	// An index around [0, count]: mostly in range, sometimes just outside, now and then far out.
	int32
	Index(int32 count)
	{
		const uint8_t b = Byte();
		if (b == 255)
			return std::numeric_limits<int32>::max();
		if (b == 254)
			return std::numeric_limits<int32>::min();
		// For a count of 3 this is b % 7 - 2, from -2 to 4: two indexes below the range and one
		// above it. Bytes 254 and 255 were taken out above for the extreme values, which bring out
		// overflow in index arithmetic.
		return (int32)(b % (uint32)(count + 4)) - 2;
	}
	float
	Width()
	{
		// The values lie below, at and above 4, the least minimum width NewColumn expects, with
		// NaN and infinity at the end. NaN fails each ordered comparison, so the model's width
		// rules are written to fall back to the minimum when a comparison fails.
		static const float kWidths[] = {-5.0f, 0.0f, 3.0f, 4.0f, 10.0f, 20.0f, 37.5f, 50.0f, 100.0f, 1000.0f, 1.0e6f,
			std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
		return kWidths[Below((int)(sizeof(kWidths) / sizeof(kWidths[0])))];
	}

private:
	const uint8_t* fData;
	size_t fSize;
	size_t fPosition = 0;
};

// Says who deletes the column: the harness while it is free, the list view while it is listed. The
// record of a deleted column stays, so that the indexes of the others do not move.
enum ColumnState {
	kFree,
	kInList,
	kDeleted
};

// A column and what the harness expects of it. Other parts of the model refer to it by its index
// in fColumns, because a pointer to a record goes stale when that vector grows.
struct ColumnRecord {
	FuzzColumn* column;
	ColumnState state;
	float width;
	float minWidth;
	uint32 flags;
	CLVSortMode mode;
};

// What a row's outline level and flags should be. It is kept for free rows too, since these can
// also be changed.
struct ItemModel {
	uint32 level = 0;
	bool superitem = false;
	bool expanded = false;
};

// Selector values for items: a pool index, or one of these.
const int kNullItem = -1;
// Stands for the harness's ForeignItem, for the calls that accept a plain BListItem.
const int kForeignItem = -2;
// ... and for columns: a record index, or one of these.
const int kNullColumn = -1;
const int kForeign = -2;
// Nothing to choose from: no column has been made and the caller does not accept null.
const int kNoColumns = -3;

// One run: a list view, a pool of rows, the columns made so far, and the model of them all. The
// rows belong to the harness, listed or not. fFull and fVisible run in parallel, so whatever
// inserts, erases or reorders rows has to treat both alike, except in a flat list, where all rows
// are visible.
class Harness {
public:
	Harness(bool hierarchical, bool windowed) :
		fHierarchical(hierarchical)
	{
		fList = new FuzzListView(hierarchical, &fContainer);
		if (windowed) {
			fWindow = SharedWindow();
			// The lock stays held until the destructor, so the window's thread cannot touch the
			// list between a step and its check. LetTheWindowRun is the one place that lets go of
			// it.
			fWindow->Lock();
			fWindow->AddChild(fContainer);
		}
		// NewItem writes the model of its row, so the models need their room before the first row
		// is made.
		fItemModels.resize((size_t)kItems);
		for (int i = 0; i < kItems; i++)
			fItems.push_back(NewItem(i));
		fList->SetSortFunction(CompareValues);
	}

	~Harness()
	{
		// The container leaves the shared window first, so nothing of this run stays in it for the
		// next input. The lock is released only after the list view is gone.
		if (fWindow != NULL)
			fContainer->RemoveSelf();
		delete fList;
		if (fWindow != NULL)
			fWindow->Unlock();
		for (ColumnRecord& record : fColumns) {
			// Listed columns went with the list view above; only the free ones are left to delete
			// here. The rows come last, when there is no list that could still refer to them.
			if (record.state == kFree)
				delete record.column;
		}
		for (FuzzItem* item : fItems)
			delete item;
	}

	void
	Run(Input& input)
	{
		// LISTFUZZ_TRACE=1 prints each step and the model after it, for reading a failing input.
		static const bool trace = getenv("LISTFUZZ_TRACE") != NULL;
		// Each step takes at least the byte that picks its operation, so the loop ends even
		// without the step limit.
		for (fStep = 0; fStep < kMaxSteps && !input.Done(); fStep++) {
			Step(input);
			if (trace)
				fprintf(stderr, "%d %s: %s\n", fStep, fOperation.c_str(), Describe().c_str());
			// Comes after the trace, so the state that fails a check has already been printed.
			CheckAll();
		}
	}

	// The model's full list: id, level, s(uperitem), e(xpanded), and * for a visible row.
	std::string
	Describe() const
	{
		// An outline might read "0:0se* 5:1s* ": row 0 at level 0, an expanded superitem, then row
		// 5 at level 1, a collapsed one, both visible.
		std::ostringstream text;
		for (size_t p = 0; p < fFull.size(); p++) {
			const ItemModel& model = fItemModels[(size_t)fFull[p]];
			text << fFull[p] << ":" << model.level << (model.superitem ? "s" : "") << (model.expanded ? "e" : "")
				 << (fVisible[p] ? "*" : "") << " ";
		}
		return text.str();
	}

private:
	// #pragma mark - checking

	void
	Check(bool condition, const std::string& what)
	{
		if (condition)
			return;
		// The message names the step and the operation as described so far, which is why
		// operations extend fOperation before they call the list view where they can.
		std::ostringstream text;
		text << "step " << fStep << " (" << fOperation << "): " << what;
		throw Failure{text.str()};
	}

	// Puts the list view's value first and the model's second, as in "result: 1 instead of 0" for
	// a call that returned true where the model expected a refusal.
	template <typename A, typename B>
	void
	CheckEqual(const A& actual, const B& expected, const char* what)
	{
		if (actual == expected)
			return;
		std::ostringstream text;
		text << what << ": " << actual << " instead of " << expected;
		Check(false, text.str());
	}

	CLVListItem*
	ItemPointer(int id) const
	{
		// A negative selector of either kind gives NULL, so typed calls, which cannot take a
		// ForeignItem, get a null row instead.
		return id >= 0 ? fItems[(size_t)id] : NULL;
	}
	BListItem*
	SelectorPointer(int selector)
	{
		if (selector == kForeignItem)
			return &fForeign;
		return ItemPointer(selector);
	}

	void
	CheckAll()
	{
		// The list view's own check goes first, so that a broken outline is named as such before
		// it upsets one of the comparisons below.
		const char* inconsistency = fList->OutlineInconsistency();
		Check(inconsistency == NULL, std::string("self-check: ") + (inconsistency != NULL ? inconsistency : ""));
		CheckItems();
		CheckColumns();
	}

	// A fresh row of the pool, and its model.
	FuzzItem*
	NewItem(int id)
	{
		// Three rows in four begin as superitems and one in three as expanded, so some are
		// expanded without being superitems, row 3 for one. The model reads both flags back from
		// the object and so starts from whatever the constructor makes of that.
		FuzzItem* item = new FuzzItem(id, id % 4 != 3, id % 3 == 0);
		ItemModel& model = fItemModels[(size_t)id];
		model = ItemModel();
		model.superitem = item->IsSuperItem();
		model.expanded = item->IsExpanded();
		return item;
	}

	// Compares the rows with the model: first the state of each row in the pool, then the
	// selection, then the order, the outline and the visibility.
	void
	CheckItems()
	{
		// Free rows are looked at too, so an operation that changes a row it was not given is
		// caught.
		for (int id = 0; id < kItems; id++) {
			const FuzzItem* item = fItems[(size_t)id];
			const ItemModel& model = fItemModels[(size_t)id];
			CheckEqual(item->OutlineLevel(), model.level, "outline level");
			CheckEqual(item->IsSuperItem(), model.superitem, "superitem flag");
			CheckEqual(item->IsExpanded(), model.expanded, "expanded flag");
		}

		// The selection is the platform's; the full-list view of it follows.
		const int32 selected = fList->CurrentSelection(0);
		// The model does not track the selection. It takes the list's visible index, finds the row
		// there and expects that row's full-list position, or -1 with no selection or in a flat
		// list.
		const int32 expectedSelection =
			fHierarchical && selected >= 0 ? ModelPosition(static_cast<FuzzItem*>(fList->ItemAt(selected))->id) : -1;
		CheckEqual(fList->FullListCurrentSelection(0), expectedSelection, "FullListCurrentSelection");

		// In a flat list the platform list is the whole list, and the full-list calls must answer
		// as if they had no rows.
		if (!fHierarchical) {
			CheckEqual(fList->CountItems(), (int32)fFull.size(), "visible count");
			for (size_t i = 0; i < fFull.size(); i++)
				Check(fList->ItemAt((int32)i) == ItemPointer(fFull[i]), "visible row " + std::to_string(i));
			for (int id = 0; id < kItems; id++) {
				CheckEqual(fList->IndexOf(fItems[(size_t)id]), (int32)ModelPosition(id), "visible index");
				CheckEqual(fList->FullListIndexOf(fItems[(size_t)id]), -1, "full-list index in a flat list");
			}
			CheckEqual(fList->FullListCountItems(), 0, "full-list count in a flat list");
			return;
		}

		const int32 count = (int32)fFull.size();
		CheckEqual(fList->FullListCountItems(), count, "full-list count");
		CheckEqual(fList->FullListIsEmpty(), count == 0, "FullListIsEmpty");
		Check(fList->FullListFirstItem() == (count > 0 ? ItemPointer(fFull.front()) : NULL), "first item");
		Check(fList->FullListLastItem() == (count > 0 ? ItemPointer(fFull.back()) : NULL), "last item");
		// Collected in full-list order, so the comparison below covers the order of the visible
		// rows as well as which ones they are.
		std::vector<int> visible;
		for (int32 p = 0; p < count; p++) {
			const int id = fFull[(size_t)p];
			CLVListItem* item = ItemPointer(id);
			Check(fList->FullListItemAt(p) == item, "full-list row " + std::to_string(p));
			CheckEqual(fList->FullListIndexOf(item), p, "FullListIndexOf");
			CheckEqual(fList->IsExpanded(p), fItemModels[(size_t)id].expanded, "IsExpanded(index)");
			const int32 superitem = ModelSuperitem(p);
			Check(fList->Superitem(item) == (superitem >= 0 ? ItemPointer(fFull[(size_t)superitem]) : NULL),
				"Superitem of row " + std::to_string(p));
			// Subitems at all depths count: with levels 0, 1, 2, 0 the first row's subtree ends at
			// 3, which makes two.
			CheckEqual(fList->FullListNumberOfSubitems(item), ModelSubtreeEnd(p) - p - 1, "FullListNumberOfSubitems");
			if (fVisible[(size_t)p])
				visible.push_back(id);
		}
		for (int id = 0; id < kItems; id++) {
			if (ModelPosition(id) < 0) {
				Check(!fList->FullListHasItem(fItems[(size_t)id]), "a free row is in the full list");
				CheckEqual(fList->FullListIndexOf(fItems[(size_t)id]), -1, "FullListIndexOf a free row");
			}
		}
		CheckEqual(fList->CountItems(), (int32)visible.size(), "visible count");
		for (size_t v = 0; v < visible.size(); v++)
			Check(fList->ItemAt((int32)v) == ItemPointer(visible[v]), "visible row " + std::to_string(v));

		// The outline rule itself, as long as no row with subitems has been left a collapsed non-superitem
		// (an application error whose effect on visibility depends on history).
		UpdateIrregular();
		if (!fIrregular) {
			// The chain of superitems above the current row. Each entry carries whether rows below
			// it show, so one collapsed row hides all levels under it. Since the list view has
			// already been compared with fVisible, this tests the model's step-by-step bookkeeping
			// against the rule itself.
			std::vector<std::pair<uint32, bool>> open;  // level, shows its subitems
			for (int32 p = 0; p < count; p++) {
				const ItemModel& model = fItemModels[(size_t)fFull[(size_t)p]];
				// Rows at the same level or deeper cannot be superitems of this one. What is left
				// on top is its superitem, and an empty stack means a top-level row, which is
				// always shown.
				while (!open.empty() && open.back().first >= model.level)
					open.pop_back();
				const bool shown = open.empty() || open.back().second;
				Check(shown == fVisible[(size_t)p],
					"row " + std::to_string(p) + " is visible exactly when all its superitems are expanded");
				open.push_back({model.level, shown && model.expanded});
			}
		}
	}

	// Once set, the flag stays until the list is empty, because visibility may depend on what
	// happened before even after the levels look regular again.
	void
	UpdateIrregular()
	{
		if (fFull.empty()) {
			fIrregular = false;
			return;
		}
		for (int32 p = 0; p + 1 < (int32)fFull.size(); p++) {
			const ItemModel& model = fItemModels[(size_t)fFull[(size_t)p]];
			// A row has subitems exactly when the next row is deeper, so neighbours are all that
			// need comparing.
			if (!model.superitem && !model.expanded && fItemModels[(size_t)fFull[(size_t)p + 1]].level > model.level)
				fIrregular = true;
		}
	}

	// Compares column order, display order, layout, sort keys and notifications with the model,
	// for free columns as well where they have state.
	void
	CheckColumns()
	{
		const int32 count = (int32)fColumnOrder.size();
		CheckEqual(fList->CountColumns(), count, "CountColumns");
		Check(fList->ColumnAt(-1) == NULL && fList->ColumnAt(count) == NULL, "ColumnAt out of range");
		for (int32 i = 0; i < count; i++) {
			CLVColumn* column = fColumns[(size_t)fColumnOrder[(size_t)i]].column;
			Check(fList->ColumnAt(i) == column, "ColumnAt " + std::to_string(i));
			CheckEqual(fList->IndexOfColumn(column), i, "IndexOfColumn");
		}

		const BList& display = fList->DisplayList();
		CheckEqual(display.CountItems(), count, "display list count");
		std::vector<void*> inDisplay;
		std::vector<void*> inOrder;
		for (int32 i = 0; i < count; i++) {
			Check(display.ItemAt(i) == fColumns[(size_t)fDisplay[(size_t)i]].column,
				"display position " + std::to_string(i));
			inDisplay.push_back(display.ItemAt(i));
			inOrder.push_back(fList->ColumnAt(i));
		}
		// Sorting the pointers of both lists lets them be compared as sets; a column listed twice
		// then shows up as two equal neighbours.
		std::sort(inDisplay.begin(), inDisplay.end());
		std::sort(inOrder.begin(), inOrder.end());
		Check(inDisplay == inOrder, "display list and column list hold different columns");
		Check(std::adjacent_find(inDisplay.begin(), inDisplay.end()) == inDisplay.end(), "a column twice");

		int32* order = fList->DisplayOrder();
		for (int32 i = 0; i < count; i++)
			CheckEqual(order[i], ModelColumnIndex(fDisplay[(size_t)i]), "DisplayOrder entry");
		delete[] order;

		// ModelAddColumn admits one expander column at most, so at most one index can be found. A
		// hidden expander counts as none and leaves -1.
		int32 expander = -1;
		for (int32 i = 0; i < count; i++) {
			const ColumnRecord& record = fColumns[(size_t)fColumnOrder[(size_t)i]];
			if ((record.flags & CLV_EXPANDER_COLUMN) != 0 && (record.flags & CLV_INVISIBLE) == 0)
				expander = i;
		}
		CheckEqual(fList->ExpanderColumn(), expander, "expander column index");

		for (const ColumnRecord& record : fColumns) {
			if (record.state == kDeleted)
				continue;
			// A free column must have no parent, which shows that a removal, or an addition that
			// was refused, left no tie to the list behind.
			Check(record.column->GetParent() == (record.state == kInList ? fList : NULL), "column parent");
			CheckSameFloat(record.column->Width(), record.width, "column width");
			CheckEqual(record.column->Flags(), record.flags, "column flags");
			CheckEqual((int)record.column->SortMode(), (int)record.mode, "column sort mode");
		}

		// Shown columns side by side from 0 in display order; the indentation run after the expander.
		float x = -1.0f;
		// Starting x at -1 puts the first shown column at 0, and each next one begins a pixel
		// after the last one's end: widths 50 and 20 give 0 to 50 and 51 to 71.
		bool shifting = false;
		for (int32 i = 0; i < count; i++) {
			const ColumnRecord& record = fColumns[(size_t)fDisplay[(size_t)i]];
			// Compared before hidden columns are skipped, since they too carry the state of the
			// run they stand in, though they neither end it nor take up space.
			CheckEqual(record.column->Shifted(), shifting, "indentation shift");
			if ((record.flags & CLV_INVISIBLE) != 0)
				continue;
			const float begin = x + 1.0f;
			const float end = begin + record.width;
			CheckSameFloat(record.column->Begin(), begin, "column begin");
			CheckSameFloat(record.column->End(), end, "column end");
			x = end;
			// The order of these steps matters. A column that does not pass the indentation on is
			// still shifted itself and ends the run only for those after it; the expander starts
			// the run after that test and so cannot end its own.
			if (shifting && (record.flags & CLV_PASS_INDENT) == 0)
				shifting = false;
			if ((record.flags & CLV_EXPANDER_COLUMN) != 0)
				shifting = true;
		}

		// One spare entry keeps the arrays from being empty when there are no columns. An entry
		// the list view fails to fill keeps -7, which is no column's index.
		std::vector<int32> keys((size_t)count + 1, -7);
		std::vector<CLVSortMode> modes((size_t)count + 1, CLV_SORT_NONE);
		CheckEqual(fList->Sorting(keys.data(), modes.data()), (int32)fKeys.size(), "sort key count");
		for (size_t k = 0; k < fKeys.size(); k++) {
			CheckEqual(keys[k], ModelColumnIndex(fKeys[k]), "sort key");
			CheckEqual((int)modes[k], (int)fColumns[(size_t)fKeys[k]].mode, "sort key mode");
		}
		CheckEqual(fList->sortingChanged, fSortingChanged, "SortingChanged calls");
	}

	void
	CheckSameFloat(float actual, float expected, const char* what)
	{
		// Two NaNs count as equal here, which == alone would deny.
		if (actual == expected || (isnan(actual) && isnan(expected)))
			return;
		CheckEqual(actual, expected, what);
	}

	// #pragma mark - the model of the rows

	int32
	ModelPosition(int id) const
	{
		// A row's full-list position in an outline, its plain index in a flat list, or -1 for a
		// free row; many operations use that -1 to tell free rows from listed ones.
		for (size_t p = 0; p < fFull.size(); p++) {
			if (fFull[p] == id)
				return (int32)p;
		}
		return -1;
	}

	uint32
	LevelAt(int32 p) const
	{
		return fItemModels[(size_t)fFull[(size_t)p]].level;
	}

	// The end, one past the last row, of the rows under p. A subtree is a run without gaps: with
	// levels 0, 1, 2, 1, 0 row 0 ends at 4 and row 1 at 3.
	int32
	ModelSubtreeEnd(int32 p) const
	{
		int32 end = p + 1;
		while (end < (int32)fFull.size() && LevelAt(end) > LevelAt(p))
			end++;
		return end;
	}

	// The nearest earlier row at a lower level, however far apart the levels are: with levels 0,
	// 3, 2 both later rows have the first as their superitem. -1 means a top-level row.
	int32
	ModelSuperitem(int32 p) const
	{
		for (int32 q = p - 1; q >= 0; q--) {
			if (LevelAt(q) < LevelAt(p))
				return q;
		}
		return -1;
	}

	// Adds a free row at index, the end included, and answers what the list view's call should
	// return. The row's level must be in its model beforehand, since its superitem and visibility
	// follow from it.
	bool
	ModelInsert(int id, int32 index)
	{
		if (ModelPosition(id) >= 0 || index < 0 || index > (int32)fFull.size())
			return false;
		bool visible = true;
		if (fHierarchical) {
			const uint32 level = fItemModels[(size_t)id].level;
			// The row shows only if its superitem is both visible and expanded. Without a
			// superitem it stays visible.
			for (int32 q = index - 1; q >= 0; q--) {
				if (LevelAt(q) < level) {
					visible = fVisible[(size_t)q] && fItemModels[(size_t)fFull[(size_t)q]].expanded;
					break;
				}
			}
		}
		fFull.insert(fFull.begin() + index, id);
		fVisible.insert(fVisible.begin() + index, visible);
		if (fHierarchical)
			Adopt(index);
		return true;
	}

	// The rows right after a new row that are deeper than it become its subitems: each is visible exactly when
	// its (possibly new) superitem is expanded and visible.
	void
	Adopt(int32 index)
	{
		const uint32 level = LevelAt(index);
		// A stack of possible superitems, with the new row at the bottom. The loop stops at the
		// first row that is not deeper than that one, so the new row is never popped and the stack
		// never runs empty. A collapsed row put in front of deeper rows hides them this way.
		std::vector<int32> open{index};
		for (int32 q = index + 1; q < (int32)fFull.size() && LevelAt(q) > level; q++) {
			while (LevelAt(open.back()) >= LevelAt(q))
				open.pop_back();
			const int32 superitem = open.back();
			const bool visible = fVisible[(size_t)superitem] && fItemModels[(size_t)fFull[(size_t)superitem]].expanded;
			fVisible[(size_t)q] = visible;
			open.push_back(q);
		}
	}

	void
	ModelErase(int32 begin, int32 end)
	{
		fFull.erase(fFull.begin() + begin, fFull.begin() + end);
		fVisible.erase(fVisible.begin() + begin, fVisible.begin() + end);
	}

	// Removes count rows from index on, plus the subitems of the removed rows that lie behind the
	// run, so that none is left without its superitem.
	bool
	ModelRemoveRun(int32 index, int32 count)
	{
		const int32 size = (int32)fFull.size();
		// Comparing count with size - index avoids the sum index + count, which would overflow for
		// the largest count the input can give.
		if (index < 0 || count <= 0 || index >= size || count > size - index)
			return false;
		if (!fHierarchical) {
			ModelErase(index, index + count);
			return true;
		}
		// The shallowest removed row decides how far the removal reaches. With levels 1, 2, 1, 2,
		// 2, 0, removing two rows from index 1 has a minimum of 1 and goes on up to index 5.
		uint32 minLevel = LevelAt(index);
		for (int32 p = index; p < index + count; p++)
			minLevel = std::min(minLevel, LevelAt(p));
		int32 end = index + count;
		while (end < size && LevelAt(end) > minLevel)
			end++;
		ModelErase(index, end);
		return true;
	}

	// Sorting. The key columns count by their column index at the time of the sort.
	int
	ModelCompare(int a, int b) const
	{
		// Goes through the keys until one tells the rows apart. Keys are records, so the column
		// index is looked up anew and stays right after other columns have been removed.
		for (int key : fKeys) {
			const int32 index = ModelColumnIndex(key);
			// Reducing the result to its sign makes it harmless to negate for a descending key.
			int result = Sign(CompareValues(fItems[(size_t)a], fItems[(size_t)b], index));
			if (fColumns[(size_t)key].mode == CLV_SORT_DESCENDING)
				result = -result;
			if (result != 0)
				return result;
		}
		return 0;
	}

	void
	ModelSort()
	{
		// Without a compare function or a key the rows keep their order, not the order in which
		// they were added.
		if (!fHasCompare || fKeys.empty() || fFull.empty())
			return;
		auto before = [this](int a, int b) { return ModelCompare(a, b) < 0; };
		if (!fHierarchical) {
			std::stable_sort(fFull.begin(), fFull.end(), before);
			return;
		}
		// The outline as a tree: a row's parent is its superitem. Siblings of one level, in runs, are sorted
		// stably; a deeper sibling never moves behind a shallower one, which would make it that one's subitem.
		const int32 size = (int32)fFull.size();
		// Slot 0 holds the top-level rows and slot p + 1 the subitems of row p, so a superitem of
		// -1 needs no special case.
		std::vector<std::vector<int32>> children((size_t)size + 1);
		for (int32 p = 0; p < size; p++)
			children[(size_t)ModelSuperitem(p) + 1].push_back(p);
		for (std::vector<int32>& group : children) {
			for (size_t run = 0; run < group.size();) {
				size_t runEnd = run + 1;
				while (runEnd < group.size() && LevelAt(group[runEnd]) == LevelAt(group[run]))
					runEnd++;
				std::stable_sort(group.begin() + (long)run, group.begin() + (long)runEnd,
					[&](int32 x, int32 y) { return before(fFull[(size_t)x], fFull[(size_t)y]); });
				run = runEnd;
			}
		}
		std::vector<int> full;
		std::vector<bool> visible;
		// A depth-first walk with its own stack of a row and the number of its children already
		// visited; -1 stands for the root. It writes each row followed by its sorted subtree,
		// which makes the new flat order.
		std::vector<std::pair<int32, size_t>> walk{{-1, 0}};
		while (!walk.empty()) {
			auto& top = walk.back();
			const std::vector<int32>& group = children[(size_t)top.first + 1];
			if (top.second == group.size()) {
				walk.pop_back();
				continue;
			}
			const int32 p = group[top.second++];
			full.push_back(fFull[(size_t)p]);
			// The visible flag moves along with its row. It stays right because sorting gives no
			// row another superitem.
			visible.push_back(fVisible[(size_t)p]);
			// The reference top is not used after this, since adding to the stack may move its
			// entries.
			walk.push_back({p, 0});
		}
		fFull = full;
		fVisible = visible;
	}

	// #pragma mark - the model of the columns

	int32
	ModelColumnIndex(int record) const
	{
		for (size_t i = 0; i < fColumnOrder.size(); i++) {
			if (fColumnOrder[i] == record)
				return (int32)i;
		}
		return -1;
	}

	bool
	ModelHasExpander() const
	{
		// A hidden expander counts here, unlike in the layout: it still keeps a second one from
		// being added.
		for (int record : fColumnOrder) {
			if ((fColumns[(size_t)record].flags & CLV_EXPANDER_COLUMN) != 0)
				return true;
		}
		return false;
	}

	// Takes a listed column out of both orders and the sort keys. The record must be in the list,
	// because erasing a position that find did not find is undefined. The column keeps its sort
	// mode, and the rows are not sorted again.
	void
	ModelDetach(int record)
	{
		fColumnOrder.erase(std::find(fColumnOrder.begin(), fColumnOrder.end(), record));
		fDisplay.erase(std::find(fDisplay.begin(), fDisplay.end(), record));
		auto key = std::find(fKeys.begin(), fKeys.end(), record);
		if (key != fKeys.end())
			fKeys.erase(key);
		fColumns[(size_t)record].state = kFree;
	}

	// NULL for an index that names no column. The pointer holds until NewColumn adds a record.
	ColumnRecord*
	ModelColumnAt(int32 index)
	{
		if (index < 0 || index >= (int32)fColumnOrder.size())
			return NULL;
		return &fColumns[(size_t)fColumnOrder[(size_t)index]];
	}

	int
	RecordOf(const ColumnRecord* record) const
	{
		return (int)(record - fColumns.data());
	}

	// The rule for setting a mode. An unusable index, a column that is not sortable or a value
	// that is none of the three modes changes nothing and sends no notification.
	void
	ModelSetSortMode(int32 index, CLVSortMode mode)
	{
		ColumnRecord* record = ModelColumnAt(index);
		if (record == NULL || (record->flags & CLV_SORTABLE) == 0)
			return;
		if (mode != CLV_SORT_ASCENDING && mode != CLV_SORT_DESCENDING && mode != CLV_SORT_NONE)
			return;
		if (mode != record->mode) {
			record->mode = mode;
			// Turning the mode off also drops the column as a key. Turning it on does not make it
			// one; that takes SetSortKey or AddSortKey.
			if (mode == CLV_SORT_NONE) {
				auto key = std::find(fKeys.begin(), fKeys.end(), RecordOf(record));
				if (key != fKeys.end())
					fKeys.erase(key);
			}
			ModelSort();
		}
		// Counted even when the mode was already set, in which case no sort takes place.
		fSortingChanged++;
	}

	// Makes one column the only key; a negative index clears the keys. An index that names no
	// column, or one that is not sortable, leaves everything as it was.
	void
	ModelSetSortKey(int32 index)
	{
		ColumnRecord* record = NULL;
		if (index >= 0) {
			record = ModelColumnAt(index);
			if (record == NULL || (record->flags & CLV_SORTABLE) == 0)
				return;
		}
		// A column that is already the first key changes nothing, so the further keys stay in
		// force, but the notification below still counts.
		if (record == NULL || fKeys.empty() || fKeys.front() != RecordOf(record)) {
			fKeys.clear();
			if (record != NULL) {
				fKeys.push_back(RecordOf(record));
				// A column without a mode becomes ascending, which sends a notification of its
				// own, two in all for the call. The key is in place before that, so the sort set
				// off by the mode already uses it.
				if (record->mode == CLV_SORT_NONE)
					ModelSetSortMode(index, CLV_SORT_ASCENDING);
				ModelSort();
			}
		}
		fSortingChanged++;
	}

	void
	ModelAddSortKey(int32 index)
	{
		// A negative index adds nothing but still counts as a notification. A column that is
		// already a key keeps its place among the keys.
		if (index >= 0) {
			ColumnRecord* record = ModelColumnAt(index);
			if (record == NULL || (record->flags & CLV_SORTABLE) == 0)
				return;
			if (std::find(fKeys.begin(), fKeys.end(), RecordOf(record)) == fKeys.end()) {
				fKeys.push_back(RecordOf(record));
				if (record->mode == CLV_SORT_NONE)
					ModelSetSortMode(index, CLV_SORT_ASCENDING);
				ModelSort();
			}
		}
		fSortingChanged++;
	}

	// Goes round from ascending to descending to none and back. The step to none takes the column
	// out of the keys, and the step back to ascending does not put it in again.
	void
	ModelReverseSortMode(int32 index)
	{
		ColumnRecord* record = ModelColumnAt(index);
		if (record == NULL || (record->flags & CLV_SORTABLE) == 0)
			return;
		switch (record->mode) {
			case CLV_SORT_ASCENDING:
				ModelSetSortMode(index, CLV_SORT_DESCENDING);
				break;
			case CLV_SORT_DESCENDING:
				ModelSetSortMode(index, CLV_SORT_NONE);
				break;
			case CLV_SORT_NONE:
				ModelSetSortMode(index, CLV_SORT_ASCENDING);
				break;
		}
	}

	// #pragma mark - choosing arguments

	int
	ChooseItem(Input& input)
	{
		// Two values beyond the pool stand for a null row and for the foreign one, which puts
		// refusals into the ordinary mix.
		const int b = input.Below(kItems + 2);
		if (b == kItems)
			return kNullItem;
		if (b == kItems + 1)
			return kForeignItem;
		return b;
	}

	// A free row gets the outline level the input gives it before it is added; a listed row keeps its own.
	void
	MaybeSetLevel(int id, Input& input)
	{
		// The byte is taken even when the level goes unused, so the meaning of the bytes after it
		// does not depend on whether the row is listed.
		const uint32 level = (uint32)input.Below(4);
		if (id < 0 || ModelPosition(id) >= 0)
			return;
		fItems[(size_t)id]->SetOutlineLevel(level);
		fItemModels[(size_t)id].level = level;
	}

	// A column: one of this run's (not deleted), another list's, or none.
	int
	ChooseColumn(Input& input, bool allowNull)
	{
		const int choices = (int)fColumns.size() + (allowNull ? 2 : 0);
		if (choices == 0)
			return kNoColumns;
		const int b = input.Below(choices);
		if (b >= (int)fColumns.size())
			return b == (int)fColumns.size() ? kNullColumn : kForeign;
		// A deleted column has no pointer to pass, so it is treated as null. Callers that do not
		// accept null give up on any negative selector.
		return fColumns[(size_t)b].state == kDeleted ? kNullColumn : b;
	}

	CLVColumn*
	ColumnPointer(int selector)
	{
		if (selector == kNullColumn)
			return NULL;
		if (selector == kForeign)
			return ForeignColumn();
		// The selector must be a record index by now; callers deal with kNoColumns before they get
		// here.
		return fColumns[(size_t)selector].column;
	}

	// #pragma mark - the operations, a table of named steps

	struct Operation {
		const char* name;
		void (Harness::*run)(Input& input);
	};

	// The byte that chooses an operation is taken modulo the table's size; new operations go at the end, so
	// that the inputs kept in the corpus keep their meaning.
	void
	Step(Input& input)
	{
		static const Operation kOperations[] = {
			{"AddItem", &Harness::AddItemAtTheEnd},
			{"AddItem at an index", &Harness::AddItemAtAnIndex},
			{"AddList", &Harness::AddList},
			{"AddUnder", &Harness::AddUnder},
			{"RemoveItem", &Harness::RemoveItem},
			{"RemoveItem at an index", &Harness::RemoveItemAtAnIndex},
			{"RemoveItems", &Harness::RemoveItems},
			{"Expand", &Harness::Expand},
			{"Collapse", &Harness::Collapse},
			{"SetSortKey", &Harness::SetSortKey},
			{"AddSortKey", &Harness::AddSortKey},
			{"SetSortMode", &Harness::SetSortMode},
			{"ReverseSortMode", &Harness::ReverseSortMode},
			{"SetSorting", &Harness::SetSorting},
			{"SortItems", &Harness::SortItems},
			{"SetSortFunction", &Harness::SetSortFunction},
			{"new column", &Harness::NewColumn},
			{"AddColumn", &Harness::AddColumn},
			{"AddColumnList", &Harness::AddColumnList},
			{"RemoveColumn", &Harness::RemoveColumn},
			{"RemoveColumns", &Harness::RemoveColumns},
			{"SetDisplayOrder", &Harness::SetDisplayOrder},
			{"SetWidth", &Harness::SetWidth},
			{"SetShown", &Harness::SetShown},
			{"CLVColumn::SetSortMode", &Harness::SetColumnSortMode},
			{"delete a column", &Harness::DeleteColumn},
			{"MakeEmpty", &Harness::MakeEmpty},
			{"queries", &Harness::Queries},
			{"set a sort value", &Harness::SetSortValue},
			{"FullListDoForEach", &Harness::DoForEach},
			{"let the window draw", &Harness::LetTheWindowDraw},
			{"click an arrow", &Harness::ClickArrow},
			{"Select", &Harness::Select},
			{"ScrollTo", &Harness::ScrollTo},
			{"SetOutlineLevel", &Harness::SetOutlineLevel},
			{"delete a row", &Harness::DeleteRow},
			{"SwapItems", &Harness::SwapItems},
			{"MoveItem", &Harness::MoveItem},
			{"ReplaceItem", &Harness::ReplaceItem},
			{"SortItems with a compare that lies", &Harness::SortWithALyingCompare},
			{"easy item content", &Harness::EasyItemContent},
		};
		const Operation& operation = kOperations[input.Below((int)(sizeof(kOperations) / sizeof(kOperations[0])))];
		// Set before the call, so that a failure inside the operation carries its name.
		fOperation = operation.name;
		(this->*operation.run)(input);
	}

	void
	AddItemAtTheEnd(Input& input)
	{
		const int id = ChooseItem(input);
		MaybeSetLevel(id, input);
		// The null and foreign selectors are negative and stop before ModelInsert, so a refusal is
		// expected and the model stays as it was.
		const bool expected = id >= 0 && ModelInsert(id, (int32)fFull.size());
		CheckEqual(fList->AddItem(SelectorPointer(id)), expected, "result");
	}

	void
	AddItemAtAnIndex(Input& input)
	{
		const int id = ChooseItem(input);
		MaybeSetLevel(id, input);
		const int32 index = input.Index((int32)fFull.size());
		fOperation += " " + std::to_string(index);
		const bool expected = id >= 0 && ModelInsert(id, index);
		CheckEqual(fList->AddItem(SelectorPointer(id), index), expected, "result");
	}

	void
	AddUnder(Input& input)
	{
		const int id = ChooseItem(input);
		const int superitem = ChooseItem(input);
		bool expected = false;
		// A row can go in only as a free one under a listed superitem, which also rules out a row
		// under itself. In a flat list the call must fail.
		if (fHierarchical && id >= 0 && superitem >= 0 && ModelPosition(superitem) >= 0 && ModelPosition(id) < 0) {
			const uint32 oldLevel = fItemModels[(size_t)id].level;
			// The level comes first because ModelInsert works from it. The row goes behind the
			// superitem's last subitem, and under a collapsed superitem it is listed but hidden.
			fItemModels[(size_t)id].level = fItemModels[(size_t)superitem].level + 1;
			expected = ModelInsert(id, ModelSubtreeEnd(ModelPosition(superitem)));
			if (!expected)
				fItemModels[(size_t)id].level = oldLevel;
		}
		CheckEqual(fList->AddUnder(SelectorPointer(id), SelectorPointer(superitem)), expected, "result");
	}

	void
	RemoveItem(Input& input)
	{
		const int id = ChooseItem(input);
		bool expected = false;
		if (id >= 0 && ModelPosition(id) >= 0) {
			// In an outline the row takes its subitems with it; they become free rows of the pool.
			const int32 p = ModelPosition(id);
			expected = ModelRemoveRun(p, fHierarchical ? ModelSubtreeEnd(p) - p : 1);
		}
		CheckEqual(fList->RemoveItem(SelectorPointer(id)), expected, "result");
	}

	void
	RemoveItemAtAnIndex(Input& input)
	{
		const int32 index = input.Index((int32)fFull.size());
		fOperation += " " + std::to_string(index);
		CLVListItem* expected = NULL;
		if (index >= 0 && index < (int32)fFull.size()) {
			// Noted before the model drops the row. The index counts in the full list, hidden rows
			// included, and a bad one must give NULL.
			expected = ItemPointer(fFull[(size_t)index]);
			ModelRemoveRun(index, fHierarchical ? ModelSubtreeEnd(index) - index : 1);
		}
		Check(fList->RemoveItem(index) == expected, "result");
	}

	void
	RemoveItems(Input& input)
	{
		const int32 index = input.Index((int32)fFull.size());
		// The count goes from below zero to beyond the end of the list, with the extreme values as
		// well. ModelRemoveRun refuses zero and negative counts.
		const int32 count = input.Index((int32)fFull.size() + 2);
		fOperation += " " + std::to_string(index) + " " + std::to_string(count);
		const bool expected = ModelRemoveRun(index, count);
		CheckEqual(fList->RemoveItems(index, count), expected, "result");
	}

	void
	Expand(Input& input)
	{
		ExpandOrCollapse(input, true);
	}
	void
	Collapse(Input& input)
	{
		ExpandOrCollapse(input, false);
	}

	void
	ExpandOrCollapse(Input& input, bool expand)
	{
		const int id = ChooseItem(input);
		// The foreign selector cannot be passed to a typed call and becomes null, which both calls
		// must ignore. Free rows are passed too, and their flags change all the same.
		CLVListItem* item = ItemPointer(id >= 0 ? id : kNullItem);
		if (expand)
			fList->Expand(item);
		else
			fList->Collapse(item);
		if (id >= 0)
			ModelExpandCollapse(id, expand);
	}

	void
	SetSortKey(Input& input)
	{
		KeyCall(input, &ColumnListView::SetSortKey, &Harness::ModelSetSortKey);
	}

	void
	AddSortKey(Input& input)
	{
		KeyCall(input, &ColumnListView::AddSortKey, &Harness::ModelAddSortKey);
	}

	void
	ReverseSortMode(Input& input)
	{
		KeyCall(input, &ColumnListView::ReverseSortMode, &Harness::ModelReverseSortMode);
	}

	// A key operation that takes a column index, on the list and on the model.
	void
	KeyCall(Input& input, void (ColumnListView::*call)(int32), void (Harness::*model)(int32))
	{
		// The calls return nothing, so a difference shows in the order, keys and notifications
		// that CheckAll compares.
		const int32 index = input.Index((int32)fColumnOrder.size());
		fOperation += " " + std::to_string(index);
		(fList->*call)(index);
		(this->*model)(index);
	}

	void
	SetSortMode(Input& input)
	{
		const int32 index = input.Index((int32)fColumnOrder.size());
		const CLVSortMode mode = (CLVSortMode)input.Below(4);
		fOperation += " " + std::to_string(index) + " " + std::to_string((int)mode);
		fList->SetSortMode(index, mode);
		if (index >= 0)
			ModelSetSortMode(index, mode);
	}

	// The model replays the call as SetSortKey for the first key, AddSortKey for the rest and a
	// mode after each. Each of these may sort, and as the sort is stable, orders in between can
	// show among rows that tie in the end, so the sequence has to be the same.
	void
	SetSorting(Input& input)
	{
		const int32 count = input.Below(4);
		std::vector<int32> keys;
		std::vector<CLVSortMode> modes;
		for (int32 i = 0; i < count; i++) {
			keys.push_back(input.Index((int32)fColumnOrder.size()));
			modes.push_back((CLVSortMode)input.Below(3));
		}
		fList->SetSorting(count, keys.data(), modes.data());
		// The old keys go even when the count is 0 or the first index names no usable column.
		fKeys.clear();
		for (int32 i = 0; i < count; i++) {
			if (i == 0)
				ModelSetSortKey(keys[0]);
			else
				ModelAddSortKey(keys[(size_t)i]);
			if (keys[(size_t)i] >= 0)
				ModelSetSortMode(keys[(size_t)i], modes[(size_t)i]);
		}
		// One more notification for the call as a whole, on top of those from the single steps.
		fSortingChanged++;
	}

	void
	SortItems(Input&)
	{
		fList->SortItems();
		ModelSort();
	}

	void
	SetSortFunction(Input& input)
	{
		// A new compare function does not sort the rows by itself. Null turns sorting off, as
		// ModelSort then returns at once.
		fHasCompare = input.Bit();
		fList->SetSortFunction(fHasCompare ? CompareValues : NULL);
	}

	void
	SetWidth(Input& input)
	{
		const int selector = ChooseColumn(input, false);
		const float width = input.Width();
		fOperation += " " + std::to_string(width);
		if (selector < 0)
			return;
		ColumnRecord& record = fColumns[(size_t)selector];
		record.column->SetWidth(width);
		// Written as a negation so that NaN also ends up at the minimum: with a minimum of 4,
		// widths of 3 and NaN both give 4.
		if (!(width >= record.minWidth))
			record.width = record.minWidth;
		else
			record.width = width;
	}

	void
	SetShown(Input& input)
	{
		const int selector = ChooseColumn(input, false);
		const bool shown = input.Bit();
		fOperation += shown ? " true" : " false";
		if (selector < 0)
			return;
		ColumnRecord& record = fColumns[(size_t)selector];
		record.column->SetShown(shown);
		// Only the flag changes. A hidden column keeps its place in both orders and its part in
		// the sorting; CheckColumns works out the new positions from the flag.
		record.flags = shown ? record.flags & ~(uint32)CLV_INVISIBLE : record.flags | CLV_INVISIBLE;
	}

	void
	SetColumnSortMode(Input& input)
	{
		const int selector = ChooseColumn(input, false);
		const CLVSortMode mode = (CLVSortMode)input.Below(4);
		fOperation += " " + std::to_string((int)mode);
		if (selector < 0)
			return;
		ColumnRecord& record = fColumns[(size_t)selector];
		record.column->SetSortMode(mode);
		// A listed column follows the list's rules, with their checks, sort and notification. A
		// free one simply takes the value.
		if (record.state == kInList)
			ModelSetSortMode(ModelColumnIndex(selector), mode);
		else
			record.mode = mode;
	}

	void
	DeleteColumn(Input& input)
	{
		const int selector = ChooseColumn(input, false);
		if (selector < 0)
			return;
		ColumnRecord& record = fColumns[(size_t)selector];
		delete record.column;
		// Deleting a listed column must take it out of the list. ModelDetach marks it as free, so
		// the deleted state has to be set after it.
		if (record.state == kInList)
			ModelDetach(selector);
		record.state = kDeleted;
		record.column = NULL;
	}

	void
	MakeEmpty(Input&)
	{
		// The rows are only let go: they stay in the pool and can be added again. Columns and sort
		// keys are not touched.
		fList->MakeEmpty();
		fFull.clear();
		fVisible.clear();
	}

	void
	SetSortValue(Input& input)
	{
		const int id = input.Below(kItems);
		// The rows are not sorted again, so a listed row may now stand out of order until the next
		// sort, in the list view and the model alike.
		fItems[(size_t)id]->values[input.Below(kValueSlots)] = input.Below(4);
	}

	void
	LetTheWindowDraw(Input&)
	{
		LetTheWindowRun();
	}

	void
	Select(Input& input)
	{
		// The index counts visible rows. The model does not follow the selection, so what gets
		// tested is that the list's two views of it agree.
		const int32 index = input.Index(fList->CountItems());
		fOperation += " " + std::to_string(index);
		fList->Select(index, input.Bit());
	}

	void
	ScrollTo(Input& input)
	{
		// Up to 504 pixels each way in steps of 8. The header has to follow sideways, to stay
		// above its columns, but not up or down.
		const BPoint where(input.Below(64) * 8.0f, input.Below(64) * 8.0f);
		fList->ScrollTo(where);
		CheckEqual(fList->ColumnLabelView()->Bounds().left, fList->Bounds().left, "header scrolled along");
		CheckEqual(fList->ColumnLabelView()->Bounds().top, 0.0f, "header scrolled vertically");
	}

	// #pragma mark - rows changed while listed, and the platform list's reordering calls

	// The rows whose visibility a change at position may alter, [position, end), take it again by the rule of
	// an insertion, each from its superitem as it now is.
	void
	ModelReflow(int32 position, uint32 oldLevel)
	{
		// The lower of the old and new levels covers both the subitems the row had and those it
		// has now. When a row goes from level 1 to 3, rows behind it at level 2 stop being its
		// subitems and need a new answer too.
		const uint32 lowest = std::min(oldLevel, LevelAt(position));
		int32 end = position + 1;
		while (end < (int32)fFull.size() && LevelAt(end) > lowest)
			end++;
		// From front to back, so that a superitem's flag is already right when its subitems read
		// it.
		for (int32 q = position; q < end; q++) {
			const int32 superitem = ModelSuperitem(q);
			fVisible[(size_t)q] = superitem < 0
				|| (fVisible[(size_t)superitem] && fItemModels[(size_t)fFull[(size_t)superitem]].expanded);
		}
	}

	void
	SetOutlineLevel(Input& input)
	{
		const int id = input.Below(kItems);
		const uint32 level = (uint32)input.Below(5);
		fOperation += " of " + std::to_string(id) + " to " + std::to_string(level);
		ItemModel& model = fItemModels[(size_t)id];
		// The old level is kept for ModelReflow, which cannot recover it later. A free row, or one
		// in a flat list, just changes its level.
		const uint32 oldLevel = model.level;
		fItems[(size_t)id]->SetOutlineLevel(level);
		model.level = level;
		const int32 position = ModelPosition(id);
		if (fHierarchical && position >= 0)
			ModelReflow(position, oldLevel);
	}

	// The row is deleted while listed (an application's mistake): it leaves the list as RemoveItem takes it,
	// and a new row of the same number takes its place in the pool.
	void
	DeleteRow(Input& input)
	{
		const int id = input.Below(kItems);
		fOperation += " " + std::to_string(id);
		const int32 position = ModelPosition(id);
		// Done while the position is still known. The subitems leave the list as well but live on
		// as free rows.
		if (position >= 0)
			ModelRemoveRun(position, fHierarchical ? ModelSubtreeEnd(position) - position : 1);
		delete fItems[(size_t)id];
		// NewItem also resets the model, so level and flags start over as they were at the
		// beginning of the run.
		fItems[(size_t)id] = NewItem(id);
	}

	void
	SwapItems(Input& input)
	{
		const int32 a = input.Index(fList->CountItems());
		const int32 b = input.Index(fList->CountItems());
		fOperation += " " + std::to_string(a) + " " + std::to_string(b);
		// In an outline the call must be refused. Swapping a row with itself succeeds; all rows of
		// a flat list are visible, so the flags need no swapping.
		const bool expected = !fHierarchical && InModelRange(a) && InModelRange(b);
		if (expected)
			std::swap(fFull[(size_t)a], fFull[(size_t)b]);
		CheckEqual(fList->SwapItems(a, b), expected, "result");
	}

	void
	MoveItem(Input& input)
	{
		const int32 from = input.Index(fList->CountItems());
		const int32 to = input.Index(fList->CountItems());
		fOperation += " " + std::to_string(from) + " " + std::to_string(to);
		const bool expected = !fHierarchical && InModelRange(from) && InModelRange(to);
		if (expected) {
			const int id = fFull[(size_t)from];
			fFull.erase(fFull.begin() + from);
			// The target index counts after the row has been taken out: moving the first of A, B,
			// C to 2 gives B, C, A.
			fFull.insert(fFull.begin() + to, id);
		}
		CheckEqual(fList->MoveItem(from, to), expected, "result");
	}

	void
	ReplaceItem(Input& input)
	{
		const int32 index = input.Index(fList->CountItems());
		const int id = ChooseItem(input);
		MaybeSetLevel(id, input);
		fOperation += " at " + std::to_string(index) + " by " + std::to_string(id);
		const bool expected = id >= 0 && ModelPosition(id) < 0 && index >= 0 && index < fList->CountItems();
		if (expected) {
			// The call's index counts visible rows, while the model needs the position in the full
			// list.
			const int32 position = fHierarchical ? ModelVisiblePosition(index) : index;
			const uint32 oldLevel = LevelAt(position);
			fFull[(size_t)position] = id;
			// The subitems of the old row stay listed and come under the new row or another
			// superitem, depending on its level, so visibility is worked out again. The old row
			// becomes free.
			if (fHierarchical)
				ModelReflow(position, oldLevel);
		}
		CheckEqual(fList->ReplaceItem(index, SelectorPointer(id)), expected, "result");
	}

	bool
	InModelRange(int32 index) const
	{
		return index >= 0 && index < (int32)fFull.size();
	}

	// The full-list position of the row at a visible index.
	int32
	ModelVisiblePosition(int32 visibleIndex) const
	{
		for (int32 p = 0, v = 0; p < (int32)fFull.size(); p++) {
			// v counts the visible rows passed. With the flags true, false, true, visible index 1
			// is position 2.
			if (fVisible[(size_t)p] && v++ == visibleIndex)
				return p;
		}
		return -1;
	}

	static int
	LyingCompare(const CLVListItem*, const CLVListItem*, int32)
	{
		// Answers that have nothing to do with the rows, so the sort meets contradictions. INT_MIN
		// is among them because it has no positive counterpart when a descending sort negates it.
		static const int kAnswers[] = {INT_MIN, -5, -1, 0, 0, 1, 37, INT_MAX};
		return kAnswers[Liar()() % 8];
	}

	static std::minstd_rand&
	Liar()
	{
		// Shared because the compare is a plain function with no data of its own. Seeding it at
		// the start of each such step makes an input repeat exactly.
		static std::minstd_rand liar;
		return liar;
	}

	// Whatever the answers, the rows are only reordered, each under the superitem it had; the model takes the
	// order the list gives, each row with its visible flag.
	void
	SortWithALyingCompare(Input& input)
	{
		// Gives seeds 1 to 256. Without the addition, bytes 0 and 1 would give the same sequence,
		// since this generator turns a seed of 0 into 1.
		Liar().seed(input.Byte() + 1u);
		// The id of each row's superitem before the sort, by row id, or -1 for none.
		std::vector<int> superitems((size_t)kItems, -1);
		for (int32 p = 0; p < (int32)fFull.size(); p++) {
			const int32 superitem = fHierarchical ? ModelSuperitem(p) : -1;
			superitems[(size_t)fFull[(size_t)p]] = superitem >= 0 ? fFull[(size_t)superitem] : -1;
		}
		fList->SetSortFunction(LyingCompare);
		fList->SortItems();
		// The usual compare function goes back in before anything is checked, so the next steps
		// sort as the model expects.
		fList->SetSortFunction(fHasCompare ? CompareValues : NULL);

		const int32 count = fHierarchical ? fList->FullListCountItems() : fList->CountItems();
		// The same number of rows, each listed before and none seen twice, together prove that the
		// sort only rearranged them.
		CheckEqual(count, (int32)fFull.size(), "row count after the sort");
		std::vector<int> order;
		std::vector<bool> visible;
		for (int32 p = 0; p < count; p++) {
			CLVListItem* row = fHierarchical ? fList->FullListItemAt(p) : static_cast<CLVListItem*>(fList->ItemAt(p));
			const int id = static_cast<FuzzItem*>(row)->id;
			const int32 before = ModelPosition(id);
			Check(before >= 0, "the sort brought in a row that was not listed");
			Check(std::find(order.begin(), order.end(), id) == order.end(), "the sort doubled a row");
			order.push_back(id);
			// Looked up by the old position, so fFull must keep the old order until the loop is
			// done.
			visible.push_back(fVisible[(size_t)before]);
		}
		fFull = order;
		fVisible = visible;
		// Runs after the new order is in place, because ModelSuperitem reads it from there.
		for (int32 p = 0; p < count && fHierarchical; p++) {
			const int32 superitem = ModelSuperitem(p);
			CheckEqual(superitem >= 0 ? fFull[(size_t)superitem] : -1, superitems[(size_t)fFull[(size_t)p]],
				"a row's superitem after the sort");
		}
	}

	// A ready-made row's cells at column indexes in and out of its limit, bitmaps at offsets that are no number
	// or out of range: a content is kept exactly for the indexes the row takes.
	void
	EasyItemContent(Input& input)
	{
		static const int kColumns[] = {0, 3, CLVEasyItem::kMaxColumnIndex, CLVEasyItem::kMaxColumnIndex + 1, 50000000,
			std::numeric_limits<int>::max(), -1, std::numeric_limits<int>::min()};
		// NaN, the infinity, 1.0e20 in either sign and 2147483648, one more than the largest
		// 32-bit integer, do not fit an int, so the item has to cope with offsets it cannot simply
		// convert.
		static const float kOffsets[] = {0.0f, -2.7f, 1.0e20f, -1.0e20f, std::numeric_limits<float>::quiet_NaN(),
			std::numeric_limits<float>::infinity(), 2147483648.0f};
		const int column = kColumns[input.Below(8)];
		// A refused index must leave nothing behind, so reading it back gives NULL. The item is
		// kept for the whole run, so contents from different steps build up in it.
		const bool takes = column >= 0 && column <= CLVEasyItem::kMaxColumnIndex;
		fOperation += " at " + std::to_string(column);
		if (input.Bit()) {
			fEasyItem.SetColumnContent(column, "text", input.Bit());
			const char* text = fEasyItem.GetColumnContentText(column);
			Check(takes ? text != NULL && strcmp(text, "text") == 0 : text == NULL, "the text kept");
		} else {
			fEasyItem.SetColumnContent(column, &fEasyBitmap, kOffsets[input.Below(7)], false);
			Check(fEasyItem.GetColumnContentBitmap(column) == (takes ? &fEasyBitmap : NULL), "the bitmap kept");
		}
	}

	void
	LetTheWindowRun()
	{
		if (fWindow == NULL)
			return;
		// The window's thread needs the lock to draw, so the harness gives it up while things
		// settle and has it back before a check reads the list.
		fWindow->Unlock();
		host::Settle();
		fWindow->Lock();
	}

	// A click on the arrow of a shown superitem, once the row has been drawn afresh: the click toggles it, unless
	// the expander column is hidden.
	void
	ClickArrow(Input& input)
	{
		fOperation = "click an arrow";
		if (fWindow == NULL || !fHierarchical || fList->CountItems() == 0)
			return;
		// The first eight visible rows at most, and at least one, since an empty list was ruled
		// out above.
		const int32 row = input.Below(std::min<int32>(fList->CountItems(), 8));
		FuzzItem* item = static_cast<FuzzItem*>(fList->ItemAt(row));
		// The arrow's rectangle comes from the last drawing of the row, so the row is drawn again
		// before the rectangle is read.
		fList->InvalidateItem(row);
		LetTheWindowRun();
		const BRect arrow = item->ArrowRect();
		const BRect frame = fList->ItemFrame(row);
		// A rectangle outside the row's present frame is left from an earlier place, and one
		// outside the view cannot be clicked, so the step ends without a click.
		if (!item->IsSuperItem() || arrow == kNoRect || arrow.top < frame.top || arrow.bottom > frame.bottom
			|| !fList->Bounds().Contains(arrow))
			return;
		// With the expander column hidden the arrow is not drawn, and where it was last drawn takes no click.
		const bool arrowShown = fList->ExpanderColumn() >= 0;
		fOperation = !arrowShown ? "click where a hidden arrow was"
			: item->IsExpanded() ? "click an arrow to collapse"
								 : "click an arrow to expand";
		// Read before the click, which is what changes it.
		const bool expand = !item->IsExpanded();
		host::Driver(fWindow).Click(fList, BPoint((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2));
		LetTheWindowRun();
		// For a hidden arrow the model stays as it is, so CheckAll reports a click that toggled
		// the row after all.
		if (arrowShown)
			ModelExpandCollapse(item->id, expand);
	}

	// Expanding or collapsing makes the row a superitem even when its expanded flag is already as
	// asked.
	void
	ModelExpandCollapse(int id, bool expand)
	{
		ItemModel& model = fItemModels[(size_t)id];
		model.superitem = true;
		if (model.expanded == expand)
			return;
		model.expanded = expand;
		const int32 p = ModelPosition(id);
		// A free row or a hidden one changes only its flags: what lies under a hidden row is
		// hidden and stays so until a superitem above it opens.
		if (!fHierarchical || p < 0 || !fVisible[(size_t)p])
			return;
		const int32 end = ModelSubtreeEnd(p);
		for (int32 q = p + 1; q < end;) {
			if (!expand) {
				fVisible[(size_t)q++] = false;
				continue;
			}
			fVisible[(size_t)q] = true;
			const ItemModel& row = fItemModels[(size_t)fFull[(size_t)q]];
			// Subitems of a collapsed superitem stay hidden, so its subtree is skipped. With
			// levels 0, 1, 2, 1 and the second row collapsed, expanding the first shows the second
			// and the fourth.
			q = row.superitem && !row.expanded ? ModelSubtreeEnd(q) : q + 1;
		}
	}

	void
	AddList(Input& input)
	{
		const bool withIndex = input.Bit();
		const bool nullList = input.Below(8) == 0;
		const int32 index = withIndex ? input.Index((int32)fFull.size()) : (int32)fFull.size();
		const int length = input.Below(6);
		fOperation = std::string("AddList") + (withIndex ? " at " + std::to_string(index) : "")
			+ (nullList ? " (NULL)" : "") + " of " + std::to_string(length);
		BList list;
		std::vector<int> ids;
		for (int i = 0; i < length; i++) {
			int id = ChooseItem(input);
			// A row picked twice takes the later level, because it is not listed until the call
			// below.
			MaybeSetLevel(id, input);
			ids.push_back(id);
			list.AddItem(SelectorPointer(id));
		}

		bool expected = false;
		if (!nullList && index >= 0 && index <= (int32)fFull.size()) {
			// The rows before the first that cannot be added go in; the result says whether all did.
			expected = true;
			// The rows in front of the first one that is null, foreign, listed already or a
			// repeat. From ids 4, 4, 7 only the first 4 goes in and the result is false; an empty
			// list succeeds.
			std::vector<int> run;
			for (int id : ids) {
				if (id < 0 || ModelPosition(id) >= 0 || std::find(run.begin(), run.end(), id) != run.end()) {
					expected = false;
					break;
				}
				run.push_back(id);
			}
			for (size_t j = 0; j < run.size(); j++)
				ModelInsert(run[j], index + (int32)j);
		}
		BList* argument = nullList ? NULL : &list;
		const bool result = withIndex ? fList->AddList(argument, index) : fList->AddList(argument);
		CheckEqual(result, expected, "result");
	}

	void
	NewColumn(Input& input)
	{
		fOperation = "new column";
		// The limit keeps every column index inside the rows' value tables.
		if ((int)fColumns.size() >= kValueSlots)
			return;
		static const char* const kLabels[] = {NULL, "", "Name", "A rather long column label that gets cut"};
		const char* label = kLabels[input.Below(4)];
		const float width = input.Width();
		const float minWidth = input.Width();
		uint32 flags = (uint32)(input.Byte() | (input.Byte() << 8)) & 0x0FFF;
		// Expander columns are rare in random bits; the rules around them are not.
		if (input.Below(4) == 0)
			flags |= CLV_EXPANDER_COLUMN;

		ColumnRecord record;
		record.column = new FuzzColumn(label, width, flags, minWidth);
		record.state = kFree;
		record.mode = CLV_SORT_NONE;
		// An expander column takes neither of the given widths: both its width and its minimum are
		// 20, and its flags are partly fixed.
		if ((flags & CLV_EXPANDER_COLUMN) != 0) {
			record.flags = (flags & 0x00AA) | 0x0144;
			record.width = record.minWidth = 20.0f;
		} else {
			record.flags = flags;
			// NaN fails the comparison and gives 4. The width is then held to the result, so a
			// width of 3 with a minimum of 10 becomes 10.
			record.minWidth = minWidth >= 4.0f ? minWidth : 4.0f;
			record.width = width >= record.minWidth ? width : record.minWidth;
		}
		fColumns.push_back(record);
		CheckSameFloat(record.column->MinWidth(), record.minWidth, "new column's minimum width");
		if (input.Bit()) {
			fOperation = "new column, added";
			const int selector = (int)fColumns.size() - 1;
			// The two calls work on separate state, so the order in which the arguments are
			// evaluated does not matter.
			CheckEqual(fList->AddColumn(record.column), ModelAddColumn(selector), "AddColumn result");
		}
	}

	// Adds a free column at the end of both orders. Null, foreign and listed columns are refused,
	// and so is an expander in a flat list or next to another expander.
	bool
	ModelAddColumn(int selector)
	{
		if (selector < 0)
			return false;
		ColumnRecord& record = fColumns[(size_t)selector];
		if (record.state != kFree)
			return false;
		if ((record.flags & CLV_EXPANDER_COLUMN) != 0 && (!fHierarchical || ModelHasExpander()))
			return false;
		record.state = kInList;
		fColumnOrder.push_back(selector);
		fDisplay.push_back(selector);
		return true;
	}

	void
	AddColumn(Input& input)
	{
		const int selector = ChooseColumn(input, true);
		fOperation = "AddColumn " + std::to_string(selector);
		if (selector == kNoColumns)
			return;
		CheckEqual(fList->AddColumn(ColumnPointer(selector)), ModelAddColumn(selector), "result");
	}

	// Unlike AddList this is all or nothing: one unusable column in the list means that none is
	// added.
	void
	AddColumnList(Input& input)
	{
		const bool nullList = input.Below(8) == 0;
		const int length = input.Below(4);
		fOperation = "AddColumnList of " + std::to_string(length);
		BList list;
		std::vector<int> selectors;
		for (int i = 0; i < length; i++) {
			const int selector = ChooseColumn(input, true);
			if (selector == kNoColumns)
				return;
			selectors.push_back(selector);
			list.AddItem(ColumnPointer(selector));
		}

		bool expected = !nullList;
		// Starts from the expander the list may already have, so the limit of one covers old and
		// new columns together.
		int expanders = ModelHasExpander() ? 1 : 0;
		for (size_t i = 0; i < selectors.size() && expected; i++) {
			const int selector = selectors[i];
			if (selector < 0 || fColumns[(size_t)selector].state != kFree
				|| std::find(selectors.begin(), selectors.begin() + (long)i, selector) != selectors.begin() + (long)i)
				expected = false;
			else if ((fColumns[(size_t)selector].flags & CLV_EXPANDER_COLUMN) != 0)
				expanders++;
		}
		if (expanders > 1 || (expanders == 1 && !fHierarchical))
			expected = false;
		if (expected) {
			for (int selector : selectors)
				ModelAddColumn(selector);
		}
		CheckEqual(fList->AddColumnList(nullList ? NULL : &list), expected, "result");
	}

	void
	RemoveColumn(Input& input)
	{
		const int selector = ChooseColumn(input, true);
		fOperation = "RemoveColumn";
		if (selector == kNoColumns)
			return;
		const bool expected = selector >= 0 && fColumns[(size_t)selector].state == kInList;
		// The removed column is free again, so the harness has to delete it or can add it once
		// more.
		if (expected)
			ModelDetach(selector);
		CheckEqual(fList->RemoveColumn(ColumnPointer(selector)), expected, "result");
	}

	void
	RemoveColumns(Input& input)
	{
		const int selector = ChooseColumn(input, true);
		const int32 count = input.Index((int32)fColumnOrder.size());
		fOperation = "RemoveColumns " + std::to_string(count);
		if (selector == kNoColumns)
			return;
		const int32 first = selector >= 0 ? ModelColumnIndex(selector) : -1;
		// A count of 0 succeeds and removes nothing. The run goes by column index, not by display
		// position, and must not reach past the last column.
		const bool expected = first >= 0 && count >= 0 && count <= (int32)fColumnOrder.size() - first;
		if (expected) {
			// Copied first, because ModelDetach erases from the very vector the run is taken from.
			const std::vector<int> run(fColumnOrder.begin() + first, fColumnOrder.begin() + first + count);
			for (int record : run)
				ModelDetach(record);
		}
		CheckEqual(fList->RemoveColumns(ColumnPointer(selector), count), expected, "result");
	}

	void
	SetDisplayOrder(Input& input)
	{
		const int32 count = (int32)fColumnOrder.size();
		const int kind = input.Below(8);
		fOperation = "SetDisplayOrder";
		// Exactly count entries, so that a read past them shows under AddressSanitizer.
		std::unique_ptr<int32[]> order(new int32[(size_t)std::max<int32>(count, 1)]);
		for (int32 i = 0; i < count; i++)
			order[(size_t)i] = i;
		// A shuffle that swaps each entry with one at or before it, so the array stays a
		// permutation of the column indexes.
		for (int32 i = count - 1; i > 0; i--)
			std::swap(order[(size_t)i], order[(size_t)input.Below(i + 1)]);
		if (kind == 0 && count > 1) {
			// Both draws may land on the same entry, which leaves the permutation valid. For that
			// reason the expected result is worked out from the finished array and not from kind.
			order[(size_t)input.Below(count)] = order[(size_t)input.Below(count)];  // a column twice, maybe
			fOperation += " (maybe a column twice)";
		} else if (kind == 1 && count > 0) {
			order[(size_t)input.Below(count)] = input.Index(count);  // maybe out of range
			fOperation += " (maybe out of range)";
		}

		// Kind 2 passes NULL below, which must be refused whatever the array holds.
		bool expected = kind != 2;
		std::vector<bool> seen((size_t)count, false);
		for (int32 i = 0; i < count && expected; i++) {
			const int32 entry = order[(size_t)i];
			if (entry < 0 || entry >= count || seen[(size_t)entry])
				expected = false;
			else
				seen[(size_t)entry] = true;
		}
		if (expected) {
			std::vector<int> display;
			// The array holds column indexes while fDisplay holds records, so each entry is
			// translated. A refused order leaves the old one in place.
			for (int32 i = 0; i < count; i++)
				display.push_back(fColumnOrder[(size_t)order[(size_t)i]]);
			fDisplay = display;
		}
		CheckEqual(fList->SetDisplayOrder(kind == 2 ? NULL : order.get()), expected, "result");
	}

	// Calls that name nothing: each answers with the failure value and changes nothing (CheckAll follows).
	void
	Queries(Input& input)
	{
		fOperation = "queries";
		const int32 columns = (int32)fColumnOrder.size();
		// A flat list has no full-list rows, so every row index is a bad one there.
		const int32 rows = fHierarchical ? (int32)fFull.size() : 0;
		const int32 columnIndex = input.Index(columns);
		const int32 rowIndex = input.Index(rows);
		const int id = input.Below(kItems);
		FuzzItem* item = fItems[(size_t)id];

		if (columnIndex < 0 || columnIndex >= columns)
			Check(fList->ColumnAt(columnIndex) == NULL, "ColumnAt a bad index");
		if (rowIndex < 0 || rowIndex >= rows) {
			Check(fList->FullListItemAt(rowIndex) == NULL, "FullListItemAt a bad index");
			Check(!fList->IsExpanded(rowIndex), "IsExpanded of a bad index");
		}
		CheckEqual(fList->IndexOfColumn(NULL), -1, "IndexOfColumn(NULL)");
		CheckEqual(fList->IndexOfColumn(ForeignColumn()), -1, "IndexOfColumn of another list's column");
		Check(fList->Superitem(NULL) == NULL, "Superitem(NULL)");
		CheckEqual(fList->FullListNumberOfSubitems(NULL), 0, "FullListNumberOfSubitems(NULL)");
		// The cast names the parameter type for the null argument.
		CheckEqual(fList->FullListIndexOf((const CLVListItem*)NULL), -1, "FullListIndexOf(NULL)");
		Check(!fList->FullListHasItem(NULL), "FullListHasItem(NULL)");

		ColumnRecord* record = ModelColumnAt(columnIndex);
		const BRect frame = item->ItemColumnFrame(columnIndex, fList);
		const float shift = item->ExpanderShift(columnIndex, fList);
		if (record == NULL) {
			Check(frame == kNoRect, "ItemColumnFrame of a column index that names no column");
			CheckEqual(shift, 0.0f, "ExpanderShift of a column index that names no column");
		} else {
			CheckItemColumnFrame(id, *record, frame);
			// Each level shifts by 20 pixels in the expander column and in those of its run, so
			// level 3 gives 60. Other columns give 0, and the row need not be listed.
			const bool indented = (record->flags & CLV_EXPANDER_COLUMN) != 0 || record->column->Shifted();
			CheckEqual(shift, indented ? fItemModels[(size_t)id].level * 20.0f : 0.0f, "ExpanderShift");
		}
		Check(item->ItemColumnFrame(columnIndex, NULL) == kNoRect, "ItemColumnFrame without a list");
		CheckEqual(item->ExpanderShift(columnIndex, NULL), 0.0f, "ExpanderShift without a list");
	}

	// The cell's horizontal extent, from the column positions the layout gave.
	void
	CheckItemColumnFrame(int id, const ColumnRecord& record, BRect frame)
	{
		const int32 position = ModelPosition(id);
		const bool visible = position >= 0 && fVisible[(size_t)position];
		if ((record.flags & CLV_INVISIBLE) != 0 || !visible) {
			Check(frame == kNoRect, "ItemColumnFrame of a hidden column or a row not shown");
			return;
		}
		// A shown column of the run finds at least itself in the loop below, so this starting
		// value is always replaced before it is used.
		float limit = 100000.0f;
		const bool expander = (record.flags & CLV_EXPANDER_COLUMN) != 0;
		if (expander || record.column->Shifted()) {
			// The run ends at its last shown column; a hidden one has no place.
			for (int display : fDisplay) {
				const ColumnRecord& other = fColumns[(size_t)display];
				if ((other.flags & CLV_INVISIBLE) == 0
					&& ((other.flags & CLV_EXPANDER_COLUMN) != 0 || other.column->Shifted()))
					limit = other.column->End();
			}
		}
		const float shift = fItemModels[(size_t)id].level * 20.0f;
		float left = record.column->Begin();
		float right = record.column->End();
		// The expander cell grows to the right to make room for the arrow, while the shifted cells
		// move; neither goes past the end of the run. At level 2 an expander from 0 to 20 reaches
		// 60, and a next column from 21 to 71 that ends the run is left with 61 to 71.
		if (expander)
			right = std::min(right + shift, limit);
		else if (record.column->Shifted()) {
			left += shift;
			right += shift;
			if (shift > 0)
				right = std::min(right, limit);
		}
		// Deep levels can push a cell's left edge past the end of the run, and then there is no
		// cell.
		if (left > right) {
			Check(frame == kNoRect, "ItemColumnFrame of a cell the indentation leaves no room for");
			return;
		}
		CheckSameFloat(frame.left, left, "cell left");
		CheckSameFloat(frame.right, right, "cell right");
	}

	// The rows visited so far and the call at which to stop.
	struct Visit {
		std::vector<CLVListItem*> items;
		size_t stopAt;
	};

	static bool
	Record(CLVListItem* item, void* data)
	{
		Visit* visit = static_cast<Visit*>(data);
		visit->items.push_back(item);
		// True ends the walk. The size is at least 1 here, so a stopAt of 0 never matches and all
		// rows are visited.
		return visit->items.size() == visit->stopAt;
	}

	void
	DoForEach(Input& input)
	{
		fOperation = "FullListDoForEach";
		Visit visit;
		visit.stopAt = (size_t)input.Below(kItems + 2);
		fList->FullListDoForEach(Record, &visit);
		const size_t rows = fHierarchical ? fFull.size() : 0;
		// The row that stops the walk is itself counted, and a stopAt beyond the last row has no
		// effect.
		const size_t expected = visit.stopAt == 0 ? rows : std::min(visit.stopAt, rows);
		CheckEqual(visit.items.size(), expected, "calls");
		for (size_t i = 0; i < visit.items.size() && i < rows; i++)
			Check(visit.items[i] == ItemPointer(fFull[i]), "visited row " + std::to_string(i));
	}

	const bool fHierarchical;
	CLVContainerView* fContainer = NULL;
	FuzzListView* fList;
	BWindow* fWindow = NULL;
	// Owned by the harness and indexed by row id, like fItemModels.
	std::vector<FuzzItem*> fItems;
	std::vector<ItemModel> fItemModels;
	ForeignItem fForeign;
	CLVEasyItem fEasyItem;
	BBitmap fEasyBitmap{BRect(0, 0, 1, 1), B_RGB32};

	// The model: the full list (the platform list in a flat list view) with a visible flag per row.
	std::vector<int> fFull;
	std::vector<bool> fVisible;
	bool fIrregular = false;

	std::vector<ColumnRecord> fColumns;  // every column of this run, by the order they were made
	std::vector<int> fColumnOrder;       // records of the list's columns, by column index
	std::vector<int> fDisplay;           // the same, by display position
	std::vector<int> fKeys;              // records of the sort keys, most significant first
	bool fHasCompare = true;
	// How often the list view should have called SortingChanged since the start of the run.
	int fSortingChanged = 0;

	int fStep = 0;
	std::string fOperation;
};

}  // namespace


std::string
RunListOperations(const uint8_t* data, size_t size)
{
	// There is no set-up byte to read, and an empty text means that nothing failed.
	if (size == 0)
		return "";
	// The first byte is kept for the set-up: 15 runs an outline in the window, 14 a flat list in
	// the window, and 1 an outline outside it.
	Input input(data + 1, size - 1);
	try {
		// Drawing is slow beside the rest (a run in the window takes some 20 ms, one outside it well under one):
		// one input in eight runs in the window.
		Harness harness((data[0] & 1) != 0, (data[0] & 14) == 14);
		// The harness lives inside the try block, so by the time a failure is returned below it
		// has been destroyed and the window is free again.
		harness.Run(input);
	} catch (const Failure& failure) {
		return failure.what;
	}
	return "";
}

}  // namespace listfuzz
