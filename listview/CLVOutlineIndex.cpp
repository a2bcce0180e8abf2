#include "CLVOutlineIndexPrivate.h"

#include "CLVListItem.h"
#include "OutlineAssertPrivate.h"

#include <List.h>

#include <algorithm>
#include <stdint.h>
#include <string.h>

namespace {

const uint32 kNoLevel = UINT32_MAX;
// A chunk grows to kMaxChunk rows before it is split; one that shrinks below kMinChunk is merged into a
// neighbour when they fit together. Runs of rows are cut into chunks of kFillChunk.
const int32 kMaxChunk = 512;
const int32 kMinChunk = 64;
const int32 kFillChunk = 256;
// Small chunks are merged in one pass over all chunks once there are C / kMergesPerPass merges due.
const int32 kMergesPerPass = 8;
// The room a chunk keeps beyond its rows when it is made or cut. A large list takes its first insertions one per
// chunk: with room each moves rows within the chunk's arrays, without it each moved all three arrays to larger
// blocks (fresh memory at 10^6 rows, page faults included).
const int32 kChunkRoom = 8;

template <typename T>
void
AssignWithRoom(std::vector<T>& to, const T* from, int32 count)
{
	to.reserve((size_t)(count + kChunkRoom));
	to.assign(from, from + count);
}


// Lets go of what a chunk holds beyond its rows and its room.
template <typename T>
void
KeepRoom(std::vector<T>& v)
{
	if (v.capacity() <= v.size() + kChunkRoom)
		return;
	std::vector<T> kept;
	AssignWithRoom(kept, v.data(), (int32)v.size());
	v.swap(kept);
}

// The two Fenwick trees (rows and visible rows per chunk, 1-based) share these three walks.
void
FenwickAdd(std::vector<int32>& tree, int32 chunk, int32 delta)
{
	const int32 n = (int32)tree.size() - 1;
	for (int32 i = chunk + 1; i <= n; i += i & -i)
		tree[(size_t)i] += delta;
}


// The sum over the chunks before chunk.
int32
FenwickPrefix(const std::vector<int32>& tree, int32 chunk)
{
	int32 sum = 0;
	for (int32 i = chunk; i > 0; i -= i & -i)
		sum += tree[(size_t)i];
	return sum;
}


// Extends the tree by one chunk holding value: node i (the new one) sums the chunks [i - lowbit(i), i - 1].
void
FenwickAppend(std::vector<int32>& tree, int32 value)
{
	const int32 node = (int32)tree.size();
	const int32 first = node - (node & -node);
	tree.push_back(value + FenwickPrefix(tree, node - 1) - FenwickPrefix(tree, first));
}


// The chunk in which the running sum passes target, and in *rest what is left of target at its start; the
// chunk count when target is at least the whole sum.
int32
FenwickFind(const std::vector<int32>& tree, int32 target, int32* rest)
{
	const int32 n = (int32)tree.size() - 1;
	int32 chunk = 0;
	int32 step = 1;
	while (step * 2 <= n)
		step *= 2;
	for (; step > 0; step /= 2) {
		if (chunk + step <= n && tree[(size_t)(chunk + step)] <= target) {
			chunk += step;
			target -= tree[(size_t)chunk];
		}
	}
	*rest = target;
	return chunk;
}

// The number of set flags among count flags of 0 or 1, eight at a time: the product's top byte sums a word's
// bytes (at most 8, so no byte carries into the next).
int32
CountFlags(const uint8* flags, int32 count)
{
	int32 sum = 0;
	int32 i = 0;
	for (; i + 8 <= count; i += 8) {
		uint64_t word;
		memcpy(&word, flags + i, sizeof(word));
		sum += (int32)((word * 0x0101010101010101ULL) >> 56);
	}
	for (; i < count; i++)
		sum += flags[i];
	return sum;
}

}  // namespace


CLVOutlineIndex::CLVOutlineIndex(const BList* fullList, ColumnListView* view) :
	fList(fullList),
	fView(view),
	fMinBase(1),
	fMergesDue(0),
	fCount(0),
	fCachedChunk(-1),
	fCachedStart(0),
	fOpenKnown(true),
	fShownList(new BList(1024)),
	fShownListLent(false)
{
	Reindex();
}


CLVOutlineIndex::~CLVOutlineIndex()
{
	Cleared();
	delete fShownList;
}


BList*
CLVOutlineIndex::LendShownList()
{
	if (fShownListLent)
		return NULL;
	fShownListLent = true;
	fShownList->MakeEmpty();
	return fShownList;
}


void
CLVOutlineIndex::ReturnShownList(BList* list)
{
	if (list == fShownList)
		fShownListLent = false;
}


ColumnListView*
CLVOutlineIndex::ViewOf(const CLVListItem* row)
{
	const Chunk* c = static_cast<const Chunk*>(row->fIndexChunk);
	return c != NULL ? c->owner->fView : NULL;
}


bool
CLVOutlineIndex::Holds(const CLVListItem* row) const
{
	return row->fIndexChunk != NULL && static_cast<const Chunk*>(row->fIndexChunk)->owner == this;
}


// #pragma mark - chunks and trees


