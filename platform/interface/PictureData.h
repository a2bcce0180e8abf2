#pragma once

// What a BPicture holds: the drawing calls made while it was recorded, in order, with copies of everything
// they refer to (texts, fonts, bitmaps, polygons, regions, nested pictures). Playing it back makes the same
// calls on a view, so a picture draws exactly as the calls would have.

#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>
#include <Region.h>
#include <View.h>

#include "interface/ViewState.h"

#include <memory>
#include <string>
#include <vector>

class BBitmap;

namespace interface {

enum class PictureOpCode : uint8 {
	kHighColor,
	kLowColor,
	kDrawingMode,
	kBlendingMode,
	kPenSize,
	kPenLocation,
	kFont,
	kPushState,
	kPopState,
	kConstrainClipping,  // index: a region, or -1 to remove the constraint
	kStrokeLine,
	kStrokeRect,
	kFillRect,
	kFillRegion,
	kInvertRect,
	kStrokeRoundRect,
	kFillRoundRect,
	kStrokeTriangle,
	kFillTriangle,
	kStrokeEllipse,
	kFillEllipse,
	kStrokePolygon,
	kFillPolygon,
	kDrawString,
	kDrawBitmap,
	kLineArray,
	kPicture,
};

struct PictureOp {
	PictureOpCode code;
	pattern fill;
	rgb_color color;
	drawing_mode mode;
	source_alpha alphaSource;
	alpha_function alphaFunction;
	float value;
	float value2;
	BPoint a;
	BPoint b;
	BPoint c;
	BRect rect;
	BRect rect2;
	int32 index;
	bool flag;
	escapement_delta delta;
};

struct PictureData {
	std::vector<PictureOp> ops;
	std::vector<std::string> strings;
	std::vector<BFont> fonts;
	std::vector<std::shared_ptr<const BBitmap>> bitmaps;
	std::vector<std::vector<BPoint>> polygons;
	std::vector<BRegion> regions;
	std::vector<std::vector<LineArrayEntry>> lineArrays;
	std::vector<std::shared_ptr<const PictureData>> pictures;

	void Clear();
	PictureOp& Add(PictureOpCode code);
	// Makes the recorded calls on view, in its current state and coordinates.
	void Replay(BView* view) const;
};

struct PictureAccess {
	static PictureData& Data(BPicture* picture);
	static const PictureData& Data(const BPicture* picture);
};

// A plain copy of a bitmap's pixels, bounds and colour space.
std::shared_ptr<const BBitmap> CopyBitmap(const BBitmap* bitmap);

}  // namespace interface
