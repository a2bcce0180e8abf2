/*
 * Creates the one BApplication of the test process and starts its loop before the tests run,
 * through a gtest environment registered during static initialization. The function-local static
 * makes repeated EnsureApplication calls harmless.
 */
#include "WidgetsTestSupport.h"

#include <Application.h>

#include <host/AppTesting.h>

#include <gtest/gtest.h>

namespace widgetstest {

void
EnsureApplication()
{
	static BApplication* application = [] {
		BApplication* app = new BApplication("application/x-vnd.colonnade-widgets-tests");
		host::StartApplicationLoop(app);
		return app;
	}();
	(void)application;
}

namespace {

// Views need the application's fonts even outside a window.
class ApplicationEnvironment : public testing::Environment {
public:
	void
	SetUp() override
	{
		EnsureApplication();
	}
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

}  // namespace widgetstest
