#include <List.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>

BList::BList(int32 blockSize) :
	fItems(NULL),
	fCount(0),
	fCapacity(0),
	fBlockSize(blockSize > 0 ? blockSize : 20),
	fGapStart(0)
{
}

BList::BList(const BList& other) :
	fItems(NULL),
	fCount(0),
	fCapacity(0),
	fBlockSize(other.fBlockSize),
	fGapStart(0)
{
	*this = other;
}

void
BList::_MoveGap(int32 index) const
{
	const int32 gap = fCapacity - fCount;
	if (index == fGapStart || gap == 0) {
		fGapStart = index;
		return;
	}
	if (index < fGapStart)
		memmove(fItems + index + gap, fItems + index, (fGapStart - index) * sizeof(void*));
	else
		memmove(fItems + fGapStart, fItems + fGapStart + gap, (index - fGapStart) * sizeof(void*));
	fGapStart = index;
}

void*
BList::Items() const
{
	_MoveGap(fCount);
	return fItems;
}

BList::~BList()
{
	free(fItems);
}

BList&
BList::operator=(const BList& other)
{
	if (this == &other)
		return *this;
	if (!_Reserve(other.fCount))
		return *this;
	_MoveGap(fCount);
	if (other.fCount > 0)
		memcpy(fItems, other.Items(), other.fCount * sizeof(void*));
	fCount = other.fCount;
	fGapStart = fCount;
	return *this;
}

bool
BList::operator==(const BList& other) const
{
	return fCount == other.fCount && (fCount == 0 || memcmp(Items(), other.Items(), fCount * sizeof(void*)) == 0);
}

bool
BList::operator!=(const BList& other) const
{
	return !(*this == other);
}

// Grows geometrically so that appending n items costs O(n): in whole blocks, except that a list smaller than
// one block starts at 4 items and doubles up to the block, so that the many short lists of a large outline
// (a row's per-column entries) do not each hold a whole block.
bool
BList::_Reserve(int32 count)
{
	if (count <= fCapacity)
		return true;
	_MoveGap(fCount);
	int64 capacity = std::max<int64>((int64)fCapacity * 2, count);
	if (count <= fBlockSize)
		capacity = std::min<int64>(std::max<int64>(capacity, 4), fBlockSize);
	else
		capacity = (capacity + fBlockSize - 1) / fBlockSize * fBlockSize;
	if (capacity > INT32_MAX)
		return false;
	void** items = static_cast<void**>(realloc(fItems, capacity * sizeof(void*)));
	if (items == NULL)
		return false;
	fItems = items;
	fCapacity = (int32)capacity;
	return true;
}

void
BList::_ShrinkIfSparse()
{
	if (fCapacity <= fBlockSize * 4 || fCount > fCapacity / 4)
		return;
	_MoveGap(fCount);
	int32 capacity = std::max(fBlockSize, (fCapacity / 2 + fBlockSize - 1) / fBlockSize * fBlockSize);
	void** items = static_cast<void**>(realloc(fItems, capacity * sizeof(void*)));
	if (items == NULL)
		return;
	fItems = items;
	fCapacity = capacity;
}

bool
BList::AddItem(void* item, int32 index)
{
	if (index < 0 || index > fCount || !_Reserve(fCount + 1))
		return false;
	_MoveGap(index);
	fItems[index] = item;
	fGapStart++;
	fCount++;
	return true;
}

bool
BList::AddItem(void* item)
{
	return AddItem(item, fCount);
}

bool
BList::AddList(const BList* list, int32 index)
{
	if (list == NULL || index < 0 || index > fCount)
		return false;
	int32 added = list->fCount;
	if (added == 0)
		return true;
	if ((int64)fCount + added > INT32_MAX || !_Reserve(fCount + added))
		return false;
	if (list != this) {
		const void* source = list->Items();
		_MoveGap(index);
		memcpy(fItems + index, source, added * sizeof(void*));
		fGapStart += added;
		fCount += added;
		return true;
	}
	_MoveGap(fCount);
	memmove(fItems + index + added, fItems + index, (fCount - index) * sizeof(void*));
	// list may be this list: its items [0, index) are unmoved and [index, count) now sit at index + added.
	memcpy(fItems + index, fItems, index * sizeof(void*));
	memcpy(fItems + 2 * index, fItems + index + added, (added - index) * sizeof(void*));
	fCount += added;
	fGapStart = fCount;
	return true;
}

bool
BList::AddList(const BList* list)
{
	return AddList(list, fCount);
}

bool
BList::RemoveItem(void* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	RemoveItem(index);
	return true;
}

void*
BList::RemoveItem(int32 index)
{
	if (index < 0 || index >= fCount)
		return NULL;
	void* item = ItemAtFast(index);
	RemoveItems(index, 1);
	return item;
}

bool
BList::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || count < 0 || index > fCount || count > fCount - index)
		return false;
	// With the gap at index, the removed items join it.
	_MoveGap(index);
	fCount -= count;
	_ShrinkIfSparse();
	return true;
}

bool
BList::ReplaceItem(int32 index, void* item)
{
	if (index < 0 || index >= fCount)
		return false;
	fItems[_Slot(index)] = item;
	return true;
}

void
BList::MakeEmpty()
{
	fCount = 0;
	fGapStart = 0;
	_ShrinkIfSparse();
}

void
BList::SortItems(int (*compareFunc)(const void*, const void*))
{
	if (compareFunc == NULL || fCount < 2)
		return;
	_MoveGap(fCount);
	std::stable_sort(
		fItems, fItems + fCount, [compareFunc](void* const& a, void* const& b) { return compareFunc(&a, &b) < 0; });
}

bool
BList::SwapItems(int32 indexA, int32 indexB)
{
	if (indexA < 0 || indexA >= fCount || indexB < 0 || indexB >= fCount)
		return false;
	std::swap(fItems[_Slot(indexA)], fItems[_Slot(indexB)]);
	return true;
}

bool
BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	if (fromIndex < 0 || fromIndex >= fCount || toIndex < 0 || toIndex >= fCount)
		return false;
	_MoveGap(fCount);
	void* item = fItems[fromIndex];
	if (fromIndex < toIndex)
		memmove(fItems + fromIndex, fItems + fromIndex + 1, (toIndex - fromIndex) * sizeof(void*));
	else
		memmove(fItems + toIndex + 1, fItems + toIndex, (fromIndex - toIndex) * sizeof(void*));
	fItems[toIndex] = item;
	return true;
}

void*
BList::ItemAt(int32 index) const
{
	if (index < 0 || index >= fCount)
		return NULL;
	return ItemAtFast(index);
}

void*
BList::FirstItem() const
{
	return fCount > 0 ? ItemAtFast(0) : NULL;
}

void*
BList::LastItem() const
{
	return fCount > 0 ? ItemAtFast(fCount - 1) : NULL;
}

bool
BList::HasItem(void* item) const
{
	return IndexOf(item) >= 0;
}

bool
BList::HasItem(const void* item) const
{
	return IndexOf(item) >= 0;
}

int32
BList::IndexOf(void* item) const
{
	return IndexOf(static_cast<const void*>(item));
}

int32
BList::IndexOf(const void* item) const
{
	for (int32 i = 0; i < fCount; i++) {
		if (ItemAtFast(i) == item)
			return i;
	}
	return -1;
}

void
BList::DoForEach(bool (*func)(void* item))
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < fCount; i++) {
		if (func(ItemAtFast(i)))
			break;
	}
}

void
BList::DoForEach(bool (*func)(void* item, void* arg), void* arg)
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < fCount; i++) {
		if (func(ItemAtFast(i), arg))
			break;
	}
}
