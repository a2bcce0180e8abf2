#include "app/ListChunks.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <new>

namespace app {

namespace {

// Two neighbours merge when one holds less than this and both fit in kMergedAtMost (room is left for the
// insertions that may follow).
const int32 kLowCount = ListChunks::kChunkCapacity / 4;
const int32 kMergedAtMost = ListChunks::kChunkCapacity * 3 / 4;
// After a far jump: a change within kNear items of the one before is near, and kSettle near ones in a row make
// the list one array again. Beyond kNear, moving a gap costs more than a chunk's copy.
const int32 kNear = ListChunks::kChunkCapacity;
const int32 kSettle = 4;

// A chunk made for count items keeps a quarter more room, up to the capacity.
int32
RoomFor(int32 count)
{
	return std::min(ListChunks::kChunkCapacity, std::max<int32>(count + count / 4, 16));
}

// The items of a chunk with others inserted at offset, read as one sequence.
struct Joined {
	void* const* head;
	int32 headCount;
	void* const* middle;
	int32 middleCount;
	void* const* tail;
	int32 tailCount;

	void
	CopyRange(int32 from, int32 count, void** out) const
	{
		const struct {
			void* const* items;
			int32 count;
		} parts[3] = {{head, headCount}, {middle, middleCount}, {tail, tailCount}};
		for (const auto& part : parts) {
			if (count == 0)
				return;
			if (from >= part.count) {
				from -= part.count;
				continue;
			}
			const int32 taken = std::min(count, part.count - from);
			memcpy(out, part.items + from, taken * sizeof(void*));
			out += taken;
			count -= taken;
			from = 0;
		}
	}
};

}  // namespace

ListChunks::ListChunks() :
	fTopBit(0),
	fCount(0),
	fStorage(NULL),
	fStorageCapacity(0),
	fSettling(-1),
	fLastChange(0),
	fLiveSlices(0),
	fSlicesMade(0),
	fHint(0)
{
}

ListChunks*
ListChunks::Adopt(void** storage, int32 firstCount, int32 secondStart, int32 secondCount)
{
	ListChunks* chunks = new (std::nothrow) ListChunks;
	if (chunks == NULL)
		return NULL;
	chunks->AddSlices(storage, firstCount);
	chunks->AddSlices(storage + secondStart, secondCount);
	if (!chunks->fChunks.empty() && chunks->fChunks.back().count == 0)
		chunks->fChunks.pop_back();
	chunks->fStorage = storage;
	chunks->fStorageCapacity = secondStart + secondCount;
	chunks->fLiveSlices = chunks->fSlicesMade = ((int32)chunks->fChunks.size() + 1) / 2;
	chunks->Rebuild();
	return chunks;
}

void
ListChunks::AddSlices(void** items, int32 count)
{
	for (int32 start = 0; start < count; start += kSliceLength) {
		const int32 length = std::min(kSliceLength, count - start);
		fChunks.push_back({items + start, length, length, true});
		fChunks.push_back({NULL, 0, 0, false});
		fCount += length;
	}
}

ListChunks::~ListChunks()
{
	for (Chunk& chunk : fChunks) {
		if (!chunk.slice)
			free(chunk.items);
	}
	free(fStorage);
}

void
ListChunks::Rebuild()
{
	const int32 chunks = (int32)fChunks.size();
	fTopBit = 1;
	while (fTopBit * 2 <= chunks)
		fTopBit *= 2;
	fTree.assign((size_t)fTopBit * 2, INT32_MAX);
	fTree[0] = 0;
	for (int32 i = 1; i <= chunks; i++)
		fTree[(size_t)i] = fChunks[(size_t)i - 1].count;
	for (int32 i = 1; i <= chunks; i++) {
		const int32 parent = i + (i & -i);
		if (parent <= chunks)
			fTree[(size_t)parent] += fTree[(size_t)i];
	}
	SetHint(0, 0);
}

void
ListChunks::AddToCount(int32 chunk, int32 delta)
{
	fChunks[(size_t)chunk].count += delta;
	fCount += delta;
	const int32 chunks = (int32)fChunks.size();
	for (int32 i = chunk + 1; i <= chunks; i += i & -i)
		fTree[(size_t)i] += delta;
}

void
ListChunks::Locate(int32 index, int32* chunk, int32* start) const
{
	const uint64 hint = fHint.load(std::memory_order_relaxed);
	const int32 hinted = (int32)(hint >> 32);
	const int32 hintedStart = (int32)(uint32)hint;
	if (index >= hintedStart) {
		const int32 next = hintedStart + fChunks[(size_t)hinted].count;
		if (index < next) {
			*chunk = hinted;
			*start = hintedStart;
			return;
		}
		// Reading on from the chunk before (over a spare entry between them).
		int32 after = hinted + 1;
		if (after + 1 < (int32)fChunks.size() && fChunks[(size_t)after].count == 0)
			after++;
		if (after < (int32)fChunks.size() && index < next + fChunks[(size_t)after].count) {
			*chunk = after;
			*start = next;
			SetHint(*chunk, *start);
			return;
		}
	}
	// The number of chunks whose items all lie before index; without branches, as a random index would
	// mispredict half of them.
	const int32* tree = fTree.data();
	int32 position = 0;
	int32 left = index;
	for (int32 step = fTopBit; step > 0; step >>= 1) {
		const int32 value = tree[position + step];
		const bool past = value <= left;
		position = past ? position + step : position;
		left = past ? left - value : left;
	}
	*chunk = position;
	*start = index - left;
	SetHint(*chunk, *start);
}

void*
ListChunks::FoundAt(int32 index) const
{
	int32 chunk;
	int32 start;
	Locate(index, &chunk, &start);
	return fChunks[(size_t)chunk].items[index - start];
}

void
ListChunks::Set(int32 index, void* item)
{
	int32 chunk;
	int32 start;
	Locate(index, &chunk, &start);
	fChunks[(size_t)chunk].items[index - start] = item;
}

int32
ListChunks::Run(int32 index, void* const** items) const
{
	if (index < 0 || index >= fCount)
		return 0;
	int32 chunk;
	int32 start;
	Locate(index, &chunk, &start);
	const Chunk& found = fChunks[(size_t)chunk];
	*items = found.items + (index - start);
	return found.count - (index - start);
}

void
ListChunks::CopyTo(void** out) const
{
	for (const Chunk& chunk : fChunks) {
		if (chunk.count == 0)
			continue;
		memcpy(out, chunk.items, chunk.count * sizeof(void*));
		out += chunk.count;
	}
}

int32
ListChunks::IndexOf(const void* item) const
{
	int32 start = 0;
	for (const Chunk& chunk : fChunks) {
		for (int32 i = 0; i < chunk.count; i++) {
			if (chunk.items[i] == item)
				return start + i;
		}
		start += chunk.count;
	}
	return -1;
}

// Gives the chunk room for needed items (at most the capacity): a slice becomes a chunk of its own.
bool
ListChunks::MakeRoom(Chunk& chunk, int32 needed)
{
	if (needed <= chunk.capacity)
		return true;
	const int32 capacity =
		chunk.slice ? RoomFor(needed) : std::min(kChunkCapacity, std::max(needed, chunk.capacity + chunk.capacity / 2));
	void** items;
	if (chunk.slice) {
		items = static_cast<void**>(malloc(capacity * sizeof(void*)));
		if (items == NULL)
			return false;
		memcpy(items, chunk.items, chunk.count * sizeof(void*));
		Release(chunk);
	} else {
		items = static_cast<void**>(realloc(chunk.items, capacity * sizeof(void*)));
		if (items == NULL)
			return false;
	}
	chunk.items = items;
	chunk.capacity = capacity;
	chunk.slice = false;
	CopyOutSlices();
	return true;
}

int32
ListChunks::Prefix(int32 chunks) const
{
	int32 sum = 0;
	for (int32 i = chunks; i > 0; i -= i & -i)
		sum += fTree[(size_t)i];
	return sum;
}

// Appending fills chunks to kAppendFill, so that each keeps room for insertions among its items later, and
// touches the tree once per item (the last chunk's entry) and O(log chunks) per new chunk.
bool
ListChunks::Append(void* const* items, int32 count)
{
	int32 intoLast = 0;
	if (!fChunks.empty()) {
		Chunk& last = fChunks.back();
		intoLast = std::min(count, std::max(0, kAppendFill - last.count));
		if (intoLast > 0 && !MakeRoom(last, last.count + intoLast))
			return false;
	}
	const int32 pieces = (count - intoLast + kAppendFill - 1) / kAppendFill;
	std::vector<void**> storage;
	for (int32 p = 0; p < pieces; p++) {
		void** made = static_cast<void**>(malloc(kChunkCapacity * sizeof(void*)));
		if (made == NULL) {
			for (void** unused : storage)
				free(unused);
			return false;
		}
		storage.push_back(made);
	}
	if (intoLast > 0) {
		Chunk& last = fChunks.back();
		memcpy(last.items + last.count, items, intoLast * sizeof(void*));
		AddToCount((int32)fChunks.size() - 1, intoLast);
	}
	int32 from = intoLast;
	for (void** made : storage) {
		const int32 length = std::min(kAppendFill, count - from);
		memcpy(made, items + from, length * sizeof(void*));
		from += length;
		fChunks.push_back({made, length, kChunkCapacity, false});
		fCount += length;
		const int32 i = (int32)fChunks.size();
		if (i >= (int32)fTree.size())
			Rebuild();
		else
			fTree[(size_t)i] = length + Prefix(i - 1) - Prefix(i - (i & -i));
	}
	if (!fChunks.empty())
		SetHint((int32)fChunks.size() - 1, fCount - fChunks.back().count);
	return true;
}

bool
ListChunks::Insert(int32 index, void* const* items, int32 count)
{
	if (index == fCount)
		return Append(items, count);
	int32 chunk;
	int32 start;
	Locate(index, &chunk, &start);
	// At the front of a chunk, the end of the one before takes the items if it has room already.
	if (index == start && chunk > 0) {
		const Chunk& before = fChunks[(size_t)chunk - 1];
		if (before.count + count <= before.capacity) {
			chunk--;
			start -= before.count;
		}
	}
	const int32 offset = index - start;
	Chunk& target = fChunks[(size_t)chunk];
	if (target.count + count > kChunkCapacity)
		return Splice(chunk, offset, items, count);
	if (target.slice && SplitSlice(chunk, start, offset, items, count))
		return true;
	if (!MakeRoom(target, target.count + count))
		return false;
	memmove(target.items + offset + count, target.items + offset, (target.count - offset) * sizeof(void*));
	memcpy(target.items + offset, items, count * sizeof(void*));
	AddToCount(chunk, count);
	SetHint(chunk, start);
	return true;
}

// A slice next to a spare entry takes the items by being cut at offset: the shorter side and the items go into
// a block of their own, the other side stays in place, and the two pieces fill the slice's entry and the spare
// one, in order. False when no spare is next to it or out of memory, with nothing changed.
bool
ListChunks::SplitSlice(int32 chunk, int32 start, int32 offset, void* const* items, int32 count)
{
	const auto IsSpare = [this](int32 c) {
		return c >= 0 && c < (int32)fChunks.size() && fChunks[(size_t)c].count == 0 && !fChunks[(size_t)c].slice;
	};
	int32 first;
	if (IsSpare(chunk + 1))
		first = chunk;
	else if (IsSpare(chunk - 1))
		first = chunk - 1;
	else
		return false;
	// Neither piece is empty: offset is inside the slice, and an insertion at its front copies the head.
	const Chunk slice = fChunks[(size_t)chunk];
	const bool copyHead = offset < slice.count - offset;
	const int32 copied = (copyHead ? offset : slice.count - offset) + count;
	const int32 capacity = RoomFor(copied);
	void** block = static_cast<void**>(malloc(capacity * sizeof(void*)));
	if (block == NULL)
		return false;
	Chunk head;
	Chunk tail;
	if (copyHead) {
		memcpy(block, slice.items, offset * sizeof(void*));
		memcpy(block + offset, items, count * sizeof(void*));
		head = {block, copied, capacity, false};
		tail = {slice.items + offset, slice.count - offset, slice.count - offset, true};
	} else {
		memcpy(block, items, count * sizeof(void*));
		memcpy(block + count, slice.items + offset, (slice.count - offset) * sizeof(void*));
		head = {slice.items, offset, offset, true};
		tail = {block, copied, capacity, false};
	}
	// Each entry takes its piece with its old count, which AddToCount brings to the piece's along the tree.
	const Chunk pieces[2] = {head, tail};
	for (int32 p = 0; p < 2; p++) {
		Chunk& entry = fChunks[(size_t)first + p];
		const int32 old = entry.count;
		entry = pieces[p];
		entry.count = old;
		AddToCount(first + p, pieces[p].count - old);
	}
	SetHint(first, start);
	return true;
}

// The items do not fit in the chunk: they go into new chunks of their own before it, or, in its middle, the
// chunk and they are cut into chunks of equal size.
bool
ListChunks::Splice(int32 chunk, int32 offset, void* const* items, int32 count)
{
	const Chunk old = fChunks[(size_t)chunk];
	Joined joined = {NULL, 0, items, count, NULL, 0};
	int32 at = chunk;
	bool replaces = false;
	if (offset == old.count) {
		at = chunk + 1;
	} else if (offset > 0) {
		joined = {old.items, offset, items, count, old.items + offset, old.count - offset};
		replaces = true;
	}
	const int32 total = joined.headCount + joined.middleCount + joined.tailCount;
	const int32 pieces = (total + kChunkCapacity - 1) / kChunkCapacity;
	std::vector<Chunk> made((size_t)pieces);
	int32 from = 0;
	for (int32 p = 0; p < pieces; p++) {
		const int32 length = total / pieces + (p < total % pieces ? 1 : 0);
		const int32 capacity = RoomFor(length);
		void** storage = static_cast<void**>(malloc(capacity * sizeof(void*)));
		if (storage == NULL) {
			for (int32 q = 0; q < p; q++)
				free(made[(size_t)q].items);
			return false;
		}
		joined.CopyRange(from, length, storage);
		made[(size_t)p] = {storage, length, capacity, false};
		from += length;
	}
	if (replaces) {
		Release(fChunks[(size_t)chunk]);
		fChunks.erase(fChunks.begin() + chunk);
	}
	fChunks.insert(fChunks.begin() + at, made.begin(), made.end());
	fCount += count;
	Rebuild();
	CopyOutSlices();
	return true;
}

void
ListChunks::Remove(int32 index, int32 count)
{
	int32 chunk;
	int32 start;
	Locate(index, &chunk, &start);
	int32 offset = index - start;
	if (offset + count < fChunks[(size_t)chunk].count) {
		Chunk& target = fChunks[(size_t)chunk];
		memmove(target.items + offset, target.items + offset + count, (target.count - offset - count) * sizeof(void*));
		AddToCount(chunk, -count);
		if (target.count >= kLowCount || !MergeAround(chunk)) {
			SetHint(chunk, start);
			return;
		}
		Rebuild();
		CopyOutSlices();
		return;
	}
	// Across chunks: the first keeps its items before offset, those emptied go, the last loses its front.
	const int32 eraseFrom = offset == 0 ? chunk : chunk + 1;
	int32 c = chunk;
	for (int32 left = count; left > 0; c++, offset = 0) {
		Chunk& target = fChunks[(size_t)c];
		if (target.count == 0)
			continue;
		const int32 taken = std::min(left, target.count - offset);
		memmove(target.items + offset, target.items + offset + taken, (target.count - offset - taken) * sizeof(void*));
		target.count -= taken;
		left -= taken;
	}
	const int32 eraseTo = std::max(eraseFrom, fChunks[(size_t)c - 1].count > 0 ? c - 1 : c);
	for (int32 e = eraseFrom; e < eraseTo; e++)
		Release(fChunks[(size_t)e]);
	fChunks.erase(fChunks.begin() + eraseFrom, fChunks.begin() + eraseTo);
	fCount -= count;
	MergeAround(eraseFrom);
	Rebuild();
	CopyOutSlices();
}

// A chunk that ran low merges with a neighbour (the one after it first) when both fit. The caller rebuilds
// the tree when it did.
bool
ListChunks::MergeAround(int32 chunk)
{
	for (int32 first : {chunk, chunk - 1}) {
		if (first < 0 || first + 1 >= (int32)fChunks.size())
			continue;
		const Chunk& a = fChunks[(size_t)first];
		const Chunk& b = fChunks[(size_t)first + 1];
		if ((a.count < kLowCount || b.count < kLowCount) && a.count + b.count <= kMergedAtMost)
			return Merge(first);
	}
	return false;
}

bool
ListChunks::Merge(int32 first)
{
	Chunk& a = fChunks[(size_t)first];
	Chunk& b = fChunks[(size_t)first + 1];
	// A spare entry merges by going.
	if (a.count == 0)
		std::swap(a, b);
	if (b.count > 0) {
		if (!MakeRoom(a, a.count + b.count))
			return false;
		memcpy(a.items + a.count, b.items, b.count * sizeof(void*));
		a.count += b.count;
		Release(b);
	}
	fChunks.erase(fChunks.begin() + first + 1);
	return true;
}

// Frees a chunk's own storage, or lets go of a slice (the adopted array goes with its last slice).
void
ListChunks::Release(Chunk& chunk)
{
	if (!chunk.slice) {
		free(chunk.items);
	} else if (--fLiveSlices == 0) {
		free(fStorage);
		fStorage = NULL;
	}
	chunk.items = NULL;
	chunk.slice = false;
}

// Once fewer than half the slices are left, they are copied into chunks of their own and the array goes (the
// work is at most what the slices that went had cost).
void
ListChunks::CopyOutSlices()
{
	if (fStorage == NULL || fLiveSlices * 2 >= fSlicesMade)
		return;
	for (Chunk& chunk : fChunks) {
		if (!chunk.slice)
			continue;
		void** items = static_cast<void**>(malloc(RoomFor(chunk.count) * sizeof(void*)));
		if (items == NULL)
			return;
		memcpy(items, chunk.items, chunk.count * sizeof(void*));
		chunk.capacity = RoomFor(chunk.count);
		chunk.slice = false;
		chunk.items = items;
		if (--fLiveSlices == 0) {
			free(fStorage);
			fStorage = NULL;
		}
	}
}

bool
ListChunks::Settled(int32 index)
{
	if (fSettling < 0)
		return false;
	if (index > fLastChange + kNear || index < fLastChange - kNear) {
		fSettling = -1;
		return false;
	}
	fLastChange = index;
	return ++fSettling >= kSettle;
}

// Each chunk goes to its place in the array: the chunks before the gap's at their index, the others the
// gap's length later. Places and slices both rise with the chunks, so the slices that move down are moved
// first to last and those that move up last to first, each into room that is free or already left; the
// chunks of their own are copied in after them.
bool
ListChunks::Unchunk(int32 gapIndex, void*** items, int32* capacity, int32* gapStart)
{
	fSettling = -1;
	if (fStorage == NULL)
		return false;
	if (fStorageCapacity < fCount) {
		// The slices' offsets are taken first: the block may move.
		std::vector<ptrdiff_t> offsets;
		for (const Chunk& chunk : fChunks)
			offsets.push_back(chunk.slice ? chunk.items - fStorage : 0);
		const int32 grown = fCount + fCount / 8;
		void** storage = static_cast<void**>(realloc(fStorage, (size_t)grown * sizeof(void*)));
		if (storage == NULL)
			return false;
		for (size_t c = 0; c < fChunks.size(); c++) {
			if (fChunks[c].slice)
				fChunks[c].items = storage + offsets[c];
		}
		fStorage = storage;
		fStorageCapacity = grown;
	}
	int32 gapChunk = (int32)fChunks.size();
	int32 gapChunkStart = fCount;
	if (gapIndex < fCount)
		Locate(std::max(gapIndex, 0), &gapChunk, &gapChunkStart);
	const int32 chunks = (int32)fChunks.size();
	std::vector<int32> places((size_t)chunks);
	for (int32 c = 0, start = 0; c < chunks; start += fChunks[(size_t)c].count, c++)
		places[(size_t)c] = c < gapChunk ? start : start + fStorageCapacity - fCount;
	for (int32 c = 0; c < chunks; c++) {
		const Chunk& chunk = fChunks[(size_t)c];
		if (chunk.slice && fStorage + places[(size_t)c] < chunk.items)
			memmove(fStorage + places[(size_t)c], chunk.items, chunk.count * sizeof(void*));
	}
	for (int32 c = chunks - 1; c >= 0; c--) {
		const Chunk& chunk = fChunks[(size_t)c];
		if (chunk.slice && fStorage + places[(size_t)c] > chunk.items)
			memmove(fStorage + places[(size_t)c], chunk.items, chunk.count * sizeof(void*));
	}
	for (int32 c = 0; c < chunks; c++) {
		Chunk& chunk = fChunks[(size_t)c];
		if (!chunk.slice && chunk.count > 0) {
			memcpy(fStorage + places[(size_t)c], chunk.items, chunk.count * sizeof(void*));
			free(chunk.items);
		}
	}
	*items = fStorage;
	*capacity = fStorageCapacity;
	*gapStart = gapChunkStart;
	fChunks.clear();
	fStorage = NULL;
	fLiveSlices = 0;
	fCount = 0;
	return true;
}

bool
ListChunks::IsConsistent() const
{
	int32 total = 0;
	int32 slices = 0;
	for (const Chunk& chunk : fChunks) {
		// A spare entry: no items, no storage.
		if (chunk.count == 0 && chunk.items == NULL && chunk.capacity == 0 && !chunk.slice)
			continue;
		if (chunk.count <= 0 || chunk.count > chunk.capacity || chunk.capacity > kChunkCapacity)
			return false;
		if (chunk.slice) {
			slices++;
			if (fStorage == NULL)
				return false;
		}
		total += chunk.count;
	}
	if (total != fCount || slices != fLiveSlices)
		return false;
	int32 start = 0;
	for (int32 c = 0; c < (int32)fChunks.size(); c++) {
		if (fChunks[(size_t)c].count == 0)
			continue;
		int32 chunk;
		int32 found;
		SetHint(0, 0);
		Locate(start, &chunk, &found);
		if (chunk != c || found != start)
			return false;
		start += fChunks[(size_t)c].count;
	}
	return true;
}

}  // namespace app
