#pragma once

// The "Expand levels" field: an integer control that tells its window whenever its arrows change the number.

#include <SupportDefs.h>

#include "MIntegerControl.h"

namespace gallery {

// Posted to the window with "levels" (int32) after the number changed.
const uint32 kLevelsChanged = 'Glvl';

class LevelControl : public MIntegerControl {
public:
	LevelControl(const char* label, int32 value, int32 minimum, int32 maximum);

	void MessageReceived(BMessage* message) override;

private:
	int32 fReported;  // the number the window heard of last
};

}  // namespace gallery
