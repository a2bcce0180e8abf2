#include "CLVOutlineIndex.h"

#include "CLVListItem.h"

#include <List.h>

#include <algorithm>
#include <stdint.h>

namespace {

const uint32 kNoLevel = UINT32_MAX;

size_t
TreeCapacityFor(int32 count)
{
	size_t capacity = 1;
	while (capacity < (size_t)count)
		capacity <<= 1;
	return capacity;
}

}  // namespace


// #pragma mark - PositionMap


CLVOutlineIndex::PositionMap::PositionMap()
	:
	fUsed(0)
{
}


size_t
CLVOutlineIndex::PositionMap::SlotOf(const void* key) const
{
	// A 64-bit finalizer: heap pointers differ mostly in their middle bits.
	uint64_t hash = (uint64_t)(uintptr_t)key;
	hash ^= hash >> 33;
	hash *= 0xff51afd7ed558ccdULL;
	hash ^= hash >> 33;
	return (size_t)hash & (fSlots.size() - 1);
}


int32
CLVOutlineIndex::PositionMap::Find(const void* key) const
{
	if (fSlots.empty() || key == NULL)
		return -1;
	const size_t mask = fSlots.size() - 1;
	for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
		if (fSlots[slot].key == key)
			return fSlots[slot].value;
		if (fSlots[slot].key == NULL)
			return -1;
	}
}


void
CLVOutlineIndex::PositionMap::Set(const void* key, int32 value)
{
	if ((fUsed + 1) * 2 > fSlots.size())
		Grow();
	const size_t mask = fSlots.size() - 1;
	for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
		if (fSlots[slot].key == key) {
			fSlots[slot].value = value;
			return;
		}
		if (fSlots[slot].key == NULL) {
			fSlots[slot].key = key;
			fSlots[slot].value = value;
			fUsed++;
			return;
		}
	}
}


void
CLVOutlineIndex::PositionMap::Erase(const void* key)
{
	if (fSlots.empty() || key == NULL)
		return;
	const size_t mask = fSlots.size() - 1;
	size_t hole = SlotOf(key);
	while (fSlots[hole].key != key) {
		if (fSlots[hole].key == NULL)
			return;
		hole = (hole + 1) & mask;
	}
	fSlots[hole].key = NULL;
	fUsed--;

	// Backward shift: pull later entries of the probe run into the hole unless their home slot lies
	// cyclically after the hole, so that no lookup meets an empty slot before its key.
	for (size_t slot = (hole + 1) & mask; fSlots[slot].key != NULL; slot = (slot + 1) & mask) {
		const size_t home = SlotOf(fSlots[slot].key);
		const bool homeAfterHole = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
		if (homeAfterHole)
			continue;
		fSlots[hole] = fSlots[slot];
		fSlots[slot].key = NULL;
		hole = slot;
	}
}


void
CLVOutlineIndex::PositionMap::Clear()
{
	std::vector<Slot>().swap(fSlots);
	fUsed = 0;
}


void
CLVOutlineIndex::PositionMap::Grow()
{
	std::vector<Slot> old;
	old.swap(fSlots);
	fSlots.assign(old.empty() ? 64 : old.size() * 2, Slot{NULL, -1});
	fUsed = 0;
	for (const Slot& slot : old) {
		if (slot.key != NULL)
			Set(slot.key, slot.value);
	}
}


// #pragma mark - CLVOutlineIndex


CLVOutlineIndex::CLVOutlineIndex(const BList* fullList)
	:
	fList(fullList),
	fLeafBase(1),
	fTreeStale(true),
	fMapValid(0)
{
}


CLVListItem*
CLVOutlineIndex::ItemAt(int32 position) const
{
	return static_cast<CLVListItem*>(fList->ItemAtFast(position));
}


uint32
CLVOutlineIndex::LevelAt(int32 position) const
{
	return ItemAt(position)->OutlineLevel();
}


