#pragma once
// The device layer: the device base, the opening of the output device with its fall-back to the null
// device, the speaker set-up that builds the panning table, and the ALC queries.
//
// Three layers meet here and stay apart: the context's records (AL_Context.h) belong to the game thread
// and are reached under the context lock; the mixer (Mixer.h) turns them into blocks; a device's thread
// (the null device's timer thread, or the real output's pull callback) only asks the mixer for blocks
// through ALCdevice_struct::PullBlock and never touches a record itself.

#include <atomic>
#include <cstdint>
#include <memory>

#include "Files/Sound/WZOpenAL/AL_Enums.h"

namespace platform {
class AudioOutputStream;
}

constexpr int SPEAKER_ID_COUNT = 9;
constexpr int PANNING_POSITIONS = 512;
constexpr int SPEAKER_LOW_FREQUENCY = 3;

struct ALCdevice_struct {
    int32_t format = AL_FORMAT_STEREO16;
    uint32_t sampleRate = 48000;
    uint32_t blockFrames = 1600;
    uint32_t listenerMask = 1;
    int32_t speakerCount = 2;
    int32_t speakerMap[SPEAKER_ID_COUNT] = {};
    float panning[PANNING_POSITIONS][SPEAKER_ID_COUNT] = {};

    virtual ~ALCdevice_struct() = default;
    // Playback: each sets the AL error on a failure.
    virtual void OpenPlayback(const char* name);
    virtual void StopPlayback() { }
    virtual void StartPlayback() { }
    virtual void StartMixThread() { }
    virtual void StopMixThread() { }
    // Capture (the capture device's; nothing on output devices).
    virtual void OpenCapture(int rate, int samples);
    virtual void CloseCapture() { }
    virtual void StartCapture() { }
    virtual void StopCapture() { }
    virtual int CaptureSamples(void* destination, int samples);
    virtual int GetAvailableSamples() { return 0; }
    // True once the device stopped delivering for good (unplugged, server gone).
    virtual bool IsLost() const { return false; }

    int Channels() const;
    int BytesPerSample() const;
    // Mixes one block of frames into out in the device format and moves the sources on: the one call
    // every device thread makes.
    void PullBlock(void* out, uint32_t frames);
};

// The timer-paced device without hardware: it mixes a 1600-frame block whenever one is due on the
// runtime clock and discards it. RunDue does one pass of its thread's loop, so a test can drive it.
struct ALCdevice_null : ALCdevice_struct {
    ALCdevice_null();
    ~ALCdevice_null() override;
    void StartMixThread() override;
    void StopMixThread() override;
    // Mixes every block due by now (microseconds of Timing_Time); returns how many it mixed.
    int RunDue(int64_t now);
    // The last block mixed, in the device format.
    const uint8_t* MixBuffer() const { return m_mixBuffer.get(); }

private:
    static int ThreadMain(struct Thread* thread);
    std::unique_ptr<uint8_t[]> m_mixBuffer;
    int64_t m_start = 0;
    std::unique_ptr<struct Thread> m_thread;
};

// The real output: a platform output stream (SDL's device) that calls back for blocks.
struct ALCdevice_output : ALCdevice_struct {
    explicit ALCdevice_output(std::unique_ptr<platform::AudioOutputStream> stream);
    ~ALCdevice_output() override;
    void OpenPlayback(const char* name) override;
    void StopPlayback() override;
    void StartPlayback() override;
    bool IsLost() const override;

private:
    std::unique_ptr<platform::AudioOutputStream> m_stream;
};

// ---- ALC ----
// Makes the real output's stream (replaced by tests; SDL's device by default).
using AudioOutputFactory = std::unique_ptr<platform::AudioOutputStream> (*)();
void ALC_SetOutputFactory(AudioOutputFactory factory);

// Opens the output device, makes a context for it and makes that current; once per process until
// ALC_Shutdown. Both arguments must be null or both non-null.
bool ALC_Init(const char* deviceName, const int* attributes);
// Closes the device, frees the context and allows ALC_Init again.
void ALC_Shutdown();
// When the current context's device is lost, replaces it with a null device (the game goes on
// silently) and returns true.
bool ALC_RecoverLostDevice();

ALCdevice_struct* alcOpenDevice(const char* name);
bool alcCloseDevice(ALCdevice_struct* device);
void alcGetIntegerv(ALCdevice_struct* device, int32_t parameter, int size, int* out);
const char* alcGetString(ALCdevice_struct* device, int32_t parameter);

void ALCdevice_SetupSpeakers(ALCdevice_struct* device);
void ALCdevice_ParseSpeakerLayout(const char* key, float* angles, int* speakerMap, int count);
// The same, from a given layout text (what the configuration lookup would answer).
void ALCdevice_ApplySpeakerLayout(const char* key, const char* text, float* angles, int* speakerMap, int count);

// The current output's format; 2 and 48000 without a context or device.
int Audio_GetOutputChannels();
int Audio_GetOutputSampleRate();