CLVOutlineIndex::Chunk*
CLVOutlineIndex::NewChunk(CLVListItem* const* rows, const uint32* levels, const uint8* visible, int32 count)
{
	Chunk* c = new Chunk{};
	c->owner = this;
	AssignWithRoom(c->rows, rows, count);
	AssignWithRoom(c->levels, levels, count);
	AssignWithRoom(c->visible, visible, count);
	c->visibleCount = 0;
	c->minLevel = kNoLevel;
	c->index = -1;
	Rewrite(c, 0);
	return c;
}


int32
CLVOutlineIndex::Rewrite(Chunk* c, int32 offset)
{
	Reseat(c, offset);
	return Recount(c);
}


void
CLVOutlineIndex::Reseat(Chunk* c, int32 offset)
{
	ReseatRange(c, offset, (int32)c->rows.size());
}


void
CLVOutlineIndex::ReseatRange(Chunk* c, int32 from, int32 to)
{
	for (int32 i = from; i < to; i++) {
		CLVListItem* row = c->rows[(size_t)i];
		row->fIndexChunk = c;
		row->fIndexOffset = (uint16)i;
	}
}


int32
CLVOutlineIndex::Recount(Chunk* c)
{
	const int32 size = (int32)c->rows.size();
	int32 visibleCount = 0;
	uint32 minLevel = kNoLevel;
	for (int32 i = 0; i < size; i++) {
		visibleCount += c->visible[(size_t)i];
		minLevel = std::min(minLevel, c->levels[(size_t)i]);
	}
	const int32 delta = visibleCount - c->visibleCount;
	c->visibleCount = visibleCount;
	c->minLevel = minLevel;
	return delta;
}


void
CLVOutlineIndex::ReleaseRows(Chunk* c, int32 from, int32 to)
{
	// A row is touched here only, and after a sort the rows lie anywhere in memory: each is fetched a few
	// rows ahead.
	const int32 kAhead = 8;
	CLVListItem* const* rows = c->rows.data();
	for (int32 i = from; i < to; i++) {
		if (i + kAhead < to) {
			__builtin_prefetch(&rows[i + kAhead]->fIndexChunk, 1);
			__builtin_prefetch(&rows[i + kAhead]->fIndexOffset, 1);
		}
		CLVListItem* row = rows[i];
		if (Holds(row)) {
			row->fIndexChunk = NULL;
			row->fIndexOffset = 0;
		}
	}
}


void
CLVOutlineIndex::Reindex()
{
	size_t kept = 0;
	for (Chunk* c : fChunks) {
		if (c->rows.empty())
			delete c;
		else
			fChunks[kept++] = c;
	}
	fChunks.resize(kept);
	const int32 n = (int32)fChunks.size();
	fCountTree.assign((size_t)n + 1, 0);
	fVisibleTree.assign((size_t)n + 1, 0);
	for (int32 i = 0; i < n; i++) {
		fChunks[(size_t)i]->index = i;
		fCountTree[(size_t)i + 1] += (int32)fChunks[(size_t)i]->rows.size();
		fVisibleTree[(size_t)i + 1] += fChunks[(size_t)i]->visibleCount;
		const int32 parent = (i + 1) + ((i + 1) & -(i + 1));
		if (parent <= n) {
			fCountTree[(size_t)parent] += fCountTree[(size_t)i + 1];
			fVisibleTree[(size_t)parent] += fVisibleTree[(size_t)i + 1];
		}
	}
	fMinBase = 1;
	while (fMinBase < (size_t)n)
		fMinBase *= 2;
	fMinTree.assign(fMinBase * 2, kNoLevel);
	for (int32 i = 0; i < n; i++)
		fMinTree[fMinBase + (size_t)i] = fChunks[(size_t)i]->minLevel;
	for (size_t node = fMinBase - 1; node >= 1; node--)
		fMinTree[node] = std::min(fMinTree[2 * node], fMinTree[2 * node + 1]);
	fCachedChunk = -1;
}


// Chunks emptied at the end of the list go without a rebuild: a Fenwick node sums only chunks up to its own, so
// the nodes before them stay whole, and an emptied chunk's leaf in the tree of lowest levels already holds
// kNoLevel (Recount). O(log C) where Reindex is O(C), which a list taken down from its end would pay on every
// few removals.
void
CLVOutlineIndex::DropEmptyTail()
{
	while (!fChunks.empty() && fChunks.back()->rows.empty()) {
		CLV_OUTLINE_ASSERT(fMinTree[fMinBase + fChunks.size() - 1] == kNoLevel);
		delete fChunks.back();
		fChunks.pop_back();
	}
	fCountTree.resize(fChunks.size() + 1);
	fVisibleTree.resize(fChunks.size() + 1);
	fCachedChunk = -1;
}


// The trees grow by one leaf each, O(log C); only the tree of lowest levels is rebuilt when it is full (its
// size doubles then).
void
CLVOutlineIndex::AppendChunk(Chunk* c)
{
	const int32 chunk = (int32)fChunks.size();
	fChunks.push_back(c);
	if ((size_t)chunk >= fMinBase) {
		Reindex();
		return;
	}
	c->index = chunk;
	FenwickAppend(fCountTree, (int32)c->rows.size());
	FenwickAppend(fVisibleTree, c->visibleCount);
	SetChunkMin(chunk);
}


