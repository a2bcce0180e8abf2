// The file panel, driven as its user through the host's file-panel driver.
//
// Ideas covered: confirming a file sends the panel's message whose "refs" read back as the file's path, then
// B_CANCEL as the panel hides; cancelling sends only B_CANCEL; several refs in a multiple-selection panel and
// one in a single-selection panel; what the listing shows for each node-flavour mask and a ref filter; a
// missing or unusable directory is an error state; directories are opened or chosen by flavour; save panels;
// a file given as the directory selects it; a driver outliving its panel; the panel's window follows it and
// draws the error state; without a target the application gets the messages; the window's list scrolls by its
// bar, the wheel and the keys, brings a selection into view, takes clicks, arrow keys and Enter, and keeps long
// names and the folder's path inside their frames.

#include "TempDirectory.h"

#include "storage/PanelListView.h"

#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <InterfaceDefs.h>
#include <Path.h>
#include <ScrollBar.h>
#include <host/AppTesting.h>
#include <host/Clock.h>
#include <host/Driver.h>
#include <host/FilePanelDriver.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using host::FilePanelDriver;

// A looper that keeps a copy of every message it gets.
class Recorder : public BLooper {
public:
	Recorder() :
		BLooper("recorder")
	{
	}

	void
	MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
	}

	std::vector<BMessage>
	Messages()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fMessages;
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

std::vector<std::string>
RefPaths(const BMessage& message, const char* field)
{
	std::vector<std::string> paths;
	BPath path;
	for (int32 i = 0; message.FindFlat(field, i, &path) == B_OK; i++)
		paths.push_back(path.Path());
	return paths;
}

std::vector<std::string>
Names(const std::vector<host::PanelEntry>& entries)
{
	std::vector<std::string> names;
	for (const host::PanelEntry& entry : entries)
		names.push_back(entry.name);
	return names;
}

class FilePanelTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		ASSERT_FALSE(fDir.Path().empty());
		fDir.File("b.txt");
		fDir.File("a.txt");
		fDir.File("trace.log");
		fDir.Directory("docs");
		fDir.File("docs/inner.txt");
		fDir.Link("alias", "a.txt");
		fRecorder = new Recorder;
		fRecorder->Run();
		fTarget = BMessenger(fRecorder);
	}

	void
	TearDown() override
	{
		fRecorder->Lock();
		fRecorder->Quit();
	}

	// A panel on the temporary directory, shown, aimed at the recorder.
	BFilePanel*
	Shown(file_panel_mode mode = B_OPEN_PANEL, uint32 flavors = 0, bool multiple = true, BMessage* message = NULL,
		BRefFilter* filter = NULL)
	{
		entry_ref directory;
		EXPECT_EQ(B_OK, get_ref_for_path(fDir.Path().c_str(), &directory));
		BFilePanel* panel = new BFilePanel(mode, &fTarget, &directory, flavors, multiple, message, filter);
		panel->Show();
		return panel;
	}

	TempDirectory fDir;
	Recorder* fRecorder = NULL;
	BMessenger fTarget;
};

TEST_F(FilePanelTest, ConfirmingAFileSendsItsRefThenCancel)
{
	BMessage model('Open');
	model.AddInt32("cookie", 7);
	BFilePanel* panel = Shown(B_OPEN_PANEL, 0, true, &model);
	model.what = 'Gone';  // the panel keeps its own copy

	ASSERT_EQ(panel, FilePanelDriver::ShownPanel());
	FilePanelDriver user(panel);
	EXPECT_EQ(fDir.Path(), user.Directory());
	ASSERT_TRUE(user.ChooseAndConfirm("b.txt"));
	host::Settle();

	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(2u, got.size());
	EXPECT_EQ((uint32)'Open', got[0].what);
	EXPECT_EQ(7, got[0].FindInt32("cookie"));
	EXPECT_EQ(std::vector<std::string>{fDir / "b.txt"}, RefPaths(got[0], "refs"));
	type_code type;
	int32 count;
	ASSERT_EQ(B_OK, got[0].GetInfo("refs", &type, &count));
	EXPECT_EQ((type_code)B_REF_TYPE, type);

	EXPECT_EQ((uint32)B_CANCEL, got[1].what);
	EXPECT_EQ((int32)'Open', got[1].FindInt32("old_what"));
	void* source = NULL;
	ASSERT_EQ(B_OK, got[1].FindPointer("source", &source));
	EXPECT_EQ(panel, source);
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_EQ(nullptr, FilePanelDriver::ShownPanel());
	delete panel;
}

