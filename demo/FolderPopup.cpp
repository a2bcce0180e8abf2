/*
 * Limits the path field to folders and reports a confirmed choice to the window.
 */
#include "FolderPopup.h"

#include <Message.h>
#include <StorageDefs.h>
#include <Window.h>

namespace gallery {

FolderPopup::FolderPopup(const char* label, const char* path) :
	MFilePopup(label, path, B_DIRECTORY_NODE, false)
{
}


void
FolderPopup::MessageReceived(BMessage* message)
{
	// The base goes first, since it stores the path that GetText reads below.
	MFilePopup::MessageReceived(message);
	if (message->what != MFilePopupOK || Window() == NULL)
		return;
	BMessage chosen(kFolderChosen);
	chosen.AddString("path", GetText());
	Window()->PostMessage(&chosen);
}

}  // namespace gallery
