#include "CLVKeyedSortPrivate.h"

#include "StableSortPrivate.h"

#include <string.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

struct TextOrder {
	CLVCompareFuncPtr compare;
	CLVSortTextFunc textOf;
	CLVSortFoldFunc fold;
};

// Written under the lock, read without: an entry is complete before the count that covers it is published.
const int kMaxTextOrders = 4;
TextOrder sTextOrders[kMaxTextOrders];
std::atomic<int> sTextOrderCount{0};
std::mutex sTextOrderLock;

const TextOrder*
TextOrderOf(CLVCompareFuncPtr compare)
{
	const int count = sTextOrderCount.load(std::memory_order_acquire);
	for (int i = 0; i < count; i++) {
		if (sTextOrders[i].compare == compare)
			return &sTextOrders[i];
	}
	return NULL;
}

// Runs shorter than this are ordered by a merge sort of their keys; a radix sort's counting costs more there.
const size_t kRadixSortMin = 256;
const int kKeyBytes = 8;

}  // namespace


void
CLVRegisterTextOrder(CLVCompareFuncPtr compare, CLVSortTextFunc textOf, CLVSortFoldFunc fold)
{
	if (compare == NULL || textOf == NULL || fold == NULL)
		return;
	std::lock_guard<std::mutex> hold(sTextOrderLock);
	const int count = sTextOrderCount.load(std::memory_order_relaxed);
	if (TextOrderOf(compare) != NULL || count == kMaxTextOrders)
		return;
	sTextOrders[count] = {compare, textOf, fold};
	sTextOrderCount.store(count + 1, std::memory_order_release);
}


bool
CLVKeyedSort::GivesKeys(CLVCompareFuncPtr compare)
{
	return TextOrderOf(compare) != NULL;
}


CLVKeyedSort::CLVKeyedSort(
	CLVListItem* const* rows, int32 count, const std::vector<CLVSortKey>& keys, CLVCompareFuncPtr compare) :
	fRows(rows),
	fSortKeys(keys),
	fCompare(compare),
	fUsable(false)
{
	const TextOrder* order = TextOrderOf(compare);
	if (order == NULL || keys.empty() || count <= 0)
		return;
	unsigned char fold[256];
	for (int byte = 0; byte < 256; byte++)
		fold[byte] = order->fold((unsigned char)byte);

	// One pass over the rows reads each text once: the prefix all texts share (folded), and the first
	// 2 * kKeyBytes folded bytes of each, 0 after its end (only the end of a text folds to 0). Every row must
	// have a text in the other key columns too, or the full comparison would not be an order (a row without
	// one is equal to all others).
	const int32 column = keys.front().columnIndex;
	std::vector<const unsigned char*> texts((size_t)count);
	std::vector<uint64> low((size_t)count);
	fKeys.resize((size_t)count);
	const unsigned char* first = NULL;
	size_t shared = 0;
	for (int32 r = 0; r < count; r++) {
		const unsigned char* text = reinterpret_cast<const unsigned char*>(order->textOf(rows[r], column));
		if (text == NULL)
			return;
		for (size_t k = 1; k < keys.size(); k++) {
			if (order->textOf(rows[r], keys[k].columnIndex) == NULL)
				return;
		}
		texts[(size_t)r] = text;
		if (first == NULL) {
			first = text;
			shared = strlen(reinterpret_cast<const char*>(first));
		}
		size_t same = 0;
		while (same < shared && fold[text[same]] == fold[first[same]])
			same++;
		shared = same;
		uint64 window[2] = {0, 0};
		for (int b = 0; b < 2 * kKeyBytes && text[b] != 0; b++)
			window[b / kKeyBytes] |= (uint64)fold[text[b]] << (8 * (kKeyBytes - 1 - b % kKeyBytes));
		fKeys[(size_t)r] = window[0];
		low[(size_t)r] = window[1];
	}

	// The key: the kKeyBytes folded bytes after the prefix, the first the most significant.
	for (int32 r = 0; r < count; r++) {
		uint64 key;
		if (shared == 0) {
			key = fKeys[(size_t)r];
		} else if (shared < (size_t)kKeyBytes) {
			key = (fKeys[(size_t)r] << (8 * shared)) | (low[(size_t)r] >> (8 * (kKeyBytes - shared)));
		} else if (shared == (size_t)kKeyBytes) {
			key = low[(size_t)r];
		} else {
			// A prefix longer than the window: the bytes after it, read again.
			const unsigned char* text = texts[(size_t)r] + shared;
			key = 0;
			int b = 0;
			for (; b < kKeyBytes && text[b] != 0; b++)
				key = (key << 8) | fold[text[b]];
			// A text that ends at once keeps the key 0 (a shift by the key's whole width would be undefined).
			if (b > 0)
				key <<= 8 * (kKeyBytes - b);
		}
		fKeys[(size_t)r] = keys.front().descending ? ~key : key;
	}
	fUsable = true;
}


void
CLVKeyedSort::Sort(int32* members, size_t count) const
{
	if (!fUsable || count < 2)
		return;
	// Kept from run to run: an outline sorts each group of siblings by itself.
	std::vector<Entry>& entries = fEntries;
	entries.resize(count);
	for (size_t i = 0; i < count; i++)
		entries[i] = {fKeys[(size_t)members[i]], members[i]};
	if (count < kRadixSortMin)
		colonnade::StableSort(entries.data(), count, [](const Entry& a, const Entry& b) { return a.key < b.key; });
	else
		RadixSort(entries);

	for (size_t i = 0; i < count; i++)
		members[i] = entries[i].member;
	// Rows whose keys tie are in their first order; the full comparison puts them in its order.
	const auto before = [this](int32 a, int32 b) {
		return CompareByKeys(fSortKeys, fCompare, fRows[a], fRows[b], true) < 0;
	};
	for (size_t start = 0; start < count;) {
		size_t end = start + 1;
		while (end < count && entries[end].key == entries[start].key)
			end++;
		if (end - start > 1)
			colonnade::StableSort(members + start, end - start, before);
		start = end;
	}
}


// Least significant byte first, each pass stable; a byte that is the same in every key is passed over.
void
CLVKeyedSort::RadixSort(std::vector<Entry>& entries) const
{
	const size_t count = entries.size();
	std::vector<size_t> counts((size_t)kKeyBytes * 256, 0);
	for (const Entry& entry : entries) {
		for (int b = 0; b < kKeyBytes; b++)
			counts[(size_t)b * 256 + ((entry.key >> (8 * b)) & 0xff)]++;
	}
	std::vector<Entry> buffer(count);
	for (int b = 0; b < kKeyBytes; b++) {
		size_t* slot = &counts[(size_t)b * 256];
		const size_t firstByte = (entries[0].key >> (8 * b)) & 0xff;
		if (slot[firstByte] == count)
			continue;
		size_t place = 0;
		for (int v = 0; v < 256; v++) {
			const size_t n = slot[v];
			slot[v] = place;
			place += n;
		}
		for (const Entry& entry : entries)
			buffer[slot[(entry.key >> (8 * b)) & 0xff]++] = entry;
		entries.swap(buffer);
	}
}
