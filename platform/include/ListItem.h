#pragma once

// Rows of a BListView.
//
// An item knows its own height, width, selection, enabled and outline state. A list view that holds the item
// hears of a height or selection change made on the item directly (its row positions and selection bounds are
// caches), so an application may resize or select an item at any time; the list still redraws only what it is
// asked to (InvalidateItem). An item destroyed while in a list leaves that list.

#include <Archivable.h>
#include <Rect.h>
#include <SupportDefs.h>

class BFont;
class BListView;
class BView;

class BListItem : public BArchivable {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	~BListItem() override;

	float
	Height() const
	{
		return fHeight;
	}
	float
	Width() const
	{
		return fWidth;
	}
	bool
	IsSelected() const
	{
		return fSelected;
	}
	// The item's own flag: no redraw, no other item deselected.
	void Select();
	void Deselect();

	virtual void
	SetEnabled(bool enabled)
	{
		fEnabled = enabled;
	}
	bool
	IsEnabled() const
	{
		return fEnabled;
	}

	void SetHeight(float height);
	void
	SetWidth(float width)
	{
		fWidth = width;
	}

	void
	SetExpanded(bool expanded)
	{
		fExpanded = expanded;
	}
	bool
	IsExpanded() const
	{
		return fExpanded;
	}
	uint32
	OutlineLevel() const
	{
		return fLevel;
	}

	virtual void DrawItem(BView* owner, BRect frame, bool complete = false) = 0;
	// Height from the font (ascent, descent and leading each rounded up), width from the owner's bounds.
	virtual void Update(BView* owner, const BFont* font);

private:
	friend class BListView;
	friend class ListRows;

	BListItem(const BListItem&) = delete;
	BListItem& operator=(const BListItem&) = delete;

	// Bookkeeping of the list view that holds the item: the part of its row store the item is in (which
	// knows the list view, the one to tell of height and selection changes; NULL outside any list), and the
	// item's offset there. First, so that the members after it pack without holes.
	void* fRowChunk;
	float fWidth;
	float fHeight;
	uint32 fLevel;
	uint16 fIndexHint;
	bool fSelected : 1;
	bool fEnabled : 1;
	bool fExpanded : 1;
	// The rest of the flags' byte, so that the constructor writes the byte whole: setting some bits only would
	// read it first, from a new item's memory that is not in the cache yet.
	[[maybe_unused]] uint8 fUnusedFlags : 5;
};

// An item that shows one line of text, a copy of the text it was given.
class BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	~BStringItem() override;

	void DrawItem(BView* owner, BRect frame, bool complete = false) override;
	void Update(BView* owner, const BFont* font) override;

	virtual void SetText(const char* text);
	const char*
	Text() const
	{
		return fText;
	}

private:
	char* fText;
	// Distance from the row's top to the baseline, from the font given to Update.
	float fBaselineOffset;
};
