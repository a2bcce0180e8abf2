#pragma once

// One application object for the whole test program (for suites that do not make their own), its loop running in a thread of its own, made before
// the first test and removed after the last.

#include <Application.h>
#include <gtest/gtest.h>
#include <host/AppTesting.h>

class TestApplicationEnvironment : public ::testing::Environment {
public:
	void
	SetUp() override
	{
		fApplication = new BApplication("application/x-vnd.colonnade-test");
		ASSERT_GT(host::StartApplicationLoop(fApplication), 0);
	}
	void
	TearDown() override
	{
		host::StopApplicationLoop(fApplication);
		delete fApplication;
		fApplication = NULL;
	}

private:
	BApplication* fApplication = NULL;
};

// Registers the environment once per program (an inline variable: one instance however many files include it).
inline ::testing::Environment* const gTestApplication =
	::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment);
