#pragma once
// The mixer: turns the playing sources of the current context into one block of the device's format.
// A device thread calls the two block operations as a pair, with the same frame count: MixBlock
// resamples every selected source to the device rate (14-bit fixed-point steps, linear interpolation),
// weights it with its speaker gains (ramped from the last block's) into its bus's input, lets the buses
// run their effects and sum into the output, and converts the floats; AdvanceSources then moves every
// playing source on by the block. MixBlock holds the audio mixer lock and then the context lock for the
// whole block; AdvanceSources holds the context lock.

#include <atomic>
#include <cstdint>

struct ALbuffer;
struct ALsource;
struct ALCdevice_struct;

void Mixer_MixBlock(ALCdevice_struct* device, void* output, uint32_t frames, bool ramp);
void Mixer_AdvanceSources(ALCdevice_struct* device, uint32_t frames);

// Resamples up to frames frames of the source's current buffer (and its queue) into scratch, the
// buffer's channel count per frame; returns the frames produced. Reads the source, changes nothing.
using MixSourceFn = int (*)(
    float* scratch, uint32_t frames, const ALbuffer* buffer, const ALsource* source, const ALCdevice_struct* device);
// The mixing function for a buffer's channels (1, 2) and bytes per sample (1, 2, 4); none for others.
MixSourceFn Mixer_FindMixFunction(int channels, int bytesPerSample);

// The resampling step of a source: its pitch x Doppler factor x buffer rate / device rate, in 1/16384
// frames per output frame.
uint32_t Mixer_Step(const ALsource& source, const ALbuffer& buffer, const ALCdevice_struct& device);

void Mixer_ApplyGains(int sourceChannels, const float* scratch, int deviceChannels, float* destination,
    float* startGains, const float* targetGains, uint32_t rampFrames, uint32_t destinationOffset, uint32_t frames);
float Mixer_ChannelGain(int sourceChannels, int deviceChannels, int sourceChannel, int deviceSpeaker);

// Microseconds of Timing_Time at the end of the last block; 0 until the audio tick first sets it.
extern std::atomic<int64_t> LastMixTime;
