// Buffers and the sample-format table.

#include <algorithm>
#include <cstring>

#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// The two sizes multiply to the frame size that alBufferData works with: 16-bit stereo is 2 * 2 =
// 4 bytes per frame.
struct FormatRow {
    int32_t format;
    int bytesPerSample;
    int channels;
    bool bufferData;  // alBufferData takes it
};

// Rows marked false still answer alFormatBytesPerSample and alFormatChannels, but alBufferData
// refuses them with AL_INVALID_ENUM.
constexpr FormatRow FORMATS[] = {
    {AL_FORMAT_MONO8, 1, 1, true},
    {AL_FORMAT_MONO16, 2, 1, true},
    {AL_FORMAT_STEREO8, 1, 2, true},
    {AL_FORMAT_STEREO16, 2, 2, true},
    {AL_FORMAT_QUAD8, 1, 4, false},
    {AL_FORMAT_QUAD16, 2, 4, false},
    {AL_FORMAT_QUAD32, 4, 4, false},
    {AL_FORMAT_51CHN8, 1, 6, false},
    {AL_FORMAT_51CHN16, 2, 6, false},
    {AL_FORMAT_51CHN32, 4, 6, false},
    {AL_FORMAT_61CHN8, 1, 7, false},
    {AL_FORMAT_61CHN16, 2, 7, false},
    {AL_FORMAT_61CHN32, 4, 7, false},
    {AL_FORMAT_71CHN8, 1, 8, false},
    {AL_FORMAT_71CHN16, 2, 8, false},
    {AL_FORMAT_71CHN32, 4, 8, false},
    {AL_FORMAT_QUAD8_LOKI, 1, 4, false},
    {AL_FORMAT_QUAD16_LOKI, 2, 4, false},
    {AL_FORMAT_MONO_FLOAT32, 4, 1, true},
    {AL_FORMAT_STEREO_FLOAT32, 4, 2, true},
    {AL_FORMAT_MONO_DOUBLE_EXT, 8, 1, true},
    {AL_FORMAT_STEREO_DOUBLE_EXT, 8, 2, true},
};

// Searches the rows in order. A code without a row gives null, which the callers turn into 0 or an
// error.
const FormatRow* FindFormat(int32_t format)
{
    const auto* found = std::find_if(
        std::begin(FORMATS), std::end(FORMATS), [format](const FormatRow& row) { return row.format == format; });
    return found != std::end(FORMATS) ? found : nullptr;
}

// Runs body on the buffer while the context lock is held, so body must not keep the reference. An
// unknown id is skipped and sets no error. A context must be current, because its lock is taken
// first.
template <typename Body>
void WithBuffer(uint32_t id, Body body)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    if (ALbuffer* buffer = context->FindBuffer(id))
        body(*buffer);
}

}  // namespace

// An unknown format gives 0, so check the result before dividing by it.
int alFormatBytesPerSample(int32_t format)
{
    const FormatRow* row = FindFormat(format);
    return row != nullptr ? row->bytesPerSample : 0;
}

int alFormatChannels(int32_t format)
{
    const FormatRow* row = FindFormat(format);
    return row != nullptr ? row->channels : 0;
}

// A new buffer has no data and a frame size of 0 until alBufferData fills it in.
void alGenBuffers(int n, uint32_t* ids)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    for (int i = 0; i < n; ++i) {
        auto* buffer = new ALbuffer();
        buffer->id = context->nextBufferId++;
        context->buffers.push_back(buffer);
        ids[i] = buffer->id;
    }
}