TEST_F(FilePanelTest, CancellingSendsOnlyCancel)
{
	BFilePanel* panel = Shown();
	FilePanelDriver user(panel);
	ASSERT_TRUE(user.Select("a.txt"));
	ASSERT_TRUE(user.Cancel());
	EXPECT_FALSE(user.Cancel());  // hidden already
	panel->Hide();                // nothing more to hide
	host::Settle();

	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(1u, got.size());
	EXPECT_EQ((uint32)B_CANCEL, got[0].what);
	EXPECT_EQ((int32)B_REFS_RECEIVED, got[0].FindInt32("old_what"));
	EXPECT_FALSE(got[0].HasRef("refs"));
	delete panel;
}

TEST_F(FilePanelTest, SelectionFollowsTheMultipleSelectionFlag)
{
	for (bool multiple : {true, false}) {
		SCOPED_TRACE(multiple ? "multiple" : "single");
		BFilePanel* panel = Shown(B_OPEN_PANEL, 0, multiple);
		FilePanelDriver user(panel);
		ASSERT_TRUE(user.Select("a.txt"));
		ASSERT_TRUE(user.AddToSelection("b.txt"));
		EXPECT_FALSE(user.Select("not-there"));
		ASSERT_TRUE(user.Confirm());
		delete panel;
	}
	host::Settle();
	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(4u, got.size());
	EXPECT_EQ((std::vector<std::string>{fDir / "a.txt", fDir / "b.txt"}), RefPaths(got[0], "refs"));
	EXPECT_EQ(std::vector<std::string>{fDir / "b.txt"}, RefPaths(got[2], "refs"));
}

class NoLogs : public BRefFilter {
public:
	bool
	Filter(const entry_ref* ref, BNode*, struct stat*, const char* type) override
	{
		std::string name = ref->name;
		seenDirectoryType |= name == "docs" && std::string(type) == "application/x-vnd.Be-directory";
		return name.size() < 4 || name.compare(name.size() - 4, 4, ".log") != 0;
	}
	bool seenDirectoryType = false;
};

