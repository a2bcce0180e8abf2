/*
 * Answers the platform's global colour questions. Index lookups and the bitmap format query go to
 * render's colour map code, while ui_color picks from a fixed palette and tint_color computes its
 * result channel by channel. No function here needs another to be called first.
 */
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>

#include "render/ColorMap.h"

#include <cmath>

const color_map*
system_colors()
{
	return &render::SystemColorMap();
}

uint8
index_for_color(rgb_color color)
{
	return render::IndexForColor(color.red, color.green, color.blue);
}

// Alpha has no say: colours that differ only in alpha get the same index.
uint8
index_for_color(uint8 red, uint8 green, uint8 blue, uint8 /*alpha*/)
{
	return render::IndexForColor(red, green, blue);
}

bool
bitmaps_support_space(color_space space, uint32* supportFlags)
{
	if (supportFlags != nullptr)
		*supportFlags = 0;
	// B_GRAY1 packs several pixels into a byte, so it is accepted by name.
	return space == B_GRAY1 || render::BytesPerPixel(space) != 0;
}

rgb_color
ui_color(color_which which)
{
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR:
		case B_MENU_BACKGROUND_COLOR:
		case B_CONTROL_BACKGROUND_COLOR:
			return make_color(216, 216, 216);
		case B_WINDOW_TAB_COLOR:
			return make_color(255, 203, 0);
		case B_KEYBOARD_NAVIGATION_COLOR:
			return make_color(0, 0, 229);
		case B_DESKTOP_COLOR:
			return make_color(51, 102, 152);
		case B_MENU_SELECTION_BACKGROUND_COLOR:
			return make_color(152, 152, 152);
		case B_DOCUMENT_BACKGROUND_COLOR:
			return make_color(255, 255, 255);
		case B_CONTROL_BORDER_COLOR:
			return make_color(152, 152, 152);
		case B_CONTROL_HIGHLIGHT_COLOR:
			return make_color(255, 255, 255);
		case B_MENU_SELECTED_ITEM_TEXT_COLOR:
		case B_MENU_ITEM_TEXT_COLOR:
		case B_PANEL_TEXT_COLOR:
		case B_DOCUMENT_TEXT_COLOR:
		case B_CONTROL_TEXT_COLOR:
		default:
			return make_color(0, 0, 0);
	}
}

rgb_color
tint_color(rgb_color color, float tint)
{
	// For 216, a tint of 0.5 gives 216 + 39 * 0.5 = 235.5, rounded to 236; a tint of 1.5 gives
	// 108.
	auto channel = [tint](uint8 value) -> uint8 {
		float result;
		if (tint < 1.0f)  // towards white: 0 is white, 1 unchanged
			result = value + (255.0f - value) * (1.0f - tint);
		else  // towards black: 2 is black
			result = value * (2.0f - tint);
		// Tints outside 0..2 can leave the byte range, which the cast below needs.
		if (result < 0)
			result = 0;
		if (result > 255)
			result = 255;
		return (uint8)std::lround(result);
	};
	return make_color(channel(color.red), channel(color.green), channel(color.blue), color.alpha);
}