void
CLVOutlineIndex::AddCount(int32 chunk, int32 delta)
{
	FenwickAdd(fCountTree, chunk, delta);
}


void
CLVOutlineIndex::AddVisible(int32 chunk, int32 delta)
{
	if (delta == 0)
		return;
	FenwickAdd(fVisibleTree, chunk, delta);
}


int32
CLVOutlineIndex::CountBefore(int32 chunk) const
{
	return FenwickPrefix(fCountTree, chunk);
}


int32
CLVOutlineIndex::VisibleChunksBefore(int32 chunk) const
{
	return FenwickPrefix(fVisibleTree, chunk);
}


void
CLVOutlineIndex::SetChunkMin(int32 chunk)
{
	size_t node = fMinBase + (size_t)chunk;
	fMinTree[node] = fChunks[(size_t)chunk]->minLevel;
	for (node /= 2; node >= 1; node /= 2)
		fMinTree[node] = std::min(fMinTree[2 * node], fMinTree[2 * node + 1]);
}


// From the leaf up to the first ancestor with a left sibling below level, then down to the rightmost such leaf.
int32
CLVOutlineIndex::LastChunkBelow(int32 chunk, uint32 level) const
{
	if (chunk <= 0)
		return -1;
	size_t node = fMinBase + (size_t)chunk;
	for (;;) {
		if (node == 1)
			return -1;
		if ((node & 1) == 1 && fMinTree[node - 1] < level) {
			node--;
			break;
		}
		node /= 2;
	}
	while (node < fMinBase)
		node = fMinTree[2 * node + 1] < level ? 2 * node + 1 : 2 * node;
	return (int32)(node - fMinBase);
}


int32
CLVOutlineIndex::FirstChunkAtMost(int32 chunk, uint32 level) const
{
	size_t node = fMinBase + (size_t)chunk;
	for (;;) {
		if (node == 1)
			return -1;
		if ((node & 1) == 0 && fMinTree[node + 1] <= level) {
			node++;
			break;
		}
		node /= 2;
	}
	while (node < fMinBase)
		node = fMinTree[2 * node] <= level ? 2 * node : 2 * node + 1;
	const int32 found = (int32)(node - fMinBase);
	return found < (int32)fChunks.size() ? found : -1;
}


CLVOutlineIndex::Place
CLVOutlineIndex::Locate(int32 position) const
{
	if (fCachedChunk >= 0) {
		const Chunk* c = fChunks[(size_t)fCachedChunk];
		if (position >= fCachedStart && position < fCachedStart + (int32)c->rows.size())
			return Place{fCachedChunk, position - fCachedStart};
	}
	const int32 n = (int32)fChunks.size();
	if (position >= fCount)
		return Place{n - 1, position - (fCount - (int32)fChunks.back()->rows.size())};
	int32 rest;
	const int32 chunk = FenwickFind(fCountTree, position, &rest);
	fCachedChunk = chunk;
	fCachedStart = position - rest;
	return Place{chunk, rest};
}


const CLVOutlineIndex::Chunk*
CLVOutlineIndex::ChunkOf(const CLVListItem* item) const
{
	if (item == NULL || !Holds(item))
		return NULL;
	return static_cast<const Chunk*>(item->fIndexChunk);
}


// Keeps the first size rows of a chunk whose others went into a new one, and lets go of the room the chunk had
// grown to but its usual room: rows added at the end of the list go into the chunk after it.
void
CLVOutlineIndex::Cut(Chunk* c, int32 size)
{
	c->rows.resize((size_t)size);
	c->levels.resize((size_t)size);
	c->visible.resize((size_t)size);
	KeepRoom(c->rows);
	KeepRoom(c->levels);
	KeepRoom(c->visible);
}


void
CLVOutlineIndex::Balance(int32 chunk)
{
	Chunk* c = fChunks[(size_t)chunk];
	const int32 size = (int32)c->rows.size();
	if (size > kMaxChunk) {
		const int32 half = size / 2;
		Chunk* tail = NewChunk(c->rows.data() + half, c->levels.data() + half, c->visible.data() + half, size - half);
		Cut(c, half);
		Rewrite(c, half);
		fChunks.insert(fChunks.begin() + chunk + 1, tail);
		Reindex();
		return;
	}
	// The last chunk may stay small: one small chunk does not change the trees' depth, and a list taken down
	// from its end would otherwise merge its last two chunks every few removals.
	if (size >= kMinChunk || fChunks.size() < 2 || chunk == (int32)fChunks.size() - 1)
		return;
	// A merge renumbers every chunk after it, O(C): merges wait until C / kMergesPerPass of them are due, and
	// one pass over the chunks makes them all (O(kMergesPerPass) per merge, in whatever order rows go).
	if (++fMergesDue < (int32)fChunks.size() / kMergesPerPass)
		return;
	MergeSmallChunks();
}