TEST_F(FilePanelTest, ListingFollowsFlavoursAndFilter)
{
	struct Case {
		uint32 flavors;
		bool filtered;
		std::vector<std::string> names;
	};
	const Case cases[] = {
		{0, false, {"a.txt", "alias", "b.txt", "docs", "trace.log"}},
		{B_FILE_NODE, true, {"a.txt", "alias", "b.txt", "docs"}},
		{B_DIRECTORY_NODE, false, {"docs"}},
		{B_SYMLINK_NODE, false, {"alias", "docs"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.flavors);
		NoLogs filter;
		BFilePanel* panel = Shown(B_OPEN_PANEL, c.flavors, true, NULL, c.filtered ? &filter : NULL);
		FilePanelDriver user(panel);
		std::vector<host::PanelEntry> listing = user.Listing();
		EXPECT_EQ(c.names, Names(listing));
		EXPECT_EQ(c.filtered, filter.seenDirectoryType);
		for (const host::PanelEntry& entry : listing) {
			SCOPED_TRACE(entry.name);
			EXPECT_EQ(entry.name == "docs", entry.isDirectory);
			EXPECT_EQ(entry.name == "alias" ? (uint32)B_SYMLINK_NODE
					: entry.name == "docs"  ? (uint32)B_DIRECTORY_NODE
											: (uint32)B_FILE_NODE,
				entry.flavor);
		}
		delete panel;
	}
}

TEST_F(FilePanelTest, UnusableDirectoryIsAnErrorState)
{
	struct Case {
		std::string path;
		status_t status;
	};
	const Case cases[] = {
		{fDir / "missing", B_ENTRY_NOT_FOUND},
		{fDir / "a.txt/below", B_NOT_A_DIRECTORY},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		BFilePanel* panel = Shown();
		panel->SetPanelDirectory(c.path.c_str());
		FilePanelDriver user(panel);
		EXPECT_EQ(c.status, user.DirectoryStatus());
		EXPECT_EQ(c.path, user.Directory());
		EXPECT_TRUE(user.Listing().empty());
		EXPECT_FALSE(user.Select("a.txt"));
		EXPECT_FALSE(user.Confirm());
		panel->Refresh();
		EXPECT_EQ(c.status, user.DirectoryStatus());

		// The user can still go elsewhere.
		ASSERT_TRUE(user.GoTo(fDir.Path().c_str()));
		EXPECT_EQ(B_OK, user.DirectoryStatus());
		EXPECT_FALSE(user.Listing().empty());
		delete panel;
	}
	host::Settle();
	EXPECT_TRUE(fRecorder->Messages().empty());
}

TEST_F(FilePanelTest, DirectoriesAreOpenedOrChosenByFlavour)
{
	BFilePanel* files = Shown(B_OPEN_PANEL, B_FILE_NODE);
	FilePanelDriver fileUser(files);
	ASSERT_TRUE(fileUser.Select("docs"));
	EXPECT_FALSE(fileUser.Confirm());  // opens it instead
	EXPECT_EQ(fDir / "docs", fileUser.Directory());
	EXPECT_EQ(std::vector<std::string>{"inner.txt"}, Names(fileUser.Listing()));
	EXPECT_FALSE(fileUser.Confirm());  // nothing selected, no directories offered
	ASSERT_TRUE(fileUser.GoToParent());
	EXPECT_EQ(fDir.Path(), fileUser.Directory());
	ASSERT_TRUE(fileUser.OpenDirectory("docs"));
	EXPECT_FALSE(fileUser.OpenDirectory("inner.txt"));
	delete files;

	BFilePanel* folders = Shown(B_OPEN_PANEL, B_DIRECTORY_NODE);
	FilePanelDriver folderUser(folders);
	ASSERT_TRUE(folderUser.ChooseAndConfirm("docs"));
	host::Settle();
	folders->Show();
	folderUser.ClearSelection();
	ASSERT_TRUE(folderUser.Confirm());  // nothing selected: the directory shown
	delete folders;
	host::Settle();

	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(4u, got.size());
	EXPECT_EQ(std::vector<std::string>{fDir / "docs"}, RefPaths(got[0], "refs"));
	EXPECT_EQ(std::vector<std::string>{fDir.Path()}, RefPaths(got[2], "refs"));
}

TEST_F(FilePanelTest, SavePanelSendsDirectoryAndName)
{
	BFilePanel* panel = Shown(B_SAVE_PANEL);
	FilePanelDriver user(panel);
	EXPECT_EQ(B_SAVE_PANEL, user.Mode());
	EXPECT_EQ("Save", user.ButtonLabel(B_DEFAULT_BUTTON));
	EXPECT_FALSE(user.Confirm());  // no name yet
	ASSERT_TRUE(user.SetSaveText("new.txt"));
	ASSERT_TRUE(user.Confirm());
	host::Settle();

	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(2u, got.size());
	EXPECT_EQ((uint32)B_SAVE_REQUESTED, got[0].what);
	EXPECT_EQ(std::vector<std::string>{fDir.Path()}, RefPaths(got[0], "directory"));
	EXPECT_STREQ("new.txt", got[0].FindString("name"));
	EXPECT_EQ((int32)B_SAVE_REQUESTED, got[1].FindInt32("old_what"));
	delete panel;
}

TEST_F(FilePanelTest, AFileAsDirectorySelectsItAndUnsetRefsChangeNothing)
{
	BFilePanel* panel = Shown();
	FilePanelDriver user(panel);
	entry_ref file;
	ASSERT_EQ(B_OK, get_ref_for_path((fDir / "docs/inner.txt").c_str(), &file));
	panel->SetPanelDirectory(&file);
	EXPECT_EQ(fDir / "docs", user.Directory());
	EXPECT_EQ(std::vector<std::string>{"inner.txt"}, user.Selection());

	entry_ref unset;
	panel->SetPanelDirectory(&unset);
	EXPECT_EQ(fDir / "docs", user.Directory());

	entry_ref shown;
	panel->GetPanelDirectory(&shown);
	EXPECT_EQ(fDir / "docs", BPath(&shown).Path());

	panel->SetButtonLabel(B_DEFAULT_BUTTON, "Select");
	EXPECT_EQ("Select", user.ButtonLabel(B_DEFAULT_BUTTON));
	panel->SetHideWhenDone(false);
	ASSERT_TRUE(user.Confirm());
	EXPECT_TRUE(panel->IsShowing());
	delete panel;
}

TEST_F(FilePanelTest, DriverOutlivesItsPanel)
{
	BFilePanel* panel = Shown();
	FilePanelDriver user(panel);
	ASSERT_TRUE(user.IsValid());
	delete panel;
	EXPECT_FALSE(user.IsValid());
	EXPECT_FALSE(user.IsShowing());
	EXPECT_FALSE(user.Select("a.txt"));
	EXPECT_FALSE(user.Confirm());
	EXPECT_TRUE(FilePanelDriver::ShownPanels().empty());
	EXPECT_FALSE(FilePanelDriver(NULL).IsValid());
}

// Pixels of the window where red stands out: only the error text is drawn in red.
int
RedPixels(BWindow* window)
{
	host::Driver driver(window);
	window->Lock();
	BRect bounds = window->Bounds();
	window->Unlock();
	int count = 0;
	for (float y = 0; y <= bounds.bottom; y++) {
		for (float x = 0; x <= bounds.right; x++) {
			rgb_color c = driver.PixelAt(x, y);
			count += c.red - c.green > 60 && c.red - c.blue > 60;
		}
	}
	return count;
}

bool
IsHidden(BWindow* window)
{
	window->Lock();
	bool hidden = window->IsHidden();
	window->Unlock();
	return hidden;
}

TEST_F(FilePanelTest, WindowFollowsThePanelAndDrawsTheErrorState)
{
	BFilePanel* panel = Shown();
	BWindow* window = panel->Window();
	ASSERT_NE(nullptr, window);
	EXPECT_EQ(window, panel->Window());
	host::Settle();
	EXPECT_FALSE(IsHidden(window));
	EXPECT_EQ(0, RedPixels(window));

	panel->SetPanelDirectory((fDir / "missing").c_str());
	host::Settle();
	EXPECT_GT(RedPixels(window), 20);

	ASSERT_TRUE(FilePanelDriver(panel).Cancel());
	host::Settle();
	EXPECT_TRUE(IsHidden(window));
	panel->Show();
	host::Settle();
	EXPECT_FALSE(IsHidden(window));

	BMessenger toWindow(window);
	delete panel;
	host::Settle();
	EXPECT_FALSE(toWindow.IsValid());
}

class RecordingApplication : public BApplication {
public:
	RecordingApplication() :
		BApplication("application/x-vnd.colonnade-storage-test")
	{
	}
	void
	RefsReceived(BMessage* message) override
	{
		Keep(message);
	}
	void
	MessageReceived(BMessage* message) override
	{
		Keep(message);
	}

	std::vector<uint32>
	Whats()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fWhats;
	}

private:
	void
	Keep(BMessage* message)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fWhats.push_back(message->what);
	}

	std::mutex fLock;
	std::vector<uint32> fWhats;
};

