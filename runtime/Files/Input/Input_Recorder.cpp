/*
 * Captures chosen parts of the per-frame input state into a growing buffer and later writes them
 * back into that same state, so that ordinary input queries see the recorded session. Recording
 * goes through StartRecording, a RecordFrame per frame and Save, which fills in the frame count,
 * compresses and frees the buffer. Playing goes through Load, StartPlayback and a PlayFrame per
 * frame until the buffer runs out. Both directions share WalkBlock, with a writer or a reader
 * plugged in, and exclude each other.
 */
#include "Files/Input/Input_Recorder.h"

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_State.h"
#include "Files/Support/Support_Random.h"

namespace {

InputRecorder s_recorder;

template <typename... Values>
void Log(const char* format, Values... values)
{
    DebugConsole->Output(format, values...);
}

void WriteInt(IBuffer* buffer, int64_t value) { buffer->Write(buffer_s32, RValue(static_cast<double>(value))); }

// A read past the end gives -3; a recording cut short therefore plays on harmlessly to its end.
int32_t ReadInt(IBuffer* buffer)
{
    RValue value;
    buffer->Read(buffer_s32, &value);
    return static_cast<int32_t>(value.ToReal());
}

uint32_t ReadWord(IBuffer* buffer)
{
    RValue value;
    buffer->Read(buffer_u32, &value);
    const double word = value.ToReal();
    // Converting a negative double to unsigned is undefined in C++, so the -3 of a read past the
    // end becomes 0.
    return word < 0 ? 0u : static_cast<uint32_t>(word);
}

// Writes the frame state as one block.
struct BlockWriter {
    IBuffer* buffer;
    void Int(int32_t& value) const { WriteInt(buffer, value); }
    void Flag(uint8_t& value) const { WriteInt(buffer, value != 0 ? 1 : 0); }
};

// Reads one block into the frame state: numbers as integers, flags as bools.
struct BlockReader {
    IBuffer* buffer;
    void Int(int32_t& value) const { value = ReadInt(buffer); }
    void Flag(uint8_t& value) const { value = ReadInt(buffer) != 0 ? 1 : 0; }
};

// Flags 3 give ten devices, flags 1 give one and flags 4 give none; no other count can come from a
// file's flags.
int RecordedDevices(int flags)
{
    if ((flags & INPUT_RECORD_ALL_DEVICES) != 0)
        return INPUT_DEVICES;
    return (flags & INPUT_RECORD_DEVICE0) != 0 ? 1 : 0;
}

// One walk for both directions keeps the block's layout in one place.
template <typename Io>
void WalkBlock(const Io& io, int flags)
{
    // When reading, the frame state itself is the target, so whatever the block lacks, such as the
    // typed text, keeps its live value. Flags 5 walk 21 + 773 = 794 values, or 3176 bytes a frame.
    // Changing the order or number of values here changes the file format.
    InputFrameState& state = IO_State();
    for (int index = 0; index < RecordedDevices(flags); ++index) {
        InputMouseDevice& device = state.devices[index];
        io.Int(device.x);
        io.Int(device.y);
        io.Int(device.lastButton);
        io.Int(device.button);
        for (int button = 0; button < INPUT_BUTTONS; ++button) {
            io.Flag(device.down[button]);
            io.Flag(device.released[button]);
            io.Flag(device.pressed[button]);
        }
        io.Flag(device.wheelUp);
        io.Flag(device.wheelDown);
    }
    if ((flags & INPUT_RECORD_KEYBOARD) == 0)
        return;
    io.Int(state.lastKey);
    io.Int(state.currentKey);
    for (int key = 0; key < INPUT_KEY_COUNT; ++key) {
        io.Flag(state.keyDown[key]);
        io.Flag(state.keyReleased[key]);
        io.Flag(state.keyPressed[key]);
    }
    io.Flag(state.anyPress);
    io.Flag(state.anyRelease);
    io.Flag(state.anyKeyboard);
}

// The whole file from the bundle, else from the save area, inflated into a new fixed buffer; -1
// when the file is missing or does not inflate.
int InflateFile(const char* fileName, bool* missing)
{
    int size = 0;
    char* bytes = LoadSave_ReadBundleFile(fileName, &size, INPUT_RECORDING_INFLATE_LIMIT);
    if (bytes == nullptr)
        bytes = LoadSave_ReadSaveFile(fileName, &size, INPUT_RECORDING_INFLATE_LIMIT);
    *missing = bytes == nullptr;
    // A missing file and one that does not inflate both return -1; the flag tells Load whether to
    // keep what it had.
    if (bytes == nullptr)
        return -1;
    IBuffer packed(bytes, size, buffer_fixed, 1, true);
    packed.usedSize = size;
    int length = 0;
    uint8_t* inflated = packed.Decompress(&length, INPUT_RECORDING_INFLATE_LIMIT);
    if (inflated == nullptr)
        return -1;
    return Buffer_CreateFromMemory(inflated, length, true, buffer_fixed, 1);
}

}  // namespace