// Each small chunk goes into the chunk before it, when the two fit in one.
void
CLVOutlineIndex::MergeSmallChunks()
{
	fMergesDue = 0;
	size_t kept = 0;
	for (Chunk* c : fChunks) {
		Chunk* into = kept > 0 ? fChunks[kept - 1] : NULL;
		if (into != NULL && (into->rows.size() < (size_t)kMinChunk || c->rows.size() < (size_t)kMinChunk)
			&& into->rows.size() + c->rows.size() <= (size_t)kMaxChunk) {
			const int32 offset = (int32)into->rows.size();
			into->rows.insert(into->rows.end(), c->rows.begin(), c->rows.end());
			into->levels.insert(into->levels.end(), c->levels.begin(), c->levels.end());
			into->visible.insert(into->visible.end(), c->visible.begin(), c->visible.end());
			into->visibleCount += c->visibleCount;
			into->minLevel = std::min(into->minLevel, c->minLevel);
			Reseat(into, offset);
			delete c;
			continue;
		}
		fChunks[kept++] = c;
	}
	fChunks.resize(kept);
	Reindex();
}


void
CLVOutlineIndex::Fill(std::vector<CLVListItem*>& rows, std::vector<uint32>& levels, std::vector<uint8>& visible)
{
	for (Chunk* c : fChunks)
		delete c;
	fChunks.clear();
	const int32 count = (int32)rows.size();
	for (int32 start = 0; start < count; start += kFillChunk) {
		const int32 length = std::min(kFillChunk, count - start);
		fChunks.push_back(NewChunk(rows.data() + start, levels.data() + start, visible.data() + start, length));
	}
	fCount = count;
	Reindex();
}


// #pragma mark - changes


void
CLVOutlineIndex::InsertRows(
	int32 position, CLVListItem* const* rows, const uint32* levels, const uint8* visible, int32 count)
{
	if (fChunks.empty()) {
		std::vector<CLVListItem*> allRows(rows, rows + count);
		std::vector<uint32> allLevels(levels, levels + count);
		std::vector<uint8> allVisible(visible, visible + count);
		Fill(allRows, allLevels, allVisible);
		return;
	}
	const Place place = Locate(position);
	Chunk* c = fChunks[(size_t)place.chunk];
	// Rows added at the end of the list start a new chunk once the last one holds kFillChunk rows: a list built
	// from first to last row moves no row, and its chunks, as those made from long runs, keep room for rows
	// added among them later.
	if (position == fCount && count <= kFillChunk && (int32)c->rows.size() + count > kFillChunk) {
		Chunk* last = NewChunk(rows, levels, visible, count);
		// It is filled to kFillChunk rows the same way: room for them at once, not by doubling.
		last->rows.reserve(kFillChunk + kChunkRoom);
		last->levels.reserve(kFillChunk + kChunkRoom);
		last->visible.reserve(kFillChunk + kChunkRoom);
		AppendChunk(last);
		fCount += count;
		return;
	}
	// A short run goes into the chunk, which is split in halves if it grew too long.
	if (count <= kFillChunk) {
		if (count == 1 && place.offset == (int32)c->rows.size()) {
			c->rows.push_back(rows[0]);
			c->levels.push_back(levels[0]);
			c->visible.push_back(visible[0]);
		} else if (count == 1) {
			c->rows.insert(c->rows.begin() + place.offset, rows[0]);
			c->levels.insert(c->levels.begin() + place.offset, levels[0]);
			c->visible.insert(c->visible.begin() + place.offset, visible[0]);
		} else {
			c->rows.insert(c->rows.begin() + place.offset, rows, rows + count);
			c->levels.insert(c->levels.begin() + place.offset, levels, levels + count);
			c->visible.insert(c->visible.begin() + place.offset, visible, visible + count);
		}
		int32 added = 0;
		const uint32 oldMin = c->minLevel;
		for (int32 i = 0; i < count; i++) {
			added += visible[i];
			c->minLevel = std::min(c->minLevel, levels[i]);
		}
		c->visibleCount += added;
		// Only the new rows learn their offsets; the rows after them are found again when they are looked up.
		ReseatRange(c, place.offset, place.offset + count);
		fCount += count;
		AddCount(place.chunk, count);
		AddVisible(place.chunk, added);
		if (c->minLevel != oldMin)
			SetChunkMin(place.chunk);
		// The chunk last located keeps its place; one after this one starts later now.
		if (fCachedChunk > place.chunk)
			fCachedStart += count;
		// A chunk that grew is split once it is too long; merging is for chunks that shrank (it would undo
		// the new chunks that appending starts).
		if ((int32)c->rows.size() > kMaxChunk)
			Balance(place.chunk);
		return;
	}
	// A long run: the chunk is cut at the place and the run goes in between as chunks of its own.
	std::vector<Chunk*> made;
	for (int32 start = 0; start < count; start += kFillChunk) {
		const int32 length = std::min(kFillChunk, count - start);
		made.push_back(NewChunk(rows + start, levels + start, visible + start, length));
	}
	const int32 tailLength = (int32)c->rows.size() - place.offset;
	if (tailLength > 0) {
		made.push_back(NewChunk(c->rows.data() + place.offset, c->levels.data() + place.offset,
			c->visible.data() + place.offset, tailLength));
		Cut(c, place.offset);
		Rewrite(c, place.offset);
	}
	fChunks.insert(fChunks.begin() + place.chunk + 1, made.begin(), made.end());
	fCount += count;
	Reindex();
}


