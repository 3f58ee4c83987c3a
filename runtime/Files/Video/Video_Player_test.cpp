// The video player on videos the tests make: the frames at chosen times, the controls and their
// status events, the end of a file, and input that is not a playable video.
//
// Playback runs in real time on GStreamer's threads, so the tests poll the player once a millisecond,
// as the frame would, until what they wait for is there or a bound of a few seconds has passed.

#include "Files/Video/Video_Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Value/Value.h"
#include "Files/Video/Video_TestVideos_test.h"

namespace {

using namespace video_test;

// How long a wait on the player runs before it fails: as long as a loaded machine may take to
// decode a frame.
constexpr auto BOUND = std::chrono::minutes(1);

class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new VideoFolder();
        ASSERT_TRUE(WriteBarsVideo(Bars(), 3));
        std::ifstream bars(Bars(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(bars)), std::istreambuf_iterator<char>());
        std::ofstream(File("cut.ogv"), std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        std::ofstream(File("text.ogv")) << "This is a line of text, not a video.\n";
        std::string noise(20000, '\0');
        for (size_t i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>((i * 2654435761u) >> 13);
        std::ofstream(File("noise.ogv"), std::ios::binary) << noise;
        std::string damaged = bytes;
        for (size_t i = damaged.size() / 4; i < damaged.size() / 2; i += 7)
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        std::ofstream(File("damaged.ogv"), std::ios::binary) << damaged;
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        DS_InitLock();
        Events().clear();
    }
    void TearDown() override
    {
        Video_Shutdown();
        Async_ProcessRequests(Record);
    }

    static std::string File(const std::string& name) { return s_folder->File(name); }
    static std::string Bars() { return File("bars.ogv"); }

    // The "type" of every video event, in order.
    static std::vector<std::string>& Events()
    {
        static std::vector<std::string> events;
        return events;
    }
    static void Record(int subtype)
    {
        const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
        if (subtype != VIDEO_EVENT || map == nullptr)
            return;
        for (const DsMapNode* node = map->FindFirst(); node; node = map->Next(node)) {
            if (std::string(RValue::GetText(&node->key)) == "type")
                Events().push_back(RValue::GetText(&node->value));
        }
    }

    // Runs frames (the player's update and the asynchronous pass) until the condition holds.
    static bool FramesUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + BOUND;
        while (std::chrono::steady_clock::now() < end) {
            Video_Update();
            Async_ProcessRequests(Record);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static bool StatusBecomes(double status)
    {
        return FramesUntil([status] { return Video_GetStatus() == status; });
    }
    static bool EventsBecome(const std::vector<std::string>& events)
    {
        return FramesUntil([&] { return Events() == events; });
    }

    // Opens the bars and waits until they play, with their first start event taken.
    void PlayBars()
    {
        Video_Open(Bars().c_str());
        ASSERT_TRUE(EventsBecome({"video_start"})) << "status " << Video_GetStatus();
        ASSERT_EQ(Video_GetStatus(), 2.0);
        // The duration comes with the streams, and so does the audio stream's volume.
        ASSERT_TRUE(FramesUntil([] { return Video_GetDuration() > 0; }));
        Events().clear();
    }

    // The second whose bars the latest frame shows, or -1 when it shows none of them.
    static int SecondShown()
    {
        std::vector<uint8_t> frame(WIDTH * HEIGHT * 4);
        if (!Video_CopyFrame(frame.data(), WIDTH, HEIGHT) || Video_GetWidth() != WIDTH || Video_GetHeight() != HEIGHT)
            return -1;
        return SecondShownBy(frame.data());
    }

    ConsoleRecorder consoles;
    static VideoFolder* s_folder;
};

VideoFolder* VideoPlayerTest::s_folder = nullptr;

TEST_F(VideoPlayerTest, TheFramesShowTheBarsOfTheSecondTheyBelongTo)
{
    PlayBars();
    EXPECT_NEAR(Video_GetDuration(), 3000, 50);
    EXPECT_TRUE(FramesUntil([] { return SecondShown() == 0; })) << "the first second's bars";
    // Seeks back and forth: a frame of another second can only come from the seek. The file plays
    // on meanwhile, for as long as a loaded machine takes to show the frame: the position is past the
    // place sought by no more than the time since.
    for (const double at : {2500.0, 500.0, 1500.0}) {
        const auto sought = std::chrono::steady_clock::now();
        Video_SeekTo(at);
        const int second = static_cast<int>(at / 1000);
        EXPECT_TRUE(FramesUntil([second] { return SecondShown() == second; })) << "at " << at << " ms";
        const double position = Video_GetPosition();
        const double since
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sought).count();
        EXPECT_GE(position, at - 400) << "at " << at << " ms";
        EXPECT_LE(position, at + since + 400) << "at " << at << " ms";
    }
    EXPECT_TRUE(EventsBecome(std::vector<std::string>(3, "video_start"))) << "every seek starts the session again";
}

// What a control does to a playing file: the status it leads to and the events it raises.
struct ControlCase {
    const char* name;
    std::function<void()> act;
    double status;
    std::vector<std::string> events;
    std::function<void()> check = [] {};
};

TEST_F(VideoPlayerTest, ControlsLeadToTheirStatusAndEvents)
{
    const ControlCase cases[] = {
        {"pause", [] { Video_Pause(); }, 3, {}},
        {"pause and resume", [] {
             Video_Pause();
             ASSERT_TRUE(StatusBecomes(3));
             Video_Resume();
         },
            2, {"video_start"}},
        {"resume while playing starts again", [] { Video_Resume(); }, 2, {"video_start"}},
        {"seek", [] { Video_SeekTo(1000); }, 2, {"video_start"},
            [] { EXPECT_NEAR(Video_GetPosition(), 1000, 400); }},
        {"a seek plays a paused file", [] {
             Video_Pause();
             ASSERT_TRUE(StatusBecomes(3));
             Video_SeekTo(2000);
         },
            2, {"video_start"}},
        {"the end closes the file", [] { Video_SeekTo(2850); }, 0, {"video_start", "video_end"},
            [] { EXPECT_EQ(Video_IsClosed(), -1.0); }},
        {"a looping file starts again at its end", [] {
             Video_SetLoop(1);
             Video_SeekTo(2850);
         },
            2, {"video_start", "video_start"},
            [] {
                EXPECT_EQ(Video_IsLooping(), 1.0);
                // Back before the place it was sent to, however late a loaded machine looks.
                EXPECT_LT(Video_GetPosition(), 2850);
                EXPECT_EQ(Video_State(), VIDEO_PLAYING) << "no end while it loops";
            }},
        {"close", [] {
             Video_Close();
             EXPECT_EQ(Video_GetStatus(), 0) << "at once";
             EXPECT_EQ(Video_IsClosed(), 0.0) << "until the session is shut down";
         },
            0, {"video_end"}, [] { EXPECT_EQ(Video_State(), VIDEO_SHUT_DOWN); }},
        {"volume", [] { Video_SetVolume(0.25); }, 2, {}, [] { EXPECT_EQ(Video_GetVolume(), 0.25); }},
        {"a volume the sink does not take", [] { Video_SetVolume(-1); }, 2, {},
            [] { EXPECT_EQ(Video_GetVolume(), 1.0); }},
        {"a seek before the start", [] { Video_SeekTo(-5); }, 2, {},
            [this] { EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "Error seeking video 0x80070057\n"); }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBars();
        consoles.Clear();
        c.act();
        EXPECT_TRUE(FramesUntil([&] { return Video_GetStatus() == c.status && Events() == c.events; }))
            << "status " << Video_GetStatus() << ", " << Events().size() << " events";
        c.check();
        Video_Shutdown();
        Events().clear();
    }
}

TEST_F(VideoPlayerTest, AClosedFileLeavesThePlayerForTheNextOne)
{
    PlayBars();
    Video_Close();
    ASSERT_TRUE(EventsBecome({"video_end"}));
    std::vector<uint8_t> frame(4);
    EXPECT_FALSE(Video_CopyFrame(frame.data(), 1, 1)) << "no frames once shut down";
    Video_Open(Bars().c_str());
    EXPECT_TRUE(EventsBecome({"video_end", "video_start"}));
}

// Input that is not a playable video: what the player says, what it posts, and that the next file
// still plays.
struct BadInputCase {
    const char* file;
    const char* said;
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, BadInputEndsInItsStatesAndTheNextFilePlays)
{
    const BadInputCase cases[] = {
        {"missing.ogv", "Video player being freed\n", {}},
        {"text.ogv", "Video error: ", {"video_end"}},
        {"noise.ogv", "Video error: ", {"video_end"}},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.file);
        consoles.Clear();
        Video_Open(File(c.file).c_str());
        EXPECT_TRUE(FramesUntil([&] { return Video_IsClosed() == -1.0 && Events() == c.events; }));
        EXPECT_EQ(Video_GetStatus(), 0);
        EXPECT_NE(ConsoleRecorder::Joined(consoles.Debug()).find(c.said), std::string::npos)
            << ConsoleRecorder::Joined(consoles.Debug());
        Events().clear();
        PlayBars();
        Video_Shutdown();
    }
    EXPECT_EQ(Video_State(), -1);
}

