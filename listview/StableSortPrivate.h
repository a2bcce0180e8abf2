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

	std::vector<T> buffer(count);
	T* from = items;
	T* to = buffer.data();
	for (size_t width = kStableSortInsertionRun; width < count; width *= 2) {
		for (size_t left = 0; left < count; left += 2 * width) {
			const size_t middle = std::min(left + width, count);
			const size_t right = std::min(left + 2 * width, count);
			size_t i = left;
			size_t j = middle;
			size_t out = left;
			// Ties take the left run first.
			while (i < middle && j < right)
				to[out++] = before(from[j], from[i]) ? from[j++] : from[i++];
			while (i < middle)
				to[out++] = from[i++];
			while (j < right)
				to[out++] = from[j++];
		}
		std::swap(from, to);
	}
	if (from != items)
		std::copy(from, from + count, items);
}

}  // namespace colonnade
