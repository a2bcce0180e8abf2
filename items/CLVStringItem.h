#pragma once

#include <List.h>
#include <Rect.h>

#include "CLVListItem.h"

class BFont;
class BView;
class ColumnListView;

// The light ready-made row: one owned text per column, clipped at the cell's edge, never shortened.
// It keeps no cell rectangles of its own; it asks ItemColumnFrame when it needs one.
class CLVStringItem : public CLVListItem {
public:
	CLVStringItem(uint32 level = 0, bool superitem = false, bool expanded = false, float minheight = 0.0);
	~CLVStringItem() override;

	void Update(BView* owner, const BFont* font) override;
	void DrawItemColumn(BView* owner, BRect cell, int32 column, bool complete) override;
	void ColumnWidthChanged(int32 column, float width, ColumnListView* view) override;
	void FrameChanged(int32 column, BRect frame, ColumnListView* view) override;

	virtual void SetColumnContent(int column, const char* text);
	const char* GetColumnContentText(int column);
	// The column's text (NULL for a bitmap or an empty cell), for type-ahead, sizing to fit and tooltips.
	const char* ColumnText(int32 column) override;

	// Makes room for the column and frees its old text; the caller stores the new value.
	void PrepListsForSet(int column);

private:
	// The owned copy of a column's text; NULL for none or past the end.
	char*
	TextAt(int32 column) const
	{
		return static_cast<char*>(fColumnTexts.ItemAt(column));
	}

	BList fColumnTexts;
	float fTextOffset;
};
