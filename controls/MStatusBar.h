#pragma once

#include <MView.h>
#include <StatusBar.h>

// An empty string: the text the status bar's two texts start with.
extern char* EMPTY_STRING;

// The platform's status bar as a layout-kit view. Its texts start empty; laying it out redraws it at once.
class MStatusBar : public BStatusBar, public MView {
public:
	MStatusBar(BRect frame, const char* name, const char* label = NULL, const char* trailingLabel = NULL);
	~MStatusBar() override;

	void AttachedToWindow() override;

	minimax layoutprefs() override;
	BRect layout(BRect frame) override;
};
