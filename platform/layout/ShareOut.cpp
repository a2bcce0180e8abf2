#include "layout/ShareOut.h"

#include <algorithm>
#include <cmath>

namespace layout {

std::vector<float>
ShareOut(const std::vector<Span>& spans, float total)
{
	// Each span's share of the total goes by weight. A span whose share falls below its minimum (or above its
	// maximum) is pinned there and the others share what is left, until every share fits. Minimums are
	// pinned before maximums, so when nothing fits every span ends at its minimum.
	std::vector<float> sizes(spans.size(), 0);
	std::vector<bool> pinned(spans.size(), false);
	while (true) {
		float left = total;
		float weights = 0;
		size_t open = 0;
		for (size_t i = 0; i < spans.size(); i++) {
			if (pinned[i]) {
				left -= sizes[i];
			} else {
				weights += std::max(0.0f, spans[i].weight);
				open++;
			}
		}
		if (open == 0)
			break;

		auto share = [&](size_t i) { return weights > 0 ? left * std::max(0.0f, spans[i].weight) / weights : 0.0f; };
		bool changed = false;
		for (size_t i = 0; i < spans.size(); i++) {
			if (!pinned[i] && share(i) < spans[i].minimum) {
				sizes[i] = spans[i].minimum;
				pinned[i] = changed = true;
			}
		}
		if (changed)
			continue;
		for (size_t i = 0; i < spans.size(); i++) {
			if (!pinned[i] && share(i) > spans[i].maximum) {
				sizes[i] = spans[i].maximum;
				pinned[i] = changed = true;
			}
		}
		if (changed)
			continue;
		for (size_t i = 0; i < spans.size(); i++) {
			if (!pinned[i])
				sizes[i] = share(i);
		}
		break;
	}
	return sizes;
}

std::vector<int32>
Edges(const std::vector<float>& lengths)
{
	std::vector<int32> edges;
	edges.reserve(lengths.size() + 1);
	double sum = 0;
	edges.push_back(0);
	for (float length : lengths) {
		sum += length;
		edges.push_back((int32)std::lround(sum));
	}
	return edges;
}

}  // namespace layout
