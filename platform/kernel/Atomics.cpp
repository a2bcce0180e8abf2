// Atomics on the compiler's sequentially consistent builtins.

#include <OS.h>

// Except for atomic_get, which only loads, the functions return what *value held before the call,
// so atomic_add on 5 with 3 stores 8 and returns 5. atomic_test_and_set gets its result from the
// builtin, which overwrites testAgainst with the current value on a failed comparison and leaves
// it alone otherwise. With *value 5, testAgainst 5 and newValue 9 it stores 9 and returns 5; with
// *value 7 it stores nothing and returns 7. A result equal to the testAgainst passed in tells the
// caller the swap happened. The false argument picks the strong form, which does not fail on equal
// values.
#define ATOMIC_FUNCTIONS(suffix, type)                                                                                 \
	type atomic_add##suffix(type* value, type addValue)                                                                \
	{                                                                                                                  \
		return __atomic_fetch_add(value, addValue, __ATOMIC_SEQ_CST);                                                  \
	}                                                                                                                  \
	type atomic_and##suffix(type* value, type andValue)                                                                \
	{                                                                                                                  \
		return __atomic_fetch_and(value, andValue, __ATOMIC_SEQ_CST);                                                  \
	}                                                                                                                  \
	type atomic_or##suffix(type* value, type orValue)                                                                  \
	{                                                                                                                  \
		return __atomic_fetch_or(value, orValue, __ATOMIC_SEQ_CST);                                                    \
	}                                                                                                                  \
	type atomic_set##suffix(type* value, type newValue)                                                                \
	{                                                                                                                  \
		return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);                                                 \
	}                                                                                                                  \
	type atomic_get_and_set##suffix(type* value, type newValue)                                                        \
	{                                                                                                                  \
		return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);                                                 \
	}                                                                                                                  \
	type atomic_test_and_set##suffix(type* value, type newValue, type testAgainst)                                     \
	{                                                                                                                  \
		__atomic_compare_exchange_n(value, &testAgainst, newValue, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);         \
		return testAgainst;                                                                                            \
	}                                                                                                                  \
	type atomic_get##suffix(type* value)                                                                               \
	{                                                                                                                  \
		return __atomic_load_n(value, __ATOMIC_SEQ_CST);                                                               \
	}

extern "C" {
// The empty first argument pastes to nothing, so this use defines atomic_add, atomic_get and the
// rest for int32, while the suffix 64 yields atomic_add64 and its siblings for int64. The suffix
// is needed because functions with C linkage cannot be overloaded on their parameter types.
// Neither use takes a semicolon, as the macro expands to complete function definitions. A function
// added to the macro appears in both widths.
ATOMIC_FUNCTIONS(, int32)
ATOMIC_FUNCTIONS(64, int64)
}
