// Frames saved as PNG files: the strip of all frames, one frame at its bitmap's own size, and the
// lines for sprites without bitmaps.

#include "Files/Sprite/Sprite_SaveBuiltins.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::Text;

// Each test starts from a fresh sandbox and one sprite of three 16x8 frames, whose index is kept
// in m_index. The helpers read the files back from the sandbox's save folder, so the tests judge
// what reached the disk and not what the built-ins report.
class SpriteSaveBuiltinsTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Sprite_Init();
        m_index = Sprite_CreateEmpty();
        FillTestSprite(Sprite_Get(m_index), 16, 8, 3, [](int frame, int x, int) { return x == frame; });
    }
    void TearDown() override
    {
        // Sprites and textures go first and the sandbox last, the reverse of SetUp.
        Sprite_Free();
        GR_Texture_Free_All();
        SandboxTestAreas::TearDown();
    }
    // Width and height from the file's header, {0, 0} when it is not a PNG.
    std::pair<int, int> PngSize(const std::string& name) const
    {
        std::ifstream file(root + "/save/" + name, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
        // A PNG starts with 8 signature bytes, then a 4-byte length and the type IHDR at byte 12,
        // then width at 16 and height at 20, so 24 bytes are needed. A file that was never written
        // reads as empty and ends here too.
        if (bytes.size() < 24 || bytes[1] != 'P' || bytes[12] != 'I')
            return {0, 0};
        // PNG numbers are big-endian: the bytes 0, 0, 0, 48 give 48.
        const auto word
            = [&](size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
        return {word(16), word(20)};
    }

    // The first pixel of the saved PNG as red, green, blue, alpha bytes.
    std::vector<uint8_t> FirstPixel(const std::string& name) const
    {
        std::ifstream file(root + "/save/" + name, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        int width = 0, height = 0;
        uint8_t* pixels = PNG_DecodePixels(bytes.data(), static_cast<int>(bytes.size()), &width, &height, 1);
        if (pixels == nullptr)
            return {};
        std::vector<uint8_t> first(pixels, pixels + 4);
        // The decoder's buffer belongs to the caller, so it is freed once the four bytes are
        // copied.
        MEM_FREE(pixels);
        return first;
    }

    // A double because it is passed to the built-ins as a script number; direct lookups cast it
    // back to int.
    double m_index = -1;
};

// Frame words are 0xAARRGGBB, as the sprite draws them: the file holds the same colour.
TEST_F(SpriteSaveBuiltinsTest, SavedFilesKeepTheFramesColours)
{
    CSprite* sprite = Sprite_Get(static_cast<int>(m_index));
    // The fill colour has red in its low byte: red 200, green 10, blue 10. Red and blue differ on
    // purpose, since a missed swap would give 10, 10, 200 in the file.
    sprite->bitmaps[0].reset(CBitmap32::CreateFilled(16, 8, 200 | 10 << 8 | 10 << 16));
    Call(F_Sprite_Save, {m_index, 0.0, Text("frame.png")});
    Call(F_Sprite_Save_Strip, {m_index, Text("strip.png")});
    const std::vector<uint8_t> reddish{200, 10, 10, 255};
    EXPECT_EQ(FirstPixel("frame.png"), reddish);
    EXPECT_EQ(FirstPixel("strip.png"), reddish);
}

TEST_F(SpriteSaveBuiltinsTest, StripHoldsEveryFrameSideBySide)
{
    Call(F_Sprite_Save_Strip, {m_index, Text("strip.png")});
    // Three frames of 16 pixels make 48 across; the height stays 8.
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(48, 8));
}

TEST_F(SpriteSaveBuiltinsTest, FrameIsWrittenAtItsBitmapsOwnSize)
{
    CSprite* sprite = Sprite_Get(static_cast<int>(m_index));
    // Only frame 1 shrinks, to 8x4; frame 0 keeps 16x8 and shows that the size is taken per frame.
    sprite->bitmaps[1].reset(CBitmap32::CreateFilled(8, 4, 0));
    Call(F_Sprite_Save, {m_index, 1.0, Text("small.png")});
    EXPECT_EQ(PngSize("small.png"), std::make_pair(8, 4));
    Call(F_Sprite_Save, {m_index, 0.0, Text("whole.png")});
    EXPECT_EQ(PngSize("whole.png"), std::make_pair(16, 8));
}

TEST_F(SpriteSaveBuiltinsTest, WithoutBitmapsNothingIsWritten)
{
    ConsoleRecorder console;
    // Two bitmaps remain while frameCount still says three, so the strip fails when it reaches
    // frame 2.
    Sprite_Get(static_cast<int>(m_index))->bitmaps.pop_back();
    Call(F_Sprite_Save_Strip, {m_index, Text("strip.png")});
    Call(F_Sprite_Save, {m_index, 2.0, Text("frame.png")});
    Call(F_Sprite_Save, {m_index, -1.0, Text("frame.png")});
    EXPECT_EQ(console.Debug(),
        (std::vector<std::string>{"sprite_save_strip() failed - Missing bitmap data\n",
            "sprite_save() failed - no bitmap data available\n", "sprite_save() failed - no bitmap data available\n"}));
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(0, 0));
    EXPECT_EQ(PngSize("frame.png"), std::make_pair(0, 0));
    // An index with no sprite returns before any file is opened.
    Call(F_Sprite_Save_Strip, {999.0, Text("strip.png")});
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(0, 0));
}

}  // namespace
