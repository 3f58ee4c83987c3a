// SDL2's audio devices behind the platform audio streams. SDL runs each device's callback on a thread
// of its own; SDL_CloseAudioDevice waits for a running callback, so none runs after Close.

#include "platform/audio.h"

#include <SDL.h>

namespace platform {
namespace {

// Starts the audio subsystem on first need; later calls find it running.
bool StartAudioSystem() { return SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SDL_AudioFormat SdlFormat(AudioSampleType type)
{
    switch (type) {
    case AudioSampleType::Int16:
        return AUDIO_S16SYS;
    case AudioSampleType::UInt8:
        return AUDIO_U8;
    case AudioSampleType::Float32:
        break;
    }
    // Float32 ends here, as would a value outside the enumeration. The SYS formats use the
    // machine's own byte order.
    return AUDIO_F32SYS;
}

// One SDL device and the callback that hands its blocks to the owner's function.
template <typename Function>
class SdlDevice {
protected:
    // Closes the device while the members that Callback reads still exist. Being protected, it
    // keeps a stream from being deleted through this base.
    ~SdlDevice() { CloseDevice(); }

    // Expects no device to be open, as m_device is overwritten. On success `have` holds the format
    // the callback's data is in, which differs from the wanted one only where allowedChanges
    // permits.
    bool OpenDevice(const char* name, bool capture, const AudioStreamFormat& wanted, int allowedChanges,
        Function function, void* owner, SDL_AudioSpec* have)
    {
        if (!StartAudioSystem())
            return false;
        // Set before the device exists, because the callback reads them from another thread.
        m_function = function;
        m_owner = owner;
        SDL_AudioSpec want{};
        want.freq = wanted.sampleRate;
        want.format = SdlFormat(wanted.type);
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = 1024;
        want.callback = &Callback;
        want.userdata = this;
        m_device = SDL_OpenAudioDevice(name, capture ? 1 : 0, &want, have, allowedChanges);
        if (m_device == 0)
            return false;
        // SDL opens a device paused, so this is set before the first block arrives. Stereo 32-bit
        // float gives 32 / 8 * 2 = 8 bytes a frame.
        m_frameBytes = SDL_AUDIO_BITSIZE(have->format) / 8 * have->channels;
        return true;
    }

    void CloseDevice()
    {
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        // Zero marks the device closed, so a second close, such as the destructor's after Close,
        // does nothing.
        m_device = 0;
    }

    SDL_AudioDeviceID m_device = 0;

private:
    static void Callback(void* user, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlDevice*>(user);
        // The owner's function counts in frames, not bytes: 8192 bytes at 8 a frame are passed as
        // 1024.
        self->m_function(self->m_owner, stream, length / self->m_frameBytes);
    }

    Function m_function = nullptr;
    void* m_owner = nullptr;
    int m_frameBytes = 1;
};

class SdlAudioOutput final : public AudioOutputStream, SdlDevice<AudioPullFunction> {
public:
    bool Open(const AudioStreamFormat& wanted, AudioStreamFormat* got, AudioPullFunction pull, void* owner) override
    {
        // The rate and the layout may follow the device; the sample type stays the wanted one.
        SDL_AudioSpec have{};
        // A null name asks for the default device. It stays silent until Start unpauses it.
        if (!OpenDevice(nullptr, false, wanted, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE,
                pull, owner, &have))
            return false;
        *got = {have.freq, have.channels, wanted.type};
        return true;
    }

    void Start() override
    {
        if (m_device != 0)
            SDL_PauseAudioDevice(m_device, 0);
    }
    void Stop() override
    {
        if (m_device != 0)
            SDL_PauseAudioDevice(m_device, 1);
    }
    // A paused device has a status of its own, so Stop does not make the stream look lost.
    bool IsLost() const override { return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED; }
    void Close() override { CloseDevice(); }
};

class SdlAudioCapture final : public AudioCaptureStream, SdlDevice<AudioPacketFunction> {
public:
    bool Open(
        const std::string& name, const AudioStreamFormat& format, AudioPacketFunction packet, void* owner) override
    {
        SDL_AudioSpec have{};
        // With no change allowed, SDL converts what the device records to the format asked for.
        if (!OpenDevice(name.c_str(), true, format, 0, packet, owner, &have))
            return false;
        // Capture has no separate start: packets may reach the owner's function before Open
        // returns.
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }
    void Close() override { CloseDevice(); }
};

}  // namespace

std::unique_ptr<AudioOutputStream> MakeSystemAudioOutput() { return std::make_unique<SdlAudioOutput>(); }
std::unique_ptr<AudioCaptureStream> MakeSystemAudioCapture() { return std::make_unique<SdlAudioCapture>(); }

std::vector<std::string> SystemAudioCaptureNames()
{
    std::vector<std::string> names;
    if (!StartAudioSystem())
        return names;
    // SDL may answer -1 when it cannot list the devices; the loop then does not run and the list
    // is empty.
    const int count = SDL_GetNumAudioDevices(1);
    for (int index = 0; index < count; ++index) {
        if (const char* name = SDL_GetAudioDeviceName(index, 1))
            names.emplace_back(name);
    }
    return names;
}

}  // namespace platform
