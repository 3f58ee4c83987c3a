/*
 * Checks the record layout, a round trip through a file, and the two awkward playback cases: a
 * text without a terminator and a file that is not there. Each test sets the recording options
 * through Start, which runs IO_Init again, and then drives the module with the fixture's Frame.
 * States are compared as whole records taken with InputRecord_Store, so a difference in any
 * recorded field shows up.
 */
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_FileRecord.h"
#include "Files/Input/Input_Fixture_test.h"
#include "Files/Option/Option_Main.h"

namespace {

namespace fs = std::filesystem;
using Record = std::array<uint8_t, INPUT_FRAME_RECORD_SIZE>;

// The array starts zeroed, so a byte the walk failed to write would read as 0 and not as a random
// value.
Record Current()
{
    Record record{};
    InputRecord_Store(record.data());
    return record;
}

// The command line's recording options for one file, restored afterwards.
class InputFileRecordTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // The process id keeps test processes that run side by side from sharing one file.
        m_path = fs::temp_directory_path() / ("vornalt-input-" + std::to_string(getpid()) + ".rec");
    }

    void TearDown() override
    {
        RunOptions& options = Options_State();
        // The options are global, so they are cleared here or a later test's IO_Init would find
        // them still set.
        options.recordInput = options.playbackInput = false;
        options.inputFile.clear();
        InputFixture::TearDown();
        fs::remove(m_path);
    }

    // A restart with these command-line flags.
    void Start(bool record, bool playback)
    {
        RunOptions& options = Options_State();
        options.recordInput = record;
        options.playbackInput = playback;
        options.inputFile = m_path.string();
        IO_Init();
    }

    fs::path m_path;
};

TEST_F(InputFileRecordTest, TheFieldsFillTheRecordExactly)
{
    struct Probe {
        int offset;
        uint8_t* field;
    };
    InputFrameState& state = IO_State();
    // The offsets follow from the field sizes. For example, the mouse-down block starts at 4960
    // with five bytes per device, so device 2's second button is at 4960 + 5 * 2 + 1 = 4971.
    const Probe probes[] = {{0, reinterpret_cast<uint8_t*>(&state.lastChar)},
        {4104, reinterpret_cast<uint8_t*>(&state.lastKey)}, {4112, &state.keyDown[0]}, {4368, &state.keyReleased[0]},
        {4624, &state.keyPressed[0]}, {4880, reinterpret_cast<uint8_t*>(&state.devices[0].lastButton)},
        {4920 + 4 * 9, reinterpret_cast<uint8_t*>(&state.devices[9].button)},
        {4960 + 5 * 2 + 1, &state.devices[2].down[1]}, {5010, &state.devices[0].released[0]},
        {5060 + 49, &state.devices[9].pressed[4]}, {5119, &state.devices[9].wheelUp},
        {5120, &state.devices[0].wheelDown}, {5130, reinterpret_cast<uint8_t*>(&state.cursorScreenX)},
        {5142, reinterpret_cast<uint8_t*>(&state.primaryY)}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.offset);
        *probe.field = 0x5A;
        // For the four-byte fields the probe sets the lowest byte, which is the one at the field's
        // offset in little-endian order.
        EXPECT_EQ(Current()[probe.offset], 0x5A);
        *probe.field = 0;
    }
    // Every probe put its byte back to 0, so the record must be all zero again.
    Record zero{};
    EXPECT_EQ(Current(), zero);
}

TEST_F(InputFileRecordTest, ARecordedSessionReplaysToTheSameFrameStates)
{
    Start(true, false);
    const std::vector<std::vector<platform::Event>> session = {
        {KeyEvent(true, 'A'), CharEvent('a'), MoveEvent(30, 40)},
        {ButtonEvent(true, 1, 31, 41), WheelEvent(1)},
        {KeyEvent(false, 'A'), ButtonEvent(false, 1, 32, 42), CharEvent('b')},
        {},
    };
    std::vector<Record> recorded;
    for (const auto& events : session) {
        Frame(events);
        recorded.push_back(Current());
    }
    IO_Shutdown();
    // Four frames were recorded, the empty one included, which makes 4 * 5146 = 20584 bytes.
    EXPECT_EQ(fs::file_size(m_path), session.size() * INPUT_FRAME_RECORD_SIZE);

    // With both flags set playback wins, and the size check at the end of the loop shows that
    // nothing was appended or emptied.
    for (const bool alsoRecord : {false, true}) {
        SCOPED_TRACE(alsoRecord ? "both flags" : "playback");
        // Moves the live mouse away from the recorded positions first, so that a position taken
        // from the record could be told apart.
        Frame({MoveEvent(7, 9)});
        Start(alsoRecord, true);
        const int liveX = Window_DeviceMouseRoomX(0);
        const int liveY = Window_DeviceMouseRoomY(0);
        ASSERT_NE(liveX, 30) << "the last live position differs from every recorded one";
        for (size_t frame = 0; frame < recorded.size(); ++frame) {
            // The live input is not consulted while a file plays back.
            Frame({KeyEvent(true, 'Z'), MoveEvent(500, 600)});
            EXPECT_EQ(Current(), recorded[frame]) << "frame " << frame;
            EXPECT_FALSE(IO_KeyDown('Z'));
        }
        // Neither the record nor the live mouse moves the position: it keeps its last live value.
        EXPECT_EQ(Window_DeviceMouseRoomX(0), liveX);
        EXPECT_EQ(Window_DeviceMouseRoomY(0), liveY);
        // Past the end the levels stay and the edges stop.
        IO_State().keyDown['Q'] = 1;
        // All four records are used up by now, so this frame finds nothing to read.
        Frame();
        EXPECT_TRUE(IO_KeyDown('Q'));
        EXPECT_FALSE(IO_KeyboardCheckPressed(1));
        EXPECT_FALSE(IO_KeyboardCheckReleased(1));
        IO_Shutdown();
        EXPECT_EQ(fs::file_size(m_path), session.size() * INPUT_FRAME_RECORD_SIZE);
    }
}

TEST_F(InputFileRecordTest, ATextWithoutTerminatorStopsAt1024Characters)
{
    Record record{};
    // The text starts at byte 4, behind the last character, with four bytes per code point.
    // Setting the low byte alone is enough, since the other three are already 0.
    for (int index = 0; index < INPUT_STRING_CAPACITY; ++index)
        record[4 + 4 * index] = 'k';
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Start opens the file.
    std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(record.data()), record.size());
    Start(false, true);
    Frame();
    EXPECT_EQ(IO_State().string[INPUT_STRING_LIMIT], 0);
    EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(INPUT_STRING_LIMIT, 'k'));
}

TEST_F(InputFileRecordTest, AMissingPlaybackFileLeavesTheLiveInput)
{
    // Nothing has created the file at m_path, so opening it for reading fails.
    Start(false, true);
    EXPECT_FALSE(InputFile_Playing());
    // Start ran IO_Init again, so one update without events comes first, as in the fixture's
    // SetUp.
    Frame();
    Frame({KeyEvent(true, 'A')});
    EXPECT_TRUE(IO_KeyDown('A'));
}

}  // namespace
