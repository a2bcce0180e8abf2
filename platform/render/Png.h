#pragma once

// PNG files of surfaces (RGBA, 8 bits per channel, through libpng).

#include <Region.h>
#include <SupportDefs.h>

#include "render/Surface.h"

#include <memory>

namespace render {

// Writes the surface, or only area (cut to the surface) when given, to path. Returns false when the area is
// empty or the file cannot be written.
bool WritePng(const Surface& surface, const char* path, const clipping_rect* area = nullptr);

// Reads a PNG file (any PNG libpng reads: converted to RGBA) into a new owned surface; NULL on failure.
std::unique_ptr<Surface> ReadPng(const char* path);

}  // namespace render