TEST_F(VideoPlayerTest, DamagedFilesPlayWhatTheyCanAndEnd)
{
    for (const char* file : {"cut.ogv", "damaged.ogv"}) {
        SCOPED_TRACE(file);
        Video_Open(File(file).c_str());
        EXPECT_TRUE(FramesUntil([] { return Video_GetStatus() != 1.0; }));
        // Whatever it shows, the end comes within the file's own length.
        Video_SeekTo(2900);
        EXPECT_TRUE(FramesUntil([] {
            return !Events().empty() && Events().back() == "video_end";
        })) << Events().size();
        Video_Shutdown();
        Events().clear();
    }
}

TEST_F(VideoPlayerTest, ASecondFileWaitsUntilTheFirstIsClosed)
{
    PlayBars();
    consoles.Clear();
    Video_Open(File("text.ogv").c_str());
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "Please close video player before attempting to play a new one\n");
    Video_SeekTo(1500);
    EXPECT_TRUE(FramesUntil([] { return SecondShown() == 1; })) << "the first file goes on";
    EXPECT_EQ(Video_GetStatus(), 2);
}

TEST_F(VideoPlayerTest, WithoutAPlayerTheOperationsAnswerTheirDefaults)
{
    Video_Close();
    Video_Pause();
    Video_Resume();
    Video_SeekTo(100);
    Video_SetVolume(0.5);
    Video_SetLoop(1);
    Video_Update();
    std::vector<uint8_t> frame(4);
    EXPECT_FALSE(Video_CopyFrame(frame.data(), 1, 1));
    EXPECT_EQ(Video_IsClosed(), -1.0);
    EXPECT_EQ(Video_GetWidth(), 0.0);
    EXPECT_EQ(Video_GetHeight(), 0.0);
    EXPECT_EQ(Video_IsLooping(), 0.0);
    EXPECT_EQ(Video_GetDuration(), 0.0);
    EXPECT_EQ(Video_GetPosition(), 0.0);
    EXPECT_EQ(Video_GetStatus(), 0.0);
    EXPECT_EQ(Video_GetVolume(), 1.0);
    EXPECT_TRUE(consoles.Debug().empty());
}

}  // namespace
