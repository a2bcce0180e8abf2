#include <List.h>

#include "app/ListChunks.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace {

// Lists this long may go into chunks (see _ChunkIfFar); a chunked list left shorter than kFlatBelow is one
// array again.
const int32 kChunkFrom = 16384;
const int32 kFreeTravel = 256;
const int32 kFlatBelow = kChunkFrom / 4;

}  // namespace

BList::BList(int32 blockSize) :
	fItems(NULL),
	fCount(0),
	fCapacity(0),
	fBlockSize(blockSize > 0 ? blockSize : 20),
	fGapStart(0),
	fChunks(NULL),
	fTravel(0)
{
}

BList::BList(const BList& other) :
	fItems(NULL),
	fCount(0),
	fCapacity(0),
	fBlockSize(other.fBlockSize),
	fGapStart(0),
	fChunks(NULL),
	fTravel(0)
{
	*this = other;
}

// A gap pays for itself while changes move through the list (each moves it a little) or jump once and then
// move on from there; changes that keep jumping far (an outline changed at random places) each move it over
// a large part of the list. So the distance it moves beyond kFreeTravel per change is counted (and paid back
// by changes that move it less), and once the count passes twice the list's length, so that the jumps cost
// more than two passes over it, the list goes into chunks.
//
// A single jump over a quarter of the list or more (index: the change's place, -1 for a move) goes into
// chunks at once, which costs far less than moving the gap there, while the chunks watch the changes that
// follow: if they go on near it, the list takes its array back (_UnchunkIfSettled), moving it once as the gap
// would have. That return is charged to the count, so that only changes paying it back (near ones) let the
// next jump go into chunks with a watch again.
void
BList::_ChunkIfFar(int32 moved, int32 index)
{
	if (fChunks != NULL || fCount < kChunkFrom)
		return;
	const bool jump = index >= 0 && fTravel == 0 && moved >= fCount / 4;
	fTravel = std::max<int64>(0, fTravel + moved - kFreeTravel);
	if (!jump && fTravel <= 2 * (int64)fCount)
		return;
	app::ListChunks* chunks =
		app::ListChunks::Adopt(fItems, fGapStart, fGapStart + fCapacity - fCount, fCount - fGapStart);
	if (chunks == NULL)
		return;
	if (jump)
		chunks->WatchFrom(index);
	fChunks = chunks;
	fItems = NULL;
	fCapacity = 0;
	fGapStart = 0;
	fTravel = 0;
}

bool
BList::_Flatten() const
{
	if (fChunks == NULL)
		return true;
	const int64 capacity = ((int64)std::max<int32>(fCount, 1) + fBlockSize - 1) / fBlockSize * fBlockSize;
	void** items = static_cast<void**>(malloc(capacity * sizeof(void*)));
	if (items == NULL)
		return false;
	fChunks->CopyTo(items);
	delete fChunks;
	fChunks = NULL;
	fItems = items;
	fCapacity = (int32)capacity;
	fGapStart = fCount;
	return true;
}

void
BList::_UnchunkIfSettled(int32 index)
{
	if (fChunks == NULL || !fChunks->Settled(index))
		return;
	void** items;
	int32 capacity;
	int32 gapStart;
	if (!fChunks->Unchunk(index, &items, &capacity, &gapStart))
		return;
	delete fChunks;
	fChunks = NULL;
	fItems = items;
	fCapacity = capacity;
	fGapStart = gapStart;
	fTravel = fCount;
}

void
BList::_FlattenIfShort()
{
	if (fChunks != NULL && fCount < kFlatBelow)
		_Flatten();
}

void*
BList::_ChunkedItemAt(int32 index) const
{
	return fChunks->At(index);
}

int32
BList::_Run(int32 index, void* const** items) const
{
	if (fChunks != NULL)
		return fChunks->Run(index, items);
	if (index < 0 || index >= fCount)
		return 0;
	if (index < fGapStart) {
		*items = fItems + index;
		return fGapStart - index;
	}
	*items = fItems + index + fCapacity - fCount;
	return fCount - index;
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
	if (!_Flatten())
		return NULL;
	_MoveGap(fCount);
	return fItems;
}

BList::~BList()
{
	delete fChunks;
	free(fItems);
}

BList&
BList::operator=(const BList& other)
{
	if (this == &other)
		return *this;
	if (fChunks != NULL) {
		delete fChunks;
		fChunks = NULL;
		fCount = fCapacity = fGapStart = 0;
	}
	if (!_Reserve(other.fCount))
		return *this;
	_MoveGap(fCount);
	void* const* run;
	for (int32 i = 0, length; (length = other._Run(i, &run)) > 0; i += length)
		memcpy(fItems + i, run, length * sizeof(void*));
	fCount = other.fCount;
	fGapStart = fCount;
	return *this;
}

