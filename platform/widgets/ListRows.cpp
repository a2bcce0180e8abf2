#include "widgets/ListRows.h"

#include <ListItem.h>

#include <algorithm>

ListRows::ListRows(BListView* owner)
	: fOwner(owner), fContentHeight(0.0), fUntracked(0), fTopsValid(0), fHintsValid(0)
{
}

ListRows::~ListRows()
{
	Clear();
}

void ListRows::Tag(BListItem* item)
{
	if (item->fOwner == NULL) {
		item->fOwner = fOwner;
		item->fIndexHint = -1;
	} else {
		fUntracked++;
	}
	fContentHeight += (double)item->fHeight + 1.0;
}

void ListRows::Untag(BListItem* item)
{
	if (item->fOwner == fOwner) {
		item->fOwner = NULL;
		item->fIndexHint = -1;
	}
}

void ListRows::LowerTopsMark(int32 index) const
{
	if (index < fTopsValid)
		fTopsValid = std::max<int32>(index, 0);
}

void ListRows::LowerHintsMark(int32 index) const
{
	if (index < fHintsValid)
		fHintsValid = std::max<int32>(index, 0);
}

bool ListRows::OpenGap(int32 index, int32 count)
{
	if (index < 0 || index > Count() || count <= 0)
		return false;
	if (index == Count() && count == 1) {
		fItems.push_back(NULL);
		fTops.push_back(0.0);
	} else {
		fItems.insert(fItems.begin() + index, (size_t)count, NULL);
		fTops.resize(fItems.size());
	}
	return true;
}

// Tags the items just put into [index, index + count) and moves the cache marks.
void ListRows::FillGap(int32 index, int32 count)
{
	bool appending = index + count == Count() && fHintsValid == index;
	for (int32 i = index; i < index + count; i++)
		Tag(fItems[(size_t)i]);
	LowerTopsMark(index);
	if (appending) {
		// The hints of the rows before stay right; the new rows can be given theirs at once.
		for (int32 i = index; i < index + count; i++) {
			if (fItems[(size_t)i]->fOwner == fOwner)
				fItems[(size_t)i]->fIndexHint = i;
		}
		fHintsValid = Count();
	} else {
		LowerHintsMark(index);
	}
}

bool ListRows::Insert(int32 index, BListItem* const* items, int32 count)
{
	if (count == 0)
		return index >= 0 && index <= Count();
	if (items == NULL || !OpenGap(index, count))
		return false;
	std::copy(items, items + count, fItems.begin() + index);
	FillGap(index, count);
	return true;
}

bool ListRows::InsertFromList(int32 index, void* const* items, int32 count)
{
	if (count == 0)
		return index >= 0 && index <= Count();
	if (items == NULL || !OpenGap(index, count))
		return false;
	for (int32 i = 0; i < count; i++)
		fItems[(size_t)(index + i)] = static_cast<BListItem*>(items[i]);
	FillGap(index, count);
	return true;
}

void ListRows::Remove(int32 index, int32 count)
{
	if (index < 0 || count <= 0 || index + count > Count())
		return;
	for (int32 i = index; i < index + count; i++) {
		BListItem* item = fItems[(size_t)i];
		fContentHeight -= (double)item->fHeight + 1.0;
		Untag(item);
	}
	fItems.erase(fItems.begin() + index, fItems.begin() + index + count);
	fTops.resize(fItems.size());
	LowerTopsMark(index);
	LowerHintsMark(index);
	if (fItems.empty()) {
		fContentHeight = 0.0;
		fUntracked = 0;
	}
}

void ListRows::Clear()
{
	for (BListItem* item : fItems)
		Untag(item);
	fItems.clear();
	fTops.clear();
	fTopsValid = 0;
	fHintsValid = 0;
	fContentHeight = 0.0;
	fUntracked = 0;
}

void ListRows::Swap(int32 a, int32 b)
{
	if (a == b)
		return;
	std::swap(fItems[(size_t)a], fItems[(size_t)b]);
	LowerTopsMark(std::min(a, b) + 1);
	if (std::max(a, b) < fHintsValid && fUntracked == 0) {
		fItems[(size_t)a]->fIndexHint = a;
		fItems[(size_t)b]->fIndexHint = b;
	} else {
		LowerHintsMark(std::min(a, b));
	}
}

void ListRows::Move(int32 from, int32 to)
{
	if (from == to)
		return;
	auto base = fItems.begin();
	if (from < to)
		std::rotate(base + from, base + from + 1, base + to + 1);
	else
		std::rotate(base + to, base + from, base + from + 1);
	LowerTopsMark(std::min(from, to));
	LowerHintsMark(std::min(from, to));
}

BListItem* ListRows::Replace(int32 index, BListItem* item)
{
	BListItem* old = fItems[(size_t)index];
	if (old == item)
		return old;
	fContentHeight -= (double)old->fHeight + 1.0;
	Untag(old);
	fItems[(size_t)index] = item;
	Tag(item);
	LowerTopsMark(index + 1);
	if (index < fHintsValid && item->fOwner == fOwner)
		item->fIndexHint = index;
	else
		LowerHintsMark(index);
	return old;
}