TEST_F(FilePanelTest, WithoutATargetTheApplicationGetsTheMessages)
{
	RecordingApplication* application = new RecordingApplication;
	ASSERT_GT(host::StartApplicationLoop(application), 0);

	BFilePanel* panel = new BFilePanel(B_OPEN_PANEL);
	panel->SetPanelDirectory(fDir.Path().c_str());
	EXPECT_TRUE(panel->Messenger() == be_app_messenger);
	panel->Show();
	ASSERT_TRUE(FilePanelDriver(panel).ChooseAndConfirm("a.txt"));
	host::Settle();
	EXPECT_EQ((std::vector<uint32>{B_REFS_RECEIVED, B_CANCEL}), application->Whats());
	delete panel;

	host::StopApplicationLoop(application);
	delete application;
}

// The window of a shown panel on the test folder plus "file 00.txt" to "file 59.txt": 65 entries, of which
// "a.txt", "alias", "b.txt" and "docs" come first, so "file NN.txt" is entry 4 + NN.
class PanelWindowTest : public FilePanelTest {
protected:
	void
	SetUp() override
	{
		FilePanelTest::SetUp();
		for (int i = 0; i < 60; i++)
			fDir.File(FileName(i));
		fPanel = Shown();
		fWindow = fPanel->Window();
		host::Settle();
		fDriver = new host::Driver(fWindow);
		fWindow->Lock();
		fList = dynamic_cast<storage::PanelListView*>(fWindow->FindView("listing"));
		fBar = fList != NULL ? fList->ScrollBar(B_VERTICAL) : NULL;
		fWindow->Unlock();
		ASSERT_NE(nullptr, fList);
		ASSERT_NE(nullptr, fBar);
		fRow = fList->RowHeight();
	}

