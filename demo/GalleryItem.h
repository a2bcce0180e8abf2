#pragma once

// A row of the gallery's tree: an easy item with the entry's icon and texts, plus the size and date as numbers so that
// those two columns sort by value instead of by their text.

#include <Rect.h>

#include <stdint.h>

#include <string>

#include "CLVEasyItem.h"

namespace gallery {

struct TreeEntry;

// Column indexes, in the order the columns are added. The display order starts the same way; the user may
// change it.
enum GalleryColumnIndex {
	kExpanderColumn = 0,
	kIconColumn = 1,  // a bitmap per row: folder, file or link
	kNameColumn = 2,
	kKindColumn = 3,
	kSizeColumn = 4,
	kModifiedColumn = 5,
	kColumnCount = 6
};

class GalleryItem : public CLVEasyItem {
public:
	GalleryItem(const TreeEntry& entry, bool expanded);

	uint64_t
	Size() const
	{
		return fSize;
	}
	int64_t
	Modified() const
	{
		return fModified;
	}
	// Entries directly inside a folder; 0 for anything else.
	uint32_t
	Children() const
	{
		return fChildren;
	}
	const char*
	Name()
	{
		return GetColumnContentText(kNameColumn);
	}
	// Where the expander arrow was last drawn, in the list view's coordinates; (-1, -1, -1, -1) if nowhere.
	BRect
	ExpanderArrowFrame() const
	{
		return fExpanderButtonRect;
	}

	// The list's compare function: Size and Modified by value, the other columns as CLVEasyItem compares
	// them (case-folded text).
	static int Compare(const CLVListItem* a, const CLVListItem* b, int32 column);

	// "0 bytes", "980 bytes", "12.3 KB", "4.0 MB", ...
	static std::string FormatSize(uint64_t bytes);
	// "2024-05-01 14:03", local time; a dash for kUnknownTime.
	static std::string FormatTime(int64_t seconds);

private:
	uint64_t fSize;
	int64_t fModified;
	uint32_t fChildren;
};

}  // namespace gallery
