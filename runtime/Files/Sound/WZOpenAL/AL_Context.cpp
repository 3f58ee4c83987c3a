// The context, the last error and the lookups by id.

#include "Files/Sound/WZOpenAL/AL_Context.h"

#include <algorithm>

namespace {
// Null until alcMakeContextCurrent sets it. The lock is a member of the context, so this pointer
// has to be read before the lock can be taken.
ALCcontext* g_currentContext = nullptr;
// Atomic because alGetError reads and clears it without the context lock.
std::atomic<uint32_t> g_lastError{AL_NO_ERROR};
}  // namespace

std::atomic<int64_t> g_AudioLastTickTime{0};

ALCcontext* ALCcontext::Create(ALCdevice_struct* device)
{
    auto* context = new ALCcontext();
    context->device = device;
    return context;
}

// Live and free-listed sources are in separate lists, so both must be walked. The device is not
// freed, and the current-context pointer is not changed. Null is accepted.
void ALCcontext::Destroy(ALCcontext* context)
{
    if (context == nullptr)
        return;
    for (ALsource* source : context->sources)
        delete source;
    for (ALsource* source : context->freeSources)
        delete source;
    for (ALbuffer* buffer : context->buffers) {
        if ((buffer->flags & ALBUFFER_OWNS_DATA) != 0)
            delete[] static_cast<const uint8_t*>(buffer->data);
        delete[] buffer->name;
        delete buffer;
    }
    delete context;
}

// Searches live sources only: an id waiting on the free list gives null. The caller holds the
// lock, since the vector may change otherwise.
ALsource* ALCcontext::FindSource(uint32_t id) const
{
    auto found
        = std::find_if(sources.begin(), sources.end(), [id](const ALsource* source) { return source->id == id; });
    return found != sources.end() ? *found : nullptr;
}

ALbuffer* ALCcontext::FindBuffer(uint32_t id) const
{
    // Ids start at 1, so 0 can stand for no buffer and needs no search.
    if (id == 0)
        return nullptr;
    auto found
        = std::find_if(buffers.begin(), buffers.end(), [id](const ALbuffer* buffer) { return buffer->id == id; });
    return found != buffers.end() ? *found : nullptr;
}

ALCcontext* alcGetCurrentContext() { return g_currentContext; }

bool alcMakeContextCurrent(ALCcontext* context)
{
    g_currentContext = context;
    return true;
}

void AL_SetError(uint32_t error) { g_lastError.store(error, std::memory_order_relaxed); }

void AL_StoreVector(float* target, float x, float y, float z)
{
    if (target == nullptr) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

// Reading and clearing are one atomic step, so an error set by another thread in between cannot be
// lost.
uint32_t alGetError() { return g_lastError.exchange(AL_NO_ERROR, std::memory_order_relaxed); }

void alSetNextPlayMask(uint32_t mask)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return;
    ScopedLock<Mutex> hold(context->lock);
    context->nextPlayMask = mask;
}

void alDistanceModel(int32_t model)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    // AL_NONE is 0 and lies outside the unbroken run of model codes, so it needs its own test.
    if (model != AL_NONE && (model < AL_INVERSE_DISTANCE || model > AL_EXPONENT_DISTANCE_FADED)) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    context->distanceModel = model;
}

const char* ALC_GetConfigText(const char*, const char*, const char* defaultText) { return defaultText; }
int ALC_GetConfigInt(const char*, const char*, int defaultValue) { return defaultValue; }