void
CLVOutlineIndex::Inserted(int32 position, int32 count, const uint8* visible)
{
	if (count <= 0 || position < 0 || position > fCount)
		return;
	const bool appended = position == fCount;
	if (count == 1) {
		// Rows are mostly added one at a time: no arrays for them.
		CLVListItem* row = static_cast<CLVListItem*>(fList->ItemAtFast(position));
		const uint8 flag = visible != NULL && visible[0] != 0 ? 1 : 0;
		if (appended) {
			Append(row, flag);
			return;
		}
		const uint32 level = row->OutlineLevel();
		InsertRows(position, &row, &level, &flag, 1);
		fOpenKnown = false;
		return;
	}
	std::vector<CLVListItem*> rows((size_t)count);
	std::vector<uint32> levels((size_t)count);
	std::vector<uint8> flags((size_t)count, 0);
	for (int32 i = 0; i < count; i++) {
		rows[(size_t)i] = static_cast<CLVListItem*>(fList->ItemAtFast(position + i));
		levels[(size_t)i] = rows[(size_t)i]->OutlineLevel();
		if (visible != NULL)
			flags[(size_t)i] = visible[i] != 0 ? 1 : 0;
	}
	InsertRows(position, rows.data(), levels.data(), flags.data(), count);
	if (appended)
		Appended(rows.data(), levels.data(), count);
	else
		fOpenKnown = false;
}


// A row added after the last one, while the last chunk is below kFillChunk rows (as InsertRows would put it
// there): straight onto its arrays, the trees' last leaves and the row's place.
inline bool
CLVOutlineIndex::AppendToLastChunk(CLVListItem* row, uint32 level, uint8 visible)
{
	if (fChunks.empty())
		return false;
	Chunk* c = fChunks.back();
	const size_t size = c->rows.size();
	if ((int32)size >= kFillChunk)
		return false;
	c->rows.push_back(row);
	c->levels.push_back(level);
	c->visible.push_back(visible);
	row->fIndexChunk = c;
	row->fIndexOffset = (uint16)size;
	c->visibleCount += visible;
	fCount++;
	AddCount(c->index, 1);
	AddVisible(c->index, visible);
	if (level < c->minLevel) {
		c->minLevel = level;
		SetChunkMin(c->index);
	}
	return true;
}


inline void
CLVOutlineIndex::Appended(CLVListItem* const* rows, const uint32* levels, int32 count)
{
	if (!fOpenKnown) {
		FindOpenRows();
		return;
	}
	for (int32 i = 0; i < count; i++) {
		while (!fOpen.empty() && fOpen.back().level >= levels[i])
			fOpen.pop_back();
		// Built in place: a pair assembled on the stack and copied in one 16-byte move stalls on its two
		// narrower stores.
		fOpen.emplace_back();
		fOpen.back().row = rows[i];
		fOpen.back().level = levels[i];
	}
}


// From the last row back through its superitems, one search each.
void
CLVOutlineIndex::FindOpenRows()
{
	fOpen.clear();
	for (int32 p = fCount - 1; p >= 0;) {
		const Place place = Locate(p);
		const Chunk* c = fChunks[(size_t)place.chunk];
		const uint32 level = c->levels[(size_t)place.offset];
		fOpen.push_back(OpenRow{c->rows[(size_t)place.offset], level});
		p = LastBelowLevel(p, level);
	}
	std::reverse(fOpen.begin(), fOpen.end());
	fOpenKnown = true;
}


void
CLVOutlineIndex::Append(CLVListItem* row, uint8 visible)
{
	const uint32 level = row->fOutlineLevel;
	const uint8 flag = visible != 0 ? 1 : 0;
	if (!AppendToLastChunk(row, level, flag))
		InsertRows(fCount, &row, &level, &flag, 1);
	Appended(&row, &level, 1);
}


void
CLVOutlineIndex::Removing(int32 position, int32 count)
{
	if (count <= 0 || position < 0 || position + count > fCount)
		return;
	fOpenKnown = false;
	Place place = Locate(position);
	const int32 firstChunk = place.chunk;
	const bool toEnd = position + count == fCount;
	bool emptied = false;
	int32 rest = count;
	for (int32 chunk = place.chunk, offset = place.offset; rest > 0; chunk++, offset = 0) {
		Chunk* c = fChunks[(size_t)chunk];
		const int32 taken = std::min(rest, (int32)c->rows.size() - offset);
		ReleaseRows(c, offset, offset + taken);
		int32 removedVisible = 0;
		bool lowestGoes = false;
		for (int32 i = offset; i < offset + taken; i++) {
			removedVisible += c->visible[(size_t)i];
			lowestGoes = lowestGoes || c->levels[(size_t)i] == c->minLevel;
		}
		c->rows.erase(c->rows.begin() + offset, c->rows.begin() + offset + taken);
		c->levels.erase(c->levels.begin() + offset, c->levels.begin() + offset + taken);
		c->visible.erase(c->visible.begin() + offset, c->visible.begin() + offset + taken);
		c->visibleCount -= removedVisible;
		if (lowestGoes) {
			Recount(c);
			SetChunkMin(chunk);
		}
		AddCount(chunk, -taken);
		AddVisible(chunk, -removedVisible);
		emptied = emptied || c->rows.empty();
		rest -= taken;
	}
	fCount -= count;
	fCachedChunk = -1;
	if (emptied && toEnd)
		DropEmptyTail();
	else if (emptied)
		Reindex();
	if (!fChunks.empty())
		Balance(std::min(firstChunk, (int32)fChunks.size() - 1));
}