namespace {

typedef int (*CompareFunc)(const void*, const void*);

// Runs this short are put in order by insertion before merging starts.
const size_t kInsertionRun = 8;
// How far ahead a merge fetches the items it is about to compare: the comparisons read the items, which lie
// anywhere in memory, so the wait for them is what a large sort spends most of its time on.
const size_t kPrefetchDistance = 8;

void InsertionSort(BListItem** items, size_t count, CompareFunc compare)
{
	for (size_t i = 1; i < count; i++) {
		BListItem* item = items[i];
		size_t j = i;
		// Only a strictly greater item moves past, so equal items keep their order.
		while (j > 0 && compare(&items[j - 1], &item) > 0) {
			items[j] = items[j - 1];
			j--;
		}
		items[j] = item;
	}
}

// Merges the ordered runs [left, middle) and [middle, right) of from into to; ties take the left run first.
void Merge(BListItem** from, BListItem** to, size_t left, size_t middle, size_t right, CompareFunc compare)
{
	size_t i = left;
	size_t j = middle;
	size_t out = left;
	while (i < middle && j < right) {
		if (i + kPrefetchDistance < middle)
			__builtin_prefetch(from[i + kPrefetchDistance]);
		if (j + kPrefetchDistance < right)
			__builtin_prefetch(from[j + kPrefetchDistance]);
		if (compare(&from[j], &from[i]) < 0)
			to[out++] = from[j++];
		else
			to[out++] = from[i++];
	}
	while (i < middle)
		to[out++] = from[i++];
	while (j < right)
		to[out++] = from[j++];
}

}  // namespace

// A bottom-up merge sort: stable, one buffer of n pointers, and no assumption that compare is consistent
// (a comparison that contradicts itself gives some order, never a read outside the array).
void ListRows::Sort(int (*compare)(const void*, const void*))
{
	size_t count = fItems.size();
	if (compare == NULL || count < 2)
		return;
	for (size_t start = 0; start < count; start += kInsertionRun)
		InsertionSort(fItems.data() + start, std::min(kInsertionRun, count - start), compare);
	if (count > kInsertionRun) {
		std::vector<BListItem*> buffer(count);
		BListItem** from = fItems.data();
		BListItem** to = buffer.data();
		for (size_t width = kInsertionRun; width < count; width *= 2) {
			for (size_t left = 0; left < count; left += 2 * width) {
				size_t middle = std::min(left + width, count);
				size_t right = std::min(left + 2 * width, count);
				Merge(from, to, left, middle, right, compare);
			}
			std::swap(from, to);
		}
		if (from != fItems.data())
			fItems.swap(buffer);
	}
	LowerTopsMark(0);
	LowerHintsMark(0);
}

void ListRows::RewriteHints() const
{
	int32 count = Count();
	for (int32 i = fHintsValid; i < count; i++) {
		BListItem* item = fItems[(size_t)i];
		if (item->fOwner == fOwner)
			item->fIndexHint = i;
	}
	fHintsValid = count;
}

int32 ListRows::IndexOf(const BListItem* item) const
{
	if (item == NULL)
		return -1;
	if (fUntracked > 0) {
		auto found = std::find(fItems.begin(), fItems.end(), item);
		return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
	}
	if (item->fOwner != fOwner)
		return -1;
	int32 hint = item->fIndexHint;
	if (hint < 0 || hint >= fHintsValid || fItems[(size_t)hint] != item) {
		RewriteHints();
		hint = item->fIndexHint;
	}
	return hint >= 0 && hint < Count() && fItems[(size_t)hint] == item ? hint : -1;
}

void ListRows::ExtendTopsThrough(int32 index) const
{
	if (index < fTopsValid)
		return;
	int32 i = fTopsValid;
	double top = i == 0 ? 0.0 : fTops[(size_t)i - 1] + (double)fItems[(size_t)i - 1]->fHeight + 1.0;
	for (; i <= index; i++) {
		fTops[(size_t)i] = top;
		top += (double)fItems[(size_t)i]->fHeight + 1.0;
	}
	fTopsValid = index + 1;
}

double ListRows::Top(int32 index) const
{
	ExtendTopsThrough(index);
	return fTops[(size_t)index];
}

int32 ListRows::IndexAtY(double y) const
{
	int32 count = Count();
	if (count == 0 || y < 0.0 || y >= fContentHeight)
		return -1;
	// Extend the valid prefix only as far as y needs, then search it.
	while (fTopsValid < count) {
		if (fTopsValid > 0 && fTops[(size_t)fTopsValid - 1] > y)
			break;
		ExtendTopsThrough(std::min<int32>(count - 1, fTopsValid + std::max<int32>(64, fTopsValid / 8)));
	}
	auto end = fTops.begin() + fTopsValid;
	auto after = std::upper_bound(fTops.begin(), end, y);
	return (int32)(after - fTops.begin()) - 1;
}

void ListRows::HeightChanged(const BListItem* item, float oldHeight)
{
	fContentHeight += (double)item->fHeight - (double)oldHeight;
	int32 hint = item->fIndexHint;
	if (hint >= 0 && hint < fHintsValid && fItems[(size_t)hint] == item)
		LowerTopsMark(hint + 1);
	else
		LowerTopsMark(fHintsValid + 1);  // the item sits at fHintsValid or later
}

void ListRows::Refresh()
{
	if (fUntracked == 0)
		return;
	double total = 0.0;
	for (const BListItem* item : fItems)
		total += (double)item->fHeight + 1.0;
	fContentHeight = total;
	fTopsValid = 0;
}
