#pragma once

// What a file panel lists: its entries in name order, and where each name stands. A listing is never changed
// once made, so the panel and the picture of its window share it without copying, whatever its size.

#include <host/FilePanelDriver.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace storage {

class PanelListing {
public:
	// Sorts the entries by name (case folded first, then as bytes) and indexes them.
	static std::shared_ptr<const PanelListing> Make(std::vector<host::PanelEntry> entries);
	static std::shared_ptr<const PanelListing> Empty();

	const std::vector<host::PanelEntry>&
	Entries() const
	{
		return fEntries;
	}
	int32
	Count() const
	{
		return (int32)fEntries.size();
	}
	// The place of the entry of that name, or -1.
	int32 IndexOf(const std::string& name) const;

private:
	std::vector<host::PanelEntry> fEntries;
	std::unordered_map<std::string, int32> fIndexOf;
};

}  // namespace storage