InputRecorder& InputRecorder_Get() { return s_recorder; }

void InputRecorder::Clear()
{
    // The buffers go first, since resetting the members to their defaults forgets the ids.
    DropPlayBuffer();
    if (m_recordBuffer >= 0)
        Buffer_Free(m_recordBuffer);
    *this = InputRecorder{};
}

void InputRecorder::StartRecording(int flags)
{
    if (m_playing) {
        Log("Input already playing back, can't record\n");
        return;
    }
    if (m_recording) {
        Log("Input already recording, can't record\n");
        return;
    }
    // A Save that could not compress leaves its buffer in place, so new recordings are refused
    // until a later Save gets past that step or Clear runs.
    if (m_recordBuffer >= 0) {
        Log("Record buffer already set, can't record\n");
        return;
    }
    m_recordBuffer = Buffer_Create(1024, buffer_grow, 1);
    m_recording = true;
    m_flags = flags;
    m_frameCount = 0;
    IBuffer* buffer = Buffer_Get(m_recordBuffer);
    RandomState random{};
    Random_GetState(&random);
    WriteInt(buffer, INPUT_RECORDING_VERSION);
    buffer->Write(buffer_u32, RValue(static_cast<double>(random.seed)));
    buffer->Write(buffer_u32, RValue(static_cast<double>(random.index)));
    for (uint32_t word : random.state)
        buffer->Write(buffer_u32, RValue(static_cast<double>(word)));
    WriteInt(buffer, m_reserved);
    // The count is unknown until Save, which comes back to this place: 4 + 4 + 4 + 64 + 4 = byte
    // 80.
    m_frameCountPosition = buffer->position;
    WriteInt(buffer, 0);
    WriteInt(buffer, m_flags);
    buffer->WriteString(m_text.c_str());
    m_framesHandled = 0;
}

void InputRecorder::RecordFrame()
{
    if (!m_recording) {
        Log("Not recording, can't record frame\n");
        return;
    }
    IBuffer* buffer = Buffer_Get(m_recordBuffer);
    if (buffer == nullptr) {
        Log("Unable to find RecordBuffer, can't record frame\n");
        return;
    }
    ++m_frameCount;
    ++m_framesHandled;
    WalkBlock(BlockWriter{buffer}, m_flags);
}

void InputRecorder::Save(const char* fileName)
{
    m_recording = false;
    IBuffer* buffer = Buffer_Get(m_recordBuffer);
    if (buffer == nullptr) {
        Log("Unable to find RecordBuffer, can't save recording\n");
        return;
    }
    // Patches the placeholder, then returns to the end, because the position is taken as the
    // length to compress.
    buffer->Seek(buffer_seek_start, m_frameCountPosition);
    WriteInt(buffer, m_frameCount);
    buffer->Seek(buffer_seek_end, 0);
    int length = 0;
    uint8_t* packed = buffer->Compress(0, buffer->position, &length);
    if (packed == nullptr || length == 0) {
        MEM_FREE(packed);
        Log("Unable to Compress buffer\n");
        return;
    }
    if (!LoadSave_WriteSaveFile(fileName, packed, length))
        Log("Unable to write input recording %s\n", fileName);
    MEM_FREE(packed);
    // The buffer goes even when the write failed, and the id returns to -1 so that StartRecording
    // accepts a new recording.
    Buffer_Free(m_recordBuffer);
    m_recordBuffer = -1;
}

