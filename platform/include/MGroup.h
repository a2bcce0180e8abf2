#pragma once

// A layout-kit view that holds other kit views as its view children.

#include <MView.h>

class MGroup : public MView {
public:
	MGroup();
	virtual ~MGroup();

	// Passes the fonts on to every child that is a kit view.
	void reloadfont(BFont* font[]) override;
};
