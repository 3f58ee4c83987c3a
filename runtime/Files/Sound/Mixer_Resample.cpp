// The mixing functions: one template over the sample type and the channel count. Each walks a local
// cursor (buffer, frame, fraction) through the source's buffer and queue, honouring loop points, and
// interpolates each output frame between the current frame and its partner.

#include <algorithm>
#include <cmath>

#include "Files/Sound/Mixer.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr uint32_t FRACTION_BITS = 14;
constexpr uint32_t FRACTION_MASK = (1u << FRACTION_BITS) - 1;
// At most 1024 source frames per output frame: keeps every sum inside 32 bits.
constexpr float MAX_STEP = 1024.0f * 16384.0f;

inline float ReadSample(uint8_t sample) { return (static_cast<float>(sample) - 128.0f) / 128.0f; }
inline float ReadSample(int16_t sample) { return static_cast<float>(sample) / 32768.0f; }
// Float samples are nominally within +-1. Outside data may hold NaN, infinities or values near the
// float limit, which would overflow the sums and poison every effect's state on the bus.
inline float ReadSample(float sample) { return std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f; }

struct Cursor {
    const ALbuffer* buffer;
    uint64_t frame;
};

// Moves the cursor past the buffer's end into the queue; false at the end of the queue.
bool SettleInQueue(Cursor& cursor)
{
    while (cursor.frame >= cursor.buffer->frameCount) {
        const ALbuffer* next = cursor.buffer->queueNext;
        if (next == nullptr)
            return false;
        cursor.frame -= cursor.buffer->frameCount;
        cursor.buffer = next;
    }
    return true;
}

// The frame that the current frame interpolates towards.
Cursor Partner(const Cursor& cursor, bool looping)
{
    const ALbuffer* buffer = cursor.buffer;
    const uint64_t next = cursor.frame + 1;
    if (looping && next >= buffer->loopEnd && cursor.frame < buffer->loopEnd)
        return {buffer, next + buffer->loopStart - buffer->loopEnd};
    if (next >= buffer->frameCount) {
        const ALbuffer* queued = buffer->queueNext;
        if (queued != nullptr && next - buffer->frameCount < queued->frameCount)
            return {queued, next - buffer->frameCount};
        return cursor;
    }
    return {buffer, next};
}

// One output frame further; false at the end of the queue.
bool Step(Cursor& cursor, uint32_t& fraction, uint32_t step, bool looping)
{
    const uint32_t sum = fraction + step;
    fraction = sum & FRACTION_MASK;
    const uint64_t before = cursor.frame;
    cursor.frame += sum >> FRACTION_BITS;
    const ALbuffer* buffer = cursor.buffer;
    if (looping && cursor.frame >= buffer->loopEnd && before < buffer->loopEnd && buffer->LoopLength() > 0)
        cursor.frame = buffer->loopStart + (cursor.frame - buffer->loopEnd) % buffer->LoopLength();
    return SettleInQueue(cursor);
}

template <typename Sample, int Channels>
int MixSource(
    float* scratch, uint32_t frames, const ALbuffer* buffer, const ALsource* source, const ALCdevice_struct* device)
{
    const uint32_t step = Mixer_Step(*source, *buffer, *device);
    Cursor cursor{buffer, source->playPosition};
    uint32_t fraction = source->positionFraction;
    if (!SettleInQueue(cursor))
        return 0;
    for (uint32_t out = 0; out < frames; ++out) {
        // Away from the loop's end and the buffer's, the partner is the next frame and a step only
        // moves on: a run of frames there is mixed in a plain loop, and only its last step is taken
        // the long way, in case it reaches the edge.
        const ALbuffer* within = cursor.buffer;
        const uint64_t edge = source->looping && cursor.frame < within->loopEnd
            ? std::min<uint64_t>(within->loopEnd, within->frameCount)
            : within->frameCount;
        if (cursor.frame + 1 < edge) {
            const uint64_t first = cursor.frame << FRACTION_BITS | fraction;
            const uint64_t below = (edge - 1) << FRACTION_BITS;
            const uint64_t room = step == 0 ? frames - out : (below - first + step - 1) / step;
            const uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(frames - out, room));
            const auto* data = static_cast<const Sample*>(within->data);
            uint64_t position = first;
            for (uint32_t k = 0; k < run; ++k, position += step) {
                const Sample* current = data + (position >> FRACTION_BITS) * Channels;
                const float t = static_cast<float>(position & FRACTION_MASK) / 16384.0f;
                for (int c = 0; c < Channels; ++c)
                    scratch[(out + k) * Channels + c]
                        = ReadSample(current[c]) * (1.0f - t) + ReadSample(current[Channels + c]) * t;
            }
            position -= step;
            cursor.frame = position >> FRACTION_BITS;
            fraction = static_cast<uint32_t>(position & FRACTION_MASK);
            out += run - 1;
            if (!Step(cursor, fraction, step, source->looping))
                return static_cast<int>(out) + 1;
            continue;
        }
        const Cursor partner = Partner(cursor, source->looping);
        const auto* current = static_cast<const Sample*>(cursor.buffer->data) + cursor.frame * Channels;
        const auto* towards = static_cast<const Sample*>(partner.buffer->data) + partner.frame * Channels;
        const float t = static_cast<float>(fraction) / 16384.0f;
        for (int c = 0; c < Channels; ++c)
            scratch[out * Channels + c] = ReadSample(current[c]) * (1.0f - t) + ReadSample(towards[c]) * t;
        // The frame just written counts: the queue's last frame is played, not dropped.
        if (!Step(cursor, fraction, step, source->looping))
            return static_cast<int>(out) + 1;
    }
    return static_cast<int>(frames);
}

}  // namespace

uint32_t Mixer_Step(const ALsource& source, const ALbuffer& buffer, const ALCdevice_struct& device)
{
    // A source never mixed (masked out) has no Doppler factor yet: it keeps time at its own pitch.
    const float doppler = source.pitchFactor != 0.0f ? source.pitchFactor : 1.0f;
    const float step = doppler * source.pitch * static_cast<float>(buffer.frequency)
        / static_cast<float>(device.sampleRate) * 16384.0f;
    return !(step > 0.0f) ? 0u : static_cast<uint32_t>(std::min(step, MAX_STEP));
}

MixSourceFn Mixer_FindMixFunction(int channels, int bytesPerSample)
{
    // Indexed [channels][bytes per sample]; more channels and 8-byte samples have none.
    static constexpr MixSourceFn TABLE[3][5] = {
        {},
        {nullptr, &MixSource<uint8_t, 1>, &MixSource<int16_t, 1>, nullptr, &MixSource<float, 1>},
        {nullptr, &MixSource<uint8_t, 2>, &MixSource<int16_t, 2>, nullptr, &MixSource<float, 2>},
    };
    if (channels < 0 || channels > 2 || bytesPerSample < 0 || bytesPerSample > 4)
        return nullptr;
    return TABLE[channels][bytesPerSample];
}