void InputRecorder::DropPlayBuffer()
{
    if (m_playBuffer >= 0)
        Buffer_Free(m_playBuffer);
    m_playBuffer = -1;
    // With length 0 the end test in PlayFrame holds at once: 0 >= -16.
    m_playLength = 0;
}

void InputRecorder::Load(const char* fileName)
{
    bool missing = false;
    const int loaded = InflateFile(fileName, &missing);
    // Returns before DropPlayBuffer, so an earlier recording stays loaded.
    if (missing) {
        Log("Unable to load file unable to playback input %s\n", fileName);
        return;
    }
    DropPlayBuffer();
    IBuffer* buffer = Buffer_Get(loaded);
    const int version = buffer != nullptr ? ReadInt(buffer) : 0;
    if (version != INPUT_RECORDING_VERSION) {
        if (buffer != nullptr)
            Log("Version mismatch in input playback %d to %d \n", version, INPUT_RECORDING_VERSION);
        else
            Log("Unable to inflate input playback %s\n", fileName);
        if (loaded >= 0)
            Buffer_Free(loaded);
        // Nothing to play: a playback started now ends on its first frame.
        m_playBuffer = Buffer_Create(1, buffer_fixed, 1);
        return;
    }
    m_playBuffer = loaded;
    RandomState random{};
    random.seed = ReadWord(buffer);
    // Masking keeps the index inside the 16 state words whatever the file holds.
    random.index = ReadWord(buffer) & 15u;
    for (uint32_t& word : random.state)
        word = ReadWord(buffer);
    Random_SetState(&random);
    // Steps over the reserved word, keeping the later reads in line with the header.
    ReadInt(buffer);
    m_frameCount = ReadInt(buffer);
    m_flags = ReadInt(buffer);
    char* text = buffer->ReadString();
    m_text = text != nullptr ? text : "";
    MEM_FREE(text);
    m_playLength = buffer->size;
    m_framesHandled = 0;
    Log("Found input playback of %d frames \n", m_frameCount);
}

void InputRecorder::StartPlayback()
{
    if (m_playing) {
        Log("Input already playing back\n");
        return;
    }
    if (m_recording) {
        Log("Input already recording, can't playback\n");
        return;
    }
    // Playback starts without asking for a loaded buffer and without rewinding: after one has
    // ended, starting again ends on its first frame until Load brings a fresh buffer.
    m_playing = true;
}

void InputRecorder::PlayFrame()
{
    if (m_recording) {
        Log("Recording, can't playback frame\n");
        return;
    }
    IBuffer* buffer = Buffer_Get(m_playBuffer);
    if (buffer == nullptr) {
        Log("Unable to find PlayBuffer, can't playback frame\n");
        return;
    }
    // One device takes 84 bytes and the keyboard 3092, so 16 bytes or fewer cannot hold a frame.
    // With one recorded frame of flags 1, the first call has 84 bytes ahead and plays; the second
    // has 0 and stops.
    if (buffer->position >= m_playLength - 16) {
        Log("Ending playback as we have reached the end of the buffer %d\n", m_playLength);
        m_playing = false;
        const DsMapPair type{"type", 0.0, "ReplayPlaybackStopped"};
        // The event is only queued here and is raised later, when the asynchronous requests are
        // processed.
        Async_QueueMapEvent(DsMap_CreateWithPairs(1, &type), INPUT_REPLAY_EVENT);
        return;
    }
    ++m_framesHandled;
    WalkBlock(BlockReader{buffer}, m_flags);
}
