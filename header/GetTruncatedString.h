#pragma once

// Shortens full until it fits width pixels of be_plain_font, cutting characters from the end and appending up to
// three full stops. out must hold strlen(full) + 3 bytes; nothing is written past out[strlen(full) + 2] and nothing
// is allocated. The text left in out is the last candidate tried, so it may still be wider than width (a single
// character, or "." for a text that starts with a space).
void GetTruncatedString(const char* full, char* out, float width);
