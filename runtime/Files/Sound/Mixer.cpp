// The block operations of the mixer, the gain application and the channel weights.

#include "Files/Sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Sound/AudioBus.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Host/Timing.h"

// Microsecond clock value at the end of the last mixed block; 0 means that none has been mixed
// yet. PlaceStart measures source starts against it.
std::atomic<int64_t> LastMixTime{0};

namespace {

constexpr float RAMP_EPSILON = 1.1920929e-07f;
constexpr float SILENT_GAIN = 0.001f;

void ConvertOutput(const float* mix, void* output, size_t count, int bytesPerSample)
{
    if (bytesPerSample == 2) {
        auto* out = static_cast<int16_t*>(output);
        for (size_t i = 0; i < count; ++i) {
            const float scaled = mix[i] * 32768.0f;
            // The negated comparison catches NaN as well as values that are too low. Limits come
            // before the cast because converting an out-of-range float to an integer is undefined.
            // An input of 1.0 scales to 32768 and is stored as 32767.
            out[i] = !(scaled > -32768.0f) ? (scaled != scaled ? 0 : -32768)
                : scaled >= 32767.0f       ? 32767
                                           : static_cast<int16_t>(scaled);
        }
    } else if (bytesPerSample == 4) {
        std::copy(mix, mix + count, static_cast<float*>(output));
    }
}

// Delays a source started during the last block to the matching frame of this one; the frames to mix.
uint32_t PlaceStart(ALsource& source, const ALCdevice_struct& device, uint32_t frames, uint32_t* delayFrames)
{
    *delayFrames = 0;
    source.startOffset = 0;
    const int64_t last = LastMixTime.load(std::memory_order_relaxed);
    // Only a source still at its first frame can be a fresh start, and without an earlier block
    // there is no time to measure from.
    if (source.playPosition != 0 || last <= 0)
        return frames;
    // Microseconds become frames: at 48000 Hz a start 2500 us after the last mix gives a delay of
    // 120. In a 480-frame block the source then fills the last 360 frames.
    const int64_t delay = (source.startTime - last) * static_cast<int64_t>(device.sampleRate) / 1000000;
    if (delay <= 0 || delay >= frames)
        return frames;
    // Doubles as the number of frames mixed, which Mixer_AdvanceSources uses to move the source by
    // the same amount. The value 0 stands for a whole block.
    source.startOffset = static_cast<int32_t>(frames - delay);
    *delayFrames = static_cast<uint32_t>(delay);
    return static_cast<uint32_t>(source.startOffset);
}

// Renders one source into the scratch buffer and adds it, weighted by its gains, to the input of
// its bus. The caller must hold both locks, have called PrepareBlock and pass a source with a
// current buffer.
void MixSourceInto(ALsource& source, const ALCcontext& context, const ALCdevice_struct& device,
    AudioBusRegistry& registry, uint32_t frames, bool ramp)
{
    if (source.bus == nullptr)
        source.bus = registry.MainBus();
    const ALbuffer& buffer = *source.currentBuffer;
    const int channels = alFormatChannels(buffer.format);
    const int bytes = alFormatBytesPerSample(buffer.format);
    const int deviceChannels = device.Channels();
    uint32_t delay = 0;
    const uint32_t toMix = PlaceStart(source, device, frames, &delay);
    float* destination = registry.InputBuffer(source.bus).Data() + static_cast<size_t>(delay) * deviceChannels;

    uint32_t rampFrames = toMix;
    // After a reset there is no earlier gain to ramp from. The stored gains are taken from the
    // present state and a ramp length of 0 applies them at once.
    if (source.gainReset) {
        source.lastAppliedGain = source.gain;
        ALsource_CalcParams(source, context, device, source.gain, ramp, &source.storedGains);
        source.gainReset = false;
        rampFrames = 0;
    }
    ALSpeakerGains target;
    ALsource_CalcParams(source, context, device, source.gain, ramp, &target);

    const MixSourceFn mix = Mixer_FindMixFunction(channels, bytes);
    if (mix == nullptr) {
        DebugConsole->Output("no mixing function for %d source channels %d source bytes\n", channels, bytes);
        return;
    }
    source.pitchFactor = target.pitchFactor;
    const int produced = mix(registry.ScratchBuffer().Data(), toMix, &buffer, &source, &device);
    // A copy, because Mixer_ApplyGains writes to its start gains. Without ramping, start equals
    // target and the step per frame is 0.
    ALSpeakerGains start = ramp ? source.storedGains : target;
    Mixer_ApplyGains(channels, registry.ScratchBuffer().Data(), deviceChannels, destination, start.gains, target.gains,
        rampFrames, 0, std::min(static_cast<uint32_t>(produced), toMix));
    // The next block ramps from here, so the gains join up across block borders.
    source.storedGains = target;
    source.lastAppliedGain = source.gain;
}

}  // namespace