void
CLVOutlineIndex::Reordered(const uint8* visible, const uint32* levels)
{
	const int32 count = fList->CountItems();
	std::vector<CLVListItem*> rows((size_t)count);
	std::vector<uint32> rowLevels((size_t)count);
	std::vector<uint8> flags((size_t)count, 0);
	for (int32 p = 0; p < count; p++) {
		rows[(size_t)p] = static_cast<CLVListItem*>(fList->ItemAtFast(p));
		rowLevels[(size_t)p] = levels != NULL ? levels[p] : rows[(size_t)p]->OutlineLevel();
		if (visible != NULL)
			flags[(size_t)p] = visible[p] != 0 ? 1 : 0;
	}
	// The same rows as before: the new chunks seat every one of them, so the old chunks need not let them go
	// first.
	Fill(rows, rowLevels, flags);
	fOpenKnown = false;
}


void
CLVOutlineIndex::Cleared()
{
	for (Chunk* c : fChunks) {
		ReleaseRows(c, 0, (int32)c->rows.size());
		delete c;
	}
	fChunks.clear();
	fCount = 0;
	Reindex();
	fOpen.clear();
	fOpenKnown = true;
}


// #pragma mark - questions


inline int32
CLVOutlineIndex::OffsetIn(const Chunk* c, const CLVListItem* item) const
{
	int32 offset = item->fIndexOffset;
	if (offset < 0 || offset >= (int32)c->rows.size() || c->rows[(size_t)offset] != item) {
		// Rows inserted or removed before it in its chunk moved it: one pass over the chunk finds it again.
		auto found = std::find(c->rows.begin(), c->rows.end(), item);
		if (found == c->rows.end())
			return -1;
		offset = (int32)(found - c->rows.begin());
		const_cast<CLVListItem*>(item)->fIndexOffset = (uint16)offset;
	}
	return offset;
}


void
CLVOutlineIndex::PrefetchPlace(const CLVListItem* item) const
{
	const Chunk* c = static_cast<const Chunk*>(item->fIndexChunk);
	if (c == NULL)
		return;
	const size_t offset = std::min<size_t>(item->fIndexOffset, c->rows.size());
	__builtin_prefetch(c->rows.data() + offset);
	__builtin_prefetch(c->levels.data() + offset);
	__builtin_prefetch(c->visible.data() + offset);
}


int32
CLVOutlineIndex::IndexOf(const CLVListItem* item) const
{
	const Chunk* c = ChunkOf(item);
	if (c == NULL)
		return -1;
	const int32 offset = OffsetIn(c, item);
	if (offset < 0)
		return -1;
	// The chunk is located too: the question after this one is mostly about a place near the row (the end of
	// its subtree, where a subitem goes), which then needs no search of the tree.
	const int32 start = CountBefore(c->index);
	fCachedChunk = c->index;
	fCachedStart = start;
	return start + offset;
}


bool
CLVOutlineIndex::IsRowVisible(const CLVListItem* item) const
{
	const Chunk* c = ChunkOf(item);
	if (c == NULL)
		return false;
	const int32 offset = OffsetIn(c, item);
	return offset >= 0 && c->visible[(size_t)offset] != 0;
}


bool
CLVOutlineIndex::IsOpen(const CLVListItem* item) const
{
	if (ChunkOf(item) == NULL)
		return false;
	// The open rows' levels rise: item, at its level, can only be among those not below it.
	const uint32 level = item->OutlineLevel();
	for (size_t k = fOpen.size(); k-- > 0 && fOpen[k].level >= level;) {
		if (fOpen[k].row == item)
			return true;
	}
	return false;
}


uint32
CLVOutlineIndex::LevelAt(int32 position) const
{
	const Place place = Locate(position);
	return fChunks[(size_t)place.chunk]->levels[(size_t)place.offset];
}


bool
CLVOutlineIndex::IsVisible(int32 position) const
{
	const Place place = Locate(position);
	return fChunks[(size_t)place.chunk]->visible[(size_t)place.offset] != 0;
}


void
CLVOutlineIndex::SetVisible(int32 position, bool visible)
{
	const Place place = Locate(position);
	Chunk* c = fChunks[(size_t)place.chunk];
	uint8& flag = c->visible[(size_t)place.offset];
	const uint8 value = visible ? 1 : 0;
	if (flag == value)
		return;
	flag = value;
	c->visibleCount += visible ? 1 : -1;
	AddVisible(place.chunk, visible ? 1 : -1);
}


