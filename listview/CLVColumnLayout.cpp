/*
 * Records the spans of the shown columns and answers from them which slots an x range meets and
 * where a row's cell lies. Begin drops the old layout, then Add is called once per shown column
 * from left to right; the queries rely on that order for their binary searches. Add also tracks
 * the run of indented columns, which SlotsReaching and CellSpan use.
 */
#include "CLVColumnLayoutPrivate.h"

#include "CLVColumn.h"

#include <View.h>

#include <algorithm>

namespace clv {

void
DrawArrow(BView* view, const BBitmap* arrow, BRect button)
{
	view->SetDrawingMode(B_OP_OVER);
	view->DrawBitmap(arrow, BRect(0.0f, 0.0f, button.right - button.left, kArrowSize), button);
	view->SetDrawingMode(B_OP_COPY);
}


CLVColumnLayout::CLVColumnLayout() :
	fExpanderSlot(-1),
	fRunBegin(0),
	fRunEnd(0),
	fIndentRunEnd(kNoLimit)
{
}


void
CLVColumnLayout::Begin(void* const* columns, int32 count)
{
	fSlots.clear();
	// A column that is never added keeps -1, which SlotOf reports as hidden.
	fSlotOfColumn.assign((size_t)std::max<int32>(count, 0), -1);
	fIndexOf.clear();
	for (int32 i = 0; i < count; i++)
		fIndexOf.emplace_back(static_cast<const CLVColumn*>(columns[i]), i);
	std::sort(fIndexOf.begin(), fIndexOf.end());
	fExpanderSlot = -1;
	fRunBegin = 0;
	fRunEnd = 0;
	fIndentRunEnd = kNoLimit;
}


int32
CLVColumnLayout::IndexOf(const CLVColumn* column) const
{
	// Paired with -1, the column sorts before its own entry, whose index is 0 or more, so the
	// search lands on that entry if there is one.
	auto found = std::lower_bound(fIndexOf.begin(), fIndexOf.end(), std::make_pair(column, (int32)-1));
	return found != fIndexOf.end() && found->first == column ? found->second : -1;
}


void
CLVColumnLayout::Add(CLVColumn* column, int32 columnIndex, float begin, float end, bool expander, bool indented)
{
	const int32 slot = (int32)fSlots.size();
	fSlots.push_back(CLVColumnSlot{column, columnIndex, begin, end, expander, indented});
	if (columnIndex >= 0 && columnIndex < (int32)fSlotOfColumn.size())
		fSlotOfColumn[(size_t)columnIndex] = slot;
	if (expander)
		fExpanderSlot = slot;
	if (indented) {
		// Equal ends mean an empty run, so only the first indented slot sets its beginning.
		if (fRunBegin == fRunEnd)
			fRunBegin = slot;
		fRunEnd = slot + 1;
		fIndentRunEnd = end;
	}
}


void
CLVColumnLayout::SlotsReaching(float left, float right, int32* first, int32* last) const
{
	// The columns' own spans are in order and do not overlap.
	auto begin = fSlots.begin();
	*first = (int32)(std::lower_bound(begin, fSlots.end(), left, [](const CLVColumnSlot& slot, float x) {
		return slot.end < x;
	}) - begin);
	*last = (int32)(std::upper_bound(begin, fSlots.end(), right, [](float x, const CLVColumnSlot& slot) {
		return x < slot.begin;
	}) - begin);
	// With slots 0 to 20, 21 to 121 and 122 to 200, the first two indented, a range of 130 to 150
	// gives [2, 3), widened here to [0, 3).
	if (fRunBegin < fRunEnd) {
		*first = std::min(*first, fRunBegin);
		*last = std::max(*last, fRunEnd);
	}
}


int32
CLVColumnLayout::SlotOf(int32 columnIndex) const
{
	if (columnIndex < 0 || columnIndex >= (int32)fSlotOfColumn.size())
		return -1;
	return fSlotOfColumn[(size_t)columnIndex];
}


bool
CLVColumnLayout::CellSpan(int32 slot, uint32 level, float* left, float* right) const
{
	// The slot is not checked, so a -1 from SlotOf must be sorted out by the caller.
	const CLVColumnSlot& s = fSlots[(size_t)slot];
	const float shift = s.indented ? level * CLV_INDENT_PER_LEVEL : 0.0f;
	*left = s.begin;
	*right = s.end;
	if (s.expander) {
		*right = std::min(*right + shift, fIndentRunEnd);
	} else if (s.indented) {
		*left += shift;
		*right += shift;
		if (shift > 0 && *right > fIndentRunEnd)
			*right = fIndentRunEnd;
	}
	// A column at 21 to 121 that ends the run, shifted by 120, would start at 141 but is cut at
	// 121: no room.
	return *left <= *right;
}

}  // namespace clv
