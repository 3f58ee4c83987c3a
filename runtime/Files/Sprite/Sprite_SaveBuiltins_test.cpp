// Frames saved as PNG files: the strip of all frames, one frame at its bitmap's own size, and the
// lines for sprites without bitmaps.

#include "Files/Sprite/Sprite_SaveBuiltins.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"

namespace {

using builtin_calls::Call;
using builtin_calls::Text;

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
        Sprite_Free();
        GR_Texture_Free_All();
        SandboxTestAreas::TearDown();
    }
    // Width and height from the file's header, {0, 0} when it is not a PNG.
    std::pair<int, int> PngSize(const std::string& name) const
    {
        std::ifstream file(root + "/save/" + name, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
        if (bytes.size() < 24 || bytes[1] != 'P' || bytes[12] != 'I')
            return {0, 0};
        const auto word
            = [&](size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
        return {word(16), word(20)};
    }

    double m_index = -1;
};

TEST_F(SpriteSaveBuiltinsTest, StripHoldsEveryFrameSideBySide)
{
    Call(F_Sprite_Save_Strip, {m_index, Text("strip.png")});
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(48, 8));
}

TEST_F(SpriteSaveBuiltinsTest, FrameIsWrittenAtItsBitmapsOwnSize)
{
    CSprite* sprite = Sprite_Get(static_cast<int>(m_index));
    sprite->bitmaps[1].reset(CBitmap32::CreateFilled(8, 4, 0));
    Call(F_Sprite_Save, {m_index, 1.0, Text("small.png")});
    EXPECT_EQ(PngSize("small.png"), std::make_pair(8, 4));
    Call(F_Sprite_Save, {m_index, 0.0, Text("whole.png")});
    EXPECT_EQ(PngSize("whole.png"), std::make_pair(16, 8));
}

TEST_F(SpriteSaveBuiltinsTest, WithoutBitmapsNothingIsWritten)
{
    ConsoleRecorder console;
    Sprite_Get(static_cast<int>(m_index))->bitmaps.pop_back();
    Call(F_Sprite_Save_Strip, {m_index, Text("strip.png")});
    Call(F_Sprite_Save, {m_index, 2.0, Text("frame.png")});
    Call(F_Sprite_Save, {m_index, -1.0, Text("frame.png")});
    EXPECT_EQ(console.Debug(),
        (std::vector<std::string>{"sprite_save_strip() failed - Missing bitmap data\n",
            "sprite_save() failed - no bitmap data available\n", "sprite_save() failed - no bitmap data available\n"}));
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(0, 0));
    EXPECT_EQ(PngSize("frame.png"), std::make_pair(0, 0));
    Call(F_Sprite_Save_Strip, {999.0, Text("strip.png")});
    EXPECT_EQ(PngSize("strip.png"), std::make_pair(0, 0));
}

}  // namespace