	void
	TearDown() override
	{
		delete fDriver;
		delete fPanel;
		FilePanelTest::TearDown();
	}

	static std::string
	FileName(int i)
	{
		char name[32];
		snprintf(name, sizeof(name), "file %02d.txt", i);
		return name;
	}

	BRect
	ListBounds()
	{
		fWindow->Lock();
		BRect bounds = fList->Bounds();
		fWindow->Unlock();
		return bounds;
	}

	float
	BarValue()
	{
		fWindow->Lock();
		float value = fBar->Value();
		fWindow->Unlock();
		return value;
	}

	// The scroll offset at which the list shows its last row at the bottom.
	float
	Bottom()
	{
		return 65 * fRow - ListBounds().Height() - 1;
	}

	bool
	ShowsWholly(int32 index)
	{
		BRect bounds = ListBounds();
		return index * fRow >= bounds.top && (index + 1) * fRow - 1 <= bounds.bottom;
	}

	BFilePanel* fPanel = NULL;
	BWindow* fWindow = NULL;
	host::Driver* fDriver = NULL;
	storage::PanelListView* fList = NULL;
	BScrollBar* fBar = NULL;
	float fRow = 0;
};

TEST_F(PanelWindowTest, TheListScrollsByItsBarTheWheelAndTheKeys)
{
	float page = ListBounds().Height() + 1 - fRow;
	fWindow->Lock();
	BRect bar = fBar->Bounds();
	fWindow->Unlock();
	BPoint downArrow(bar.Width() / 2, bar.bottom - 4);
	BPoint upArrow(bar.Width() / 2, 4);
	struct Step {
		const char* what;
		std::function<void()> act;
		float top;
	};
	const Step steps[] = {
		{"wheel down 2", [&] { fDriver->MouseWheel(2); }, 6 * fRow},
		{"wheel up 1", [&] { fDriver->MouseWheel(-1); }, 3 * fRow},
		{"bar's down arrow", [&] { fDriver->Click(fBar, downArrow); }, 4 * fRow},
		{"bar's up arrow", [&] { fDriver->Click(fBar, upArrow); }, 3 * fRow},
		{"Page Down", [&] { fDriver->KeyDown("\x0c"); }, 3 * fRow + page},
		{"Page Up", [&] { fDriver->KeyDown("\x0b"); }, 3 * fRow},
		{"End", [&] { fDriver->KeyDown("\x04"); }, Bottom()},
		{"wheel past the end", [&] { fDriver->MouseWheel(5); }, Bottom()},
		{"Home", [&] { fDriver->KeyDown("\x01"); }, 0},
		{"wheel past the start", [&] { fDriver->MouseWheel(-1); }, 0},
	};
	ASSERT_GT(Bottom(), 10 * fRow);
	EXPECT_EQ(0, ListBounds().top);
	for (const Step& step : steps) {
		SCOPED_TRACE(step.what);
		step.act();
		host::Settle();
		EXPECT_FLOAT_EQ(step.top, ListBounds().top);
		EXPECT_FLOAT_EQ(step.top, BarValue());
	}
	// The bar spans the whole listing.
	float min, max;
	fWindow->Lock();
	fBar->GetRange(&min, &max);
	float proportion = fBar->Proportion();
	fWindow->Unlock();
	EXPECT_FLOAT_EQ(Bottom(), max);
	EXPECT_NEAR((ListBounds().Height() + 1) / (65 * fRow), proportion, 1e-4);
}

