#pragma once

// The small pictures of the gallery's icon column, one per kind of entry, made once and shared by every row
// (the rows refer to them without copying).

class BBitmap;

namespace gallery {

struct TreeEntry;

// 12 x 12 pixels, B_RGB32, with the transparent colour around the shape; NULL when it cannot be made.
const BBitmap* IconFor(const TreeEntry& entry);

}  // namespace gallery
