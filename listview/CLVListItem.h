#pragma once

#include <ListItem.h>
#include <Rect.h>
#include <SupportDefs.h>

class BFont;
class BList;
class BView;
class CLVColumn;
class ColumnListView;
class CLVOutlineIndex;

// The expander arrows, 11 x 11 pixels of B_CMAP8 indices, 12 bytes a row (the last one fill): collapsed and
// expanded. 0xFF is transparent in B_OP_OVER.
extern const uint8 CLVRightArrowData[132];
extern const uint8 CLVDownArrowData[132];

// The base of every row of a ColumnListView: a row is drawn as a series of column cells in display order, the
// cells of the expander column and of the indentation-shifted columns moved by 20 pixels per outline level, with
// an expander arrow for a superitem.
class CLVListItem : public BListItem {
public:
	CLVListItem(uint32 level = 0, bool superitem = false, bool expanded = false, float minheight = 0.0);
	// A row deleted while it is still in a list view leaves it: a flat list lets go of it, a hierarchical one
	// takes it out with its subitems, as RemoveItem(row) would.
	~CLVListItem() override;

	// owner must be the ColumnListView that holds the item.
	void DrawItem(BView* owner, BRect itemRect, bool complete = false) override;
	// The platform's height for the font, but never below fMinHeight.
	void Update(BView* owner, const BFont* font) override;

	// Draws the item's content for one column (columnIndex -1: the part of the row right of the last shown
	// column) into itemColumnRect, in owner's coordinates.
	virtual void DrawItemColumn(BView* owner, BRect itemColumnRect, int32 columnIndex, bool complete) = 0;
	// For columns with CLV_REPORT_WIDTH_TO_ITEMS: the new width of the item's cell, and the item's new cell
	// after a change of display order ((-1, -1, -1, -1) when it has none). The base does nothing.
	virtual void ColumnWidthChanged(int32 columnIndex, float columnWidth, ColumnListView* owner);
	virtual void FrameChanged(int32 columnIndex, BRect newFrame, ColumnListView* owner);

	// The item's cell in a column, in list-view coordinates; (-1, -1, -1, -1) when the column is hidden, the
	// item is not visible or the indentation leaves no room.
	BRect ItemColumnFrame(int32 columnIndex, ColumnListView* owner);
	// The outline indentation applied to the item's cell in a column: 20 per level in the expander column and
	// the shifted columns, 0 elsewhere.
	float ExpanderShift(int32 columnIndex, ColumnListView* owner);

	// The text the row shows in a column, for type-ahead, sizing a column to fit and tooltips; NULL (the
	// default) for none.
	virtual const char* ColumnText(int32 columnIndex);

	// Marks a superitem whose subitems the application adds when it is first expanded (see
	// ColumnListView::AddSubitemsOnDemand). Marking makes the row a superitem, so its arrow shows.
	void SetSubitemsOnDemand(bool onDemand);
	bool
	HasSubitemsOnDemand() const
	{
		return fSubitemsOnDemand;
	}

	// In a hierarchical list view the outline follows the new level at once: the row's place in the outline,
	// the superitem it falls under, and which rows are shown change as if the rows had been added with their
	// present levels.
	void SetOutlineLevel(uint32 level);
	uint32
	OutlineLevel() const
	{
		return fOutlineLevel;
	}
	void
	SetSuperItem(bool superitem)
	{
		fSuperItem = superitem;
	}
	bool
	IsSuperItem() const
	{
		return fSuperItem;
	}

protected:
	bool fSuperItem;
	uint32 fOutlineLevel;  // read by the list view instead of the platform item's own level
	float fMinHeight;
	BRect fExpanderButtonRect;           // the arrow as last drawn, list-view coordinates; (-1, -1, -1, -1): none
	BRect fExpanderColumnRect;           // the item's expander cell as last drawn
	BList* fSortingContextBList;         // the full list, set only while the hierarchical sort runs
	ColumnListView* fSortingContextCLV;  // the list view, set only while the flat sort runs

private:
	friend class ColumnListView;
	friend class CLVOutlineIndex;
	friend class CLVEasyItem;

	// The outline index that mirrors the full list holding the row: the index's chunk holding the row (which
	// knows the index, and the index its list view; NULL while the row is in no hierarchical list) and the
	// row's offset there.
	void* fIndexChunk = NULL;
	int32 fSortPlace;  // the row's place in the visible list after a sort, set while it runs
	// The owner's layout generation when the row last heard of width and display-order changes.
	uint32 fLayoutSeen = 0;
	uint16 fIndexOffset = 0;
	bool fSubitemsOnDemand : 1;
	// Set by CLVEasyItem, so that its compare knows its rows without a dynamic type test.
	bool fEasyRow : 1;
	// Marks a row accepted into a run of rows being added, so that the run's check finds a repeat.
	bool fAccepted : 1;
	// The rest of the flags' byte, so that the constructor writes the byte whole: setting some bits only would
	// read it first, from a new row's memory that is not in the cache yet.
	[[maybe_unused]] uint8 fUnusedFlags : 5;

	// The hierarchical list view whose full list holds the row, told when the row's level changes or the row
	// is deleted, so that the list never keeps a level it no longer has or a pointer to a freed row.
	ColumnListView* OutlineOwner() const;
	static bool IsIndented(const CLVColumn* column);
	void DrawExpanderArrow(ColumnListView* list, BRect itemRect, float indentedEnd, float cellRight);
};