// Mixes one block for a device: playing sources go into their buses, the buses into one mix, and
// that into the device's sample format. On an early return the output is left untouched.
void Mixer_MixBlock(ALCdevice_struct* device, void* output, uint32_t frames, bool ramp)
{
    ALCcontext* context = alcGetCurrentContext();
    AudioBusRegistry* registry = g_AudioBusRegistry;
    if (context == nullptr || registry == nullptr || registry->MainBus() == nullptr || frames == 0)
        return;
    // The registry is locked before the context; code that needs both must keep this order or risk
    // a deadlock. Both stay locked for the whole block because the selected list holds plain
    // pointers to sources.
    registry->Lock();
    context->lock.Lock();

    // The device thread's own list: it grows to the most sources ever playing and is reused after.
    static thread_local std::vector<ALsource*> selected;
    selected.clear();
    int maxChannels = 0;
    for (ALsource* source : context->sources) {
        if (source->state == AL_PLAYING && source->currentBuffer != nullptr
            && (source->listenerMask & device->listenerMask) != 0) {
            selected.push_back(source);
            maxChannels = std::max(maxChannels, alFormatChannels(source->currentBuffer->format));
        }
    }
    const int deviceChannels = device->Channels();
    // Must come before any source is mixed. The widest selected source sets the channel count
    // needed for the scratch buffer.
    registry->PrepareBlock(static_cast<size_t>(maxChannels), static_cast<size_t>(deviceChannels), frames);
    for (ALsource* source : selected)
        MixSourceInto(*source, *context, *device, *registry, frames, ramp);

    // By now the sources have been added to their buses, so the scratch buffer is free to take the
    // final mix.
    AudioBuffer& mix = registry->ScratchBuffer();
    mix.Resize(static_cast<size_t>(deviceChannels), frames);
    registry->MixBlock(mix.Data(), static_cast<size_t>(deviceChannels), frames);
    ConvertOutput(mix.Data(), output, static_cast<size_t>(deviceChannels) * frames, device->BytesPerSample());

    LastMixTime.store(Timing_Time(), std::memory_order_relaxed);
    registry->Unlock();
    context->lock.Unlock();
}

// Moves the playing sources on by one block, following loops and queued buffers. It relies on the
// startOffset left by the mix, so it has to run after it.
void Mixer_AdvanceSources(ALCdevice_struct* device, uint32_t frames)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return;
    ScopedLock<Mutex> hold(context->lock);
    for (ALsource* source : context->sources) {
        if (source->state != AL_PLAYING || source->currentBuffer == nullptr)
            continue;
        const uint64_t count = source->startOffset > 0 ? static_cast<uint64_t>(source->startOffset) : frames;
        // Positions carry 14 fraction bits, so a step of 16384 is one source frame per output
        // frame. With step 8192 and no fraction, 441 frames move 220 whole frames and leave 8192.
        const uint64_t sum = source->positionFraction + count * Mixer_Step(*source, *source->currentBuffer, *device);
        source->positionFraction = static_cast<uint32_t>(sum & 0x3FFF);
        const uint64_t whole = sum >> 14;
        int64_t position = static_cast<int64_t>(source->playPosition) + static_cast<int64_t>(whole);
        int64_t before = static_cast<int64_t>(source->playPosition);
        while (source->currentBuffer != nullptr) {
            const ALbuffer& buffer = *source->currentBuffer;
            // The loop applies only when this block crosses its end; a source already beyond it
            // plays on to the end of the buffer. With loopStart 100, loopEnd 300 and length 200,
            // position 750 becomes 150. The length test also prevents a modulo by zero.
            if (source->looping && position >= buffer.loopEnd && before < buffer.loopEnd && buffer.LoopLength() > 0) {
                position = (position - buffer.loopEnd) % buffer.LoopLength() + buffer.loopStart;
                before = position;
            } else if (position >= buffer.frameCount) {
                if (source->queueHead != nullptr && buffer.queueNext != nullptr) {
                    // The surplus carries over into the next buffer, so one block can pass through
                    // several short ones. The earlier position turns negative, which places it
                    // ahead of the next buffer's loop end.
                    position -= buffer.frameCount;
                    before -= buffer.frameCount;
                    source->currentBuffer = buffer.queueNext;
                    ++source->buffersProcessed;
                    continue;
                }
                // A finished queue gives up its current buffer and counts it as processed. A
                // source without a queue keeps its buffer and stops at position 0.
                if (source->queueHead != nullptr) {
                    source->currentBuffer = nullptr;
                    ++source->buffersProcessed;
                }
                source->state = AL_STOPPED;
                position = 0;
                break;
            } else {
                break;
            }
        }
        source->playPosition = static_cast<uint32_t>(position);
    }
}

