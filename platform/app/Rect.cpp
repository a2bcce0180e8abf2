/*
 * Prints a rectangle's four edges to standard output with two decimals.
 */
#include <Rect.h>

#include <stdio.h>

void
BRect::PrintToStream() const
{
	printf("BRect(l:%.2f, t:%.2f, r:%.2f, b:%.2f)\n", left, top, right, bottom);
}
