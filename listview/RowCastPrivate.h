#pragma once

// The type test of a row handed to the list view (a BListItem that must be a CLVListItem), made on every row
// added. The rows of a list are mostly of one class: the type of the last row that passed is remembered, and
// a row of that exact type passes on one comparison instead of a walk of the class hierarchy.

#include <typeinfo>

#include <atomic>

#include "CLVListItem.h"

namespace clv {

inline CLVListItem*
AsRow(BListItem* item)
{
	static std::atomic<const std::type_info*> sRowType{nullptr};
	if (item == nullptr)
		return nullptr;
	const std::type_info* type = &typeid(*item);
	if (type == sRowType.load(std::memory_order_relaxed))
		return static_cast<CLVListItem*>(item);
	CLVListItem* row = dynamic_cast<CLVListItem*>(item);
	if (row != nullptr)
		sRowType.store(type, std::memory_order_relaxed);
	return row;
}

}  // namespace clv
