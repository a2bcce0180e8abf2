#pragma once

// Pieces shared by the list-view and scroll-bar tests: a row of fixed height that counts its drawing, and a
// looper that records the messages it is sent.

#include <Font.h>
#include <ListItem.h>
#include <Looper.h>
#include <Message.h>

#include <mutex>
#include <vector>

namespace widgetstest {

// A row of a chosen height; Update keeps that height (so tests control the geometry) unless told otherwise.
class RowItem : public BListItem {
public:
	explicit RowItem(float height, int key = 0, bool keepHeight = true) :
		fKey(key),
		fKeepHeight(keepHeight)
	{
		SetHeight(height);
	}

	void
	DrawItem(BView*, BRect frame, bool complete) override
	{
		drawCalls++;
		lastFrame = frame;
		lastComplete = complete;
	}

	void
	Update(BView* owner, const BFont* font) override
	{
		float height = Height();
		BListItem::Update(owner, font);
		updates++;
		if (font != NULL)
			lastFont = *font;
		if (fKeepHeight)
			SetHeight(height);
	}

	int
	Key() const
	{
		return fKey;
	}

	static int
	CompareKeys(const void* a, const void* b)
	{
		const RowItem* first = *static_cast<RowItem* const*>(a);
		const RowItem* second = *static_cast<RowItem* const*>(b);
		return first->fKey - second->fKey;
	}

	int drawCalls = 0;
	int updates = 0;
	BFont lastFont;  // the font of the last Update
	BRect lastFrame;
	bool lastComplete = false;

private:
	int fKey;
	bool fKeepHeight;
};

// Records copies of every message it receives; Run() must be called once.
class RecordingLooper : public BLooper {
public:
	RecordingLooper() :
		BLooper("recorder")
	{
	}

	void
	MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fMessages.push_back(*message);
	}

	std::vector<BMessage>
	Messages()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		return fMessages;
	}

	void
	Clear()
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fMessages.clear();
	}

private:
	std::mutex fMutex;
	std::vector<BMessage> fMessages;
};

// The application object, made once for the process, its loop in a thread of its own.
void EnsureApplication();

}  // namespace widgetstest
