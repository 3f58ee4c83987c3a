// The device base, the output device over the platform's stream, the opening with its fall-back to the
// null device, and the ALC queries.

#include "Files/Sound/WZOpenAL/ALC_Device.h"

#include "Files/Debug/Console.h"
#include "Files/Sound/Mixer.h"
#include "Files/Sound/WZOpenAL/ALC_Capture.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "platform/audio.h"

namespace {

// Opens, replaces and closes the output device and answers queries about it. alcOpenDevice tries a
// stream from the factory and turns to a null device when the AL error shows a failure; ALC_Init
// then ties the device to a context and makes that current. From there the stream's callback
// reaches PullBlock through PullFromDevice, and the device's thread drives the mixing.
// ALC_RecoverLostDevice swaps in a null device while the context and its sources live on.
// ALC_Shutdown undoes ALC_Init, which refuses to run a second time before that.
AudioOutputFactory g_outputFactory = &platform::MakeSystemAudioOutput;
bool g_initialised = false;

// The device format for the channel count and sample type a stream opened with.
int32_t OutputFormat(platform::AudioSampleType type, int channels)
{
    struct Row {
        int channels;
        int32_t float32, int16, uint8;
    };
    static constexpr Row ROWS[] = {
        {2, AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_STEREO16, AL_FORMAT_STEREO8},
        {4, AL_FORMAT_QUAD32, AL_FORMAT_QUAD16, AL_FORMAT_QUAD8},
        {6, AL_FORMAT_51CHN32, AL_FORMAT_51CHN16, AL_FORMAT_51CHN8},
        {7, AL_FORMAT_61CHN32, AL_FORMAT_61CHN16, AL_FORMAT_61CHN8},
        {8, AL_FORMAT_71CHN32, AL_FORMAT_71CHN16, AL_FORMAT_71CHN8},
    };
    // Any other count maps like mono.
    Row row{1, AL_FORMAT_MONO_FLOAT32, AL_FORMAT_MONO16, AL_FORMAT_MONO8};
    // Six channels of Int16, for example, pick the AL_FORMAT_51CHN32 row and return its int16
    // entry, AL_FORMAT_51CHN16.
    for (const Row& candidate : ROWS) {
        if (candidate.channels == channels)
            row = candidate;
    }
    switch (type) {
    case platform::AudioSampleType::Int16:
        return row.int16;
    case platform::AudioSampleType::UInt8:
        return row.uint8;
    case platform::AudioSampleType::Float32:
        break;
    }
    return row.float32;
}

// Has to agree with the rows of OutputFormat plus mono: a count accepted here without a row there
// would be labelled mono while the stream expects more channels.
bool KnownChannelCount(int channels)
{
    return channels == 1 || channels == 2 || channels == 4 || channels == 6 || channels == 7 || channels == 8;
}

void PullFromDevice(void* owner, void* out, int frames)
{
    static_cast<ALCdevice_struct*>(owner)->PullBlock(out, static_cast<uint32_t>(frames));
}

// OpenPlayback is the base's empty one here, so the device keeps its default stereo 16-bit format
// at 48000 Hz. The mix thread is left to the caller, because ALC_RecoverLostDevice must close the
// lost device before starting it.
ALCdevice_struct* OpenNullDevice()
{
    auto* device = new ALCdevice_null();
    device->OpenPlayback(nullptr);
    ALCdevice_SetupSpeakers(device);
    device->StartPlayback();
    return device;
}

}  // namespace

// ---- The base ----

void ALCdevice_struct::OpenPlayback(const char*) { }
void ALCdevice_struct::OpenCapture(int, int) { }
int ALCdevice_struct::CaptureSamples(void*, int) { return 0; }
int ALCdevice_struct::Channels() const { return alFormatChannels(format); }
int ALCdevice_struct::BytesPerSample() const { return alFormatBytesPerSample(format); }

void ALCdevice_struct::PullBlock(void* out, uint32_t frames)
{
    // The block is mixed from where the sources stand now, and then they move on by the same
    // number of frames. The other order would skip the first block.
    Mixer_MixBlock(this, out, frames, true);
    Mixer_AdvanceSources(this, frames);
}

// ---- The output over the platform's stream ----

ALCdevice_output::ALCdevice_output(std::unique_ptr<platform::AudioOutputStream> stream)
    : m_stream(std::move(stream)) { }

// The stream holds this object as its callback's owner, so it is closed before the object goes
// away.
ALCdevice_output::~ALCdevice_output()
{
    if (m_stream != nullptr)
        m_stream->Close();
}

