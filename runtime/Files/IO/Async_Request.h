#pragma once
// The request list: work that finishes after the call that started it (HTTP requests, dialogs,
// asynchronous buffer saves and loads, posted result maps) waits here as a request context until the
// step's asynchronous pass completes it on the main thread and raises its asynchronous "other" event
// with the result map as async_load.
//
// Every context takes the next id of one counter shared by all kinds. The list, the counter and the
// linking change only under "HttpMutex"; maps are made and destroyed under "DsMutex", always taken
// after "HttpMutex". A worker thread writes the state, status, counts and data of its own context
// without a lock; the pass reads the counts for progress events and the rest once the state is done.

#include <atomic>
#include <cstddef>
#include <cstdint>

class Mutex;

constexpr int ASYNC_STATE_CONSTRUCTED = 1;
constexpr int ASYNC_STATE_RECEIVING = 3;
constexpr int ASYNC_STATE_OPENED_GET = 5;
constexpr int ASYNC_STATE_OPENED_POST = 6;
constexpr int ASYNC_STATE_DONE = 7;
constexpr int ASYNC_STATE_WAITING_POST = 8;
constexpr int ASYNC_STATE_WAITING_GET = 9;
constexpr int ASYNC_STATE_WAITING_REQUEST = 10;

// The first subtype that raises an event; a completion answering less raises none.
constexpr int ASYNC_FIRST_EVENT = 60;
constexpr int ASYNC_HTTP_EVENT = 62;

struct HTTP_REQ_CONTEXT;
// Called on the main thread once the context is done: stores the result map through `map` (-1 for
// none) and answers the event subtype to raise.
using AsyncCompletion = int (*)(HTTP_REQ_CONTEXT* context, void* user, int* map);
// Called after the completion and the event, before the context is deleted.
using AsyncCleanup = void (*)(HTTP_REQ_CONTEXT* context, void* user);
// Called on every pass while the context is in the list (the work step of a main-thread request).
using AsyncPoll = void (*)(HTTP_REQ_CONTEXT* context);

struct HTTP_REQ_CONTEXT {
    // Links the context at the tail of the list (when `atTail` and the list is not empty) or at its
    // head; a buffer size above 0 makes a data block of that size filled with 0xFF.
    HTTP_REQ_CONTEXT(
        const char* url, int bufferSize, AsyncCompletion completion, AsyncCleanup cleanup, void* user, bool atTail);
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* next = nullptr;
    uint8_t* data = nullptr;  // owned
    void* user;
    char* url = nullptr;  // owned copy, or null
    AsyncCompletion completion;
    AsyncCleanup cleanup;
    AsyncPoll poll = nullptr;
    bool active = true;
    std::atomic<int32_t> state{ASYNC_STATE_CONSTRUCTED};
    int32_t id = 0;
    int32_t status = 200;
    int32_t headersMap = -1;
    int32_t subclass = 0;
    int32_t capacity = 0;
    std::atomic<int32_t> received{0};
    std::atomic<int32_t> contentLength{-1};
};

// "HttpMutex", made on first use.
Mutex& Async_HttpMutex();

// The id the next request context will receive (native extensions read it through this address).
int32_t* Async_NextIdAddress();

// Posts an existing map as an asynchronous event of the subtype at the next pass; the map is destroyed
// after the event. The answer is of no further use to the caller.
HTTP_REQ_CONTEXT* Async_QueueMapEvent(int map, int subtype);
// The same; a buffer index of 0 or more names a buffer freed together with the map.
HTTP_REQ_CONTEXT* Async_QueueMapEventWithBuffer(int map, int subtype, int buffer);
// What one poster has waiting in the list: its events not yet run, and the bytes it gave for them.
struct AsyncWaiting {
    std::atomic<size_t> events{0};
    std::atomic<size_t> bytes{0};
};
// As Async_QueueMapEventWithBuffer; the event and the bytes count in `waiting` until the event has
// run, so a poster can hold back while the game has not taken what it posted.
HTTP_REQ_CONTEXT* Async_QueueCountedMapEvent(int map, int subtype, int buffer, AsyncWaiting* waiting, size_t bytes);

// Unlinks the context and deletes it (a request whose thread could not start).
void Http_RemoveRequest(HTTP_REQ_CONTEXT* context);

// Runs the "other" events of the subtype with async_load already set.
using AsyncDispatch = void (*)(int subtype);

// The step's pass, on the main thread: takes "HttpMutex" then "DsMutex"; reaps the ended HTTP
// workers (Http_ReapThreads); runs each context's poll; a receiving context with a completion raises
// a progress event 62; a done context is unlinked, completed, its event raised, its map destroyed,
// cleaned up and deleted. Contexts made during the
// pass wait for the next one, so an event that posts again cannot hold the step.
void Async_ProcessRequests(AsyncDispatch dispatch);
