#include "widgets/ListRows.h"

#include <ListItem.h>

#include <algorithm>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace {

// A chunk grows to kMaxChunk rows before it is split; one that shrinks below kMinChunk is merged into a
// neighbour when they fit together. Runs of new rows are cut into chunks of kFillChunk.
const int32 kMaxChunk = 1024;
const int32 kMinChunk = 128;
const int32 kFillChunk = 512;
// Small chunks are merged in one pass over all chunks once there are C / kMergesPerPass merges due.
const int32 kMergesPerPass = 8;

inline double
RowHeight(const BListItem*, float height)
{
	return (double)height + 1.0;
}

// Fenwick tree steps over the chunks: tree[i] holds the sum of the chunks (i - lowbit(i), i].
template <typename T>
void
TreeAdd(std::vector<T>& tree, int32 chunk, T delta)
{
	if (delta == T())
		return;
	const int32 n = (int32)tree.size() - 1;
	for (int32 i = chunk + 1; i <= n; i += i & -i)
		tree[(size_t)i] += delta;
}

// The sum over the chunks before chunk.
template <typename T>
T
TreeSum(const std::vector<T>& tree, int32 chunk)
{
	T sum = T();
	for (int32 i = chunk; i > 0; i -= i & -i)
		sum += tree[(size_t)i];
	return sum;
}

// Extends the tree by one chunk holding value: node i (the new one) sums the chunks [i - lowbit(i), i - 1].
template <typename T>
void
TreeAppend(std::vector<T>& tree, T value)
{
	const int32 node = (int32)tree.size();
	const int32 first = node - (node & -node);
	tree.push_back(value + TreeSum(tree, node - 1) - TreeSum(tree, first));
}

}  // namespace

ListRows::ListRows(BListView* owner) :
	fOwner(owner),
	fPending(this),
	fCount(0),
	fContentHeight(0.0),
	fUntracked(0),
	fMergesDue(0),
	fInsertedSelected(false),
	fCachedChunk(-1),
	fCachedStart(0),
	fStaleChunk(NULL),
	fStaleFrom(0),
	fStaleTo(0),
	fFlatValid(false)
{
}

ListRows::~ListRows()
{
	Clear();
}

// #pragma mark - tagging

bool
ListRows::Owns(const BListItem* item) const
{
	return item->fRowChunk != NULL && static_cast<const Chunk*>(item->fRowChunk)->rows == this;
}

void
ListRows::Tag(BListItem* item)
{
	if (item->fRowChunk == NULL) {
		item->fRowChunk = &fPending;
		item->fIndexHint = 0;
	} else {
		fUntracked++;
	}
	fContentHeight += RowHeight(item, item->fHeight);
	fInsertedSelected = fInsertedSelected || item->fSelected;
}

void
ListRows::Untag(BListItem* item)
{
	fContentHeight -= RowHeight(item, item->fHeight);
	if (Owns(item)) {
		item->fRowChunk = NULL;
		item->fIndexHint = 0;
	}
}

// #pragma mark - chunks and trees

void
ListRows::Changed()
{
	fCachedChunk = -1;
	fFlatValid = false;
}

void
ListRows::FlushHeights() const
{
	if (fStaleChunk != NULL)
		const_cast<ListRows*>(this)->FlushHeightsNow();
}

void
ListRows::FlushHeightsNow()
{
	Chunk* c = fStaleChunk;
	int32 behindFrom;
	const double behind = TakeStaleTops(&behindFrom);
	ShiftTops(c, behindFrom, behind);
	AddHeight(c->index, behind);
}

double
ListRows::TakeStaleTops(int32* behindFrom)
{
	Chunk* c = fStaleChunk;
	fStaleChunk = NULL;
	// The tops up to the last changed row follow from the heights; those after it move by the change.
	const int32 size = (int32)c->items.size();
	double top = c->tops[(size_t)fStaleFrom];
	for (int32 i = fStaleFrom; i <= fStaleTo; i++) {
		c->tops[(size_t)i] = top;
		top += RowHeight(c->items[(size_t)i], c->items[(size_t)i]->fHeight);
	}
	const double next = fStaleTo + 1 < size ? c->tops[(size_t)fStaleTo + 1] : c->height;
	*behindFrom = fStaleTo + 1;
	return top - next;
}

void
ListRows::ShiftTops(Chunk* c, int32 from, double delta)
{
	if (delta == 0.0)
		return;
	const size_t size = c->tops.size();
	double* tops = c->tops.data();
	size_t i = (size_t)from;
	// Four at a time in two vector additions: an expansion in the middle of a long list moves some hundreds
	// of tops.
	typedef double Pair __attribute__((vector_size(16)));
	const Pair step = {delta, delta};
	for (; i + 4 <= size; i += 4) {
		Pair low, high;
		memcpy(&low, tops + i, sizeof(low));
		memcpy(&high, tops + i + 2, sizeof(high));
		low += step;
		high += step;
		memcpy(tops + i, &low, sizeof(low));
		memcpy(tops + i + 2, &high, sizeof(high));
	}
	for (; i < size; i++)
		tops[i] += delta;
	c->height += delta;
}

