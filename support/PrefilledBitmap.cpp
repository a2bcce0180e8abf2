#include "PrefilledBitmap.h"

PrefilledBitmap::PrefilledBitmap(
	BRect bounds, color_space space, const void* data, bool acceptsViews, bool needsContiguousMemory) :
	BBitmap(bounds, space, acceptsViews, needsContiguousMemory)
{
	// Bounds the bitmap refused (not numbers, inverted, too large) leave it empty, with nothing to fill.
	if (!IsValid() || data == NULL)
		return;
	// One byte per pixel: only the differences of the bounds matter, and each row is padded to four bytes.
	const int32 columns = int32(bounds.right - bounds.left) + 1;
	const int32 rowBytes = (columns + 3) & ~int32(3);
	const int32 rows = int32(bounds.bottom - bounds.top) + 1;
	SetBits(data, rowBytes * rows, 0, space);
}

PrefilledBitmap::~PrefilledBitmap()
{
}
