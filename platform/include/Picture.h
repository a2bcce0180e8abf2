#pragma once

// A recorded sequence of drawing calls that a view can play back at any place (BView::BeginPicture,
// EndPicture, DrawPicture). Pictures are values: copying one copies what it holds.

#include <SupportDefs.h>

namespace interface {
struct PictureData;
struct PictureAccess;
}  // namespace interface

class BPicture {
public:
	BPicture();
	BPicture(const BPicture& other);
	BPicture& operator=(const BPicture& other);
	virtual ~BPicture();

	// The number of recorded calls (state changes included); 0 for an empty picture.
	int32 CountOperations() const;
	bool
	IsEmpty() const
	{
		return CountOperations() == 0;
	}

private:
	friend struct interface::PictureAccess;

	interface::PictureData* fData;
};
