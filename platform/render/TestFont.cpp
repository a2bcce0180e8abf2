/*
 * Builds a font with fixed metrics from the given numbers, using size 10 for zero, negative or NaN
 * sizes.
 */
#include <host/TestFont.h>

#include "render/FontAccess.h"
#include "render/FontEngine.h"

namespace host {

BFont
TestFont(float ascent, float descent, float leading, float advancePerByte, float size)
{
	if (!(size > 0))
		size = 10.0f;
	return render::FontAccess::Make(
		render::FontFace::FixedMetrics(ascent, descent, leading, advancePerByte, size), size);
}

}  // namespace host