void ALCdevice_output::OpenPlayback(const char*)
{
    platform::AudioStreamFormat got;
    if (m_stream == nullptr
        || !m_stream->Open({48000, 2, platform::AudioSampleType::Float32}, &got, &PullFromDevice, this)) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    // A layout the speaker set-up has no table for is opened again as stereo, which the system converts.
    if (!KnownChannelCount(got.channels)) {
        m_stream->Close();
        if (!m_stream->Open({got.sampleRate, 2, platform::AudioSampleType::Float32}, &got, &PullFromDevice, this)
            || got.channels != 2) {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
    }
    // Taken from what the stream reported, not from the request, and before
    // ALCdevice_SetupSpeakers, which picks its table by format.
    sampleRate = static_cast<uint32_t>(got.sampleRate);
    format = OutputFormat(got.type, got.channels);
    speakerCount = got.channels;
}

void ALCdevice_output::StopPlayback()
{
    if (m_stream != nullptr)
        m_stream->Stop();
}

void ALCdevice_output::StartPlayback()
{
    if (m_stream != nullptr)
        m_stream->Start();
}

bool ALCdevice_output::IsLost() const { return m_stream != nullptr && m_stream->IsLost(); }

// ---- Opening and closing ----

void ALC_SetOutputFactory(AudioOutputFactory factory)
{
    g_outputFactory = factory != nullptr ? factory : &platform::MakeSystemAudioOutput;
}

ALCdevice_struct* alcOpenDevice(const char*)
{
    auto* device = new ALCdevice_output(g_outputFactory());
    // Clears an error left by earlier calls, so that the check after OpenPlayback sees that call's
    // result alone.
    alGetError();
    device->OpenPlayback(nullptr);
    if (alGetError() == AL_NO_ERROR) {
        ALCdevice_SetupSpeakers(device);
        device->StartPlayback();
        device->StartMixThread();
        if (alGetError() == AL_NO_ERROR)
            return device;
    }
    // Failures at the opening and at the start both end here; the destructor closes the stream if
    // there is one.
    delete device;
    OutputConsole->Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
    ALCdevice_struct* fallback = OpenNullDevice();
    fallback->StartMixThread();
    return fallback;
}

bool alcCloseDevice(ALCdevice_struct* device)
{
    // The stop request must come before the delete: the null device's destructor joins its thread,
    // whose loop ends only once the request is set.
    device->StopMixThread();
    device->StopPlayback();
    delete device;
    return true;
}

bool ALC_Init(const char* deviceName, const int* attributes)
{
    if (g_initialised || (deviceName == nullptr) != (attributes == nullptr))
        return false;
    ALCdevice_struct* device = alcOpenDevice(deviceName);
    ALCcontext* context = ALCcontext::Create(device);
    alcMakeContextCurrent(context);
    g_initialised = true;
    return true;
}

void ALC_Shutdown()
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return;
    // The device goes first, so that its thread or callback has ended before the context it mixes
    // from is destroyed.
    alcCloseDevice(context->device);
    alcMakeContextCurrent(nullptr);
    ALCcontext::Destroy(context);
    g_initialised = false;
}

bool ALC_RecoverLostDevice()
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr || context->device == nullptr || !context->device->IsLost())
        return false;
    ALCdevice_struct* lost = context->device;
    ALCdevice_struct* fallback = OpenNullDevice();
    {
        // The lock covers the pointer swap alone, so a mixer holding it sees either the old device
        // or the new one.
        ScopedLock<Mutex> hold(context->lock);
        context->device = fallback;
    }
    // Closed outside the lock: the stream waits for a pull that may be waiting for the lock.
    alcCloseDevice(lost);
    // Started only after the lost device is closed, so that two devices do not advance the same
    // sources at once.
    fallback->StartMixThread();
    OutputConsole->Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
    return true;
}

// ---- Queries ----

void alcGetIntegerv(ALCdevice_struct* device, int32_t parameter, int size, int* out)
{
    // An unsupported parameter leaves out untouched, so the caller's earlier value stays in it.
    if (parameter != ALC_CAPTURE_SAMPLES) {
        DebugConsole->Output("WZOpenAl alcGetIntegerv currently does not support parameter %d\n", parameter);
        return;
    }
    if (device != nullptr && out != nullptr && size > 0)
        *out = device->GetAvailableSamples();
}

const char* alcGetString(ALCdevice_struct* device, int32_t parameter)
{
    if (parameter == ALC_CAPTURE_DEVICE_SPECIFIER) {
        // Each such query enumerates afresh, which also refreshes the names alcCaptureOpenDevice
        // will accept.
        if (device == nullptr)
            return CaptureDevices_Enumerate();
        DebugConsole->Output("WZOpenAl alcGetString currently does not support getting the name of a device\n");
        return nullptr;
    }
    if (parameter == ALC_DEVICE_SPECIFIER)
        return device != nullptr ? "WZOpenAL Device" : nullptr;
    return nullptr;
}

int Audio_GetOutputChannels()
{
    const ALCcontext* context = alcGetCurrentContext();
    return context != nullptr && context->device != nullptr ? context->device->Channels() : 2;
}

int Audio_GetOutputSampleRate()
{
    const ALCcontext* context = alcGetCurrentContext();
    return context != nullptr && context->device != nullptr ? static_cast<int>(context->device->sampleRate) : 48000;
}