// Adds each source channel to each device speaker, first along a linear gain ramp and then at a
// steady gain. It adds to the destination and never clears it, so sources can share a bus.
void Mixer_ApplyGains(int sourceChannels, const float* scratch, int deviceChannels, float* destination,
    float* startGains, const float* targetGains, uint32_t rampFrames, uint32_t destinationOffset, uint32_t frames)
{
    for (int j = 0; j < sourceChannels; ++j) {
        for (int k = 0; k < deviceChannels && k < ALSpeakerGains::COUNT; ++k) {
            const float weight = Mixer_ChannelGain(sourceChannels, deviceChannels, j, k);
            float gain = weight * startGains[k];
            // Going from 0.2 to 0.8 over 480 frames at weight 1 adds 0.00125 per frame. A ramp
            // length of 0 means no change and avoids the division.
            const float delta
                = rampFrames < 1 ? 0.0f : (weight * targetGains[k] - gain) / static_cast<float>(rampFrames);
            float* out = destination + static_cast<size_t>(destinationOffset) * deviceChannels + k;
            uint32_t frame = 0;
            if (std::fabs(delta) > RAMP_EPSILON) {
                const uint32_t ramped = std::min(frames, rampFrames);
                for (; frame < ramped; ++frame) {
                    out[static_cast<size_t>(frame) * deviceChannels] += gain * scratch[frame * sourceChannels + j];
                    gain += delta;
                }
                if (ramped == rampFrames)
                    gain = targetGains[k];
                startGains[k] = gain;
            }
            // Steady gains this small are skipped, including the zero weights from
            // Mixer_ChannelGain. A fade-out is still heard because its ramp has been mixed by this
            // point.
            if (std::fabs(gain) <= SILENT_GAIN)
                continue;
            for (; frame < frames; ++frame)
                out[static_cast<size_t>(frame) * deviceChannels] += gain * scratch[frame * sourceChannels + j];
        }
    }
}

// Weight of one source channel in one device speaker. Mono goes to all speakers in full, leaving
// placement to the speaker gains; stereo is spread by the device layout; other source layouts get
// 0 and stay silent.
float Mixer_ChannelGain(int sourceChannels, int deviceChannels, int sourceChannel, int deviceSpeaker)
{
    if (sourceChannels == 1)
        return 1.0f;
    if (sourceChannels != 2)
        return 0.0f;
    const bool left = sourceChannel == 0;
    switch (deviceChannels) {
    case 1:
        // Half of each side, so two full-scale channels add up to no more than 1.
        return 0.5f;
    case 2:
        return deviceSpeaker == (left ? 0 : 1) ? 1.0f : 0.0f;
    case 4:
        // Each side feeds two speakers in full: left goes to 0 and 2, right to 1 and 3.
        return deviceSpeaker == (left ? 0 : 1) || deviceSpeaker == (left ? 2 : 3) ? 1.0f : 0.0f;
    case 6:
        if (deviceSpeaker == 2 || deviceSpeaker == 3)
            return 0.5f;
        return deviceSpeaker == (left ? 0 : 1) || deviceSpeaker == (left ? 4 : 5) ? 1.0f : 0.0f;
    case 8:
        // Both sides feed this speaker at 0.707, about 3 dB down.
        if (deviceSpeaker == 2)
            return 0.707f;
        if (deviceSpeaker == (left ? 4 : 5))
            return 0.5f;
        return deviceSpeaker == (left ? 0 : 1) || deviceSpeaker == (left ? 6 : 7) ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}
