#include "layout/ShareOut.h"

#include <cmath>

namespace layout {

std::vector<float> ShareOut(const std::vector<Span>& spans, float total)
{
	std::vector<float> sizes(spans.size());
	std::vector<bool> growing(spans.size());
	float left = total;
	for (size_t i = 0; i < spans.size(); i++) {
		sizes[i] = spans[i].minimum;
		left -= spans[i].minimum;
		growing[i] = spans[i].weight > 0 && spans[i].maximum > spans[i].minimum;
	}

	// Water-filling: hand out the rest by weight; a span that would pass its maximum is capped and leaves
	// the round, and the round starts again with what it did not take.
	while (left > 0) {
		float weights = 0;
		for (size_t i = 0; i < spans.size(); i++) {
			if (growing[i])
				weights += spans[i].weight;
		}
		if (weights <= 0)
			break;

		bool capped = false;
		for (size_t i = 0; i < spans.size(); i++) {
			if (!growing[i])
				continue;
			float share = left * spans[i].weight / weights;
			if (sizes[i] + share >= spans[i].maximum) {
				left -= spans[i].maximum - sizes[i];
				sizes[i] = spans[i].maximum;
				growing[i] = false;
				capped = true;
			}
		}
		if (capped)
			continue;

		for (size_t i = 0; i < spans.size(); i++) {
			if (growing[i])
				sizes[i] += left * spans[i].weight / weights;
		}
		break;
	}
	return sizes;
}

std::vector<int32> Edges(const std::vector<float>& lengths)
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
