#pragma once

// A shown window to put controls in, the driver that acts on it, and a looper that records what controls send.

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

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

	// The messages with this what.
	std::vector<BMessage>
	Messages(uint32 what)
	{
		std::vector<BMessage> matching;
		for (const BMessage& message : Messages()) {
			if (message.what == what)
				matching.push_back(message);
		}
		return matching;
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

class WindowFixture : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		fRecorder = new Recorder;
		fRecorder->Run();
		fWindow = new BWindow(BRect(100, 100, 399, 299), "controls", B_TITLED_WINDOW, 0);
		fDriver = new host::Driver(fWindow);
	}

	void
	TearDown() override
	{
		delete fDriver;
		if (fWindow->IsLocked() || fWindow->Lock())
			fWindow->Quit();
		fRecorder->Lock();
		fRecorder->Quit();
		host::Settle();
	}

	// Adds a view while the window is not running yet, then shows the window and waits for it to draw.
	void
	Show(BView* view)
	{
		fWindow->AddChild(view);
		fDriver->ShowAndWait();
	}

	BMessenger
	Target() const
	{
		return BMessenger(fRecorder);
	}

	Recorder* fRecorder = NULL;
	BWindow* fWindow = NULL;
	host::Driver* fDriver = NULL;
};
