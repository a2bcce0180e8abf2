/*
 * Checks the atomic calls in two ways: in one thread, that each changing call returns the value
 * from before the change, and with four threads adding to one shared counter, that no addition is
 * lost.
 */
#include <OS.h>

#include <gtest/gtest.h>

TEST(AtomicTest, OperationsReturnThePreviousValue)
{
	int32 value = 5;
	EXPECT_EQ(atomic_add(&value, 3), 5);
	EXPECT_EQ(value, 8);
	EXPECT_EQ(atomic_add(&value, -10), 8);
	EXPECT_EQ(value, -2);
	value = 0x0f;
	EXPECT_EQ(atomic_and(&value, 0x3c), 0x0f);
	EXPECT_EQ(value, 0x0c);
	EXPECT_EQ(atomic_or(&value, 0x30), 0x0c);
	EXPECT_EQ(value, 0x3c);
	EXPECT_EQ(atomic_set(&value, 9), 0x3c);
	EXPECT_EQ(atomic_get(&value), 9);
	// The value is 9 and not the expected 1, so 4 is not stored; the second call expects 9 and
	// stores it.
	EXPECT_EQ(atomic_test_and_set(&value, 4, 1), 9);
	EXPECT_EQ(value, 9);
	EXPECT_EQ(atomic_test_and_set(&value, 4, 9), 9);
	EXPECT_EQ(value, 4);

	// Bit 40 lies beyond 32 bits, so a call that cut the value to an int32 would be noticed.
	int64 wide = INT64_C(1) << 40;
	EXPECT_EQ(atomic_add64(&wide, 1), INT64_C(1) << 40);
	EXPECT_EQ(atomic_get64(&wide), (INT64_C(1) << 40) + 1);
	EXPECT_EQ(atomic_or64(&wide, 2), (INT64_C(1) << 40) + 1);
	EXPECT_EQ(atomic_and64(&wide, 3), (INT64_C(1) << 40) + 3);
	EXPECT_EQ(atomic_set64(&wide, -1), 3);
	EXPECT_EQ(wide, -1);
}

namespace {

int32 sShared = 0;

int32
AddMany(void*)
{
	for (int i = 0; i < 100000; i++)
		atomic_add(&sShared, 1);
	return 0;
}

}  // namespace

TEST(AtomicTest, ConcurrentAddsLoseNothing)
{
	sShared = 0;
	thread_id threads[4];
	for (thread_id& thread : threads) {
		thread = spawn_thread(AddMany, "adder", B_NORMAL_PRIORITY, NULL);
		ASSERT_GT(thread, 0);
		resume_thread(thread);
	}
	// The sum of 4 x 100000 is final only when every thread has ended.
	for (thread_id thread : threads) {
		status_t exitValue;
		wait_for_thread(thread, &exitValue);
	}
	EXPECT_EQ(atomic_get(&sShared), 400000);
}
