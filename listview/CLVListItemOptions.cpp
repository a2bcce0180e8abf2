// CLVListItem: the parts the additions to the classic interface ask of a row.

#include "CLVListItem.h"


const char*
CLVListItem::ColumnText(int32)
{
	return NULL;
}


void
CLVListItem::SetSubitemsOnDemand(bool onDemand)
{
	fSubitemsOnDemand = onDemand;
	if (onDemand)
		fSuperItem = true;
}
