#include "CLVOutlineIndexPrivate.h"

#include "CLVListItem.h"
#include "OutlineAssertPrivate.h"

#include <List.h>

#include <algorithm>
#include <stdint.h>

namespace {

const uint32 kNoLevel = UINT32_MAX;
const int32 kTreeFresh = INT32_MAX;
// Shifts a lookup may have to apply before the map is rebuilt.
const size_t kMaxShifts = 64;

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


CLVOutlineIndex::PositionMap::Slot*
CLVOutlineIndex::PositionMap::Find(const void* key)
{
	if (fSlots.empty() || key == NULL)
		return NULL;
	const size_t mask = fSlots.size() - 1;
	for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
		if (fSlots[slot].key == key)
			return &fSlots[slot];
		if (fSlots[slot].key == NULL)
			return NULL;
	}
}


void
CLVOutlineIndex::PositionMap::Set(const void* key, int32 position, int32 epoch)
{
	if ((fUsed + 1) * 2 > fSlots.size())
		Grow();
	const size_t mask = fSlots.size() - 1;
	for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
		if (fSlots[slot].key == key || fSlots[slot].key == NULL) {
			if (fSlots[slot].key == NULL)
				fUsed++;
			fSlots[slot] = Slot{key, position, epoch};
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
	fSlots.assign(old.empty() ? 64 : old.size() * 2, Slot{NULL, -1, 0});
	fUsed = 0;
	for (const Slot& slot : old) {
		if (slot.key != NULL)
			Set(slot.key, slot.position, slot.epoch);
	}
}


// #pragma mark - CLVOutlineIndex


CLVOutlineIndex::CLVOutlineIndex(const BList* fullList)
	:
	fList(fullList),
	fMinLevel(2, kNoLevel),
	fVisibleCount(2, 0),
	fLeafBase(1),
	fTreeStaleFrom(kTreeFresh),
	fTreeExtent(0),
	fMapComplete(true),
	fMapRebuilds(0)
{
}


CLVListItem*
CLVOutlineIndex::ItemAt(int32 position) const
{
	return static_cast<CLVListItem*>(fList->ItemAtFast(position));
}


void
CLVOutlineIndex::Inserted(int32 position, int32 count, const uint8* visible)
{
	const int32 oldCount = Count();
	std::vector<uint32> levels((size_t)count);
	for (int32 i = 0; i < count; i++)
		levels[(size_t)i] = ItemAt(position + i)->OutlineLevel();
	fLevels.insert(fLevels.begin() + position, levels.begin(), levels.end());
	if (visible != NULL)
		fVisible.insert(fVisible.begin() + position, visible, visible + count);
	else
		fVisible.insert(fVisible.begin() + position, (size_t)count, (uint8)0);

	const bool appended = position == oldCount;
	if (appended && fTreeStaleFrom == kTreeFresh && (size_t)(oldCount + count) <= fLeafBase) {
		for (int32 p = position; p < position + count; p++)
			SetLeaf(p);
		fTreeExtent = Count();
	} else
		MarkTreeStale(position);

	if (fMapComplete) {
		if (!appended)
			fShifts.push_back({position, count});
		const int32 epoch = (int32)fShifts.size();
		for (int32 p = position; p < position + count; p++)
			fMap.Set(ItemAt(p), p, epoch);
	}
}


void
CLVOutlineIndex::Removing(int32 position, int32 count)
{
	const int32 oldCount = Count();
	for (int32 p = position; p < position + count; p++)
		fMap.Erase(ItemAt(p));
	fLevels.erase(fLevels.begin() + position, fLevels.begin() + position + count);
	fVisible.erase(fVisible.begin() + position, fVisible.begin() + position + count);

	const bool atEnd = position + count == oldCount;
	if (atEnd && fTreeStaleFrom == kTreeFresh) {
		for (int32 p = position; p < position + count; p++)
			ClearLeaf(p);
		fTreeExtent = Count();
	} else
		MarkTreeStale(position);

	if (fMapComplete && !atEnd)
		fShifts.push_back({position + count, -count});
}


void
CLVOutlineIndex::Reordered(const uint8* visible)
{
	const int32 count = Count();
	for (int32 p = 0; p < count; p++)
		fLevels[(size_t)p] = ItemAt(p)->OutlineLevel();
	fVisible.assign(visible, visible + count);
	MarkTreeStale(0);
	fMapComplete = false;
	fShifts.clear();
}


void
CLVOutlineIndex::Cleared()
{
	std::vector<uint32>().swap(fLevels);
	std::vector<uint8>().swap(fVisible);
	fMap.Clear();
	fShifts.clear();
	fMapComplete = true;
	fLeafBase = 1;
	fMinLevel.assign(2, kNoLevel);
	fVisibleCount.assign(2, 0);
	fTreeStaleFrom = kTreeFresh;
	fTreeExtent = 0;
}


void
CLVOutlineIndex::RebuildMap()
{
	fMap.Clear();
	fShifts.clear();
	const int32 count = Count();
	for (int32 p = 0; p < count; p++)
		fMap.Set(ItemAt(p), p, 0);
	fMapComplete = true;
	fMapRebuilds++;
}


int32
CLVOutlineIndex::IndexOf(const CLVListItem* item)
{
	if (item == NULL)
		return -1;
	if (!fMapComplete || fShifts.size() > kMaxShifts)
		RebuildMap();
	PositionMap::Slot* slot = fMap.Find(item);
	if (slot == NULL)
		return -1;
	int32 position = slot->position;
	for (size_t i = (size_t)slot->epoch; i < fShifts.size(); i++) {
		if (position >= fShifts[i].from)
			position += fShifts[i].delta;
	}
	if (position < 0 || position >= Count() || ItemAt(position) != item) {
		// The log missed a change, which every change reported through Inserted, Removing and Reordered rules
		// out: a debug build says so; a release build starts over from the list.
		CLV_OUTLINE_ASSERT(!"the position map missed a change of the list");
		RebuildMap();
		slot = fMap.Find(item);
		if (slot == NULL)
			return -1;
		position = slot->position;
	}
	slot->position = position;
	slot->epoch = (int32)fShifts.size();
	return position;
}


// #pragma mark - segment tree


void
CLVOutlineIndex::MarkTreeStale(int32 position)
{
	if (position < fTreeStaleFrom)
		fTreeStaleFrom = position;
}


void
CLVOutlineIndex::Combine(size_t node)
{
	fMinLevel[node] = std::min(fMinLevel[2 * node], fMinLevel[2 * node + 1]);
	fVisibleCount[node] = fVisibleCount[2 * node] + fVisibleCount[2 * node + 1];
}


void
CLVOutlineIndex::EnsureTree()
{
	if (fTreeStaleFrom == kTreeFresh)
		return;
	const int32 count = Count();
	if ((size_t)count > fLeafBase) {
		RebuildTree();
		return;
	}
	// Recompute the stale leaves (and those of rows gone since) and every node above them.
	const int32 from = fTreeStaleFrom;
	const int32 to = std::max(count, fTreeExtent);
	if (from < to) {
		for (int32 p = from; p < to; p++) {
			fMinLevel[fLeafBase + p] = p < count ? fLevels[(size_t)p] : kNoLevel;
			fVisibleCount[fLeafBase + p] = p < count ? fVisible[(size_t)p] : 0;
		}
		for (size_t lo = (fLeafBase + from) / 2, hi = (fLeafBase + to - 1) / 2; lo >= 1; lo /= 2, hi /= 2) {
			for (size_t node = lo; node <= hi; node++)
				Combine(node);
		}
	}
	fTreeExtent = count;
	fTreeStaleFrom = kTreeFresh;
}


void
CLVOutlineIndex::RebuildTree()
{
	const int32 count = Count();
	fLeafBase = TreeCapacityFor(count);
	fMinLevel.assign(fLeafBase * 2, kNoLevel);
	fVisibleCount.assign(fLeafBase * 2, 0);
	for (int32 p = 0; p < count; p++) {
		fMinLevel[fLeafBase + p] = fLevels[(size_t)p];
		fVisibleCount[fLeafBase + p] = fVisible[(size_t)p];
	}
	for (size_t node = fLeafBase - 1; node >= 1; node--)
		Combine(node);
	fTreeExtent = count;
	fTreeStaleFrom = kTreeFresh;
}


void
CLVOutlineIndex::UpdateAncestors(size_t leaf)
{
	for (size_t node = leaf / 2; node >= 1; node /= 2)
		Combine(node);
}


void
CLVOutlineIndex::SetLeaf(int32 position)
{
	const size_t leaf = fLeafBase + position;
	fMinLevel[leaf] = fLevels[(size_t)position];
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
	return LastBelowLevel(position, fLevels[(size_t)position]);
}


int32
CLVOutlineIndex::LastBelowLevel(int32 end, uint32 level)
{
	if (end <= 0 || level == 0)
		return -1;
	EnsureTree();
	return LastBelowLevel(1, 0, (int32)fLeafBase, end, level);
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
	return NextAtMostLevel(position + 1, fLevels[(size_t)position]);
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


// A stale tree is recomputed from the leaves at fTreeStaleFrom on; a leaf below that mark must be right, and
// nodes above it that lie over stale leaves are recomputed with them.
void
CLVOutlineIndex::SetVisible(int32 position, bool visible)
{
	fVisible[(size_t)position] = visible ? 1 : 0;
	if (position < fTreeStaleFrom) {
		const size_t leaf = fLeafBase + position;
		fVisibleCount[leaf] = visible ? 1 : 0;
		UpdateAncestors(leaf);
	}
}


void
CLVOutlineIndex::SetLevel(int32 position, uint32 level)
{
	fLevels[(size_t)position] = level;
	if (position < fTreeStaleFrom) {
		const size_t leaf = fLeafBase + position;
		fMinLevel[leaf] = level;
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


// #pragma mark - self-check


const char*
CLVOutlineIndex::Inconsistency() const
{
	const int32 count = Count();
	if (fLevels.size() != fVisible.size() || count != fList->CountItems())
		return "the index holds another number of rows than the full list";
	for (int32 p = 0; p < count; p++) {
		if (fLevels[(size_t)p] != ItemAt(p)->OutlineLevel())
			return "a row's level in the index is not the level the row holds";
		if (fVisible[(size_t)p] > 1)
			return "a visible flag that is neither 0 nor 1";
	}

	// Leaves below the stale mark must be right; with no mark, every node too.
	const int32 fresh = std::min(std::min(fTreeStaleFrom, count), (int32)fLeafBase);
	for (int32 p = 0; p < fresh; p++) {
		if (fMinLevel[fLeafBase + p] != fLevels[(size_t)p] || fVisibleCount[fLeafBase + p] != fVisible[(size_t)p])
			return "a tree leaf disagrees with its row";
	}
	if (fTreeStaleFrom == kTreeFresh) {
		if ((size_t)count > fLeafBase)
			return "a fresh tree with fewer leaves than rows";
		for (size_t leaf = fLeafBase + count; leaf < 2 * fLeafBase; leaf++) {
			if (fMinLevel[leaf] != kNoLevel || fVisibleCount[leaf] != 0)
				return "a tree leaf past the last row holds a row";
		}
		for (size_t node = fLeafBase - 1; node >= 1; node--) {
			if (fMinLevel[node] != std::min(fMinLevel[2 * node], fMinLevel[2 * node + 1])
				|| fVisibleCount[node] != fVisibleCount[2 * node] + fVisibleCount[2 * node + 1])
				return "a tree node is not the sum of its children";
		}
	}

	if (fMapComplete) {
		if (fMap.Used() != (size_t)count)
			return "the position map holds another number of rows than the list";
		for (int32 p = 0; p < count; p++) {
			const PositionMap::Slot* slot = fMap.Find(ItemAt(p));
			if (slot == NULL)
				return "a row is missing from the position map";
			int32 position = slot->position;
			for (size_t i = (size_t)slot->epoch; i < fShifts.size(); i++) {
				if (position >= fShifts[i].from)
					position += fShifts[i].delta;
			}
			if (position != p)
				return "the position map gives a row another position";
		}
	}
	return NULL;
}
