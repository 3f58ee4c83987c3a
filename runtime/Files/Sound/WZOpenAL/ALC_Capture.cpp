// The capture device, its packet conversion and the ALC capture functions.

#include "Files/Sound/WZOpenAL/ALC_Capture.h"

#include <cmath>
#include <cstring>

#include "Files/Debug/Console.h"
#include "platform/audio.h"

namespace {

// Lists the system's capture devices, opens one by name and turns its float packets into 16-bit
// samples. CaptureDevices_Enumerate fills a name list and CaptureDevice_OpenByName accepts names
// from that list alone, so an enumeration has to come first. The opened stream calls Packet, which
// hands each block to ConvertPacket; the result goes into the ring, and CaptureSamples reads it
// out on the caller's side. Start and stop flip an atomic flag and leave the stream running, so a
// stopped device keeps writing zeros.
constexpr int CAPTURE_OUTPUT_RATE = 16000;
constexpr size_t DEVICE_LIST_BYTES = 1024;

const CaptureSystem SYSTEM_CAPTURE = {&platform::SystemAudioCaptureNames, &platform::MakeSystemAudioCapture};
const CaptureSystem* g_captureSystem = &SYSTEM_CAPTURE;

// The names of the last enumeration, as the list text holds them.
std::vector<std::string> g_captureNames;
char g_captureList[DEVICE_LIST_BYTES];

int16_t ToSample16(float value)
{
    // Out-of-range or NaN input from a device saturates instead of overflowing the conversion.
    const float scaled = value * 32767.0f;
    // Written as a negated comparison so that NaN lands here too: NaN fails every comparison, and
    // the inner test then tells it from a real low value, giving 0 instead of -32768.
    if (!(scaled > -32768.0f))
        return scaled != scaled ? 0 : -32768;
    return scaled >= 32767.0f ? 32767 : static_cast<int16_t>(scaled);
}

}  // namespace

void CaptureDevices_SetSystem(const CaptureSystem* system)
{
    g_captureSystem = system != nullptr ? system : &SYSTEM_CAPTURE;
}

const char* CaptureDevices_Enumerate()
{
    std::memset(g_captureList, 0, sizeof(g_captureList));
    g_captureNames = g_captureSystem->names();
    size_t used = 0;
    for (size_t index = 0; index < g_captureNames.size(); ++index) {
        const std::string& name = g_captureNames[index];
        // The 2 counts this name's NUL and the empty name that ends the list. A first name of 1022
        // characters still fits (0 + 1022 + 2 = 1024), one of 1023 does not.
        if (used + name.size() + 2 > DEVICE_LIST_BYTES) {
            DebugConsole->Output("out of space for device string %d\n", static_cast<int>(index));
            // Names that did not fit are dropped here as well, so a device missing from the
            // returned text cannot be opened either.
            g_captureNames.resize(index);
            break;
        }
        std::memcpy(g_captureList + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    return g_captureList;
}

ALCdevice_struct* CaptureDevice_OpenByName(const char* name)
{
    bool listed = false;
    for (const std::string& entry : g_captureNames)
        listed = listed || (name != nullptr && entry == name);
    if (!listed) {
        DebugConsole->Output("could not find device %s\n", name != nullptr ? name : "(null)");
        return nullptr;
    }
    auto* device = new ALCdevice_capture();
    device->endpointName = name;
    // The buffer holds 32000 samples, two seconds at 16000 Hz. OpenCapture returns nothing, so a
    // null stream afterwards is the sign of failure.
    device->OpenCapture(CAPTURE_OUTPUT_RATE, 2 * CAPTURE_OUTPUT_RATE);
    if (device->stream == nullptr) {
        delete device;
        return nullptr;
    }
    return device;
}

// ---- The device ----

ALCdevice_capture::ALCdevice_capture() = default;

ALCdevice_capture::~ALCdevice_capture() { CloseCapture(); }

void ALCdevice_capture::OpenCapture(int rate, int samples)
{
    // Two bytes per 16-bit sample. The ring and the format fields must be set before the stream
    // opens, because packets can arrive on its thread from then on and ConvertPacket uses them.
    ring = std::make_unique<RingBuffer>(static_cast<int64_t>(samples) * 2);
    captureRate = rate;
    captureChannels = 1;
    captureBits = 32;
    m_position = 0;
    stream = g_captureSystem->makeStream();
    if (stream != nullptr
        && !stream->Open(endpointName, {rate, 1, platform::AudioSampleType::Float32}, &Packet, this)) {
        DebugConsole->Output("could not open capture device %s\n", endpointName.c_str());
        stream.reset();
    }
}

void ALCdevice_capture::CloseCapture()
{
    // The stream pointer is null after the first call, so closing again, as the destructor does,
    // has no effect. The ring stays and can still be read.
    if (stream != nullptr)
        stream->Close();
    stream.reset();
}

void ALCdevice_capture::StartCapture() { capturing = true; }
void ALCdevice_capture::StopCapture() { capturing = false; }

int ALCdevice_capture::CaptureSamples(void* destination, int samples)
{
    return ring != nullptr ? static_cast<int>(ring->Read(destination, static_cast<int64_t>(samples) * 2)) : 0;
}

int ALCdevice_capture::GetAvailableSamples() { return ring != nullptr ? static_cast<int>(ring->Available() / 2) : 0; }

void ALCdevice_capture::Packet(void* owner, const void* data, int frames)
{
    static_cast<ALCdevice_capture*>(owner)->ConvertPacket(static_cast<const float*>(data), frames);
}

void ALCdevice_capture::ConvertPacket(const float* data, int frames)
{
    // The 1 channel and 32 bits set by OpenCapture give 1 * 256 + 32 = 288, which is MONO_FLOAT.
    const int key = captureChannels * 256 + captureBits;
    if (key != MONO_FLOAT) {
        DebugConsole->Output(
            "Unhandled input format : %d channels, %d bits per sample\n", captureChannels, captureBits);
        return;
    }
    const bool silent = !capturing;
    // The input frames per output sample in 1/16384ths: 16384 at 16000 Hz, 49152 (three frames) at
    // 48000 Hz.
    const int64_t step = static_cast<int64_t>(static_cast<float>(captureRate) / CAPTURE_OUTPUT_RATE * 16384.0f);
    const int64_t end = static_cast<int64_t>(frames) << 14;
    m_converted.clear();
    // At 48000 Hz a packet of 4 frames ends at 65536, so positions 0 and 49152 take frames 0 and
    // 3. The position is then 98304, and less 65536 it starts the next packet at frame 2. The step
    // test keeps a captureRate of 0 from looping for ever.
    for (; m_position < end && step > 0; m_position += step) {
        const int64_t frame = m_position >> 14;
        m_converted.push_back(ToSample16(silent ? 0.0f : data[frame]));
    }
    m_position -= end;
    ring->Write(m_converted.data(), static_cast<int64_t>(m_converted.size()) * 2);
}

// ---- ALC ----

ALCdevice_struct* alcCaptureOpenDevice(const char* name, int, int32_t, int) { return CaptureDevice_OpenByName(name); }

void alcCaptureStart(ALCdevice_struct* device) { device->StartCapture(); }
void alcCaptureStop(ALCdevice_struct* device) { device->StopCapture(); }

void alcCaptureSamples(ALCdevice_struct* device, void* destination, int samples)
{
    device->CaptureSamples(destination, samples);
}

bool alcCaptureCloseDevice(ALCdevice_struct* device)
{
    device->StopCapture();
    device->CloseCapture();
    return true;
}
