#pragma once

// Records the rectangles views invalidate, for tests that check exactly what is redrawn (host/Driver.h reads
// it).

#include <Rect.h>

#include <vector>

class BView;

namespace interface {

struct LoggedInvalidation {
	const BView* view;
	BRect rect;  // in the view's coordinates
};

bool InvalidationLogEnabled();
void LogInvalidation(const BView* view, BRect rect);

void SetInvalidationLogEnabled(bool enabled);
void ClearInvalidationLog();
std::vector<LoggedInvalidation> CopyInvalidationLog();

}  // namespace interface
