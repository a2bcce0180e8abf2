#pragma once

// Off-screen pixels in one colour space. Rows run top-down and are padded to 4 bytes. A bitmap that accepts
// views owns a hidden window whose views draw into its pixels (B_RGB32 and B_RGBA32 bitmaps only).

#include <Archivable.h>
#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BView;
class BWindow;

namespace render {
class Surface;
}

enum {
	B_BITMAP_CLEAR_TO_WHITE = 0x00000001,
	B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
	B_BITMAP_IS_CONTIGUOUS = 0x00000004,
};

enum {
	B_ANY_BYTES_PER_ROW = -1,
};

class BBitmap : public BArchivable {
public:
	BBitmap(BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
	// bytesPerRow B_ANY_BYTES_PER_ROW pads rows to 4 bytes; a larger multiple of 4 is used as given.
	BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow = B_ANY_BYTES_PER_ROW);
	~BBitmap() override;

	BBitmap(const BBitmap&) = delete;
	BBitmap& operator=(const BBitmap&) = delete;

	// B_OK, or B_BAD_VALUE (bad bounds or colour space) or B_NO_MEMORY, in which case Bits() is NULL.
	status_t InitCheck() const;
	bool IsValid() const;

	// As given to the constructor; the first byte of Bits() is its left-top pixel.
	BRect Bounds() const;
	color_space ColorSpace() const;
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	uint32 Flags() const;

	// Writes length bytes of pixels in colour space mode at byte offset (padding included) of the data.
	// B_CMAP8, B_RGBA32 and B_GRAY8 into a bitmap of the same space copy bytes as they stand, padding included.
	// Other modes are converted: they are read as a stream of pixels without row padding that fills the
	// bitmap's rows from offset on. A B_RGB32 source is packed 24-bit RGB (3 bytes per pixel, red first);
	// B_RGBA32 is B,G,R,A; B_GRAY8 one byte; B_GRAY1 one bit per pixel (set is black), each row starting on a
	// byte. Targets: B_CMAP8 (nearest index; the transparent colour becomes B_TRANSPARENT_MAGIC_CMAP8),
	// B_RGB32, B_RGBA32, B_GRAY8. What falls past the end is dropped.
	void SetBits(const void* data, int32 length, int32 offset, color_space mode);

	// Views drawing into the bitmap. Implemented by the view layer.
	virtual void AddChild(BView* view);
	virtual bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* FindView(BPoint point) const;
	bool Lock();
	void Unlock();
	bool IsLocked() const;

private:
	friend class BWindow;
	friend class BView;

	void InitObject(BRect bounds, color_space space, uint32 flags, int32 bytesPerRow);

	BRect fBounds;
	uint8* fBits;
	int32 fBitsLength;
	int32 fBytesPerRow;
	int32 fWidth;
	int32 fHeight;
	color_space fColorSpace;
	uint32 fFlags;
	status_t fInitStatus;
	// For bitmaps that accept views: fSurface wraps fBits (32-bit spaces); fWindow is the hidden window that
	// owns the views, made and deleted by the view layer through render::BitmapViewHooks.
	render::Surface* fSurface;
	BWindow* fWindow;
};
