// MFilePopup through the driver and the file-panel driver: the browse button opens the panel at the field's
// path, confirming a file puts its path into the field, cancelling changes nothing; the button's pictures are
// recorded once, show a document or a folder; the children's layout.

#include "ColorCompare.h"
#include "TempDirectory.h"
#include <gtest/gtest.h>

#include <FilePanel.h>
#include <MPictureButton.h>
#include <MTextControl.h>
#include <Picture.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/FilePanelDriver.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "MFilePopup.h"
#include "TestApplication.h"

namespace {

const rgb_color kShape = {120, 120, 120, 255};
const rgb_color kFace = {220, 220, 220, 255};

// A temporary folder holding one file, removed afterwards.
class TemporaryFolder : public TempDirectory {
public:
	TemporaryFolder() { TempDirectory::File("notes.txt"); }
	std::string
	File() const
	{
		return *this / "notes.txt";
	}
};

class MFilePopupTest : public ::testing::Test {
protected:
	void
	TearDown() override
	{
		if (fWindow != NULL) {
			if (!fWindow->IsLocked())
				fWindow->Lock();
			fWindow->Quit();
		}
		delete fDriver;
	}

	MFilePopup*
	Show(const char* path, uint32 flavors)
	{
		fWindow = new BWindow(BRect(100, 100, 499, 199), "file", B_TITLED_WINDOW, 0);
		fControl = new MFilePopup("File", path, flavors, false);
		fWindow->AddChild(fControl);
		fControl->layout(BRect(0, 0, 300, 30));
		fDriver = new host::Driver(fWindow);
		fDriver->ShowAndWait();
		return fControl;
	}

	MTextControl*
	Field()
	{
		return dynamic_cast<MTextControl*>(fControl->ChildAt(0));
	}
	MPictureButton*
	Button()
	{
		return dynamic_cast<MPictureButton*>(fControl->ChildAt(1));
	}

	std::string
	TextLocked()
	{
		fWindow->Lock();
		const std::string text = fControl->GetText();
		fWindow->Unlock();
		return text;
	}

	// Clicks the browse button and returns the panel it showed.
	BFilePanel*
	Browse()
	{
		fDriver->Click(Button(), BPoint(10, 10));
		host::Settle();
		return host::FilePanelDriver::ShownPanel();
	}

