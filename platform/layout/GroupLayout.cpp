/*
 * Computes the size limits of a row or column of views and places the children in it. Both passes
 * take the MView children in BView order and ask each for its layoutprefs(). CombinedPrefs merges
 * the answers with the group's own limits; LayOutChildren shares out the given length and calls
 * layout() on each child, which lets nested groups repeat the process. Along, Across and Make are
 * where sizes are turned for the axis.
 */
#include "layout/GroupLayout.h"

#include "layout/ShareOut.h"

#include <View.h>

#include <algorithm>
#include <cstdarg>

namespace layout {

namespace {

// Along and across the axis, so one body of code serves both groups.
float
Along(const BPoint& size, Axis axis)
{
	return axis == Axis::Horizontal ? size.x : size.y;
}

float
Across(const BPoint& size, Axis axis)
{
	return axis == Axis::Horizontal ? size.y : size.x;
}

BPoint
Make(float along, float across, Axis axis)
{
	return axis == Axis::Horizontal ? BPoint(along, across) : BPoint(across, along);
}

// Children that are no MView are skipped: they take no space and are never moved.
std::vector<MView*>
KitChildren(BView* group)
{
	std::vector<MView*> children;
	for (int32 i = 0; i < group->CountChildren(); i++) {
		if (MView* child = dynamic_cast<MView*>(group->ChildAt(i)))
			children.push_back(child);
	}
	return children;
}

}  // namespace

minimax
CombinedPrefs(BView* group, const minimax& stored, Axis axis)
{
	std::vector<MView*> children = KitChildren(group);
	if (children.empty())
		return stored;

	float minAlong = 0, maxAlong = 0, minAcross = 0, maxAcross = 0;
	for (MView* child : children) {
		minimax prefs = child->layoutprefs();
		minAlong += Along(prefs.mi, axis);
		maxAlong += Along(prefs.ma, axis);
		minAcross = std::max(minAcross, Across(prefs.mi, axis));
		maxAcross = std::max(maxAcross, Across(prefs.ma, axis));
	}
	// Sizes are right - left: n children side by side span the sum of theirs plus n - 1.
	minAlong += children.size() - 1;
	// Children without a limit would add up to more than MINIMAX_NO_LIMIT, so the sum is capped
	// there.
	maxAlong = std::min<float>(maxAlong + children.size() - 1, MINIMAX_NO_LIMIT);

	minimax result = stored;
	float lowAlong = std::max(minAlong, Along(stored.mi, axis));
	float lowAcross = std::max(minAcross, Across(stored.mi, axis));
	result.mi = Make(lowAlong, lowAcross, axis);
	// The minimum wins over a smaller maximum: if the children need 21 and the stored maximum is
	// 15, both limits become 21.
	result.ma = Make(std::max(lowAlong, std::min(maxAlong, Along(stored.ma, axis))),
		std::max(lowAcross, std::min(maxAcross, Across(stored.ma, axis))), axis);
	return result;
}

void
LayOutChildren(BView* group, BRect frame, Axis axis)
{
	std::vector<MView*> children = KitChildren(group);
	if (children.empty())
		return;

	// Shared out in whole pixels (a size of w is w + 1 pixels), so the children tile the group exactly.
	std::vector<minimax> prefs;
	std::vector<Span> spans;
	for (MView* child : children) {
		prefs.push_back(child->layoutprefs());
		const minimax& p = prefs.back();
		spans.push_back(Span{Along(p.mi, axis) + 1, Along(p.ma, axis) + 1, p.weight});
	}
	BPoint size(frame.Width(), frame.Height());
	// One edge more than there are children: each child runs from its own edge to just before the
	// next.
	std::vector<int32> edges = Edges(ShareOut(spans, Along(size, axis) + 1));

	for (size_t i = 0; i < children.size(); i++) {
		// A child whose maximum is smaller than the group stays at the left or top side; one whose
		// minimum is larger sticks out.
		float across = std::min(std::max(Across(size, axis), Across(prefs[i].mi, axis)), Across(prefs[i].ma, axis));
		// With edges 0, 30 and 100 the children span 0 to 29 and 30 to 99, sharing no pixel and
		// leaving none free.
		float start = (float)edges[i];
		float end = (float)edges[i + 1] - 1;
		BRect rect = axis == Axis::Horizontal ? BRect(start, 0, end, across) : BRect(0, start, across, end);
		children[i]->layout(rect);
	}
}

void
AddChildren(BView* group, MView* first, va_list rest)
{
	// The caller must end the list with a NULL of pointer type; a NULL first child makes an empty
	// group.
	for (MView* child = first; child != NULL; child = va_arg(rest, MView*)) {
		if (BView* view = dynamic_cast<BView*>(child))
			group->AddChild(view);
	}
}

}  // namespace layout
