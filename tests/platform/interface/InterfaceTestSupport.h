#pragma once

// A window on the virtual clock, a view that records its hooks, and helpers to read state under the lock.

#include "ColorCompare.h"
#include <Bitmap.h>
#include <Message.h>
#include <View.h>
#include <Window.h>
#include <host/Clock.h>
#include <host/Driver.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Records what the window calls on it; an optional drawing function runs in Draw.
class RecordingView : public BView {
public:
	RecordingView(
		BRect frame, const char* name, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW) :
		BView(frame, name, resizingMode, flags)
	{
	}

	void
	Draw(BRect updateRect) override
	{
		draws.push_back(updateRect);
		if (drawing)
			drawing(this, updateRect);
	}
	void
	MouseDown(BPoint where) override
	{
		events.push_back("down");
		downs.push_back(where);
		if (onMouseDown)
			onMouseDown(this, where);
	}
	void
	MouseUp(BPoint where) override
	{
		events.push_back("up");
		ups.push_back(where);
	}
	void
	MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		moves.push_back(where);
		transits.push_back(transit);
	}
	void
	KeyDown(const char* bytes, int32 numBytes) override
	{
		keys.push_back(std::string(bytes, (size_t)numBytes));
		BView::KeyDown(bytes, numBytes);
	}
	void
	Pulse() override
	{
		pulses++;
	}
	void
	WindowActivated(bool active) override
	{
		activations.push_back(active);
	}
	void
	AttachedToWindow() override
	{
		Log("attached");
	}
	void
	AllAttached() override
	{
		Log("all-attached");
	}
	void
	DetachedFromWindow() override
	{
		Log("detached");
	}
	void
	AllDetached() override
	{
		Log("all-detached");
	}
	void
	FrameMoved(BPoint where) override
	{
		events.push_back("moved");
		movedTo.push_back(where);
	}
	void
	FrameResized(float width, float height) override
	{
		events.push_back("resized");
		resizedTo.push_back(BPoint(width, height));
		if (onFrameResized)
			onFrameResized(this);
	}

	// A log shared by several views, to check the order of hooks across them.
	std::vector<std::string>* hookLog = nullptr;

	std::vector<BRect> draws;
	std::vector<std::string> events;
	std::vector<BPoint> downs;
	std::vector<BPoint> ups;
	std::vector<BPoint> moves;
	std::vector<uint32> transits;
	std::vector<std::string> keys;
	std::vector<bool> activations;
	std::vector<BPoint> movedTo;
	std::vector<BPoint> resizedTo;
	int32 pulses = 0;
	std::function<void(BView*, BRect)> drawing;
	std::function<void(BView*, BPoint)> onMouseDown;
	std::function<void(BView*)> onFrameResized;

private:
	void
	Log(const char* hook)
	{
		if (hookLog != nullptr)
			hookLog->push_back(std::string(Name()) + ":" + hook);
	}
};

// A new window (hidden, locked by the test thread) on the virtual clock. Its frame is (50, 40) - (149, 119) on
// the screen: 100 x 80 pixels.
class WindowTest : public ::testing::Test {
protected:
	void
	SetUp() override
	{
		fWindow = new BWindow(BRect(50, 40, 149, 119), "test", B_TITLED_WINDOW, 0);
		fDriver = new host::Driver(fWindow);
	}

	void
	TearDown() override
	{
		delete fDriver;
		if (fWindow != nullptr && (fWindow->IsLocked() || fWindow->Lock()))
			fWindow->Quit();
		host::Settle();
	}

	void
	Show()
	{
		fDriver->ShowAndWait();
	}

	// Runs f with the window locked (for reading what its thread wrote, or for drawing outside Draw).
	template <typename F>
	auto
	Locked(F f) -> decltype(f())
	{
		struct Unlocker {
			BWindow* window;
			~Unlocker() { window->Unlock(); }
		};
		fWindow->Lock();
		Unlocker unlocker{fWindow};
		return f();
	}

	rgb_color
	Pixel(float x, float y)
	{
		return fDriver->PixelAt(x, y);
	}

	host::VirtualClockScope fClock;
	BWindow* fWindow = nullptr;
	host::Driver* fDriver = nullptr;
};

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kGreen = {0, 255, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};
