#pragma once

// BStringItem lives beside BListItem, as on the platform.
#include <ListItem.h>
