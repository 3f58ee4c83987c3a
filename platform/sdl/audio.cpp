// SDL2's audio devices behind the platform audio streams. SDL runs each device's callback on a thread
// of its own; SDL_CloseAudioDevice waits for a running callback, so none runs after Close.

#include "platform/audio.h"

#include <SDL.h>

namespace platform {
namespace {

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
    return AUDIO_F32SYS;
}

SDL_AudioSpec SdlSpec(const AudioStreamFormat& format, SDL_AudioCallback callback, void* user)
{
    SDL_AudioSpec spec{};
    spec.freq = format.sampleRate;
    spec.format = SdlFormat(format.type);
    spec.channels = static_cast<Uint8>(format.channels);
    spec.samples = 1024;
    spec.callback = callback;
    spec.userdata = user;
    return spec;
}

class SdlAudioOutput final : public AudioOutputStream {
public:
    ~SdlAudioOutput() override { Close(); }

    bool Open(const AudioStreamFormat& wanted, AudioStreamFormat* got, AudioPullFunction pull, void* owner) override
    {
        if (!StartAudioSystem())
            return false;
        m_pull = pull;
        m_owner = owner;
        // The rate and the layout may follow the device; the sample type stays the wanted one.
        const SDL_AudioSpec want = SdlSpec(wanted, &Callback, this);
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(
            nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (m_device == 0)
            return false;
        m_frameBytes = SDL_AUDIO_BITSIZE(have.format) / 8 * have.channels;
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
    bool IsLost() const override { return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED; }
    void Close() override
    {
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }

private:
    static void Callback(void* user, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlAudioOutput*>(user);
        self->m_pull(self->m_owner, stream, length / self->m_frameBytes);
    }

    SDL_AudioDeviceID m_device = 0;
    AudioPullFunction m_pull = nullptr;
    void* m_owner = nullptr;
    int m_frameBytes = 1;
};

class SdlAudioCapture final : public AudioCaptureStream {
public:
    ~SdlAudioCapture() override { Close(); }

    bool Open(
        const std::string& name, const AudioStreamFormat& format, AudioPacketFunction packet, void* owner) override
    {
        if (!StartAudioSystem())
            return false;
        m_packet = packet;
        m_owner = owner;
        const SDL_AudioSpec want = SdlSpec(format, &Callback, this);
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(name.c_str(), 1, &want, &have, 0);
        if (m_device == 0)
            return false;
        m_frameBytes = SDL_AUDIO_BITSIZE(have.format) / 8 * have.channels;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void Close() override
    {
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }

private:
    static void Callback(void* user, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlAudioCapture*>(user);
        self->m_packet(self->m_owner, stream, length / self->m_frameBytes);
    }

    SDL_AudioDeviceID m_device = 0;
    AudioPacketFunction m_packet = nullptr;
    void* m_owner = nullptr;
    int m_frameBytes = 1;
};

}  // namespace

std::unique_ptr<AudioOutputStream> MakeSystemAudioOutput() { return std::make_unique<SdlAudioOutput>(); }
std::unique_ptr<AudioCaptureStream> MakeSystemAudioCapture() { return std::make_unique<SdlAudioCapture>(); }

std::vector<std::string> SystemAudioCaptureNames()
{
    std::vector<std::string> names;
    if (!StartAudioSystem())
        return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int index = 0; index < count; ++index) {
        if (const char* name = SDL_GetAudioDeviceName(index, 1))
            names.emplace_back(name);
    }
    return names;
}

}  // namespace platform
