/*
 * Records from the system's capture devices and turns the captured samples into buffers announced
 * by events. Enumeration fills a list of device names, and both the device information and a start
 * take an index into that list, so it has to be filled first. Starting opens the device and puts
 * its record in a slot whose index is the recording id. From then on the delivery pass drains each
 * running device into a new buffer, until a stop closes the device and empties the slot. The two
 * lists are function statics shared by all of these functions.
 */
#include "Files/Sound/Audio_Recording.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/ALC_Capture.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr int RECORDING_EVENT = 73;
constexpr int32_t RECORDING_RATE = 16000;
// Two seconds of samples at 16000 Hz: the room for what is captured between two deliveries.
constexpr int RING_SAMPLES = 32000;
constexpr float DELIVERY_SECONDS = 0.1f;
constexpr double S16_DATA_TYPE = 4.0;

std::vector<std::string>& Recorders()
{
    static std::vector<std::string> recorders;
    return recorders;
}

// The index is the recording id, so a stopped recording leaves a null behind instead of being
// erased.
std::vector<SRecordingInfo*>& Recordings()
{
    static std::vector<SRecordingInfo*> recordings;
    return recordings;
}

// The copy includes the terminator and belongs to the recording; Audio_StopRecording frees it.
char* CopyText(const std::string& text)
{
    char* copy = static_cast<char*>(MEM_ALLOC(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Compares names, not indices, because a new enumeration may put a device at another index while
// it is recording. The caller must have checked that device is within the list.
SRecordingInfo* FindRecording(int32_t device)
{
    for (SRecordingInfo* recording : Recordings()) {
        if (recording != nullptr && Recorders()[static_cast<size_t>(device)] == recording->deviceName)
            return recording;
    }
    return nullptr;
}

int32_t PlaceRecording(SRecordingInfo* recording)
{
    std::vector<SRecordingInfo*>& recordings = Recordings();
    // The first empty slot is reused before the table grows, and no other recording changes its
    // id.
    const auto empty = std::find(recordings.begin(), recordings.end(), nullptr);
    if (empty != recordings.end()) {
        *empty = recording;
        return static_cast<int32_t>(empty - recordings.begin());
    }
    recordings.push_back(recording);
    return static_cast<int32_t>(recordings.size() - 1);
}

void Deliver(SRecordingInfo& recording, int32_t index)
{
    // If the query leaves this at -1, the quotient below is negative and nothing is delivered.
    int available = -1;
    alcGetIntegerv(recording.device, ALC_CAPTURE_SAMPLES, 1, &available);
    // The comparison is strict: 1600 samples at 16000 Hz are exactly 0.1 s and still wait, while
    // 1601 are delivered.
    if (!(static_cast<float>(available) / static_cast<float>(recording.sampleRate) > DELIVERY_SECONDS))
        return;
    // A mono 16-bit sample takes two bytes, so 1700 samples make 3400.
    const int bytes = available * 2;
    const int buffer = Buffer_Create(bytes, buffer_fast, 0);
    IBuffer* target = Buffer_Get(buffer);
    if (target == nullptr)
        return;
    alcCaptureSamples(recording.device, target->data, available);
    // The samples were written straight into the memory of the buffer, so its used size has to be
    // set by hand.
    target->usedSize = std::min(bytes, target->size);
    const DsMapPair pairs[] = {{"buffer_id", static_cast<double>(buffer), nullptr},
        {"channel_index", static_cast<double>(index), nullptr}, {"data_len", static_cast<double>(bytes), nullptr}};
    Async_QueueMapEventWithBuffer(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs), RECORDING_EVENT, buffer);
}

}  // namespace

int32_t Audio_EnumerateRecorders()
{
    // Open recordings are not touched, as each holds its own copy of its device name.
    Recorders().clear();
    // The names come as one block, each ended by a zero, with an empty name closing the list.
    // Stepping by the length plus one lands on the next name or on that end.
    const char* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    for (const char* name = names; name != nullptr && *name != '\0'; name += std::strlen(name) + 1)
        Recorders().emplace_back(name);
    return static_cast<int32_t>(Recorders().size());
}

int32_t Audio_GetRecorderCount() { return Audio_EnumerateRecorders(); }

int32_t Audio_GetRecorderInfo(int32_t device)
{
    const int32_t count = static_cast<int32_t>(Recorders().size());
    // An index equal to the count passes this check and gets its own line below. With two devices,
    // 2 is "no longer attached", while 3 and -1 are "not available".
    if (device < 0 || device > count) {
        DebugConsole->Output("audio_get_recorder_info: device %d not available\n", device);
        return -1;
    }
    if (device == count) {
        DebugConsole->Output("audio_get_recorder_info: device %d no longer attached\n", device);
        return -1;
    }
    const DsMapPair pairs[] = {{"name", 0.0, Recorders()[static_cast<size_t>(device)].c_str()},
        {"index", static_cast<double>(device), nullptr}, {"data_format", S16_DATA_TYPE, nullptr},
        {"sample_rate", static_cast<double>(RECORDING_RATE), nullptr}, {"channels", 0.0, nullptr}};
    return DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
}

int32_t Audio_StartRecording(int32_t device)
{
    const int32_t count = static_cast<int32_t>(Recorders().size());
    if (device < 0 || device > count) {
        DebugConsole->Output("audio_start_recording: device %d out of range\n", device);
        return -1;
    }
    if (device == count) {
        DebugConsole->Output("audio_start_recording: device %d not available\n", device);
        return -1;
    }
    SRecordingInfo* recording = FindRecording(device);
    if (recording == nullptr) {
        const std::string& name = Recorders()[static_cast<size_t>(device)];
        ALCdevice_struct* capture = alcCaptureOpenDevice(name.c_str(), RECORDING_RATE, AL_FORMAT_MONO16, RING_SAMPLES);
        Audio_CheckALError("alcCaptureOpenDevice");
        if (capture == nullptr) {
            DebugConsole->Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
            return -1;
        }
        recording = new SRecordingInfo{RECORDING_RATE, AL_FORMAT_MONO16, CopyText(name), false, capture};
        PlaceRecording(recording);
    }
    // Stopping deletes the record, so one found by name is still running and a second start is
    // refused. A record opened just above has the flag false and passes.
    if (recording->recording) {
        DebugConsole->Output("audio_start_recording: device %d already recording\n", device);
        return -1;
    }
    alcCaptureStart(recording->device);
    Audio_CheckALError("alcCaptureStart");
    recording->recording = true;
    // The id is the slot index, looked up by pointer so that new and found records take the same
    // path.
    const auto found = std::find(Recordings().begin(), Recordings().end(), recording);
    return static_cast<int32_t>(found - Recordings().begin());
}

SRecordingInfo* Audio_GetRecording(int32_t recording)
{
    return recording >= 0 && static_cast<size_t>(recording) < Recordings().size()
        ? Recordings()[static_cast<size_t>(recording)]
        : nullptr;
}

int32_t Audio_StopRecording(int32_t id)
{
    SRecordingInfo* recording = Audio_GetRecording(id);
    if (recording == nullptr || !recording->recording) {
        DebugConsole->Output("audio_stop_recording : recorder %d is not currently recording\n", id);
        return -1;
    }
    alcCaptureStop(recording->device);
    alcCaptureCloseDevice(recording->device);
    delete recording->device;
    MemoryManager_Free(recording->deviceName);
    delete recording;
    // Nulled, not erased, so the ids of the other recordings hold and PlaceRecording can reuse
    // this one.
    Recordings()[static_cast<size_t>(id)] = nullptr;
    return 0;
}

void Audio_DeliverRecordings()
{
    // The index is passed along because the event reports it as channel_index.
    for (size_t index = 0; index < Recordings().size(); ++index) {
        SRecordingInfo* recording = Recordings()[index];
        if (recording != nullptr && recording->recording)
            Deliver(*recording, static_cast<int32_t>(index));
    }
}

void Audio_ShutdownRecordings()
{
    // Stopping looks each id up in the table, so the lists are cleared only after the loop.
    for (size_t index = 0; index < Recordings().size(); ++index)
        Audio_StopRecording(static_cast<int32_t>(index));
    Recordings().clear();
    Recorders().clear();
}
