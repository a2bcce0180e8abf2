#pragma once

#include <SupportDefs.h>

// Options of a ColumnListView (ColumnListView::SetOptions) that change what the classic list does, so every one
// is off until the application sets it.
enum {
	// A double click on a column's right border in the header sizes the column to fit (SizeColumnToFit).
	CLV_OPTION_AUTO_SIZE_ON_DOUBLE_CLICK = 0x0001,
	// A secondary click on the header opens a menu of the columns that allow hiding (CLVColumn::SetUserHideable),
	// each marked when shown; choosing one hides or shows it.
	CLV_OPTION_HEADER_MENU = 0x0002,
	// Each sort key's header cell shows a small ascending or descending mark, secondary keys also their rank.
	CLV_OPTION_SORT_MARKS = 0x0004,
	// Resting the pointer on a shortened text for the tooltip delay shows the full text in a small window.
	CLV_OPTION_TOOLTIPS = 0x0008
};

// What the header menu sends the list view when a column is chosen: "column" int32, the column index.
const uint32 CLV_TOGGLE_COLUMN = 'clvT';

// How long the pointer rests on a shortened cell before its tooltip shows, on the platform clock.
const bigtime_t CLV_TOOLTIP_DELAY = 750000;
