#pragma once
// The table of runtime functions a native library receives through its initialise function: 99
// pointer-sized entries (792 bytes) in a fixed order that libraries are compiled against. The table
// is filled anew for every call and lives only during it, so a library copies what it keeps.
// Entries 45-50, 56-60 and 72-74 take the containers' lock, 51-52 the buffer lock, 45-46 and the
// HTTP entries the request list's lock; the rest belong to the main thread.

#include <cstddef>
#include <cstdint>

constexpr int RUNNER_ENTRY_COUNT = 99;

// The entries that a library needs to know by position; the full order is kept in Extension_Runner.cpp.
enum RunnerEntry : int {
    RUNNER_DEBUG_OUTPUT = 0,          // (const char* format, ...): at most 1024 bytes, debug console
    RUNNER_OUTPUT = 1,                // (const char* format, ...): output console
    RUNNER_ERROR = 3,                 // (const char* format, ...): runtime error
    RUNNER_QUEUE_MAP_EVENT = 45,      // (int map, int event)
    RUNNER_CREATE_MAP = 47,           // (int count, then per pair: const char* key, double, const char* or null)
    RUNNER_MAP_ADD_NUMBER = 48,       // (int map, const char* key, double) -> bool
    RUNNER_MAP_ADD_STRING = 49,       // (int map, const char* key, const char* text) -> bool
    RUNNER_REQUEST_ID = 55,           // int32_t*: the id the next request will get
    RUNNER_BASE64_ENCODE = 65,        // (const void* data, size_t length, char* out, size_t out size) -> bool
    RUNNER_STRUCT_MEMBER_NAMES = 92,  // (struct value*, const char** names, int* count) -> member count
    RUNNER_OPTION_NUMBER = 96,        // (const char* package, const char* option) -> double
};

struct WZRunnerInterface {
    const void* entries[RUNNER_ENTRY_COUNT];
};
static_assert(sizeof(WZRunnerInterface) == 792);

void Extension_FillRunnerInterface(WZRunnerInterface* out);

// The map-event functions that "RegisterCallbacks" procedures receive as well.
void Extension_QueueMapEvent(int map, int event);
int Extension_CreateMapWithPairs(int count, ...);
