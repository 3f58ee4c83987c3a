/*
 * Saves the per-frame input state to a file as fixed-size records and feeds it back later. Storing
 * and applying both run WalkRecord over the state that IO_State returns, and the direction is a
 * template argument. One file handle and one playing flag are shared by the functions below:
 * InputFile_Open sets them from the command-line options, the two frame functions look at them to
 * decide whether they act, and InputFile_Close resets them.
 */
#include "Files/Input/Input_FileRecord.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_State.h"
#include "Files/Option/Option_Main.h"

namespace {

FILE* s_file = nullptr;
// True only while s_file is open for reading, so a true flag also means that the handle is not
// null.
bool s_playing = false;

// Walks a record field by field in its order; the same walk stores and applies, so the two can
// never disagree about the layout. Values are little-endian, as the machine keeps them.
template <bool Store>
class RecordWalk {
public:
    using Bytes = std::conditional_t<Store, uint8_t*, const uint8_t*>;
    explicit RecordWalk(Bytes bytes) : m_bytes(bytes) { }

    // The field's own type gives the byte count, so changing a type in InputFrameState moves every
    // later field and old files no longer fit.
    template <typename Field>
    void operator()(Field& field)
    {
        if constexpr (Store)
            std::memcpy(m_bytes + m_offset, &field, sizeof(Field));
        else
            std::memcpy(&field, m_bytes + m_offset, sizeof(Field));
        m_offset += static_cast<int>(sizeof(Field));
    }

    int Offset() const { return m_offset; }

private:
    Bytes m_bytes;
    int m_offset = 0;
};

// The sizes must add up to INPUT_FRAME_RECORD_SIZE, because the callers' buffers are exactly that
// long: 4 + 4100 + 8 + 768 + 80 + 150 + 20 + 16 = 5146.
template <typename Walk>
void WalkRecord(Walk& walk)
{
    InputFrameState& state = IO_State();
    walk(state.lastChar);
    walk(state.string);
    walk(state.lastKey);
    walk(state.currentKey);
    walk(state.keyDown);
    walk(state.keyReleased);
    walk(state.keyPressed);
    // One loop per field, not one per device, keeps the values of all devices for a field side by
    // side in the record.
    for (InputMouseDevice& device : state.devices)
        walk(device.lastButton);
    for (InputMouseDevice& device : state.devices)
        walk(device.button);
    for (InputMouseDevice& device : state.devices)
        walk(device.down);
    for (InputMouseDevice& device : state.devices)
        walk(device.released);
    for (InputMouseDevice& device : state.devices)
        walk(device.pressed);
    for (InputMouseDevice& device : state.devices)
        walk(device.wheelUp);
    for (InputMouseDevice& device : state.devices)
        walk(device.wheelDown);
    walk(state.cursorScreenX);
    walk(state.cursorScreenY);
    walk(state.primaryX);
    walk(state.primaryY);
}

}  // namespace

void InputRecord_Store(uint8_t* record)
{
    RecordWalk<true> walk(record);
    WalkRecord(walk);
}

void InputRecord_Apply(const uint8_t* record)
{
    RecordWalk<false> walk(record);
    WalkRecord(walk);
    InputFrameState& state = IO_State();
    // The window positions are not part of the record: mouse_x keeps its last live value.
    state.string[INPUT_STRING_LIMIT] = 0;
}

void InputFile_Open()
{
    InputFile_Close();
    const RunOptions& options = Options_State();
    if ((!options.recordInput && !options.playbackInput) || options.inputFile.empty())
        return;
    s_playing = options.playbackInput;
    // Opening with "w+b" empties an existing file, so each recording starts from nothing.
    s_file = LoadSave_OpenFile(options.inputFile.c_str(), s_playing ? "rb" : "w+b");
    if (s_file == nullptr) {
        DebugConsole->Output(
            "Unable to open input %s file %s\n", s_playing ? "playback" : "record", options.inputFile.c_str());
        s_playing = false;
        return;
    }
    std::setvbuf(s_file, nullptr, _IONBF, 0);
}

void InputFile_Close()
{
    if (s_file != nullptr)
        std::fclose(s_file);
    s_file = nullptr;
    s_playing = false;
}

bool InputFile_Playing() { return s_playing; }

bool InputFile_PlayFrame()
{
    uint8_t record[INPUT_FRAME_RECORD_SIZE];
    // A partial record at the end counts as the end of the file, and the state is left untouched
    // because nothing is applied before the whole record is read.
    if (!s_playing || std::fread(record, 1, sizeof(record), s_file) != sizeof(record))
        return false;
    InputRecord_Apply(record);
    return true;
}

void InputFile_RecordFrame()
{
    // During playback the handle is open for reading, so the flag has to be tested as well as the
    // handle.
    if (s_file == nullptr || s_playing)
        return;
    uint8_t record[INPUT_FRAME_RECORD_SIZE];
    InputRecord_Store(record);
    std::fwrite(record, 1, sizeof(record), s_file);
    std::fflush(s_file);
}