TEST_F(PanelWindowTest, ASelectionBelowTheVisiblePartScrollsIntoView)
{
	FilePanelDriver user(fPanel);
	ASSERT_FALSE(ShowsWholly(4 + 50));
	ASSERT_TRUE(user.Select(FileName(50).c_str()));
	host::Settle();
	EXPECT_TRUE(ShowsWholly(4 + 50));

	// Arrow keys select the next and the previous entry and keep it in view.
	struct Key {
		const char* bytes;
		int file;
	};
	const Key keys[] = {{"\x1f", 51}, {"\x1f", 52}, {"\x1e", 51}, {"\x1e", 50}};
	for (const Key& key : keys) {
		fDriver->KeyDown(key.bytes);
		host::Settle();
		EXPECT_EQ(std::vector<std::string>{FileName(key.file)}, user.Selection());
		EXPECT_TRUE(ShowsWholly(4 + key.file));
	}

	// Back to the first entry, which scrolls up; Up stays there.
	ASSERT_TRUE(user.Select("a.txt"));
	host::Settle();
	EXPECT_EQ(0, ListBounds().top);
	fDriver->KeyDown("\x1e");
	host::Settle();
	EXPECT_EQ(std::vector<std::string>{"a.txt"}, user.Selection());

	// Scrolled away from the selection, Down goes on from it and brings it back.
	fDriver->KeyDown("\x04");
	host::Settle();
	ASSERT_FALSE(ShowsWholly(1));
	fDriver->KeyDown("\x1f");
	host::Settle();
	EXPECT_EQ(std::vector<std::string>{"alias"}, user.Selection());
	EXPECT_TRUE(ShowsWholly(1));

	// A file given as the panel's directory is selected and shown; another folder is shown from its top.
	fPanel->SetPanelDirectory((fDir / FileName(59)).c_str());
	host::Settle();
	EXPECT_TRUE(ShowsWholly(4 + 59));
	ASSERT_TRUE(user.GoTo(fDir.Path().c_str()));
	host::Settle();
	EXPECT_EQ(0, ListBounds().top);
}

TEST_F(PanelWindowTest, ClicksAndEnterChooseInTheWindow)
{
	FilePanelDriver user(fPanel);
	auto rowPoint = [&](int32 index) { return BPoint(40, index * fRow + fRow / 2); };
	fDriver->Click(fList, rowPoint(2));
	host::Settle();
	EXPECT_EQ(std::vector<std::string>{"b.txt"}, user.Selection());

	// A double click on a folder that the panel does not choose opens it.
	fDriver->Click(fList, rowPoint(3));
	fDriver->Click(fList, rowPoint(3), 1, 2);
	host::Settle();
	EXPECT_EQ(fDir / "docs", user.Directory());
	EXPECT_TRUE(fRecorder->Messages().empty());

	// Down selects the first entry there; Enter confirms it.
	fDriver->KeyDown("\x1f");
	fDriver->KeyDown("\n");
	host::Settle();
	std::vector<BMessage> got = fRecorder->Messages();
	ASSERT_EQ(2u, got.size());
	EXPECT_EQ(std::vector<std::string>{fDir / "docs/inner.txt"}, RefPaths(got[0], "refs"));
	EXPECT_EQ((uint32)B_CANCEL, got[1].what);
}

// Whether a rectangle of a view (of the window, for NULL) holds ink: a pixel darker than any grey the panel paints.
bool
HasInk(host::Driver& driver, BView* view, BRect area)
{
	for (float y = area.top; y <= area.bottom; y++) {
		for (float x = area.left; x <= area.right; x++) {
			rgb_color c = view != NULL ? driver.PixelAt(view, BPoint(x, y)) : driver.PixelAt(x, y);
			if (c.red < 100)
				return true;
		}
	}
	return false;
}

TEST_F(FilePanelTest, LongNamesAndTheFoldersPathStayInsideTheirFrames)
{
	std::string deep = fDir.Path();
	for (int i = 0; i < 6; i++) {
		deep += "/a folder with a long name " + std::to_string(i);
		ASSERT_EQ(0, mkdir(deep.c_str(), 0755));
	}
	std::ofstream(deep + "/" + std::string(120, 'W')) << "x";
	BFilePanel* panel = Shown();
	panel->SetPanelDirectory(deep.c_str());
	BWindow* window = panel->Window();
	host::Settle();
	host::Driver driver(window);
	window->Lock();
	storage::PanelListView* list = dynamic_cast<storage::PanelListView*>(window->FindView("listing"));
	ASSERT_NE(nullptr, list);
	BRect row = list->RowFrame(0);
	BRect bounds = window->Bounds();
	window->Unlock();

	// The name's row: ink up to near the list's right edge, none in its last few pixels.
	EXPECT_TRUE(HasInk(driver, list, BRect(row.right - 40, row.top, row.right, row.bottom)));
	EXPECT_FALSE(HasInk(driver, list, BRect(row.right - 3, row.top, row.right, row.bottom)));
	// The path above the list: the same within the window's margin.
	EXPECT_TRUE(HasInk(driver, NULL, BRect(bounds.right - 48, 0, bounds.right - 8, 20)));
	EXPECT_FALSE(HasInk(driver, NULL, BRect(bounds.right - 7, 0, bounds.right, 20)));
	delete panel;
}

}  // namespace
