#pragma once

// Basic types of the platform.
//
// dev_t and ino_t are the host's own (from <sys/types.h>): the platform's 32-bit dev_t cannot be declared next
// to the host's, and every platform source also sees the host's headers. Flattened entry_refs still store the
// device as an int32 and the directory as an int64.

#include <stddef.h>
#include <inttypes.h>
#include <stdint.h>
#include <sys/types.h>

#include <Errors.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef volatile int8 vint8;
typedef volatile uint8 vuint8;
typedef volatile int16 vint16;
typedef volatile uint16 vuint16;
typedef volatile int32 vint32;
typedef volatile uint32 vuint32;
typedef volatile int64 vint64;
typedef volatile uint64 vuint64;

typedef unsigned char uchar;
typedef uint16 unichar;

typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef uint32 perform_code;

typedef int32 thread_id;
typedef int32 sem_id;
typedef int32 team_id;
typedef int32 port_id;
typedef int32 area_id;
typedef int32 image_id;

#define B_INT64_CONSTANT(x) INT64_C(x)
#define B_INFINITE_TIMEOUT ((bigtime_t)INT64_MAX)

#define B_PRId32 PRId32
#define B_PRId64 PRId64

#ifndef min_c
#define min_c(a, b) ((a) > (b) ? (b) : (a))
#endif
#ifndef max_c
#define max_c(a, b) ((a) > (b) ? (a) : (b))
#endif

#define B_EMPTY_STRING ""
