#include "Files/IO/Async_Request.h"

#include <cstring>
#include <iterator>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Request.h"
#include "Files/Value/String.h"
#include "Host/Mutex.h"

namespace {

struct RequestList {
    HTTP_REQ_CONTEXT* head = nullptr;
    HTTP_REQ_CONTEXT* tail = nullptr;  // so posting a burst of maps stays linear
    int32_t nextId = 0;
};

RequestList s_list;
Mutex* s_httpMutex = nullptr;

// The user record of a posted map.
struct AsyncEventRecord {
    int map;
    int subtype;
    int buffer;
    AsyncWaiting* waiting;  // or null
    size_t bytes;
};

int Async_MapEventComplete(HTTP_REQ_CONTEXT*, void* user, int* map)
{
    const auto* record = static_cast<const AsyncEventRecord*>(user);
    *map = record->map;
    return record->subtype;
}

// The pass destroys the map left in async_load, so only the buffer and the record remain.
void Async_MapEventCleanup(HTTP_REQ_CONTEXT*, void* user)
{
    const auto* record = static_cast<const AsyncEventRecord*>(user);
    if (record->buffer >= 0)
        Buffer_Free(record->buffer);
    if (record->waiting != nullptr) {
        --record->waiting->events;
        record->waiting->bytes -= record->bytes;
    }
    delete record;
}

void Unlink(HTTP_REQ_CONTEXT* context)
{
    HTTP_REQ_CONTEXT* previous = nullptr;
    for (HTTP_REQ_CONTEXT** link = &s_list.head; *link; previous = *link, link = &(*link)->next) {
        if (*link == context) {
            *link = context->next;
            if (s_list.tail == context)
                s_list.tail = previous;
            context->next = nullptr;
            return;
        }
    }
}

// A progress event 62 with the counts so far; the map goes after it, whatever the event does.
void Progress(HTTP_REQ_CONTEXT* context, AsyncDispatch dispatch)
{
    struct Reset {
        ~Reset()
        {
            DsMap_Destroy(Async_CurrentMapIds.asyncLoad);
            Async_CurrentMapIds.asyncLoad = -1;
        }
    } reset;
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(context->id), nullptr},
        {"status", 1.0, nullptr},
        {"url", 0.0, context->url ? context->url : ""},
        {"contentLength", static_cast<double>(context->contentLength.load()), nullptr},
        {"sizeDownloaded", static_cast<double>(context->received.load()), nullptr},
    };
    Async_CurrentMapIds.asyncLoad = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    dispatch(ASYNC_HTTP_EVENT);
}

// Finishes an unlinked context: its event, its map, its clean-up and its deletion, all of them even
// when a script exception unwinds out of the event.
void Complete(HTTP_REQ_CONTEXT* context, AsyncDispatch dispatch)
{
    struct Finish {
        HTTP_REQ_CONTEXT* context;
        ~Finish()
        {
            DsMap_Destroy(Async_CurrentMapIds.asyncLoad);
            Async_CurrentMapIds.asyncLoad = -1;
            if (context->cleanup)
                context->cleanup(context, context->user);
            delete context;
        }
    } finish{context};
    Async_CurrentMapIds.asyncLoad = -1;
    if (!context->completion)
        return;
    const int subtype = context->completion(context, context->user, &Async_CurrentMapIds.asyncLoad);
    if (subtype >= ASYNC_FIRST_EVENT)
        dispatch(subtype);
}

}  // namespace

Mutex& Async_HttpMutex()
{
    if (s_httpMutex == nullptr)
        s_httpMutex = Mutex::Init("HttpMutex");
    return *s_httpMutex;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(
    const char* url, int bufferSize, AsyncCompletion completion, AsyncCleanup cleanup, void* user, bool atTail)
    : user(user), completion(completion), cleanup(cleanup)
{
    ScopedLock<Mutex> http(Async_HttpMutex());
    DsLockGuard containers;
    if (bufferSize > 0) {
        data = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(bufferSize)));
        std::memset(data, 0xFF, static_cast<size_t>(bufferSize));
        capacity = bufferSize;
    }
    if (atTail && s_list.tail) {
        s_list.tail->next = this;
        s_list.tail = this;
    } else {
        next = s_list.head;
        s_list.head = this;
        if (!s_list.tail)
            s_list.tail = this;
    }
    if (url)
        this->url = String_Duplicate(url);
    id = s_list.nextId++;
    headersMap = DsMap_CreateWithPairs(0, nullptr);
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT()
{
    ScopedLock<Mutex> http(Async_HttpMutex());
    MEM_FREE(data);
    MEM_FREE(url);
    DsLockGuard containers;
    DsMap_Destroy(headersMap);
}

int32_t* Async_NextIdAddress() { return &s_list.nextId; }

HTTP_REQ_CONTEXT* Async_QueueMapEvent(int map, int subtype) { return Async_QueueMapEventWithBuffer(map, subtype, -1); }

HTTP_REQ_CONTEXT* Async_QueueMapEventWithBuffer(int map, int subtype, int buffer)
{
    return Async_QueueCountedMapEvent(map, subtype, buffer, nullptr, 0);
}

HTTP_REQ_CONTEXT* Async_QueueCountedMapEvent(int map, int subtype, int buffer, AsyncWaiting* waiting, size_t bytes)
{
    if (waiting != nullptr) {
        ++waiting->events;
        waiting->bytes += bytes;
    }
    auto* record = new AsyncEventRecord{map, subtype, buffer, waiting, bytes};
    auto* context = new HTTP_REQ_CONTEXT(nullptr, 0, Async_MapEventComplete, Async_MapEventCleanup, record, true);
    context->state = ASYNC_STATE_DONE;
    return context;
}

void Http_RemoveRequest(HTTP_REQ_CONTEXT* context)
{
    ScopedLock<Mutex> http(Async_HttpMutex());
    Unlink(context);
    delete context;
}

void Async_ProcessRequests(AsyncDispatch dispatch)
{
    ScopedLock<Mutex> http(Async_HttpMutex());
    DsLockGuard containers;
    // Ended HTTP workers first, so their requests complete in this same pass.
    Http_ReapThreads();
    // Only this pass unlinks contexts made before it, so the next one stays in the list while the
    // events run; contexts the events make go in at either end and wait for the next pass.
    const int32_t firstNewId = s_list.nextId;
    HTTP_REQ_CONTEXT* context = s_list.head;
    while (context) {
        HTTP_REQ_CONTEXT* next = context->next;
        if (context->active && context->id < firstNewId) {
            if (context->poll)
                context->poll(context);
            const int state = context->state.load();
            if (state == ASYNC_STATE_RECEIVING && context->completion) {
                Progress(context, dispatch);
            } else if (state == ASYNC_STATE_DONE) {
                Unlink(context);
                Complete(context, dispatch);
            }
        }
        context = next;
    }
    Async_CurrentMapIds.asyncLoad = -1;
}