void
CLVOutlineIndex::SetLevel(int32 position, uint32 level)
{
	const Place place = Locate(position);
	Chunk* c = fChunks[(size_t)place.chunk];
	c->levels[(size_t)place.offset] = level;
	c->minLevel = *std::min_element(c->levels.begin(), c->levels.end());
	SetChunkMin(place.chunk);
	fOpenKnown = false;
}


int32
CLVOutlineIndex::LastBelowLevel(int32 end, uint32 level) const
{
	if (end <= 0 || level == 0 || fCount == 0)
		return -1;
	const Place place = Locate(std::min(end, fCount) - 1);
	int32 chunk = place.chunk;
	int32 offset = place.offset;
	for (;;) {
		const Chunk* c = fChunks[(size_t)chunk];
		for (int32 i = offset; i >= 0; i--) {
			if (c->levels[(size_t)i] < level)
				return CountBefore(chunk) + i;
		}
		chunk = LastChunkBelow(chunk, level);
		if (chunk < 0)
			return -1;
		offset = (int32)fChunks[(size_t)chunk]->rows.size() - 1;
	}
}


int32
CLVOutlineIndex::NextAtMostLevel(int32 from, uint32 level) const
{
	if (from >= fCount)
		return fCount;
	const Place place = Locate(std::max(from, 0));
	const int32 placeStart = std::max(from, 0) - place.offset;
	int32 chunk = place.chunk;
	int32 offset = place.offset;
	for (;;) {
		const Chunk* c = fChunks[(size_t)chunk];
		const int32 size = (int32)c->rows.size();
		for (int32 i = offset; i < size; i++) {
			if (c->levels[(size_t)i] <= level)
				return (chunk == place.chunk ? placeStart : CountBefore(chunk)) + i;
		}
		if (chunk + 1 == (int32)fChunks.size())
			return fCount;  // the last chunk: no tree walk (a subtree that ends the list, as one being built)
		chunk = FirstChunkAtMost(chunk, level);
		if (chunk < 0)
			return fCount;
		offset = 0;
	}
}


int32
CLVOutlineIndex::SuperitemOf(int32 position) const
{
	return LastBelowLevel(position, LevelAt(position));
}


int32
CLVOutlineIndex::SubtreeEnd(int32 position) const
{
	return NextAtMostLevel(position + 1, LevelAt(position));
}


uint32
CLVOutlineIndex::MinLevel(int32 begin, int32 end) const
{
	uint32 level = kNoLevel;
	if (begin >= end)
		return level;
	const Place first = Locate(begin);
	const Place last = Locate(end - 1);
	if (first.chunk == last.chunk) {
		const Chunk* c = fChunks[(size_t)first.chunk];
		for (int32 i = first.offset; i <= last.offset; i++)
			level = std::min(level, c->levels[(size_t)i]);
		return level;
	}
	const Chunk* head = fChunks[(size_t)first.chunk];
	for (size_t i = (size_t)first.offset; i < head->levels.size(); i++)
		level = std::min(level, head->levels[i]);
	const Chunk* tail = fChunks[(size_t)last.chunk];
	for (int32 i = 0; i <= last.offset; i++)
		level = std::min(level, tail->levels[(size_t)i]);
	for (size_t lo = fMinBase + (size_t)first.chunk + 1, hi = fMinBase + (size_t)last.chunk; lo < hi;
		 lo /= 2, hi /= 2) {
		if (lo & 1)
			level = std::min(level, fMinTree[lo++]);
		if (hi & 1)
			level = std::min(level, fMinTree[--hi]);
	}
	return level;
}


// The rows that an expansion reads are mostly cold (they were hidden): asking for the first ones of a chunk at
// once overlaps their fetches, where reading them one by one waited for each. The fields read are near the
// row's start and at its superitem flag.
void
CLVOutlineIndex::PrefetchRows(const Chunk* c, int32 from, int32 to, uint32 level)
{
	const int32 kPrefetched = 64;
	to = std::min(to, from + kPrefetched);
	for (int32 i = from; i < to; i++) {
		if (c->levels[(size_t)i] <= level) {
			const CLVListItem* row = c->rows[(size_t)i];
			__builtin_prefetch(row);
			__builtin_prefetch(&row->fSuperItem);
		}
	}
}


void
CLVOutlineIndex::PrefetchSubitems(int32 position)
{
	if (position < 0 || position + 1 >= fCount)
		return;
	const Place place = Locate(position + 1);
	const Chunk* c = fChunks[(size_t)place.chunk];
	PrefetchRows(c, place.offset, (int32)c->rows.size(), c->levels[(size_t)place.offset]);
}


