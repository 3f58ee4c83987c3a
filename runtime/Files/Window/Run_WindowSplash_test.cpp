// The start-up splash drawn on OpenGL (SDL's offscreen driver) and read back from the window.

#include "Files/Window/Run_WindowSplash.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/IO/Sandbox.h"

namespace {

namespace fs = std::filesystem;

class SplashTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        std::string pattern = fs::temp_directory_path().string() + "/vornalt_splash_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root + "/program");
        fs::create_directories(m_root + "/save");
        SandboxState& sandbox = Sandbox_State();
        m_sandbox = sandbox;
        sandbox.programFolder = m_root + "/program/";
        sandbox.saveFolder = m_root + "/save/";
        sandbox.workingDirectory = m_root + "/program/";
        m_display = Display_State();
        Display_State().windowWidth = WIDTH;
        Display_State().windowHeight = HEIGHT;
    }

    void TearDown() override
    {
        Splash_Draw(-1);
        // The table's entries go with the test, as at the game's end.
        GR_Texture_Free_All();
        Display_State() = m_display;
        Sandbox_State() = m_sandbox;
        fs::remove_all(m_root);
        GraphicsFixture::TearDown();
    }

    // A splash twice as wide as high, opaque red, beside the game data.
    void ShipSplash()
    {
        const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0,
            255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        ASSERT_TRUE(write_png_file("splash.png", red.data(), 4, 2));
        fs::rename(m_root + "/save/splash.png", m_root + "/program/splash.png");
    }

    // The window's pixels after a clear to black and the splash's first frame, as 0xRRGGBB.
    std::vector<uint32_t> DrawFirstFrame()
    {
        GR_Draw_Clear(static_cast<int>(0xFF000000u));
        Splash_Draw(0);
        Graphics::FlushBatch();
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, WIDTH, HEIGHT, &format);
        std::vector<uint32_t> colours;
        if (pixels == nullptr)
            return colours;
        for (size_t at = 0; at < static_cast<size_t>(WIDTH) * HEIGHT; ++at)
            colours.push_back(
                static_cast<uint32_t>(pixels[at * 4]) << 16 | pixels[at * 4 + 1] << 8 | pixels[at * 4 + 2]);
        MemoryManager_Free(pixels);
        return colours;
    }

    static uint32_t At(const std::vector<uint32_t>& colours, int x, int y) { return colours[size_t(y) * WIDTH + x]; }

    std::string m_root;
    SandboxState m_sandbox;
    DisplayState m_display;
};

TEST_F(SplashTest, TheSplashFillsTheWindowsWidthCentredOverBlack)
{
    ShipSplash();
    ASSERT_TRUE(Splash_Wanted());
    const std::vector<uint32_t> colours = DrawFirstFrame();
    ASSERT_EQ(colours.size(), size_t(WIDTH) * HEIGHT);
    // 640 x 320 at the window's middle: bands of 80 rows above and below.
    EXPECT_EQ(At(colours, 320, 240), 0xFF0000u);
    EXPECT_EQ(At(colours, 0, 81), 0xFF0000u);
    EXPECT_EQ(At(colours, 639, 398), 0xFF0000u);
    EXPECT_EQ(At(colours, 320, 40), 0x000000u);
    EXPECT_EQ(At(colours, 320, 440), 0x000000u);
}

TEST_F(SplashTest, WithoutASplashFileNothingIsDrawn)
{
    EXPECT_FALSE(Splash_Wanted());
    const std::vector<uint32_t> colours = DrawFirstFrame();
    ASSERT_EQ(colours.size(), size_t(WIDTH) * HEIGHT);
    for (const uint32_t colour : colours)
        ASSERT_EQ(colour, 0x000000u);
}

}  // namespace
