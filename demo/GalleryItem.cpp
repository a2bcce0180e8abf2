#include "GalleryItem.h"

#include <stdio.h>
#include <time.h>

#include "GalleryIcons.h"
#include "TreeScanner.h"
#include "Wording.h"

namespace gallery {

namespace {

// What a cell shows for a value that could not be read: a dash, so that an empty cell never stands for one.
const char* const kUnknown = "\u2013";

// The icon's place in its cell, from the left.
const float kIconOffset = 3;

template <typename T>
int
CompareValues(T a, T b)
{
	return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace


// Only a folder with something in it gets an arrow: one on an empty folder would open onto nothing.
GalleryItem::GalleryItem(const TreeEntry& entry, bool expanded) :
	CLVEasyItem(entry.level, entry.type == EntryType::kFolder && !entry.unreadable && entry.children > 0, expanded),
	fSize(entry.size),
	fModified(entry.modified),
	fChildren(entry.children)
{
	if (const BBitmap* icon = IconFor(entry))
		SetColumnContent(kIconColumn, icon, kIconOffset, false);
	SetColumnContent(kNameColumn, entry.name.c_str(), true);
	SetColumnContent(kKindColumn, entry.kind.c_str(), true);
	SetColumnContent(kSizeColumn, entry.unreadable ? kUnknown : FormatSize(entry.size).c_str(), true);
	SetColumnContent(kModifiedColumn, FormatTime(entry.modified).c_str(), true);
}


int
GalleryItem::Compare(const CLVListItem* a, const CLVListItem* b, int32 column)
{
	// Every row of the gallery's list is a GalleryItem.
	const GalleryItem* first = static_cast<const GalleryItem*>(a);
	const GalleryItem* second = static_cast<const GalleryItem*>(b);
	switch (column) {
		case kSizeColumn:
			return CompareValues(first->fSize, second->fSize);
		case kModifiedColumn:
			return CompareValues(first->fModified, second->fModified);
		default:
			return CLVEasyItem::CompareItems(a, b, column);
	}
}


std::string
GalleryItem::FormatSize(uint64_t bytes)
{
	return Bytes(bytes);
}


std::string
GalleryItem::FormatTime(int64_t seconds)
{
	const time_t when = time_t(seconds);
	struct tm parts;
	if (seconds == kUnknownTime || localtime_r(&when, &parts) == NULL)
		return kUnknown;
	char text[32];
	strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &parts);
	return text;
}

}  // namespace gallery
