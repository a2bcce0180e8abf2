/*
 * Builds and tears down the window that the header and row tests draw in. Making the window first
 * ensures that the application object exists and its loop is started. The constructor leaves the
 * window unshown, so a test can add columns and rows before calling Show.
 */
#include "HeaderTestSupport.h"

#include <host/AppTesting.h>

namespace headertest {

void
EnsureApplication()
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-header-tests");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}


namespace {

BWindow*
MakeWindow(float width, float height)
{
	EnsureApplication();
	return new BWindow(BRect(50, 50, 50 + width + 40, 50 + height + 40), "header test", B_TITLED_WINDOW, 0);
}

}  // namespace


ListWindow::ListWindow(bool hierarchical, float width, float height) :
	window(MakeWindow(width, height)),
	list(NULL),
	container(NULL),
	driver(window)
{
	// The list view hands back its container through the pointer passed here, and the window takes
	// that container as its child.
	list = new RecordingListView(BRect(0, 0, width, height), &container, "list", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS, B_SINGLE_SELECTION_LIST, hierarchical, false, false, false, B_NO_BORDER,
		&LabelFont());
	list->SetFont(&LabelFont());
	window->AddChild(container);
}


ListWindow::~ListWindow()
{
	if (!window->IsLocked())
		window->Lock();
	window->Quit();
	host::Settle();
}


void
ListWindow::Show()
{
	driver.ShowAndWait();
}

}  // namespace headertest
