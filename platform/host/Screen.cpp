// Whether windows are on the screen.

#include <host/Screen.h>

#include "display/Display.h"

namespace host {

bool OnScreen()
{
	return display::IsLive();
}

}  // namespace host