void
CLVOutlineIndex::ShowRows(int32 begin, int32 end, BList* shown)
{
	end = std::min(end, fCount);
	if (begin < 0 || begin >= end)
		return;
	const Place place = Locate(begin);
	int32 chunk = place.chunk;
	int32 offset = place.offset;
	int32 position = begin;
	// The rows not deeper than the first are read whatever the others' states (as the expanded row's direct
	// subitems are).
	const uint32 firstLevel = fChunks[(size_t)chunk]->levels[(size_t)offset];
	const int32 firstChunk = chunk;
	// While passing over a collapsed superitem's subitems: its level (they are the rows deeper than it).
	bool passing = false;
	uint32 passedLevel = 0;
	while (position < end) {
		Chunk* c = fChunks[(size_t)chunk];
		const int32 stop = std::min((int32)c->rows.size(), offset + (end - position));
		if (!(passing && offset == 0 && c->minLevel > passedLevel)) {
			// The first chunk's rows were asked for by PrefetchSubitems, ahead of the expansion's other work.
			if (chunk != firstChunk)
				PrefetchRows(c, offset, stop, firstLevel);
			int32 shownHere = 0;
			for (int32 i = offset; i < stop; i++) {
				const uint32 level = c->levels[(size_t)i];
				if (passing && level > passedLevel)
					continue;
				passing = false;
				CLVListItem* row = c->rows[(size_t)i];
				if (c->visible[(size_t)i] == 0) {
					c->visible[(size_t)i] = 1;
					shownHere++;
					shown->AddItem(row);
				}
				if (row->fSuperItem && !row->IsExpanded()) {
					passing = true;
					passedLevel = level;
				}
			}
			if (shownHere > 0) {
				c->visibleCount += shownHere;
				AddVisible(chunk, shownHere);
			}
		}
		position += stop - offset;
		chunk++;
		offset = 0;
	}
}


int32
CLVOutlineIndex::VisibleBefore(int32 position) const
{
	if (position <= 0 || fCount == 0)
		return 0;
	if (position >= fCount)
		return VisibleChunksBefore((int32)fChunks.size());
	const Place place = Locate(position);
	const Chunk* c = fChunks[(size_t)place.chunk];
	const int32 size = (int32)c->rows.size();
	// From the nearer end of the chunk.
	const int32 inChunk = place.offset <= size / 2
		? CountFlags(c->visible.data(), place.offset)
		: c->visibleCount - CountFlags(c->visible.data() + place.offset, size - place.offset);
	return VisibleChunksBefore(place.chunk) + inChunk;
}


int32
CLVOutlineIndex::NextVisible(int32 from, int32 end) const
{
	end = std::min(end, fCount);
	if (from >= end)
		return end;
	const Place place = Locate(std::max(from, 0));
	const Chunk* c = fChunks[(size_t)place.chunk];
	for (size_t i = (size_t)place.offset; i < c->visible.size(); i++) {
		if (c->visible[i] != 0) {
			const int32 found = CountBefore(place.chunk) + (int32)i;
			return std::min(found, end);
		}
	}
	// The first chunk after this one with a visible row: the one that holds visible row number k + 1.
	const int32 target = VisibleChunksBefore(place.chunk + 1);
	const int32 n = (int32)fChunks.size();
	int32 rest;
	const int32 chunk = FenwickFind(fVisibleTree, target, &rest);
	if (chunk >= n)
		return end;
	const Chunk* next = fChunks[(size_t)chunk];
	for (size_t i = 0; i < next->visible.size(); i++) {
		if (next->visible[i] != 0)
			return std::min(CountBefore(chunk) + (int32)i, end);
	}
	return end;
}


// #pragma mark - self-check


const char*
CLVOutlineIndex::Inconsistency() const
{
	if (fCount != fList->CountItems())
		return "the index holds another number of rows than the full list";
	int32 position = 0;
	int32 visible = 0;
	for (size_t k = 0; k < fChunks.size(); k++) {
		const Chunk* c = fChunks[k];
		if (c->index != (int32)k)
			return "a chunk does not know its place";
		if (c->rows.empty() || c->rows.size() != c->levels.size() || c->rows.size() != c->visible.size())
			return "a chunk is empty or its arrays differ in length";
		if (CountBefore((int32)k) != position || VisibleChunksBefore((int32)k) != visible)
			return "the trees over the chunks do not sum their rows";
		int32 chunkVisible = 0;
		uint32 chunkMin = kNoLevel;
		for (size_t i = 0; i < c->rows.size(); i++, position++) {
			const CLVListItem* row = c->rows[i];
			if (row != fList->ItemAtFast(position))
				return "the index holds another row than the full list";
			if (c->levels[i] != row->OutlineLevel())
				return "a row's level in the index is not the level the row holds";
			if (c->visible[i] > 1)
				return "a visible flag that is neither 0 nor 1";
			// Its offset may be stale (IndexOf finds it again in the chunk).
			if (row->fIndexChunk != c)
				return "a row does not know its chunk in the index";
			chunkVisible += c->visible[i];
			chunkMin = std::min(chunkMin, c->levels[i]);
		}
		if (chunkVisible != c->visibleCount || chunkMin != c->minLevel || fMinTree[fMinBase + k] != chunkMin)
			return "a chunk's sums disagree with its rows";
		visible += chunkVisible;
	}
	for (size_t node = fMinBase - 1; node >= 1; node--) {
		if (fMinTree[node] != std::min(fMinTree[2 * node], fMinTree[2 * node + 1]))
			return "a node of the level tree is not the lower of its children";
	}
	return NULL;
}
