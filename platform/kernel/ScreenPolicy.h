#pragma once

// Whether the program may put windows on the screen: the marks the driver's headers leave (host/Screen.h),
// kept here, in the area every program links, so that a program made only of kernel objects links too.

namespace kernel {

// The program uses the test driver and did not ask for the screen since.
bool MustStayOffScreen();
// The display back end was chosen; asking for the screen no longer changes anything.
void MarkScreenChosen();

}  // namespace kernel
