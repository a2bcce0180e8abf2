// ColumnListView: type-ahead. Characters typed within the key-repeat delay of each other form a prefix; each one
// selects the first visible row, from the selected one on, whose text in the type-ahead column starts with it
// (letters case-folded). The first character of a prefix starts after the selected row, so typing one letter
// again and again steps through the rows that begin with it.
//
// The search runs on a CLVTypeAheadIndex of the visible rows while that index is in step with them, so a key
// press costs O(log n) searches, not a walk over the rows. Once the visible rows have changed (a sort, or their
// number, their array or the rows at its ends and middle differ) a press first walks at most kScanLimit rows
// from the selection and stops at the first match: the usual press after an expansion, a collapse, an added or
// removed row finds its row within a few rows, without building the index for 10^6 rows (tens of ms). Only a
// prefix that no row within that walk starts with builds the index. Both give the same row: the first match
// after the selection, wrapping. A row the index finds is checked against its text of now; a mismatch (a text
// the application changed) builds the index again. A text changed so that it matches is found once the visible
// rows change.

#include "ColumnListView.h"

#include "CLVListExtrasPrivate.h"
#include "CLVListItem.h"

#include <InterfaceDefs.h>
#include <OS.h>

namespace {

struct TextSource {
	const BListItem** items;
	int32 column;
};

const char*
RowText(int32 row, void* context)
{
	TextSource* source = static_cast<TextSource*>(context);
	// A ColumnListView holds CLVListItems only (it refuses other items).
	CLVListItem* item = const_cast<CLVListItem*>(static_cast<const CLVListItem*>(source->items[row]));
	return item != NULL ? item->ColumnText(source->column) : NULL;
}

// Rows a press walks before it builds the index instead: well under a millisecond.
const int32 kScanLimit = 8192;

bool
StartsWith(const char* text, const std::string& foldedPrefix)
{
	if (text == NULL)
		return false;
	for (char c : foldedPrefix) {
		const char folded = (*text >= 'A' && *text <= 'Z') ? char(*text - 'A' + 'a') : *text;
		if (*text == 0 || folded != c)
			return false;
		text++;
	}
	return true;
}

// The first row after `after` (wrapping) among the first `limit` of that walk whose text starts with the
// prefix; -1 when none does, *complete tells whether the walk saw every row.
int32
ScanFrom(
	const TextSource& source, int32 count, int32 after, const std::string& foldedPrefix, int32 limit, bool* complete)
{
	*complete = count <= limit;
	const int32 steps = count < limit ? count : limit;
	int32 row = after < 0 ? 0 : after + 1;
	for (int32 step = 0; step < steps; step++, row++) {
		if (row >= count)
			row = 0;
		if (StartsWith(RowText(row, const_cast<TextSource*>(&source)), foldedPrefix))
			return row;
	}
	return -1;
}

// The length of the UTF-8 character starting with byte.
int32
CharacterLength(uint8 byte)
{
	if (byte < 0x80)
		return 1;
	if (byte >= 0xf0)
		return 4;
	if (byte >= 0xe0)
		return 3;
	return 2;
}

}  // namespace


void
ColumnListView::RowsReordered()
{
	if (fExtras)
		fExtras->index.Clear();
}


void
ColumnListView::SetTypeAheadColumn(int32 columnIndex)
{
	Extras()->typeAheadColumn = columnIndex >= 0 && columnIndex < CountColumns() ? columnIndex : -1;
}


int32
ColumnListView::TypeAheadColumn() const
{
	const int32 chosen = fExtras ? fExtras->typeAheadColumn : -1;
	if (chosen >= 0 && chosen < CountColumns())
		return chosen;
	CLVColumn* key = SortKeyAt(0);
	if (key != NULL)
		return IndexOfColumn(key);
	const int32 count = fColumnDisplayList.CountItems();
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = DisplayedColumnAt(i);
		if (column->IsShown() && (column->Flags() & CLV_EXPANDER_COLUMN) == 0)
			return IndexOfColumn(column);
	}
	return -1;
}


int32
ColumnListView::SelectByPrefix(const char* prefix, bool includeSelected)
{
	AssertWindowLocked();
	const int32 column = TypeAheadColumn();
	if (prefix == NULL || prefix[0] == 0 || column < 0)
		return -1;
	CLVListExtras* extras = Extras();

	CLVListExtras::Source source;
	source.column = column;
	source.count = CountItems();
	source.fullCount = FullListCountItems();
	source.items = Items();
	source.first = ItemAt(0);
	source.middle = ItemAt(source.count / 2);
	source.last = ItemAt(source.count - 1);

	const std::string folded = CLVTypeAheadIndex::Fold(prefix);
	const int32 selected = CurrentSelection(0);
	const int32 after = includeSelected ? selected - 1 : selected;
	auto show = [&](int32 row) {
		if (row != selected || !IsItemSelected(row))
			SelectAndShow(row);
		else
			ScrollToSelection();
	};
	TextSource texts = {Items(), column};
	if (!extras->index.IsBuilt() || !(extras->indexSource == source)) {
		bool complete = false;
		const int32 row = ScanFrom(texts, source.count, after, folded, kScanLimit, &complete);
		if (row >= 0 || complete) {
			if (row >= 0)
				show(row);
			return row;
		}
	}
	for (int attempt = 0; attempt < 2; attempt++) {
		if (!extras->index.IsBuilt() || !(extras->indexSource == source)) {
			extras->index.Build(source.count, RowText, &texts);
			extras->indexSource = source;
		}
		const int32 row = extras->index.Find(prefix, after);
		if (row < 0)
			return -1;
		CLVListItem* item = dynamic_cast<CLVListItem*>(ItemAt(row));
		if (item != NULL && StartsWith(item->ColumnText(column), folded)) {
			show(row);
			return row;
		}
		extras->index.Clear();
	}
	return -1;
}


bool
ColumnListView::HandleTypeAheadKey(const char* bytes, int32 numBytes, uint32)
{
	const uint8 first = (uint8)bytes[0];
	// Control codes, Space and Delete stay the platform's keys.
	if (first <= B_SPACE || first == B_DELETE)
		return false;
	if (TypeAheadColumn() < 0)
		return false;
	CLVListExtras* extras = Extras();
	bigtime_t delay = 0;
	get_key_repeat_delay(&delay);
	const bigtime_t now = system_time();
	if (extras->typed.empty() || now - extras->lastKeyTime > delay)
		extras->typed.clear();
	extras->lastKeyTime = now;
	const int32 length = CharacterLength(first) <= numBytes ? CharacterLength(first) : numBytes;
	extras->typed.append(bytes, (size_t)length);

	const bool firstCharacter = (int32)extras->typed.size() == length;
	SelectByPrefix(extras->typed.c_str(), !firstCharacter);
	return true;
}
