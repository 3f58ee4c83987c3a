#pragma once
// Audio streams of the system: one output that pulls blocks from its owner on the backend's own thread,
// and capture streams that push the packets they record. The backend (SDL2's audio device, on
// PipeWire, PulseAudio or ALSA) converts rates and layouts where the owner asks for a fixed format.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class AudioSampleType { Float32, Int16, UInt8 };

struct AudioStreamFormat {
    int sampleRate = 48000;
    int channels = 2;
    AudioSampleType type = AudioSampleType::Float32;
};

// Called on the backend's thread: fill frames frames of the stream's format into out.
using AudioPullFunction = void (*)(void* owner, void* out, int frames);
// Called on the backend's thread with frames frames of the stream's format.
using AudioPacketFunction = void (*)(void* owner, const void* data, int frames);

class AudioOutputStream {
public:
    virtual ~AudioOutputStream() = default;
    // Opens the default output, preferring the wanted format (the rate and the channel count may
    // differ where the system's device does; got says what was opened). Paused until Start.
    virtual bool Open(const AudioStreamFormat& wanted, AudioStreamFormat* got, AudioPullFunction pull, void* owner) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // The device went away (unplugged, sound server gone): no more pulls will come.
    virtual bool IsLost() const = 0;
    // Stops the pulls; no call to pull runs after it returns.
    virtual void Close() = 0;
};

class AudioCaptureStream {
public:
    virtual ~AudioCaptureStream() = default;
    // Opens the named capture device in exactly this format (the backend converts) and starts
    // delivering packets.
    virtual bool Open(const std::string& name, const AudioStreamFormat& format, AudioPacketFunction packet, void* owner)
        = 0;
    // No call to packet runs after it returns.
    virtual void Close() = 0;
};

std::unique_ptr<AudioOutputStream> MakeSystemAudioOutput();
std::unique_ptr<AudioCaptureStream> MakeSystemAudioCapture();
// The names of the system's capture devices; empty when the audio system cannot start.
std::vector<std::string> SystemAudioCaptureNames();

}  // namespace platform
