#pragma once

// The "Folder" field: a file path control that tells its window when a folder was chosen in the file panel.

#include <SupportDefs.h>

#include "MFilePopup.h"

namespace gallery {

// Posted to the window with "path" (string) after a folder was chosen.
const uint32 kFolderChosen = 'Gfld';

class FolderPopup : public MFilePopup {
public:
	FolderPopup(const char* label, const char* path);

	void MessageReceived(BMessage* message) override;
};

}  // namespace gallery
