// ColumnListView: saving the user's layout into a message and restoring it.
//
// The message holds one "clv:column" message per column, in order of addition:
//   "index"      int32    the column index when saved
//   "name"       string   the column's name, when it has one (CLVColumn::SetName)
//   "width"      float
//   "shown"      bool
//   "position"   int32    its place in the display order
//   "sort_mode"  int32    a CLVSortMode
//   "sort_rank"  int32    its place among the sort keys, -1 when it is none
// A saved column is matched by its name, or by its index when it was saved without one. Each field is applied
// on its own: one missing or of another type, or a column that is gone, leaves the rest to be restored.

#include "ColumnListView.h"

#include <Message.h>

#include <algorithm>
#include <string.h>
#include <vector>

namespace {

const char* const kColumnField = "clv:column";

struct SavedColumn {
	int32 columnIndex;  // the column it matched now
	int32 position = -1;
	int32 sortRank = -1;
	int32 sortMode = -1;
};

}  // namespace


status_t
ColumnListView::SaveLayout(BMessage* into) const
{
	AssertWindowLocked();
	if (into == NULL)
		return B_BAD_VALUE;
	into->RemoveName(kColumnField);
	const int32 count = fColumnList.CountItems();
	// Each column's display position and sort rank, by column index, without a search per column.
	std::vector<int32> position((size_t)count, -1);
	std::vector<int32> rank((size_t)count, -1);
	for (int32 p = 0; p < count; p++) {
		const int32 index = ColumnIndexOf(DisplayedColumnAt(p));
		if (index >= 0)
			position[(size_t)index] = p;
	}
	const int32 keys = fSortKeyList.CountItems();
	for (int32 r = 0; r < keys; r++) {
		const int32 index = ColumnIndexOf(SortKeyAt(r));
		if (index >= 0)
			rank[(size_t)index] = r;
	}
	for (int32 i = 0; i < count; i++) {
		CLVColumn* column = ColumnAtIndex(i);
		BMessage entry;
		entry.AddInt32("index", i);
		if (column->Name() != NULL)
			entry.AddString("name", column->Name());
		entry.AddFloat("width", column->Width());
		entry.AddBool("shown", column->IsShown());
		entry.AddInt32("position", position[(size_t)i]);
		entry.AddInt32("sort_mode", (int32)column->SortMode());
		entry.AddInt32("sort_rank", rank[(size_t)i]);
		status_t status = into->AddMessage(kColumnField, &entry);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


status_t
ColumnListView::RestoreLayout(const BMessage* from)
{
	AssertWindowLocked();
	if (from == NULL)
		return B_BAD_VALUE;
	const int32 count = fColumnList.CountItems();
	std::vector<SavedColumn> saved;
	std::vector<bool> matched((size_t)count, false);
	BMessage entry;
	for (int32 e = 0; from->FindMessage(kColumnField, e, &entry) == B_OK; e++) {
		int32 columnIndex = -1;
		const char* name = NULL;
		if (entry.FindString("name", &name) == B_OK && name != NULL) {
			for (int32 i = 0; i < count; i++) {
				const char* own = ColumnAtIndex(i)->Name();
				if (own != NULL && strcmp(own, name) == 0) {
					columnIndex = i;
					break;
				}
			}
		} else if (entry.FindInt32("index", &columnIndex) != B_OK)
			columnIndex = -1;
		if (columnIndex < 0 || columnIndex >= count || matched[(size_t)columnIndex])
			continue;
		matched[(size_t)columnIndex] = true;
		CLVColumn* column = ColumnAtIndex(columnIndex);

		float width;
		if (entry.FindFloat("width", &width) == B_OK && width == width)
			column->SetWidth(width);
		bool shown;
		if (entry.FindBool("shown", &shown) == B_OK)
			column->SetShown(shown);
		SavedColumn record;
		record.columnIndex = columnIndex;
		if (entry.FindInt32("position", &record.position) != B_OK)
			record.position = -1;
		if (entry.FindInt32("sort_rank", &record.sortRank) != B_OK)
			record.sortRank = -1;
		if (entry.FindInt32("sort_mode", &record.sortMode) != B_OK || record.sortMode < CLV_SORT_ASCENDING
			|| record.sortMode > CLV_SORT_NONE)
			record.sortMode = -1;
		saved.push_back(record);
	}

	// The display order: the places the restored columns hold now are given to them again in their saved
	// order; columns the message does not name keep their places.
	std::vector<SavedColumn> placed;
	for (const SavedColumn& record : saved) {
		if (record.position >= 0)
			placed.push_back(record);
	}
	if (!placed.empty()) {
		int32* order = DisplayOrder();
		std::vector<int32> slots;
		for (int32 p = 0; p < count; p++) {
			for (const SavedColumn& record : placed) {
				if (order[p] == record.columnIndex) {
					slots.push_back(p);
					break;
				}
			}
		}
		std::stable_sort(placed.begin(), placed.end(),
			[](const SavedColumn& a, const SavedColumn& b) { return a.position < b.position; });
		for (size_t k = 0; k < slots.size(); k++)
			order[slots[k]] = placed[k].columnIndex;
		SetDisplayOrder(order);
		delete[] order;
	}

	// Sort keys and modes: the saved keys that matched, in their saved rank. The list is sorted once.
	std::vector<SavedColumn> keys;
	for (const SavedColumn& record : saved) {
		if (record.sortRank >= 0 && record.sortMode >= 0)
			keys.push_back(record);
	}
	std::stable_sort(
		keys.begin(), keys.end(), [](const SavedColumn& a, const SavedColumn& b) { return a.sortRank < b.sortRank; });
	if (!saved.empty()) {
		std::vector<int32> keyIndexes;
		std::vector<CLVSortMode> modes;
		for (const SavedColumn& record : keys) {
			CLVColumn* column = ColumnAtIndex(record.columnIndex);
			if ((column->Flags() & CLV_SORTABLE) == 0)
				continue;
			keyIndexes.push_back(record.columnIndex);
			modes.push_back((CLVSortMode)record.sortMode);
		}
		SetSorting((int32)keyIndexes.size(), keyIndexes.data(), modes.data());
	}
	return B_OK;
}
