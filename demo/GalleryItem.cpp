#include "GalleryItem.h"

#include <stdio.h>
#include <time.h>

#include "TreeScanner.h"

namespace gallery {

namespace {

template <typename T>
int CompareValues(T a, T b)
{
	return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace


GalleryItem::GalleryItem(const TreeEntry& entry, bool expanded)
	:
	CLVEasyItem(entry.level, entry.type == EntryType::kFolder && !entry.unreadable, expanded),
	fSize(entry.size),
	fModified(entry.modified)
{
	SetColumnContent(kNameColumn, entry.name.c_str(), true);
	SetColumnContent(kKindColumn, entry.kind.c_str(), true);
	if (!entry.unreadable)
		SetColumnContent(kSizeColumn, FormatSize(entry.size).c_str(), true);
	if (entry.modified != 0)
		SetColumnContent(kModifiedColumn, FormatTime(entry.modified).c_str(), true);
}


int GalleryItem::Compare(const CLVListItem* a, const CLVListItem* b, int32 column)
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


std::string GalleryItem::FormatSize(uint64_t bytes)
{
	static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
	char text[32];
	if (bytes < 1024) {
		snprintf(text, sizeof(text), "%llu %s", (unsigned long long)bytes, bytes == 1 ? "byte" : "bytes");
		return text;
	}
	double value = double(bytes) / 1024.0;
	int unit = 0;
	while (value >= 1024.0 && unit < 4) {
		value /= 1024.0;
		unit++;
	}
	snprintf(text, sizeof(text), value < 10.0 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
	return text;
}


std::string GalleryItem::FormatTime(int64_t seconds)
{
	const time_t when = time_t(seconds);
	struct tm parts;
	if (localtime_r(&when, &parts) == NULL)
		return "";
	char text[32];
	strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &parts);
	return text;
}

}  // namespace gallery