double
ListRows::InsertIntoChunk(Chunk* c, int32 offset, BListItem* const* items, int32 count, int32 behindFrom, double behind)
{
	if (behind != 0.0) {
		double* tops = c->tops.data();
		for (int32 i = behindFrom; i < offset; i++)
			tops[i] += behind;
	}
	c->items.insert(c->items.begin() + offset, items, items + count);
	const double start = (offset < (int32)c->tops.size() ? c->tops[(size_t)offset] : c->height) + behind;
	c->tops.insert(c->tops.begin() + offset, (size_t)count, 0.0);
	double top = start;
	for (int32 i = 0; i < count; i++) {
		BListItem* item = items[i];
		if (Owns(item)) {
			item->fIndexHint = (uint16)(offset + i);
			item->fRowChunk = c;
		}
		c->tops[(size_t)(offset + i)] = top;
		top += RowHeight(item, item->fHeight);
	}
	ShiftTops(c, offset + count, top - start + behind);
	return top - start + behind;
}

void
ListRows::AppendToChunk(Chunk* c, BListItem* const* items, int32 count)
{
	const int32 size = (int32)c->items.size();
	double top = c->height;
	for (int32 i = 0; i < count; i++) {
		BListItem* item = items[i];
		if (Owns(item)) {
			item->fIndexHint = (uint16)(size + i);
			item->fRowChunk = c;
		}
		c->items.push_back(item);
		c->tops.push_back(top);
		top += RowHeight(item, item->fHeight);
	}
	const double added = top - c->height;
	c->height = top;
	fCount += count;
	AddCount(c->index, count);
	AddHeight(c->index, added);
	// The chunk last located keeps its place and its first row.
	fFlatValid = false;
}

double
ListRows::EraseFromChunk(Chunk* c, int32 offset, int32 count)
{
	const int32 size = (int32)c->items.size();
	const double removed =
		(offset + count < size ? c->tops[(size_t)(offset + count)] : c->height) - c->tops[(size_t)offset];
	c->items.erase(c->items.begin() + offset, c->items.begin() + offset + count);
	c->tops.erase(c->tops.begin() + offset, c->tops.begin() + offset + count);
	ShiftTops(c, offset, -removed);
	return -removed;
}

double
ListRows::Rewrite(Chunk* c, int32 offset)
{
	const int32 size = (int32)c->items.size();
	c->tops.resize((size_t)size);
	double top = offset == 0
		? 0.0
		: c->tops[(size_t)offset - 1] + RowHeight(c->items[(size_t)offset - 1], c->items[(size_t)offset - 1]->fHeight);
	for (int32 i = offset; i < size; i++) {
		BListItem* item = c->items[(size_t)i];
		if (Owns(item)) {
			item->fIndexHint = (uint16)i;
			item->fRowChunk = c;
		}
		c->tops[(size_t)i] = top;
		top += RowHeight(item, item->fHeight);
	}
	const double delta = top - c->height;
	c->height = top;
	return delta;
}

void
ListRows::AddCount(int32 chunk, int32 delta)
{
	TreeAdd(fCountTree, chunk, delta);
}

void
ListRows::AddHeight(int32 chunk, double delta)
{
	TreeAdd(fHeightTree, chunk, delta);
}

int32
ListRows::CountBefore(int32 chunk) const
{
	return TreeSum(fCountTree, chunk);
}

double
ListRows::HeightBefore(int32 chunk) const
{
	return TreeSum(fHeightTree, chunk);
}

void
ListRows::Reindex()
{
	// Empty chunks go; the others learn their place.
	size_t kept = 0;
	for (Chunk* c : fChunks) {
		if (c->items.empty())
			delete c;
		else
			fChunks[kept++] = c;
	}
	fChunks.resize(kept);
	const int32 n = (int32)fChunks.size();
	fCountTree.assign((size_t)n + 1, 0);
	fHeightTree.assign((size_t)n + 1, 0.0);
	for (int32 i = 0; i < n; i++) {
		fChunks[(size_t)i]->index = i;
		fCountTree[(size_t)i + 1] += (int32)fChunks[(size_t)i]->items.size();
		fHeightTree[(size_t)i + 1] += fChunks[(size_t)i]->height;
		const int32 parent = (i + 1) + ((i + 1) & -(i + 1));
		if (parent <= n) {
			fCountTree[(size_t)parent] += fCountTree[(size_t)i + 1];
			fHeightTree[(size_t)parent] += fHeightTree[(size_t)i + 1];
		}
	}
	Changed();
}

