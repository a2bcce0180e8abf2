#pragma once

// How a group shares a length out among its children.

#include <SupportDefs.h>

#include <vector>

namespace layout {

struct Span {
	float minimum;  // pixels the child needs
	float maximum;  // pixels the child accepts at most
	float weight;   // its share of what is left beyond the minimums
};

// The total goes out by weight, each span within its minimum and maximum; what a span pinned at a limit does
// not take (or takes beyond its share) is shared by the others. When the minimums do not fit, every span keeps
// its minimum (the children then reach past the group). Spans of weight 0 get their minimum only.
std::vector<float> ShareOut(const std::vector<Span>& spans, float total);

// Whole-pixel edges for consecutive lengths from 0: edge i is the rounded sum of the first i lengths, so the
// pieces tile [0, total) without gaps or overlaps. Returns lengths.size() + 1 edges.
std::vector<int32> Edges(const std::vector<float>& lengths);

}  // namespace layout
