#pragma once

#include <InterfaceDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>

class BView;
class CLVColumnLabelView;
class CLVListItem;
class ColumnListView;

// Column flag bits.
enum {
	CLV_SORTABLE = 0x0001,
	CLV_FIXED_POSITION = 0x0002,
	CLV_FIXED_WIDTH = 0x0004,
	CLV_PIN_TO_START = 0x0008,
	CLV_PIN_TO_END = 0x0010,
	CLV_INVISIBLE = 0x0020,
	CLV_JOIN_HEADER_RIGHT = 0x0040,
	CLV_MOVE_WITH_RIGHT = 0x0080,
	CLV_EXPANDER_COLUMN = 0x0100,
	CLV_PASS_INDENT = 0x0200,
	CLV_TRUNCATE_LABEL = 0x0400,
	CLV_REPORT_WIDTH_TO_ITEMS = 0x0800
};

enum CLVSortMode {
	CLV_SORT_ASCENDING = 0,
	CLV_SORT_DESCENDING = 1,
	CLV_SORT_NONE = 2
};

// Negative, zero or positive as item1 sorts before, with or after item2 in the given column.
typedef int (*CLVCompareFuncPtr)(const CLVListItem* item1, const CLVListItem* item2, int32 columnIndex);

// Outline indentation per level, in pixels.
const float CLV_INDENT_PER_LEVEL = 20.0f;

// One column of a ColumnListView. A free column only keeps its own members; once added to a list view, every width,
// visibility and sort-mode change goes through the list so that layout, header, drag groups and rows stay in step.
// The list view, the header view and the row base class read and write the position members directly.
class CLVColumn {
public:
	CLVColumn(const char* label, float width = 20.0, uint32 flags = 0, float min_width = 4.0);
	virtual ~CLVColumn();

	float
	Width() const
	{
		return fWidth;
	}
	virtual void SetWidth(float width);
	uint32
	Flags() const
	{
		return fFlags;
	}
	bool
	IsShown() const
	{
		return (fFlags & CLV_INVISIBLE) == 0;
	}
	void SetShown(bool shown);
	CLVSortMode
	SortMode() const
	{
		return fSortMode;
	}
	void SetSortMode(CLVSortMode mode);
	const char*
	GetLabel() const
	{
		return fLabel;
	}
	ColumnListView*
	GetParent() const
	{
		return fParent;
	}
	CLVColumnLabelView* GetHeaderView() const;

	// Additions to the classic interface.
	// A name that identifies the column in a saved layout (ColumnListView::SaveLayout); NULL: none, the column
	// is matched by its index.
	void SetName(const char* name);
	const char*
	Name() const
	{
		return fName.empty() ? NULL : fName.c_str();
	}
	// Where the rows' texts sit in their cells: B_ALIGN_LEFT (the default), B_ALIGN_RIGHT or B_ALIGN_CENTER.
	// Shortening is unchanged; a row that draws its own cells may ask Alignment().
	void SetAlignment(alignment textAlignment);
	alignment
	Alignment() const
	{
		return fAlignment;
	}
	// The widest SizeColumnToFit makes the column; 0 (the default): no limit.
	void SetMaxWidth(float maxWidth);
	float
	MaxWidth() const
	{
		return fMaxWidth;
	}
	float
	MinWidth() const
	{
		return fMinWidth;
	}
	// Whether the header menu (CLV_OPTION_HEADER_MENU) lists the column, so the user may hide and show it.
	void
	SetUserHideable(bool hideable)
	{
		fUserHideable = hideable;
	}
	bool
	IsUserHideable() const
	{
		return fUserHideable;
	}

	// Draws the label into view; rect is the interior of the header cell (the cell inset by one pixel).
	virtual void DrawColumnHeader(BView* view, BRect rect, bool sort_key, bool highlight, float font_ascent);

protected:
	// Recomputes fTruncatedLabel for a column width and returns the part of the header to redraw: from the first
	// changed character to the end of the cell the label was last drawn in, or no rectangle (-1, -1, -1, -1)
	// when nothing changed or the label was never drawn.
	BRect TruncateText(float width);

	// Protected so that a subclass replacing DrawColumnHeader can keep fLastLabelRect current, as TruncateText
	// relies on it.
	char* fLabel;           // owned copy of the label; NULL for a column without label
	char* fTruncatedLabel;  // strlen(fLabel) + 3 bytes: the label shortened for the current width
	BRect fLastLabelRect;   // where the label was last drawn; (-1, -1, -1, -1) until then
	float fWidth;
	float fMinWidth;  // never below 4.0
	float fBeginX;    // left edge in list-view coordinates, written by the list's layout pass
	float fEndX;      // right edge, inclusive: fBeginX + fWidth after a layout
	uint32 fFlags;
	bool fIndentShifted;  // the column's cells move right by the row's outline indentation
	CLVSortMode fSortMode;
	ColumnListView* fParent;  // the owning list view; NULL while the column belongs to none

private:
	friend class ColumnListView;
	friend class CLVColumnLabelView;
	friend class CLVListItem;

	// The list view's generation at the last width reported to rows, and that width: rows not in view learn
	// of it when they are next drawn.
	uint32 fWidthGeneration = 0;
	float fReportedWidth = 0.0f;

	// After a width change: what sits against the right edge (aligned texts, a sort mark) moved with it.
	void InvalidateMovedContent(float newEnd);

	std::string fName;
	alignment fAlignment = B_ALIGN_LEFT;
	float fMaxWidth = 0.0f;
	bool fUserHideable = false;

	CLVColumn(const CLVColumn&);
	CLVColumn& operator=(const CLVColumn&);
};