void
ListRows::DropEmptyTail()
{
	// A Fenwick node sums only chunks up to its own: the nodes before the dropped chunks stay whole.
	while (!fChunks.empty() && fChunks.back()->items.empty()) {
		delete fChunks.back();
		fChunks.pop_back();
	}
	fCountTree.resize(fChunks.size() + 1);
	fHeightTree.resize(fChunks.size() + 1);
	Changed();
}

// The chunk holding index, and index's offset there; index == Count() gives the end of the last chunk.
ListRows::Place
ListRows::Locate(int32 index) const
{
	if (fCachedChunk >= 0) {
		const Chunk* c = fChunks[(size_t)fCachedChunk];
		if (index >= fCachedStart && index < fCachedStart + (int32)c->items.size())
			return Place{fCachedChunk, index - fCachedStart};
	}
	const int32 n = (int32)fChunks.size();
	if (index >= fCount)
		return Place{n - 1, index - (fCount - (int32)fChunks.back()->items.size())};
	int32 position = 0;
	int32 rest = index;
	int32 step = 1;
	while (step * 2 <= n)
		step *= 2;
	for (; step > 0; step /= 2) {
		if (position + step <= n && fCountTree[(size_t)(position + step)] <= rest) {
			position += step;
			rest -= fCountTree[(size_t)position];
		}
	}
	fCachedChunk = position;
	fCachedStart = index - rest;
	return Place{position, rest};
}

// A chunk cut in two keeps the room it had grown to for twice its rows, which rows added elsewhere would leave
// unused.
void
ListRows::ReleaseSpare(Chunk* c)
{
	c->items.shrink_to_fit();
	c->tops.shrink_to_fit();
}

