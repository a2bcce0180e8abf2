/*
 * Builds the sorted, indexed listing that panel and window share; a listing is filled inside Make
 * and handed out as const.
 */
#include "storage/PanelListing.h"

#include <algorithm>
#include <strings.h>

namespace storage {

std::shared_ptr<const PanelListing>
PanelListing::Make(std::vector<host::PanelEntry> entries)
{
	std::sort(entries.begin(), entries.end(), [](const host::PanelEntry& a, const host::PanelEntry& b) {
		int folded = strcasecmp(a.name.c_str(), b.name.c_str());
		// Names equal but for case are ordered by bytes, "Readme" before "readme", so the order
		// does not depend on the input.
		return folded != 0 ? folded < 0 : a.name < b.name;
	});
	auto listing = std::make_shared<PanelListing>();
	listing->fIndexOf.reserve(entries.size());
	// Indexing follows the sort, so each number is a final place; of duplicate names the first
	// place is kept.
	for (size_t i = 0; i < entries.size(); i++)
		listing->fIndexOf.emplace(entries[i].name, (int32)i);
	listing->fEntries = std::move(entries);
	return listing;
}

std::shared_ptr<const PanelListing>
PanelListing::Empty()
{
	// Kept for the process: windows may still draw one while it exits.
	static auto* empty = new std::shared_ptr<const PanelListing>(std::make_shared<PanelListing>());
	return *empty;
}

int32
PanelListing::IndexOf(const std::string& name) const
{
	auto found = fIndexOf.find(name);
	return found == fIndexOf.end() ? -1 : found->second;
}

}  // namespace storage
