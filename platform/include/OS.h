#pragma once

// Kernel kit: threads, semaphores, atomics and time.
//
// Every wait (semaphores, snooze, thread joins) runs on the platform clock: the real monotonic clock, or a
// virtual clock that tests advance.

#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32

// Thread priorities.
#define B_IDLE_PRIORITY 0
#define B_LOWEST_ACTIVE_PRIORITY 1
#define B_LOW_PRIORITY 5
#define B_NORMAL_PRIORITY 10
#define B_DISPLAY_PRIORITY 15
#define B_URGENT_DISPLAY_PRIORITY 20
#define B_REAL_TIME_DISPLAY_PRIORITY 100
#define B_URGENT_PRIORITY 110
#define B_REAL_TIME_PRIORITY 120

// Flags of acquire_sem_etc and release_sem_etc.
enum {
	B_CAN_INTERRUPT = 0x01,
	B_DO_NOT_RESCHEDULE = 0x02,
	B_CHECK_PERMISSION = 0x04,
	B_TIMEOUT = 0x08,
	B_RELATIVE_TIMEOUT = 0x08,
	B_ABSOLUTE_TIMEOUT = 0x10
};

// Time bases of snooze_until.
enum {
	B_SYSTEM_TIMEBASE = 0
};

typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING
} thread_state;

typedef int32 (*thread_func)(void* data);
#define thread_entry thread_func

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
	sem_id sem;
	bigtime_t user_time;
	bigtime_t kernel_time;
	void* stack_base;
	void* stack_end;
} thread_info;

typedef struct {
	sem_id sem;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 count;
	thread_id latest_holder;
} sem_info;

#ifdef __cplusplus
extern "C" {
#endif

// Threads. A new thread starts suspended; resume_thread (or wait_for_thread) starts it.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// Ends a thread that has not started yet; a running host thread cannot be stopped from outside
// (B_NOT_ALLOWED), it has to return by itself.
status_t kill_thread(thread_id thread);
void exit_thread(status_t status);
status_t rename_thread(thread_id thread, const char* newName);
status_t set_thread_priority(thread_id thread, int32 newPriority);
// NULL gives the calling thread (any thread, also those not made by spawn_thread); a name gives the first
// thread of that name or B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);
status_t get_thread_info(thread_id thread, thread_info* info);

// Time, in microseconds.
bigtime_t system_time(void);
status_t snooze(bigtime_t microseconds);
status_t snooze_until(bigtime_t time, int timeBase);

// Counting semaphores.
sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
status_t get_sem_count(sem_id sem, int32* threadCount);
status_t get_sem_info(sem_id sem, sem_info* info);

// Atomics. Each returns the value before the operation (atomic_get: the current value).
int32 atomic_add(int32* value, int32 addValue);
int32 atomic_and(int32* value, int32 andValue);
int32 atomic_or(int32* value, int32 orValue);
int32 atomic_set(int32* value, int32 newValue);
int32 atomic_get_and_set(int32* value, int32 newValue);
int32 atomic_test_and_set(int32* value, int32 newValue, int32 testAgainst);
int32 atomic_get(int32* value);
int64 atomic_add64(int64* value, int64 addValue);
int64 atomic_and64(int64* value, int64 andValue);
int64 atomic_or64(int64* value, int64 orValue);
int64 atomic_set64(int64* value, int64 newValue);
int64 atomic_get_and_set64(int64* value, int64 newValue);
int64 atomic_test_and_set64(int64* value, int64 newValue, int64 testAgainst);
int64 atomic_get64(int64* value);

// Stops in the debugger with a message (see Debug.h for the host's handler).
void debugger(const char* message);

#ifdef __cplusplus
}
#endif
