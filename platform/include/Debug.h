#pragma once

// The debugger assertion. On the host it goes to a replaceable handler: by default the source name, line and
// message are printed to stderr and the program aborts; tests install a handler that records them (and
// execution then continues after the call, as after "continue" in the debugger).

#include <OS.h>
#include <SupportDefs.h>

#ifdef __cplusplus
extern "C" {
#endif

int _debuggerAssert(const char* file, int line, const char* message);

#ifdef __cplusplus
}
#endif

#ifdef DEBUG
#define ASSERT(expression) (!(expression) ? _debuggerAssert(__FILE__, __LINE__, #expression) : (int)0)
#define ASSERT_WITH_MESSAGE(expression, message) (!(expression) ? _debuggerAssert(__FILE__, __LINE__, message) : (int)0)
#define TRESPASS() _debuggerAssert(__FILE__, __LINE__, "Should not be here")
#define DEBUGGER(message) debugger(message)
#define DEBUG_ONLY(code) code
#else
#define ASSERT(expression) (void)0
#define ASSERT_WITH_MESSAGE(expression, message) (void)0
#define TRESPASS() (void)0
#define DEBUGGER(message) (void)0
#define DEBUG_ONLY(code)
#endif

#define STATIC_ASSERT(expression) static_assert(expression, #expression)
