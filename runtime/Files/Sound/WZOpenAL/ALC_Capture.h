#pragma once
// The capture device: a platform capture stream delivers packets of 32-bit float mono at 16000 Hz on
// its own thread; each becomes signed 16-bit samples in the device's ring buffer (silence while the
// device is not capturing), and the game thread takes them with alcCaptureSamples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Sound/RingBuffer.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"

namespace platform {
class AudioCaptureStream;
}

// The capture side's system: its device names and its streams (replaced by tests; SDL by default).
struct CaptureSystem {
    std::vector<std::string> (*names)();
    std::unique_ptr<platform::AudioCaptureStream> (*makeStream)();
};
void CaptureDevices_SetSystem(const CaptureSystem* system);

struct ALCdevice_capture : ALCdevice_struct {
    // The format key of a packet: channels x 256 + bits per sample.
    static constexpr int MONO_FLOAT = 0x120;

    ALCdevice_capture();
    ~ALCdevice_capture() override;
    void OpenCapture(int rate, int samples) override;
    void CloseCapture() override;
    void StartCapture() override;
    void StopCapture() override;
    int CaptureSamples(void* destination, int samples) override;
    int GetAvailableSamples() override;

    // Converts one packet of mono float frames at captureRate (the stream delivers no other format)
    // to 16-bit samples at 16000 Hz and writes them to the ring; the resampling position carries over
    // from packet to packet, so no frame is lost at a packet's end.
    void ConvertPacket(const float* data, int frames);

    std::unique_ptr<platform::AudioCaptureStream> stream;
    std::string endpointName;
    std::unique_ptr<RingBuffer> ring;
    int captureRate = 16000;
    int captureChannels = 0;
    int captureBits = 0;
    std::atomic<bool> capturing{false};

private:
    static void Packet(void* owner, const void* data, int frames);
    int64_t m_position = 0;  // the next sample's place in 1/16384 frames from the next packet's start
    std::vector<int16_t> m_converted;
};

// The list of capture device names, NUL after each and an empty name at the end (at most 1024 bytes).
const char* CaptureDevices_Enumerate();
ALCdevice_struct* CaptureDevice_OpenByName(const char* name);

ALCdevice_struct* alcCaptureOpenDevice(const char* name, int rate, int32_t format, int samples);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* destination, int samples);
bool alcCaptureCloseDevice(ALCdevice_struct* device);