bool
BList::operator==(const BList& other) const
{
	if (fCount != other.fCount)
		return false;
	void* const* mine;
	void* const* theirs;
	for (int32 i = 0; i < fCount;) {
		const int32 length = std::min(_Run(i, &mine), other._Run(i, &theirs));
		if (memcmp(mine, theirs, length * sizeof(void*)) != 0)
			return false;
		i += length;
	}
	return true;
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
	// Appending to an array with room at its end, the usual case, touches nothing else.
	if (index == fCount && fGapStart == fCount && fCount < fCapacity) {
		fItems[fGapStart++] = item;
		fCount++;
		return true;
	}
	if (index < 0 || index > fCount)
		return false;
	_ChunkIfFar(std::abs(index - fGapStart), index);
	if (fChunks != NULL) {
		if (!(index == fCount ? fChunks->AppendOne(item) : fChunks->Insert(index, &item, 1)))
			return false;
		fCount++;
		_UnchunkIfSettled(index);
		return true;
	}
	if (!_Reserve(fCount + 1))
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
	if ((int64)fCount + added > INT32_MAX)
		return false;
	_ChunkIfFar(std::abs(index - fGapStart), index);
	void* const* run;
	if (fChunks != NULL) {
		// The chunks take one array; a list in several runs (or this one) is copied into one first.
		std::vector<void*> copy;
		void* const* items = NULL;
		if (list == this || list->_Run(0, &items) < added) {
			copy.resize((size_t)added);
			for (int32 i = 0, length; (length = list->_Run(i, &run)) > 0; i += length)
				memcpy(copy.data() + i, run, length * sizeof(void*));
			items = copy.data();
		}
		if (!fChunks->Insert(index, items, added))
			return false;
		fCount += added;
		_UnchunkIfSettled(index);
		return true;
	}
	if (!_Reserve(fCount + added))
		return false;
	if (list != this) {
		_MoveGap(index);
		for (int32 i = 0, length; (length = list->_Run(i, &run)) > 0; i += length)
			memcpy(fItems + index + i, run, length * sizeof(void*));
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
	if (count == 0)
		return true;
	if (count == fCount) {
		MakeEmpty();
		return true;
	}
	_ChunkIfFar(std::abs(index - fGapStart), index);
	if (fChunks != NULL) {
		fChunks->Remove(index, count);
		fCount -= count;
		_FlattenIfShort();
		_UnchunkIfSettled(index);
		return true;
	}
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
	if (fChunks != NULL)
		fChunks->Set(index, item);
	else
		fItems[_Slot(index)] = item;
	return true;
}

void
BList::MakeEmpty()
{
	fTravel = 0;
	if (fChunks != NULL) {
		delete fChunks;
		fChunks = NULL;
		fCapacity = 0;
	}
	fCount = 0;
	fGapStart = 0;
	_ShrinkIfSparse();
}

void
BList::SortItems(int (*compareFunc)(const void*, const void*))
{
	if (compareFunc == NULL || fCount < 2 || !_Flatten())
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
	if (fChunks != NULL) {
		void* a = fChunks->At(indexA);
		fChunks->Set(indexA, fChunks->At(indexB));
		fChunks->Set(indexB, a);
		return true;
	}
	std::swap(fItems[_Slot(indexA)], fItems[_Slot(indexB)]);
	return true;
}

bool
BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	if (fromIndex < 0 || fromIndex >= fCount || toIndex < 0 || toIndex >= fCount)
		return false;
	if (fromIndex == toIndex)
		return true;
	_ChunkIfFar(fCount - fGapStart + std::abs(fromIndex - toIndex), -1);
	if (fChunks != NULL) {
		void* item = fChunks->At(fromIndex);
		if (!fChunks->Insert(toIndex + (fromIndex < toIndex ? 1 : 0), &item, 1))
			return false;
		fChunks->Remove(fromIndex + (fromIndex < toIndex ? 0 : 1), 1);
		return true;
	}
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
	if (fChunks != NULL)
		return fChunks->IndexOf(item);
	void* const* run;
	for (int32 i = 0, length; (length = _Run(i, &run)) > 0; i += length) {
		for (int32 k = 0; k < length; k++) {
			if (run[k] == item)
				return i + k;
		}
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
