// The video built-ins on OpenGL (SDL's offscreen driver, Mesa in software) with the real player: the
// bars of a generated video reach video_draw's surface, at the start and after a seek, and the
// surface goes with the closed video.

#include <chrono>
#include <thread>

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Value/Array.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/IO/Async_Request.h"
#include "Files/Platform/Platform_Video.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/AudioServices.h"
#include "Files/Video/Video_Player.h"
#include "Files/Video/Video_TestVideos_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::Text;
using namespace video_test;

class VideoDrawGlTest : public SurfaceFixture<GlGraphicsFixture> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        DS_InitLock();
        Buffer_InitFunctions();
        m_saved = g_AudioServices;
        AudioServices_Install();
    }
    void TearDown() override
    {
        Video_Shutdown();
        Async_ProcessRequests([](int) {});
        Call(F_VideoDraw);
        g_AudioServices = m_saved;
        Buffer_FreeAll();
        Function_FreeAll();
        SurfaceFixture::TearDown();
    }

    // One frame as a game draws a video: the player's update, then video_draw; its three numbers.
    static std::vector<double> DrawFrame()
    {
        g_AudioServices.updateVideo();
        Async_ProcessRequests([](int) {});
        const RValue result = Call(F_VideoDraw);
        std::vector<double> numbers;
        for (int i = 0; i < Array_Length(result.pRefArray); ++i)
            numbers.push_back(result.pRefArray->items[i].val);
        return numbers;
    }

    // The second whose bars the surface shows, or -1 (the video's size, not the window's).
    static int SurfaceShows(int surface)
    {
        constexpr int width = video_test::WIDTH;
        constexpr int height = video_test::HEIGHT;
        if (GR_Surface_Get_Width(surface) != width || GR_Surface_Get_Height(surface) != height)
            return -1;
        uint8_t* pixels = GR_Surface_Screenshot_Part(surface, 0, 0, width, height);
        const int second = pixels != nullptr ? SecondShownBy(pixels) : -1;
        MemoryManager_Free(pixels);
        return second;
    }

    // Draws frames until the surface shows the second's bars; false after a minute (as long as a
    // loaded machine may take to decode a frame).
    static bool DrawUntilShown(int second)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<double> drawn = DrawFrame();
            if (drawn.size() == 3 && drawn[0] == 0 && SurfaceShows(static_cast<int>(drawn[1])) == second)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    AudioServices m_saved;
};

TEST_F(VideoDrawGlTest, TheSurfaceShowsTheBarsOfTheFrameAndGoesWithTheVideo)
{
    VideoFolder folder;
    const std::string path = folder.File("bars.ogv");
    ASSERT_TRUE(WriteBarsVideo(path, 3, false));
    Call(F_VideoOpen, {Text(path)});
    EXPECT_TRUE(DrawUntilShown(0));
    const int surface = Video_SurfaceId();
    Call(F_VideoSeekTo, {RValue(2200.0)});
    EXPECT_TRUE(DrawUntilShown(2)) << "after the seek";
    EXPECT_EQ(Video_SurfaceId(), surface) << "one surface for frames of one size";

    Call(F_VideoClose);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (DrawFrame() != std::vector<double>{-1, -1, -1} && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(GR_Surface_Exists(surface)) << "the surface goes with the closed video";
    EXPECT_EQ(Video_SurfaceId(), -1);
}

}  // namespace