void
ListRows::Balance(int32 chunk)
{
	Chunk* c = fChunks[(size_t)chunk];
	const int32 size = (int32)c->items.size();
	if (size > kMaxChunk) {
		Chunk* tail = NewChunk(c->items.data() + size / 2, size - size / 2);
		c->items.resize((size_t)size / 2);
		Rewrite(c, size / 2 > 0 ? size / 2 - 1 : 0);
		ReleaseSpare(c);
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
ListRows::MergeSmallChunks()
{
	fMergesDue = 0;
	size_t kept = 0;
	for (Chunk* c : fChunks) {
		Chunk* into = kept > 0 ? fChunks[kept - 1] : NULL;
		if (into != NULL && (into->items.size() < (size_t)kMinChunk || c->items.size() < (size_t)kMinChunk)
			&& into->items.size() + c->items.size() <= (size_t)kMaxChunk) {
			const int32 offset = (int32)into->items.size();
			into->items.insert(into->items.end(), c->items.begin(), c->items.end());
			Rewrite(into, offset);
			delete c;
			continue;
		}
		fChunks[kept++] = c;
	}
	fChunks.resize(kept);
	Reindex();
}

ListRows::Chunk*
ListRows::NewChunk(BListItem* const* items, int32 count)
{
	Chunk* c = new Chunk(this);
	c->items.assign(items, items + count);
	c->height = 0.0;
	Rewrite(c, 0);
	return c;
}

void
ListRows::Fill(const std::vector<BListItem*>& items)
{
	// The old chunks go only once every item is in a new one: an item finds its list through its chunk.
	std::vector<Chunk*> old;
	old.swap(fChunks);
	for (size_t start = 0; start < items.size(); start += kFillChunk) {
		fChunks.push_back(NewChunk(items.data() + start, (int32)std::min(items.size() - start, (size_t)kFillChunk)));
	}
	for (Chunk* c : old)
		delete c;
	fCount = (int32)items.size();
	Reindex();
}

// #pragma mark - changes

void
ListRows::InsertRun(int32 index, BListItem* const* items, int32 count)
{
	if (fChunks.empty()) {
		FlushHeights();
		Fill(std::vector<BListItem*>(items, items + count));
		return;
	}
	// Rows appended while the last chunk has room (a list filled one row at a time): no search, no tops to move.
	Chunk* last = fChunks.back();
	if (index == fCount && (int32)last->items.size() + count <= kFillChunk) {
		FlushHeights();
		AppendToChunk(last, items, count);
		return;
	}
	const Place place = Locate(index);
	Chunk* c = fChunks[(size_t)place.chunk];
	const bool startsChunk = index == fCount && count <= kFillChunk && (int32)c->items.size() + count > kFillChunk;
	// Heights that changed in this chunk before the place are taken in by the insertion's own pass over the
	// tops after it (rows shown one run after another, each run taking its heights when it is added).
	int32 behindFrom = 0;
	double behind = 0.0;
	if (!startsChunk && count <= kFillChunk && fStaleChunk == c && place.offset > fStaleTo)
		behind = TakeStaleTops(&behindFrom);
	else
		FlushHeights();
	// Rows appended start a new chunk once the last one holds kFillChunk rows: a list filled from first to last
	// row moves no row, and its chunks, as those made from long runs, keep room for rows added among them.
	if (startsChunk) {
		Chunk* last = NewChunk(items, count);
		// It is filled to kFillChunk rows the same way: room for them at once, not by doubling.
		last->items.reserve(kFillChunk);
		last->tops.reserve(kFillChunk);
		last->index = (int32)fChunks.size();
		fChunks.push_back(last);
		TreeAppend(fCountTree, count);
		TreeAppend(fHeightTree, last->height);
		fCount += count;
		Changed();
		return;
	}
	// A short run goes into the chunk, which is split in halves if it grew too long.
	if (count <= kFillChunk) {
		const double added = InsertIntoChunk(c, place.offset, items, count, behindFrom, behind);
		fCount += count;
		AddCount(place.chunk, count);
		AddHeight(place.chunk, added);
		// The chunk last located keeps its place; one after this one starts later now.
		fFlatValid = false;
		if (fCachedChunk > place.chunk)
			fCachedStart += count;
		// A chunk that grew is split once it is too long; merging is for chunks that shrank (it would undo
		// the new chunks that appending starts).
		if ((int32)c->items.size() > kMaxChunk)
			Balance(place.chunk);
		return;
	}
	// A long run: the chunk is cut at the place, and the run goes in between as chunks of its own.
	std::vector<Chunk*> made;
	Chunk* tail = NewChunk(c->items.data() + place.offset, (int32)c->items.size() - place.offset);
	c->items.resize((size_t)place.offset);
	for (int32 start = 0; start < count; start += kFillChunk)
		made.push_back(NewChunk(items + start, std::min(count - start, kFillChunk)));
	Rewrite(c, std::max(place.offset - 1, 0));
	ReleaseSpare(c);
	made.push_back(tail);
	fChunks.insert(fChunks.begin() + place.chunk + 1, made.begin(), made.end());
	fCount += count;
	Reindex();
}

void
ListRows::RemoveRun(int32 index, int32 count)
{
	FlushHeights();
	Place place = Locate(index);
	const int32 firstChunk = place.chunk;
	const bool toEnd = index + count == fCount;
	int32 rest = count;
	bool emptied = false;
	int32 chunk = place.chunk;
	int32 offset = place.offset;
	while (rest > 0) {
		Chunk* c = fChunks[(size_t)chunk];
		const int32 taken = std::min(rest, (int32)c->items.size() - offset);
		const double removed = EraseFromChunk(c, offset, taken);
		AddCount(chunk, -taken);
		AddHeight(chunk, removed);
		emptied = emptied || c->items.empty();
		rest -= taken;
		chunk++;
		offset = 0;
	}
	fCount -= count;
	Changed();
	if (emptied && toEnd)
		DropEmptyTail();
	else if (emptied)
		Reindex();
	if (fCount == 0) {
		for (Chunk* c : fChunks)
			delete c;
		fChunks.clear();
		Reindex();
		return;
	}
	Balance(std::min(firstChunk, (int32)fChunks.size() - 1));
}

bool
ListRows::Insert(int32 index, BListItem* const* items, int32 count)
{
	if (count == 0)
		return index >= 0 && index <= Count();
	if (items == NULL || index < 0 || index > Count() || count < 0)
		return false;
	fInsertedSelected = false;
	for (int32 i = 0; i < count; i++)
		Tag(items[i]);
	InsertRun(index, items, count);
	return true;
}

bool
ListRows::InsertFromList(int32 index, void* const* items, int32 count)
{
	if (count == 0)
		return index >= 0 && index <= Count();
	if (items == NULL || index < 0 || index > Count() || count < 0)
		return false;
	// A BList's elements are the item pointers themselves.
	BListItem* const* rows = reinterpret_cast<BListItem* const*>(items);
	fInsertedSelected = false;
	for (int32 i = 0; i < count; i++)
		Tag(rows[i]);
	InsertRun(index, rows, count);
	return true;
}

void
ListRows::Remove(int32 index, int32 count)
{
	FlushHeights();
	if (index < 0 || count <= 0 || index + count > Count())
		return;
	// Untagged first: the items leave whatever the chunks do. Each item is touched here only, and in a list
	// that was sorted they lie anywhere in memory: each is fetched a few items ahead.
	const int32 kAhead = 8;
	int32 rest = count;
	Place place = Locate(index);
	for (int32 chunk = place.chunk, offset = place.offset; rest > 0; chunk++, offset = 0) {
		Chunk* c = fChunks[(size_t)chunk];
		BListItem* const* items = c->items.data();
		const int32 end = std::min((int32)c->items.size(), offset + rest);
		for (int32 i = offset; i < end; i++) {
			if (i + kAhead < end) {
				__builtin_prefetch(&items[i + kAhead]->fRowChunk, 1);
				__builtin_prefetch(&items[i + kAhead]->fIndexHint, 1);
			}
			Untag(items[i]);
		}
		rest -= end - offset;
	}
	RemoveRun(index, count);
	if (fCount == 0) {
		fContentHeight = 0.0;
		fUntracked = 0;
	}
}

void
ListRows::Clear()
{
	FlushHeights();
	for (Chunk* c : fChunks) {
		for (BListItem* item : c->items)
			Untag(item);
		delete c;
	}
	fChunks.clear();
	fCount = 0;
	fContentHeight = 0.0;
	fUntracked = 0;
	Reindex();
}

void
ListRows::Swap(int32 a, int32 b)
{
	FlushHeights();
	if (a == b)
		return;
	const Place pa = Locate(a);
	const Place pb = Locate(b);
	Chunk* ca = fChunks[(size_t)pa.chunk];
	Chunk* cb = fChunks[(size_t)pb.chunk];
	std::swap(ca->items[(size_t)pa.offset], cb->items[(size_t)pb.offset]);
	if (ca == cb) {
		AddHeight(pa.chunk, Rewrite(ca, std::min(pa.offset, pb.offset)));
	} else {
		AddHeight(pa.chunk, Rewrite(ca, pa.offset));
		AddHeight(pb.chunk, Rewrite(cb, pb.offset));
	}
	Changed();
}

void
ListRows::Move(int32 from, int32 to)
{
	if (from == to)
		return;
	BListItem* item = At(from);
	// Out of its chunk, which the removal may delete, until it is placed again.
	if (Owns(item))
		item->fRowChunk = &fPending;
	RemoveRun(from, 1);
	InsertRun(to, &item, 1);
}

BListItem*
ListRows::Replace(int32 index, BListItem* item)
{
	FlushHeights();
	const Place place = Locate(index);
	Chunk* c = fChunks[(size_t)place.chunk];
	BListItem* old = c->items[(size_t)place.offset];
	if (old == item)
		return old;
	Untag(old);
	c->items[(size_t)place.offset] = item;
	Tag(item);
	AddHeight(place.chunk, Rewrite(c, place.offset));
	Changed();
	return old;
}

namespace {

typedef int (*CompareFunc)(const void*, const void*);

// Runs this short are put in order by insertion before merging starts.
const size_t kInsertionRun = 8;
// How far ahead a merge fetches the items it is about to compare: the comparisons read the items, which lie
// anywhere in memory, so the wait for them is what a large sort spends most of its time on.
const size_t kPrefetchDistance = 8;
// The last merge fetches each run's rows to come this many at a time (see MergeAllRuns).
const size_t kPrefetchBatch = 8;
// Rows sorted as one block before blocks are merged: the lines of a block's rows that a comparison reads fit in
// a core's own cache.
const size_t kSortBlock = 8192;
// The lines of a row fetched ahead for the last merge: a row's own members (those of a subclass among them)
// mostly lie in its first few lines.
const size_t kPrefetchLines = 3;

// Fetches the first lines of a row ahead of the comparisons that will read it: its members lie there, and
// which of them a comparison reads is the compare function's affair. The addresses are reckoned as numbers:
// a small row ends before the last line, and a pointer past its end would be undefined.
inline void
PrefetchRow(const BListItem* item)
{
	const uintptr_t row = reinterpret_cast<uintptr_t>(item);
	for (size_t line = 0; line < kPrefetchLines; line++)
		__builtin_prefetch(reinterpret_cast<const void*>(row + 64 * line));
}

void
InsertionSort(BListItem** items, size_t count, CompareFunc compare)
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

// After this many items in a row from one run, a merge looks for the end of that streak by galloping.
const size_t kGallopAfter = 8;

// The first place k in [first, last) where before(k) no longer holds, for a before that holds for a leading
// part of the span: steps of 1, 2, 4 ... and then halving. Stays within the span whatever before answers.
template <typename Before>
size_t
GallopEnd(size_t first, size_t last, Before before)
{
	size_t low = first;  // before(k) holds for k < low
	size_t step = 1;
	size_t high = first;
	while (high < last && before(high)) {
		low = high + 1;
		high = first + step;
		step *= 2;
	}
	high = std::min(high, last);
	while (low < high) {
		const size_t probe = low + (high - low) / 2;
		if (before(probe))
			low = probe + 1;
		else
			high = probe;
	}
	return low;
}

// Merges the ordered runs [left, middle) and [middle, right) of from into to; ties take the left run first.
// Runs already in order (the last of the left not after the first of the right) are copied without a merge.
// After a streak from one run the rest of the streak is found by galloping, so runs whose items come in long
// stretches (an outline's subtrees, a list that was nearly in order) merge in a few comparisons per stretch.
// The rows are in the cache already (the block's insertion sorts read them): nothing is fetched ahead.
void
Merge(BListItem** from, BListItem** to, size_t left, size_t middle, size_t right, CompareFunc compare)
{
	if (middle >= right || compare(&from[middle], &from[middle - 1]) >= 0) {
		std::copy(from + left, from + right, to + left);
		return;
	}
	BListItem** a = from + left;
	BListItem** const aEnd = from + middle;
	BListItem** b = from + middle;
	BListItem** const bEnd = from + right;
	BListItem** out = to + left;
	// Items in a row taken from b (above 0) or from a (below 0).
	ptrdiff_t streak = 0;
	const ptrdiff_t gallopAfter = (ptrdiff_t)kGallopAfter;
	while (true) {
		if (compare(b, a) < 0) {
			*out++ = *b++;
			if (b == bEnd)
				break;
			streak = streak > 0 ? streak + 1 : 1;
			if (streak == gallopAfter) {
				// The right items still before the left's head.
				BListItem** end = from + GallopEnd(b - from, right, [&](size_t k) { return compare(&from[k], a) < 0; });
				out = std::copy(b, end, out);
				b = end;
				streak = 0;
				if (b == bEnd)
					break;
			}
		} else {
			*out++ = *a++;
			if (a == aEnd)
				break;
			streak = streak < 0 ? streak - 1 : -1;
			if (streak == -gallopAfter) {
				// The left items that the right's head does not precede.
				BListItem** end =
					from + GallopEnd(a - from, middle, [&](size_t k) { return compare(b, &from[k]) >= 0; });
				out = std::copy(a, end, out);
				a = end;
				streak = 0;
				if (a == aEnd)
					break;
			}
		}
	}
	out = std::copy(a, aEnd, out);
	std::copy(b, bEnd, out);
}

// Merges runs of width from width on until [begin, end) of items is one run; the buffer holds the same span.
// Returns where the merged span ended up (items or buffer).
BListItem**
MergeRuns(BListItem** items, BListItem** buffer, size_t begin, size_t end, size_t width, CompareFunc compare)
{
	BListItem** from = items;
	BListItem** to = buffer;
	for (; width < end - begin; width *= 2) {
		for (size_t left = begin; left < end; left += 2 * width) {
			const size_t middle = std::min(left + width, end);
			const size_t right = std::min(left + 2 * width, end);
			Merge(from, to, left, middle, right, compare);
		}
		std::swap(from, to);
	}
	return from;
}

// Merges the ordered runs of width `width` that make up from[0, count) in one pass, as a tournament: a loser
// tree over the runs' heads (ties go to the earlier run), each item handed to emit in order. Each item is read
// once in the pass, when it becomes its run's head; the comparisons it then takes part in read heads that are
// already in the cache, and the rows a run will bring next are fetched ahead. A binary merge of the same runs
// reads every item once per level instead. A run that wins kGallopAfter times in a row is galloped against
// the best of the other heads. Whatever compare answers, every item is emitted once: only a run's head is
// taken, and a run's end is never passed.
template <typename Emit>
void
MergeAllRuns(BListItem** from, size_t count, size_t width, CompareFunc compare, Emit emit)
{
	const size_t runs = (count + width - 1) / width;
	size_t leaves = 1;
	while (leaves < runs)
		leaves *= 2;
	struct Run {
		BListItem* head;  // from[next], the slot compare is handed
		size_t next;
		size_t end;
		size_t fetched;  // the rows before it have been fetched ahead
	};
	std::vector<Run> run(leaves);
	for (size_t r = 0; r < leaves; r++) {
		run[r].next = std::min(r * width, count);
		run[r].end = std::min((r + 1) * width, count);
		run[r].head = run[r].next < run[r].end ? from[run[r].next] : NULL;
		run[r].fetched = run[r].next;
	}
	// Whether the head of run a goes before the head of run b; an exhausted run goes after every other.
	auto before = [&](size_t a, size_t b) {
		if (run[a].next == run[a].end)
			return false;
		if (run[b].next == run[b].end)
			return true;
		const int order = compare(&run[a].head, &run[b].head);
		return a < b ? order <= 0 : order < 0;
	};
	// loser[node] for the inner nodes 1 .. leaves - 1: the run whose head lost the match there.
	std::vector<size_t> loser(leaves);
	size_t top;
	{
		std::vector<size_t> winner(2 * leaves);
		for (size_t r = 0; r < leaves; r++)
			winner[leaves + r] = r;
		for (size_t node = leaves - 1; node >= 1; node--) {
			const size_t a = winner[2 * node];
			const size_t b = winner[2 * node + 1];
			const bool bWins = before(b, a);
			winner[node] = bWins ? b : a;
			loser[node] = bWins ? a : b;
		}
		top = winner[1];
	}
	size_t streakRun = leaves;
	size_t streak = 0;
	while (run[top].next != run[top].end) {
		Run& winner = run[top];
		// The run's rows to come are fetched ahead, kPrefetchBatch at a time: in a large list each row is
		// likely on a page whose address the processor has to look up, and it looks up the rows of one batch
		// together, where one row at a time would wait for each lookup between comparisons whose outcome it
		// cannot predict. The run's pointers to come are fetched too: the runs are read far apart, too many
		// streams for the hardware to follow.
		if (winner.next + kPrefetchDistance > winner.fetched) {
			const size_t last = std::min(winner.end, winner.next + kPrefetchDistance + kPrefetchBatch);
			for (size_t k = std::max(winner.fetched, winner.next + 1); k < last; k++)
				PrefetchRow(from[k]);
			winner.fetched = last;
			if (last + 2 * kPrefetchBatch < winner.end)
				__builtin_prefetch(&from[last + 2 * kPrefetchBatch]);
		}
		emit(winner.head);
		streak = top == streakRun ? streak + 1 : 1;
		streakRun = top;
		if (++winner.next != winner.end && streak >= kGallopAfter) {
			// The best of the other heads lost to top on its way up: it is one of the losers on top's path.
			size_t second = leaves;
			for (size_t node = (leaves + top) / 2; node >= 1; node /= 2) {
				const size_t other = loser[node];
				if (run[other].next != run[other].end && (second == leaves || before(other, second)))
					second = other;
			}
			// The rest of the streak: the items of top before that head.
			const size_t streakEnd = second == leaves ? winner.end : GallopEnd(winner.next, winner.end, [&](size_t k) {
				const int order = compare(&from[k], &run[second].head);
				return top < second ? order <= 0 : order < 0;
			});
			for (; winner.next != streakEnd; winner.next++)
				emit(from[winner.next]);
			streak = 0;
		}
		if (winner.next != winner.end)
			winner.head = from[winner.next];
		size_t current = top;
		for (size_t node = (leaves + top) / 2; node >= 1; node /= 2) {
			if (before(loser[node], current))
				std::swap(loser[node], current);
		}
		top = current;
	}
}

}  // namespace

// A bottom-up merge sort: stable, a buffer of one block, and no assumption that compare is consistent
// (a comparison that contradicts itself gives some order, never a read outside the array). The rows are
// sorted in blocks first, each block to the end, while the memory its comparisons read is still in the
// core's cache; then one tournament merges all blocks, reading each row once more, and puts the rows into
// the new chunks as they come out.
void
ListRows::Sort(int (*compare)(const void*, const void*))
{
	FlushHeights();
	const size_t count = (size_t)fCount;
	if (compare == NULL || count < 2)
		return;
	// The rows as one array, sorted in the store's own flat copy, which thereby stops being one: its memory is
	// reused from sort to sort instead of fresh pages each time. Taken out of the store meanwhile, so that
	// nothing the compare function asks can move it.
	Items();
	std::vector<BListItem*> items;
	items.swap(fFlat);
	fFlatValid = false;
	// The block merges need a buffer of one block only, which stays in the cache from one block to the next.
	std::vector<BListItem*> buffer(std::min(count, kSortBlock));
	for (size_t block = 0; block < count; block += kSortBlock) {
		const size_t length = std::min(kSortBlock, count - block);
		BListItem** rows = items.data() + block;
		for (size_t start = 0; start < length; start += kInsertionRun) {
			// The rows are first read here, in list order, which need not be their order in memory.
			for (size_t ahead = start + 2 * kInsertionRun; ahead < std::min(start + 3 * kInsertionRun, length); ahead++)
				PrefetchRow(rows[ahead]);
			InsertionSort(rows + start, std::min(kInsertionRun, length - start), compare);
		}
		BListItem** sorted = MergeRuns(rows, buffer.data(), 0, length, kInsertionRun, compare);
		if (sorted != rows)
			std::copy(sorted, sorted + length, rows);
	}
	if (count <= kSortBlock) {
		Fill(items);
	} else {
		// The last merge puts the rows straight into new chunks, while each row is in the cache. The store keeps
		// its old chunks until the end: a compare function that asks the list something still finds it whole.
		std::vector<Chunk*> made;
		Chunk* c = NULL;
		MergeAllRuns(items.data(), count, kSortBlock, compare, [&](BListItem* item) {
			if (c == NULL || (int32)c->items.size() == kFillChunk) {
				c = new Chunk(this);
				c->items.reserve(kFillChunk);
				c->tops.reserve(kFillChunk);
				made.push_back(c);
			}
			if (Owns(item)) {
				item->fIndexHint = (uint16)c->items.size();
				item->fRowChunk = c;
			}
			c->items.push_back(item);
			c->tops.push_back(c->height);
			c->height += RowHeight(item, item->fHeight);
		});
		// The old chunks go only once every item is in a new one: an item finds its list through its chunk.
		made.swap(fChunks);
		for (Chunk* chunk : made)
			delete chunk;
		Reindex();
	}
	// The array goes back to the store for its next flat copy.
	items.clear();
	fFlat.swap(items);
	fFlatValid = false;
}

// #pragma mark - questions

BListItem*
ListRows::At(int32 index) const
{
	if (index < 0 || index >= fCount)
		return NULL;
	const Place place = Locate(index);
	return fChunks[(size_t)place.chunk]->items[(size_t)place.offset];
}

BListItem**
ListRows::Items()
{
	if (!fFlatValid) {
		fFlat.clear();
		fFlat.reserve((size_t)fCount);
		for (const Chunk* c : fChunks)
			fFlat.insert(fFlat.end(), c->items.begin(), c->items.end());
		fFlatValid = true;
	}
	return fFlat.data();
}

int32
ListRows::IndexOf(const BListItem* item) const
{
	if (item == NULL)
		return -1;
	if (fUntracked > 0) {
		int32 start = 0;
		for (const Chunk* c : fChunks) {
			auto found = std::find(c->items.begin(), c->items.end(), item);
			if (found != c->items.end())
				return start + (int32)(found - c->items.begin());
			start += (int32)c->items.size();
		}
		return -1;
	}
	const Chunk* c = ChunkOf(item);
	return c != NULL ? CountBefore(c->index) + item->fIndexHint : -1;
}

ListRows::Chunk*
ListRows::ChunkOf(const BListItem* item) const
{
	if (!Owns(item))
		return NULL;
	Chunk* c = static_cast<Chunk*>(item->fRowChunk);
	if (c->index < 0 || c->index >= (int32)fChunks.size() || fChunks[(size_t)c->index] != c)
		return NULL;
	const int32 hint = item->fIndexHint;
	if (hint < (int32)c->items.size() && c->items[(size_t)hint] == item)
		return c;
	// Rows inserted or removed before it in its chunk moved it: one pass over the chunk finds it again.
	auto found = std::find(c->items.begin(), c->items.end(), item);
	if (found == c->items.end())
		return NULL;
	const_cast<BListItem*>(item)->fIndexHint = (uint16)(found - c->items.begin());
	return c;
}

double
ListRows::Top(int32 index) const
{
	const Place place = Locate(index);
	// Rows up to the first changed one keep their tops, and the chunks before the changed one their heights.
	if (fStaleChunk != NULL
		&& (place.chunk > fStaleChunk->index || (place.chunk == fStaleChunk->index && place.offset > fStaleFrom)))
		FlushHeights();
	return HeightBefore(place.chunk) + fChunks[(size_t)place.chunk]->tops[(size_t)place.offset];
}

int32
ListRows::IndexAtY(double y) const
{
	FlushHeights();
	if (fCount == 0 || y < 0.0 || y >= fContentHeight)
		return -1;
	const int32 n = (int32)fChunks.size();
	int32 position = 0;
	double rest = y;
	int32 before = 0;
	int32 step = 1;
	while (step * 2 <= n)
		step *= 2;
	for (; step > 0; step /= 2) {
		if (position + step <= n && fHeightTree[(size_t)(position + step)] <= rest) {
			position += step;
			rest -= fHeightTree[(size_t)position];
			before += fCountTree[(size_t)position];
		}
	}
	if (position >= n)
		return fCount - 1;
	const std::vector<double>& tops = fChunks[(size_t)position]->tops;
	const int32 offset = (int32)(std::upper_bound(tops.begin(), tops.end(), rest) - tops.begin()) - 1;
	return before + std::max(offset, 0);
}

void
ListRows::HeightChanged(const BListItem* item, float oldHeight)
{
	fContentHeight += (double)item->fHeight - (double)oldHeight;
	Chunk* c = ChunkOf(item);
	if (c == NULL)
		return;
	// The last row of its chunk moves no top there: the chunk's height takes the change at once (a row just
	// appended taking its height).
	if (fStaleChunk != c && item->fIndexHint + 1 == (int32)c->items.size()) {
		FlushHeights();
		const double delta = (double)item->fHeight - (double)oldHeight;
		c->height += delta;
		AddHeight(c->index, delta);
		return;
	}
	if (fStaleChunk == c) {
		fStaleFrom = std::min(fStaleFrom, (int32)item->fIndexHint);
		fStaleTo = std::max(fStaleTo, (int32)item->fIndexHint);
		return;
	}
	FlushHeights();
	fStaleChunk = c;
	fStaleFrom = item->fIndexHint;
	fStaleTo = item->fIndexHint;
}

void
ListRows::Refresh()
{
	FlushHeights();
	if (fUntracked == 0)
		return;
	double total = 0.0;
	for (Chunk* c : fChunks) {
		Rewrite(c, 0);
		total += c->height;
	}
	fContentHeight = total;
	Reindex();
}