void
CLVOutlineIndex::Inserted(int32 position, int32 count, const uint8* visible)
{
	const int32 oldCount = Count();
	if (visible != NULL)
		fVisible.insert(fVisible.begin() + position, visible, visible + count);
	else
		fVisible.insert(fVisible.begin() + position, (size_t)count, (uint8)0);

	const bool appended = position == oldCount;
	if (appended && !fTreeStale && (size_t)(oldCount + count) <= fLeafBase) {
		for (int32 p = position; p < position + count; p++)
			SetLeaf(p);
	} else
		fTreeStale = true;

	if (appended && fMapValid == oldCount) {
		for (int32 p = position; p < position + count; p++)
			fMap.Set(ItemAt(p), p);
		fMapValid = oldCount + count;
	} else
		LowerMapMark(position);
}


void
CLVOutlineIndex::Removing(int32 position, int32 count)
{
	const int32 oldCount = Count();
	for (int32 p = position; p < position + count; p++)
		fMap.Erase(ItemAt(p));
	fVisible.erase(fVisible.begin() + position, fVisible.begin() + position + count);

	if (position + count == oldCount && !fTreeStale) {
		for (int32 p = position; p < position + count; p++)
			ClearLeaf(p);
	} else
		fTreeStale = true;
	LowerMapMark(position);
}


void
CLVOutlineIndex::Reordered(const uint8* visible)
{
	fVisible.assign(visible, visible + Count());
	fTreeStale = true;
	fMapValid = 0;
}


void
CLVOutlineIndex::Cleared()
{
	std::vector<uint8>().swap(fVisible);
	fMap.Clear();
	fMapValid = 0;
	fTreeStale = true;
}


void
CLVOutlineIndex::LowerMapMark(int32 position)
{
	if (position < fMapValid)
		fMapValid = position;
}


int32
CLVOutlineIndex::IndexOf(const CLVListItem* item)
{
	if (item == NULL)
		return -1;
	int32 position = fMap.Find(item);
	if (position >= 0 && position < fMapValid && ItemAt(position) == item)
		return position;

	const int32 count = Count();
	if (fMapValid < count) {
		for (int32 p = fMapValid; p < count; p++)
			fMap.Set(ItemAt(p), p);
		fMapValid = count;
		position = fMap.Find(item);
		if (position >= 0 && ItemAt(position) == item)
			return position;
	}
	// Every row has a right entry now, so an entry left is one of a removed item.
	if (position >= 0)
		fMap.Erase(item);
	return -1;
}


// #pragma mark - segment tree


void
CLVOutlineIndex::EnsureTree()
{
	if (fTreeStale)
		RebuildTree();
}


void
CLVOutlineIndex::RebuildTree()
{
	const int32 count = Count();
	fLeafBase = TreeCapacityFor(count);
	fMinLevel.assign(fLeafBase * 2, kNoLevel);
	fVisibleCount.assign(fLeafBase * 2, 0);
	for (int32 p = 0; p < count; p++) {
		fMinLevel[fLeafBase + p] = LevelAt(p);
		fVisibleCount[fLeafBase + p] = fVisible[(size_t)p];
	}
	for (size_t node = fLeafBase - 1; node >= 1; node--) {
		fMinLevel[node] = std::min(fMinLevel[2 * node], fMinLevel[2 * node + 1]);
		fVisibleCount[node] = fVisibleCount[2 * node] + fVisibleCount[2 * node + 1];
	}
	fTreeStale = false;
}


void
CLVOutlineIndex::UpdateAncestors(size_t leaf)
{
	for (size_t node = leaf / 2; node >= 1; node /= 2) {
		fMinLevel[node] = std::min(fMinLevel[2 * node], fMinLevel[2 * node + 1]);
		fVisibleCount[node] = fVisibleCount[2 * node] + fVisibleCount[2 * node + 1];
	}
}


void
CLVOutlineIndex::SetLeaf(int32 position)
{
	const size_t leaf = fLeafBase + position;
	fMinLevel[leaf] = LevelAt(position);
	fVisibleCount[leaf] = fVisible[(size_t)position];
	UpdateAncestors(leaf);
}


