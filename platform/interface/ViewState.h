#pragma once

// The private state of a view: its drawing state, the stack PushState keeps, a line array being built, the
// picture being recorded, and the clip it draws through (cached until the window's geometry changes).

#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Region.h>

#include <vector>

class BPicture;

namespace interface {

struct DrawState {
	rgb_color high = {0, 0, 0, 255};
	rgb_color low = {255, 255, 255, 255};
	drawing_mode mode = B_OP_COPY;
	source_alpha alphaSource = B_PIXEL_ALPHA;
	alpha_function alphaFunction = B_ALPHA_OVERLAY;
	float penSize = 1.0f;
	BPoint pen;
	BPoint origin;
	BFont font;
	// The clipping constraint in view coordinates (the origin at the time of the call already added).
	bool hasConstraint = false;
	BRegion constraint;
};

struct LineArrayEntry {
	BPoint start;
	BPoint end;
	rgb_color color;
};

struct ViewState {
	DrawState draw;
	std::vector<DrawState> stack;

	// Between BeginLineArray and EndLineArray: lineCapacity >= 0.
	int32 lineCapacity = -1;
	std::vector<LineArrayEntry> lines;

	// The picture being recorded, or NULL.
	BPicture* picture = nullptr;

	// The area of the current update while the window draws this view (window coordinates), or NULL.
	const BRegion* updateRegion = nullptr;
	// The constraint in force before the update began; restored when it ends.
	bool savedHasConstraint = false;
	BRegion savedConstraint;

	// The clip in window coordinates and the offset from view to window coordinates, valid while clipStamp
	// equals the window's geometry stamp and clipDirty is false. clipSerial identifies this computation for
	// the window's painter.
	BRegion clip;
	BPoint windowOffset;
	uint64 clipStamp = 0;
	uint64 clipSerial = 0;
	bool clipDirty = true;
	// The visible region alone (before the update region and the constraint), valid while visibleStamp
	// equals the window's geometry stamp: a constraint set and lifted per cell recomputes only the clip.
	BRegion visible;
	uint64 visibleStamp = 0;

	// Scratch space of the primitives, kept so that drawing allocates nothing once it has grown.
	std::vector<BPoint> scratchPoints;
	BRegion scratchRegion;
	BRegion scratchRegion2;
};

}  // namespace interface
