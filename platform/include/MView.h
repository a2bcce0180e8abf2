#pragma once

// The base of every view of the layout kit.
//
// A kit view is also a BView (through a second base of the concrete class). A group asks each child for its
// constraints with layoutprefs() and then hands it a frame with layout(); the child moves and resizes itself to
// that frame (in its parent's coordinates) and returns the frame it took.

#include <GraphicsDefs.h>
#include <Rect.h>
#include <layout.h>

class BFont;

class MView {
public:
	MView();
	virtual ~MView();

	// The default copies the stored constraints into the current ones and returns them.
	virtual minimax layoutprefs();
	// The default takes nothing and returns rect unchanged.
	virtual BRect layout(BRect rect);
	// Hooks the kit offers for a change of the system fonts or colours; the defaults do nothing.
	virtual void reloadfont(BFont* font[]);
	virtual void setcolor(rgb_color color, bool deep = false);

	// The stored constraints: the kit's default minimax() unless a constructor was given others.
	minimax mpm;
	// The constraints last reported by layoutprefs().
	minimax ct_mpm;

private:
	// Room for later virtuals without changing the table of derived classes.
	virtual void _ReservedMView1();
	virtual void _ReservedMView2();
	virtual void _ReservedMView3();
	virtual void _ReservedMView4();
};