	BWindow* fWindow = NULL;
	MFilePopup* fControl = NULL;
	host::Driver* fDriver = NULL;
};

TEST_F(MFilePopupTest, ButtonOpensThePanelAtTheFieldsPath)
{
	TemporaryFolder folder;
	Show(folder.Path().c_str(), B_FILE_NODE);
	BFilePanel* panel = Browse();
	ASSERT_NE(panel, nullptr);
	host::FilePanelDriver user(panel);
	EXPECT_TRUE(user.IsShowing());
	EXPECT_EQ(user.Directory(), folder.Path());
	EXPECT_EQ(user.ButtonLabel(B_DEFAULT_BUTTON), "Select");
	EXPECT_EQ(user.Mode(), B_OPEN_PANEL);
	user.Cancel();
}

TEST_F(MFilePopupTest, ButtonPopsBackUpAfterEachClick)
{
	TemporaryFolder folder;
	Show(folder.Path().c_str(), B_FILE_NODE);
	for (int click = 0; click < 2; click++) {
		SCOPED_TRACE(click);
		BFilePanel* panel = Browse();
		ASSERT_NE(panel, nullptr);
		fWindow->Lock();
		EXPECT_EQ(B_CONTROL_OFF, Button()->Value());
		fWindow->Unlock();
		host::FilePanelDriver(panel).Cancel();
		host::Settle();
	}
}

TEST_F(MFilePopupTest, ConfirmingAFilePutsItsFullPathInTheField)
{
	TemporaryFolder folder;
	Show(folder.Path().c_str(), B_FILE_NODE);
	host::FilePanelDriver user(Browse());
	ASSERT_TRUE(user.ChooseAndConfirm("notes.txt"));
	host::Settle();
	EXPECT_EQ(TextLocked(), folder.File());
	EXPECT_FALSE(user.IsShowing());
}

TEST_F(MFilePopupTest, CancellingChangesNothing)
{
	TemporaryFolder folder;
	Show(folder.Path().c_str(), B_FILE_NODE);
	host::FilePanelDriver user(Browse());
	ASSERT_TRUE(user.Select("notes.txt"));
	ASSERT_TRUE(user.Cancel());
	host::Settle();
	EXPECT_EQ(TextLocked(), folder.Path());
}

TEST_F(MFilePopupTest, NullPathShowsAnEmptyFieldAndStillBrowses)
{
	Show(NULL, B_FILE_NODE);
	EXPECT_EQ(TextLocked(), "");
	BFilePanel* panel = Browse();
	ASSERT_NE(panel, nullptr);
	host::FilePanelDriver(panel).Cancel();
}

// Something drawn into the button's picture after the recording survives further draws and layouts: the
// control does not record again.
TEST_F(MFilePopupTest, PicturesAreRecordedOnce)
{
	Show("/tmp", B_FILE_NODE);
	fWindow->Lock();
	BPicture* off = Button()->EnabledOff();
	const int32 recorded = off->CountOperations();
	ASSERT_GT(recorded, 0);

	BView* scribbler = new BView(BRect(0, 0, 10, 10), "scribbler", 0, B_WILL_DRAW);
	fWindow->AddChild(scribbler);
	scribbler->AppendToPicture(off);
	scribbler->FillRect(BRect(0, 0, 1, 1));
	scribbler->EndPicture();
	fWindow->RemoveChild(scribbler);
	delete scribbler;
	ASSERT_GT(off->CountOperations(), recorded);
	const int32 scribbled = off->CountOperations();

	fControl->Invalidate();
	fWindow->Unlock();
	host::Settle();
	fWindow->Lock();
	fControl->layout(BRect(0, 0, 280, 30));
	EXPECT_EQ(Button()->EnabledOff()->CountOperations(), scribbled);
	fWindow->Unlock();
}

// Outside a window there is nothing to record with: layout and Draw leave the pictures empty, and the first
// Draw in a window records them.
TEST_F(MFilePopupTest, OutsideAWindowRecordingWaitsForTheFirstDrawInOne)
{
	fControl = new MFilePopup("File", "/tmp", B_FILE_NODE, false);
	EXPECT_TRUE(fControl->layout(BRect(0, 0, 300, 30)) == BRect(0, 0, 300, 30));
	fControl->Draw(BRect(0, 0, 300, 30));
	EXPECT_TRUE(Button()->EnabledOff()->IsEmpty());
	EXPECT_TRUE(Button()->EnabledOn()->IsEmpty());

	fWindow = new BWindow(BRect(100, 100, 499, 199), "file", B_TITLED_WINDOW, 0);
	fWindow->AddChild(fControl);
	fDriver = new host::Driver(fWindow);
	fDriver->ShowAndWait();
	fWindow->Lock();
	EXPECT_FALSE(Button()->EnabledOff()->IsEmpty());
	EXPECT_FALSE(Button()->EnabledOn()->IsEmpty());
	fWindow->Unlock();
}

// The button's square is 20 x 20 here (S = (1, 1, 19, 19)): the document has text lines at y 7, 10 and 13
// from x 6 to 14 inside a frame (4, 4, 16, 16); the folder a body (5, 8, 15, 16) and a tab (6, 5, 12, 8).
TEST_F(MFilePopupTest, DocumentForPlainFilesFolderOtherwise)
{
	const struct {
		uint32 flavors;
		bool document;
	} cases[] = {{B_FILE_NODE, true}, {B_DIRECTORY_NODE, false}, {B_FILE_NODE | B_DIRECTORY_NODE, false},
		{B_FILE_NODE | B_SYMLINK_NODE | B_DIRECTORY_NODE, false}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.flavors);
		Show("/tmp", c.flavors);
		MPictureButton* button = Button();
		const BPoint textLine(10, 7);    // document: a text line; folder: inside the tab
		const BPoint folderSide(5, 12);  // folder: the body's left side; document: between lines
		EXPECT_TRUE(SameColor(fDriver->PixelAt(button, textLine), c.document ? kShape : kFace));
		EXPECT_TRUE(SameColor(fDriver->PixelAt(button, folderSide), c.document ? kFace : kShape));
		EXPECT_TRUE(SameColor(fDriver->PixelAt(button, BPoint(1, 1)), kShape)) << "the square's outline";
		fWindow->Lock();
		fWindow->Quit();
		fWindow = NULL;
		delete fDriver;
		fDriver = NULL;
	}
}

TEST_F(MFilePopupTest, LayoutPlacesTheFieldAndTheSquareButton)
{
	Show("/tmp", B_FILE_NODE);
	fWindow->Lock();
	ASSERT_FLOAT_EQ(Field()->Frame().Height(), 20) << "the field's height at construction";
	EXPECT_TRUE(fControl->layout(BRect(0, 0, 300, 30)) == BRect(0, 0, 300, 30));
	EXPECT_TRUE(fControl->Frame() == BRect(0, 0, 300, 30));
	EXPECT_TRUE(Field()->Frame() == BRect(0, 0, 276, 20));
	EXPECT_TRUE(Button()->Frame() == BRect(277, 0, 297, 20));
	const minimax prefs = fControl->layoutprefs();
	EXPECT_EQ(prefs.mi, BPoint(0, 0));
	EXPECT_EQ(prefs.ma, BPoint(100000, 100000));
	fWindow->Unlock();
}

}  // namespace