// Ids that are not found are skipped without an error. That covers 0 and the second copy of an id
// listed twice, since the first copy has already left the list.
void alDeleteBuffers(int n, const uint32_t* ids)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    for (int i = 0; i < n; ++i) {
        ALbuffer* buffer = context->FindBuffer(ids[i]);
        if (buffer == nullptr)
            continue;
        // A source still playing it would read freed bytes: it is detached first.
        for (ALsource* source : context->sources) {
            if (source->currentBuffer == buffer) {
                source->currentBuffer = nullptr;
                // A source that has not started stays AL_INITIAL; a playing or paused one becomes
                // AL_STOPPED, because it has nothing left to play.
                source->state = source->state == AL_INITIAL ? AL_INITIAL : AL_STOPPED;
            }
        }
        std::erase(context->buffers, buffer);
        // Without the flag the bytes belong to the caller and are left alone. The cast is needed
        // because delete[] must see the element type the array was allocated with.
        if ((buffer->flags & ALBUFFER_OWNS_DATA) != 0)
            delete[] static_cast<const uint8_t*>(buffer->data);
        delete[] buffer->name;
        delete buffer;
    }
}

// All checks come before the first write, so a refused call leaves the buffer as it was. Only the
// pointer to the bytes is stored. An unknown id is reported as AL_INVALID_VALUE here, whereas
// alGetBufferi uses AL_INVALID_NAME.
void alBufferData(uint32_t id, int32_t format, const void* data, int32_t size, int32_t frequency)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    ALbuffer* buffer = context->FindBuffer(id);
    if (buffer == nullptr || size <= 0 || data == nullptr) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    const FormatRow* row = FindFormat(format);
    if (row == nullptr || !row->bufferData) {
        AL_SetError(AL_INVALID_ENUM);
        return;
    }
    // A rate the mixer cannot step through (0, negative) would never advance or divide by zero.
    const uint32_t frameSize = static_cast<uint32_t>(row->bytesPerSample * row->channels);
    // The data must be whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, leave 2 over
    // and are refused.
    if (static_cast<uint32_t>(size) % frameSize != 0 || frequency <= 0) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    buffer->frameCount = static_cast<uint32_t>(size) / frameSize;
    // Loop points count frames and are reset to span the new data, since the old ones could lie
    // past its end. 1000 bytes at 4 a frame give the range 0 to 250.
    buffer->loopEnd = buffer->frameCount;
    buffer->loopStart = 0;
    buffer->data = data;
    buffer->format = format;
    buffer->size = static_cast<uint32_t>(size);
    buffer->frequency = frequency;
    buffer->frameSize = frameSize;
}

// On an error *out is not written, so the caller's earlier value stays.
void alGetBufferi(uint32_t id, int32_t param, int32_t* out)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    if (out == nullptr) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    const ALbuffer* buffer = context->FindBuffer(id);
    if (buffer == nullptr) {
        AL_SetError(AL_INVALID_NAME);
        return;
    }
    switch (param) {
    case AL_FREQUENCY:
        *out = buffer->frequency;
        return;
    // A buffer not yet filled has format 0, which has no row, so its bits and channels both read
    // 0.
    case AL_BITS:
        *out = alFormatBytesPerSample(buffer->format) * 8;
        return;
    case AL_CHANNELS:
        *out = alFormatChannels(buffer->format);
        return;
    case AL_SIZE:
        *out = static_cast<int32_t>(buffer->size);
        return;
    default:
        AL_SetError(AL_INVALID_ENUM);
    }
}

// May be called with no current context, and then answers false.
bool alIsBuffer(uint32_t id)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return false;
    ScopedLock<Mutex> hold(context->lock);
    return context->FindBuffer(id) != nullptr;
}

// The buffer keeps its own copy of the text, so the caller's string may go after the call. A null
// text removes the name.
void alBufferSetName(uint32_t id, const char* text)
{
    WithBuffer(id, [text](ALbuffer& buffer) {
        delete[] buffer.name;
        // Cleared so that a null text does not leave a freed pointer for alDeleteBuffers to free
        // again.
        buffer.name = nullptr;
        if (text != nullptr) {
            buffer.name = new char[std::strlen(text) + 1];
            std::strcpy(buffer.name, text);
        }
    });
}

// From here on, alDeleteBuffers and ALCcontext::Destroy free the bytes along with the buffer, so
// the caller must not free them too.
void alBufferSetOwnsData(uint32_t id)
{
    WithBuffer(id, [](ALbuffer& buffer) { buffer.flags |= ALBUFFER_OWNS_DATA; });
}
