#pragma once

// A stable merge sort that trusts nothing of its comparison: every read and write stays inside the array and
// its buffer, and each element is moved, never copied twice, so a comparison that contradicts itself (an
// application's compare function that reads changing data) gives some order of the same elements, never a
// lost, doubled or foreign one. The library's sorts use it instead of std::stable_sort, whose insertion step
// relies on a consistent comparison to stop at the front of the array.

#include <stddef.h>

#include <algorithm>
#include <vector>

namespace colonnade {

// Runs this short are put in order by insertion before merging starts.
const size_t kStableSortInsertionRun = 8;
// Elements sorted as one block before blocks are merged, so that the memory a block's comparisons read stays in
// a core's own cache while the block is sorted; only the merges of whole blocks go through all the elements.
const size_t kStableSortBlock = 8192;
// Arrays up to this long take their merge buffer from the stack.
const size_t kStableSortSmall = 64;

// Merges runs of width from width on until [begin, end) is one run, between items and buffer (which holds the
// same span); returns where the merged span ended up. Ties take the left run first.
template <typename T, typename Before>
T*
StableMergeRuns(T* items, T* buffer, size_t begin, size_t end, size_t width, Before& before)
{
	T* from = items;
	T* to = buffer;
	for (; width < end - begin; width *= 2) {
		for (size_t left = begin; left < end; left += 2 * width) {
			const size_t middle = std::min(left + width, end);
			const size_t right = std::min(left + 2 * width, end);
			size_t i = left;
			size_t j = middle;
			size_t out = left;
			while (i < middle && j < right)
				to[out++] = before(from[j], from[i]) ? from[j++] : from[i++];
			while (i < middle)
				to[out++] = from[i++];
			while (j < right)
				to[out++] = from[j++];
		}
		std::swap(from, to);
	}
	return from;
}

template <typename T, typename Before>
void
StableSort(T* items, size_t count, Before before)
{
	if (count < 2)
		return;
	for (size_t start = 0; start < count; start += kStableSortInsertionRun) {
		const size_t end = std::min(start + kStableSortInsertionRun, count);
		for (size_t i = start + 1; i < end; i++) {
			T item = items[i];
			size_t j = i;
			while (j > start && before(item, items[j - 1])) {
				items[j] = items[j - 1];
				j--;
			}
			items[j] = item;
		}
	}
	if (count <= kStableSortInsertionRun)
		return;

	// Short arrays (an outline's groups of siblings, sorted one by one) merge through the stack.
	T small[kStableSortSmall];
	std::vector<T> large(count > kStableSortSmall ? count : 0);
	T* buffer = count > kStableSortSmall ? large.data() : small;
	for (size_t block = 0; block < count; block += kStableSortBlock) {
		const size_t blockEnd = std::min(block + kStableSortBlock, count);
		T* sorted = StableMergeRuns(items, buffer, block, blockEnd, kStableSortInsertionRun, before);
		if (sorted != items)
			std::copy(sorted + block, sorted + blockEnd, items + block);
	}
	T* sorted = StableMergeRuns(items, buffer, 0, count, kStableSortBlock, before);
	if (sorted != items)
		std::copy(sorted, sorted + count, items);
}

}  // namespace colonnade
