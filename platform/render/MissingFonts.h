#pragma once

// Text drawn while no font at all can be loaded comes out as boxes. That is reported once, on stderr, and a
// program that also wrote a screenshot exits with kExitWithoutFonts instead of the status it ends with, so
// that pictures of boxes never pass for pictures of text.

namespace render {

constexpr int kExitWithoutFonts = 4;

// Text of the given reason was drawn as boxes, for want of any font.
void ReportTextWithoutFont(const char* reason);
// A screenshot (a PNG of a window, a view or a bitmap) was written.
void NoteScreenshot();

}  // namespace render
