#pragma once
// The source layer: the runtime's own OpenAL 1.1 subset with the engine's extensions.
//
// One process-wide current context owns the sources (mixing-level voices), the buffers (references to
// PCM bytes the caller keeps alive) and the listener. Every operation but alGetError takes the context's
// recursive lock "ALC"; the mixer on the device thread holds it for a whole block, so a block never sees
// a half-changed source. Failures are OpenAL codes in one process-wide last error.
//
// Ids count up from 1 and are never reused; a deleted source waits on the free list with its id and its
// settings, and alGenSources hands it back as it was left. A buffer sits in at most one source's queue,
// linked through its queue links; a source without a queue plays only its current buffer.

#include <atomic>
#include <cstdint>
#include <vector>

#include "Files/Sound/WZOpenAL/AL_Enums.h"
#include "Host/Mutex.h"

class AudioBus;
struct ALCdevice_struct;

// Nine speaker gains and the Doppler pitch factor: what ALsource::CalcParams writes for the mixer.
struct ALSpeakerGains {
    static constexpr int COUNT = 9;
    float gains[COUNT] = {};
    float pitchFactor = 0.0f;
};

struct ALbuffer {
    ALbuffer* queueNext = nullptr;
    ALbuffer* queuePrevious = nullptr;
    const void* data = nullptr;
    uint32_t size = 0;
    int32_t format = 0;
    int32_t frequency = 0;
    uint32_t frameSize = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    uint32_t frameCount = 0;
    uint32_t flags = 0;  // bit 0: the buffer owns its data (allocated with new uint8_t[]) and frees it
    uint32_t id = 0;
    char* name = nullptr;

    uint32_t LoopLength() const { return loopEnd - loopStart; }
};

constexpr uint32_t ALBUFFER_OWNS_DATA = 1;

struct ALsource {
    ALbuffer* queueHead = nullptr;
    ALbuffer* queueTail = nullptr;
    uint32_t buffersQueued = 0;
    uint32_t buffersProcessed = 0;
    uint32_t listenerMask = 1;
    uint32_t id = 0;
    uint32_t state = AL_INITIAL;
    bool gainReset = false;
    bool nonPositional = false;
    // The mixer's: the gains reached at the end of the last block, the start stamp and offset.
    ALSpeakerGains storedGains;
    int64_t startTime = 0;
    int32_t startOffset = 0;
    float pitch = 1.0f;
    float lastAppliedGain = 1.0f;
    float gain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = 3.4028235e38f;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool headRelative = false;
    bool looping = false;
    int32_t distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t playPosition = 0;      // whole frames into the current buffer
    uint32_t positionFraction = 0;  // 1/16384 frames, the mixer's
    float dopplerFactor = 1.0f;
    ALbuffer* currentBuffer = nullptr;
    int32_t sourceType = AL_UNDETERMINED;
    float pitchFactor = 0.0f;
    AudioBus* bus = nullptr;  // none until first mixed: the mixer then stores the main bus
};

struct ALCcontext {
    int32_t distanceModel = AL_NONE;
    float listenerPosition[3] = {0.0f, 0.0f, 0.0f};
    float listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
    float listenerUp[3] = {0.0f, 1.0f, 0.0f};
    float listenerForward[3] = {0.0f, 0.0f, -1.0f};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    uint32_t nextPlayMask = 1;
    Mutex lock{"ALC"};
    // In generation order; the mixer walks them in this order.
    std::vector<ALsource*> sources;
    std::vector<ALsource*> freeSources;
    uint32_t nextSourceId = 1;
    std::vector<ALbuffer*> buffers;
    uint32_t nextBufferId = 1;
    // Swapped for a null device when the real one is lost, under the lock.
    ALCdevice_struct* device = nullptr;

    static ALCcontext* Create(ALCdevice_struct* device);
    // Frees the records the context still holds (sources, buffers) and the context.
    static void Destroy(ALCcontext* context);

    ALsource* FindSource(uint32_t id) const;
    ALbuffer* FindBuffer(uint32_t id) const;
};

// ---- Context ----
ALCcontext* alcGetCurrentContext();
bool alcMakeContextCurrent(ALCcontext* context);
void alSetNextPlayMask(uint32_t mask);
void alDistanceModel(int32_t model);
uint32_t alGetError();
// Overwrites the last error (the layer's own operations and the device layer).
void AL_SetError(uint32_t error);
// Stores a vector parameter; none (an unknown parameter) is AL_INVALID_ENUM.
void AL_StoreVector(float* target, float x, float y, float z);

// ---- Sources ----
void alGenSources(int n, uint32_t* ids);
void alDeleteSources(int n, const uint32_t* ids);
void alSourcef(uint32_t id, int32_t param, float value);
void alSource3f(uint32_t id, int32_t param, float x, float y, float z);
void alSourcei(uint32_t id, int32_t param, int32_t value);
void alSourced(uint32_t id, int32_t param, double seconds);
void alGetSourcef(uint32_t id, int32_t param, float* out);
void alGetSourcei(uint32_t id, int32_t param, int32_t* out);
void alSourcePlay(uint32_t id);
void alSourcePause(uint32_t id);
void alSourceStop(uint32_t id);
void alSourceQueueBuffers(uint32_t id, int n, const uint32_t* bufferIds);
void alSourceUnqueueBuffers(uint32_t id, int n, uint32_t* bufferIds);
void alSourceSetBus(uint32_t id, AudioBus* bus);
void alSourceSetListenerMask(uint32_t id, uint32_t mask);

// ---- Buffers ----
void alGenBuffers(int n, uint32_t* ids);
void alDeleteBuffers(int n, const uint32_t* ids);
void alBufferData(uint32_t id, int32_t format, const void* data, int32_t size, int32_t frequency);
void alGetBufferi(uint32_t id, int32_t param, int32_t* out);
bool alIsBuffer(uint32_t id);
void alBufferSetName(uint32_t id, const char* text);
void alBufferSetOwnsData(uint32_t id);
int alFormatBytesPerSample(int32_t format);
int alFormatChannels(int32_t format);

// ---- Listener ----
void alListener3f(int32_t param, float x, float y, float z);
void alListenerf(int32_t param, float value);
void alListenerfv(int32_t param, const float* values);

// ---- Configuration (no store: both answer the default) ----
const char* ALC_GetConfigText(const char* block, const char* key, const char* defaultText);
int ALC_GetConfigInt(const char* block, const char* key, int defaultValue);

// ---- Mixer support (the context lock held) ----
// The 3-D gains of a source for the device: per-speaker gains by output speaker, and the pitch factor.
void ALsource_CalcParams(const ALsource& source, const ALCcontext& context, const ALCdevice_struct& device, float gain,
    bool pan, ALSpeakerGains* out);
// Index 0-511 into a device's panning table for a listener-space direction (re: ahead, im: right).
int Pan_LutPosition(float re, float im);

// The audio tick's time stamp (microseconds of Timing_Time), which alSourcePlay gives a started source:
// written by the frame's audio update, read under the context lock.
extern std::atomic<int64_t> g_AudioLastTickTime;
