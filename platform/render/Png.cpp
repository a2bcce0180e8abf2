/*
 * Saves a rectangle of a surface as an 8-bit RGBA PNG and loads a PNG into a new surface. Writing
 * converts one row at a time through libpng's row API, while reading has its simplified API decode
 * straight into the surface's own memory. Failures come back as false or null.
 */
#include "render/Png.h"

#include "render/Geometry.h"
#include "render/MissingFonts.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace render {

namespace {

struct File {
	FILE* file;
	explicit File(FILE* opened) :
		file(opened)
	{
	}
	~File()
	{
		if (file != nullptr)
			fclose(file);
	}
};

}  // namespace

bool
WritePng(const Surface& surface, const char* path, const clipping_rect* area)
{
	if (path == nullptr)
		return false;
	NoteScreenshot();
	clipping_rect rect = surface.Bounds();
	if (area != nullptr)
		rect = Intersection(rect, *area);
	if (IsEmpty(rect))
		return false;
	// Edges are inclusive: left 2 and right 5 make 4 pixels.
	int32 width = rect.right - rect.left + 1;
	int32 height = rect.bottom - rect.top + 1;

	File out(fopen(path, "wb"));
	if (out.file == nullptr)
		return false;
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	if (png == nullptr)
		return false;
	png_infop info = png_create_info_struct(png);
	if (info == nullptr) {
		png_destroy_write_struct(&png, nullptr);
		return false;
	}
	std::vector<uint8> row((size_t)width * 4);
	// libpng errors jump back here. The file and row buffer are constructed before this point, so
	// returning still closes and frees them.
	if (setjmp(png_jmpbuf(png))) {
		png_destroy_write_struct(&png, &info);
		return false;
	}
	png_init_io(png, out.file);
	png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
		PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	for (int32 y = rect.top; y <= rect.bottom; y++) {
		const uint32* pixels = surface.Row(y) + rect.left;
		for (int32 x = 0; x < width; x++) {
			uint32 pixel = pixels[x];
			// Pixel 0x80FF4020 becomes bytes FF, 40, 20, 80.
			row[4 * x + 0] = (uint8)(pixel >> 16);
			row[4 * x + 1] = (uint8)(pixel >> 8);
			row[4 * x + 2] = (uint8)pixel;
			row[4 * x + 3] = (uint8)(pixel >> 24);
		}
		png_write_row(png, row.data());
	}
	png_write_end(png, nullptr);
	png_destroy_write_struct(&png, &info);
	// Flushing here lets a failed buffered write reach the result; the destructor ignores what
	// fclose returns.
	return fflush(out.file) == 0;
}

std::unique_ptr<Surface>
ReadPng(const char* path)
{
	if (path == nullptr)
		return nullptr;
	png_image image;
	// libpng requires a zeroed structure with its version set before reading begins.
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path))
		return nullptr;
	image.format = PNG_FORMAT_BGRA;  // memory B,G,R,A: the surface's own order
	if (image.width == 0 || image.height == 0 || image.width > 65536 || image.height > 65536) {
		png_image_free(&image);
		return nullptr;
	}
	auto surface = std::make_unique<Surface>((int32)image.width, (int32)image.height);
	// The decoder writes the image's full dimensions, so a surface of another size must not reach
	// it.
	if (surface->Width() != (int32)image.width || surface->Height() != (int32)image.height) {
		png_image_free(&image);
		return nullptr;
	}
	if (!png_image_finish_read(&image, nullptr, surface->Bits(), surface->BytesPerRow(), nullptr)) {
		png_image_free(&image);
		return nullptr;
	}
	return surface;
}

}  // namespace render