void
CLVOutlineIndex::ClearLeaf(int32 position)
{
	const size_t leaf = fLeafBase + position;
	fMinLevel[leaf] = kNoLevel;
	fVisibleCount[leaf] = 0;
	UpdateAncestors(leaf);
}


// Each descent below visits O(log n) nodes: a node that lies wholly inside the searched range either fails
// at once on its aggregate or is certain to contain the answer.
int32
CLVOutlineIndex::LastBelowLevel(size_t node, int32 lo, int32 hi, int32 end, uint32 level) const
{
	if (lo >= end || fMinLevel[node] >= level)
		return -1;
	if (hi - lo == 1)
		return lo;
	const int32 mid = lo + (hi - lo) / 2;
	const int32 found = LastBelowLevel(2 * node + 1, mid, hi, end, level);
	return found >= 0 ? found : LastBelowLevel(2 * node, lo, mid, end, level);
}


int32
CLVOutlineIndex::FirstAtMostLevel(size_t node, int32 lo, int32 hi, int32 from, uint32 level) const
{
	if (hi <= from || fMinLevel[node] > level)
		return -1;
	if (hi - lo == 1)
		return lo;
	const int32 mid = lo + (hi - lo) / 2;
	const int32 found = FirstAtMostLevel(2 * node, lo, mid, from, level);
	return found >= 0 ? found : FirstAtMostLevel(2 * node + 1, mid, hi, from, level);
}


int32
CLVOutlineIndex::FirstVisible(size_t node, int32 lo, int32 hi, int32 from) const
{
	if (hi <= from || fVisibleCount[node] == 0)
		return -1;
	if (hi - lo == 1)
		return lo;
	const int32 mid = lo + (hi - lo) / 2;
	const int32 found = FirstVisible(2 * node, lo, mid, from);
	return found >= 0 ? found : FirstVisible(2 * node + 1, mid, hi, from);
}


int32
CLVOutlineIndex::SuperitemOf(int32 position)
{
	EnsureTree();
	const uint32 level = fMinLevel[fLeafBase + position];
	if (level == 0)
		return -1;
	return LastBelowLevel(1, 0, (int32)fLeafBase, position, level);
}


int32
CLVOutlineIndex::NextAtMostLevel(int32 from, uint32 level)
{
	const int32 count = Count();
	if (from >= count)
		return count;
	EnsureTree();
	const int32 found = FirstAtMostLevel(1, 0, (int32)fLeafBase, from, level);
	return found < 0 || found > count ? count : found;
}


int32
CLVOutlineIndex::SubtreeEnd(int32 position)
{
	EnsureTree();
	return NextAtMostLevel(position + 1, fMinLevel[fLeafBase + position]);
}


uint32
CLVOutlineIndex::MinLevel(int32 begin, int32 end)
{
	EnsureTree();
	uint32 level = kNoLevel;
	for (size_t lo = fLeafBase + begin, hi = fLeafBase + end; lo < hi; lo /= 2, hi /= 2) {
		if (lo & 1)
			level = std::min(level, fMinLevel[lo++]);
		if (hi & 1)
			level = std::min(level, fMinLevel[--hi]);
	}
	return level;
}


void
CLVOutlineIndex::SetVisible(int32 position, bool visible)
{
	fVisible[(size_t)position] = visible ? 1 : 0;
	if (!fTreeStale) {
		const size_t leaf = fLeafBase + position;
		fVisibleCount[leaf] = visible ? 1 : 0;
		UpdateAncestors(leaf);
	}
}


int32
CLVOutlineIndex::VisibleBefore(int32 position)
{
	EnsureTree();
	int32 sum = 0;
	for (size_t lo = fLeafBase, hi = fLeafBase + position; lo < hi; lo /= 2, hi /= 2) {
		if (lo & 1)
			sum += fVisibleCount[lo++];
		if (hi & 1)
			sum += fVisibleCount[--hi];
	}
	return sum;
}


int32
CLVOutlineIndex::NextVisible(int32 from, int32 end)
{
	if (from >= end)
		return end;
	EnsureTree();
	const int32 found = FirstVisible(1, 0, (int32)fLeafBase, from);
	return found < 0 || found >= end ? end : found;
}
