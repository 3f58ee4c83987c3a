#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Files/Buffer/Buffer_InflateBomb_test.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Input/Input_Fixture_test.h"
#include "Files/Input/Input_Recorder.h"
#include "Files/Support/Support_Random.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> g_raised;  // subtypes of the asynchronous events

// What a frame block carries of the keyboard and device 0.
struct Snapshot {
    bool down, pressed, released;
    int currentKey, lastKey, x, y;
    bool button, buttonPressed;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take()
{
    return {IO_KeyDown('A'), IO_KeyPressed('A'), IO_KeyReleased('A'), IO_GetKey(), IO_GetLastKey(), IO_DeviceMouseX(0),
        IO_DeviceMouseY(0), IO_MouseButtonDown(1, 0), IO_MouseButtonPressed(1, 0)};
}

class InputRecorderTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_root = fs::temp_directory_path() / ("vornalt-recorder-" + std::to_string(getpid()));
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "save");
        SandboxState& sandbox = Sandbox_State();
        m_savedSandbox = sandbox;
        sandbox.programFolder = (m_root / "program").string() + "/";
        sandbox.saveFolder = (m_root / "save").string() + "/";
        sandbox.sandboxOff = false;
        DS_InitLock();
        g_raised.clear();
        InputRecorder_Get().Clear();
    }

    void TearDown() override
    {
        InputRecorder_Get().Clear();
        Raised();
        Buffer_FreeAll();
        DS_FreeAll();
        Sandbox_State() = m_savedSandbox;
        fs::remove_all(m_root);
        InputFixture::TearDown();
    }

    static InputRecorder& Recorder() { return InputRecorder_Get(); }

    // Runs the asynchronous pass: the events queued so far are raised.
    static const std::vector<int>& Raised()
    {
        Async_ProcessRequests([](int subtype) { g_raised.push_back(subtype); });
        return g_raised;
    }

    fs::path m_root;
    SandboxState m_savedSandbox;
};

TEST_F(InputRecorderTest, EachFlagSetRecordsItsBytesPerFrame)
{
    const std::pair<int, int> cases[] = {{1, 84}, {2, 840}, {4, 3092}, {5, 3176}, {6, 3932}, {7, 3932}};
    for (const auto& [flags, bytes] : cases) {
        SCOPED_TRACE(flags);
        Recorder().StartRecording(flags);
        IBuffer* buffer = Buffer_Get(Recorder().RecordBuffer());
        ASSERT_NE(buffer, nullptr);
        const int start = buffer->position;
        Frame();
        Frame();
        EXPECT_EQ(buffer->position - start, 2 * bytes);
        InputRecorder_Get().Clear();
    }
}

TEST_F(InputRecorderTest, APlaybackRepeatsTheFramesAndTheRandomDraws)
{
    Random_SetSeed(7);
    Recorder().StartRecording(INPUT_RECORD_DEVICE0 | INPUT_RECORD_KEYBOARD);
    const uint32_t draws[] = {Random_Next(), Random_Next()};
    const std::vector<std::vector<platform::Event>> session = {
        {KeyEvent(true, 'A'), MoveEvent(10, 20)},
        {ButtonEvent(true, 1, 11, 21)},
        {KeyEvent(false, 'A'), ButtonEvent(false, 1, 12, 22)},
    };
    std::vector<Snapshot> recorded;
    for (const auto& events : session) {
        Frame(events);
        recorded.push_back(Take());
    }
    Recorder().Save("session.rec");
    EXPECT_EQ(Recorder().RecordBuffer(), -1);
    EXPECT_FALSE(Recorder().Recording());

    Random_SetSeed(99);
    Recorder().Load("session.rec");
    EXPECT_EQ(Recorder().FrameCount(), 3);
    EXPECT_EQ(Random_Next(), draws[0]);
    EXPECT_EQ(Random_Next(), draws[1]);
    Recorder().StartPlayback();
    for (const Snapshot& expected : recorded) {
        // The recording overwrites what the live input gave.
        Frame({KeyEvent(true, 'Z'), MoveEvent(300, 400)});
        EXPECT_EQ(Take(), expected);
    }
    EXPECT_TRUE(Raised().empty());
    Frame();
    Frame();
    EXPECT_FALSE(Recorder().Playing());
    EXPECT_EQ(Raised(), std::vector<int>{INPUT_REPLAY_EVENT});
}

TEST_F(InputRecorderTest, RefusalsAndBadFilesLeaveNothingBroken)
{
    // Recording and playing exclude each other; a second start is refused.
    Recorder().StartRecording(1);
    const int buffer = Recorder().RecordBuffer();
    Recorder().StartRecording(4);
    EXPECT_EQ(Recorder().RecordBuffer(), buffer);
    Recorder().StartPlayback();
    EXPECT_FALSE(Recorder().Playing());

    // Saved with no frames: the playback ends on its first frame.
    Recorder().Save("empty.rec");
    Recorder().Load("empty.rec");
    Recorder().StartPlayback();
    Frame();
    EXPECT_FALSE(Recorder().Playing());
    EXPECT_EQ(Raised(), std::vector<int>{INPUT_REPLAY_EVENT});

    // A missing file changes nothing; with nothing loaded the playback only logs each frame.
    InputRecorder_Get().Clear();
    Recorder().Load("missing.rec");
    Recorder().StartPlayback();
    Frame();
    Frame();
    EXPECT_TRUE(Recorder().Playing());
    EXPECT_EQ(Recorder().FramesHandled(), 0);

    // A file that is not a recording, or not even compressed, ends the playback on its first frame.
    const std::pair<const char*, std::string> bad[] = {{"plain.rec", std::string(64, 'x')},
        {"version.rec", std::string("\x78\x9c\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01", 12)}};
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        InputRecorder_Get().Clear();
        g_raised.clear();
        std::ofstream(m_root / "save" / name, std::ios::binary) << bytes;
        Recorder().Load(name);
        Recorder().StartPlayback();
        Frame();
        EXPECT_FALSE(Recorder().Playing());
        EXPECT_EQ(Raised(), std::vector<int>{INPUT_REPLAY_EVENT});
    }
}

// A recording file of a few hundred kilobytes that inflates one byte past the recording limit: the
// load stops as the stream passes it, the memory taken never more than the limit, and nothing plays.
TEST_F(InputRecorderTest, ARecordingThatInflatesPastItsLimitIsRefusedAsItPassesIt)
{
    const std::vector<uint8_t> packed = ZlibStreamOfZeros(static_cast<size_t>(INPUT_RECORDING_INFLATE_LIMIT) + 1);
    std::ofstream(m_root / "save" / "bomb.rec", std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    const int64_t before = MemoryStat("totalUsed") + MemoryStat("free");
    const int64_t peakBefore = MemoryStat("peakUsage");
    Recorder().Load("bomb.rec");
    const auto file = static_cast<int64_t>(packed.size());
    EXPECT_LE(MemoryStat("peakUsage"), std::max(peakBefore, before + file + INPUT_RECORDING_INFLATE_LIMIT + INFLATE_SLACK));
    Recorder().StartPlayback();
    Frame();
    EXPECT_FALSE(Recorder().Playing());
}

}  // namespace
