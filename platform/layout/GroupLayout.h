#pragma once

// What HGroup and VGroup share: one is the other turned on its side.

#include <MView.h>

#include <cstdarg>

class BView;

namespace layout {

enum class Axis {
	Horizontal,
	Vertical
};

// The group's constraints from its children's (kit views among group's BView children) and its own stored
// ones: along the axis the children's minimums and maximums add up, across it the largest of them counts; the
// result stays within the stored constraints, and the weight is the stored one. Sizes are right - left, so
// two children of minimum width 10 side by side need a group of width 21.
minimax CombinedPrefs(BView* group, const minimax& stored, Axis axis);

// Lays the group's kit children out along the axis within the group's bounds (width and height of frame).
void LayOutChildren(BView* group, BRect frame, Axis axis);

// Builds the child list of a group from its constructor's NULL-ended arguments.
void AddChildren(BView* group, MView* first, va_list rest);

}  // namespace layout
