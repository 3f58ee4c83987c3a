// Colour helpers, the drawing state and the colour built-ins.

#include "Files/Graphics/Graphics_Colour.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_MathCalls_test.h"
#include "Files/Graphics/Graphics_ColourBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"

namespace {

// The drawing state is shared by the whole program, so it is reset before and after each test; a
// switch or alpha left set would change the results of the next one.
class ColourBuiltinsTest : public MathCalls {
protected:
    void SetUp() override
    {
        MathCalls::SetUp();
        Draw_ResetStateForTests();
    }
    void TearDown() override
    {
        Draw_ResetStateForTests();
        MathCalls::TearDown();
    }
};

TEST_F(ColourBuiltinsTest, AlphaIsTruncatedAndClampedIntoTheTopByte)
{
    struct Case {
        double alpha;
        int stored;
    };
    // Alpha is cut, not rounded: 0.5 * 255 = 127.5 is stored as 127. Values outside 0..1 are held
    // at 0 and 255.
    for (const Case& c : {Case{0.5, 127}, Case{1.5, 255}, Case{-1.0, 0}, Case{1.0, 255}}) {
        Call(F_DrawSetAlpha, {c.alpha});
        EXPECT_EQ(Draw_State().alpha, c.stored) << c.alpha;
        // Alpha is kept twice, in its own field and in the colour's top byte, and the two must
        // agree.
        EXPECT_EQ(Draw_State().colour >> 24, static_cast<uint32_t>(c.stored)) << c.alpha;
        // The expected value is divided in single precision before widening, as a double division
        // would differ in the last digits.
        EXPECT_DOUBLE_EQ(RealOf(F_DrawGetAlpha), static_cast<double>(static_cast<float>(c.stored) / 255.0f));
    }
}

TEST_F(ColourBuiltinsTest, SetColourKeepsTheAlphaByte)
{
    // An alpha other than 255 is set first, so the check can tell a kept alpha byte (0x7F) from
    // the argument's own top byte (0x12).
    Call(F_DrawSetAlpha, {0.5});
    Call(F_DrawSetColour, {static_cast<double>(0x12345678)});
    EXPECT_EQ(Draw_State().colour, 0x7F345678u);
    EXPECT_EQ(RealOf(F_DrawGetColour), 0x345678);
    Draw_State().defaultColour = 0x00ABCDEF;
    // The default colour has a zero top byte, yet the reset must give full alpha.
    GR_Draw_ResetState();
    EXPECT_EQ(Draw_State().colour, 0xFFABCDEFu);
    EXPECT_EQ(Draw_State().alpha, 255);
}

TEST_F(ColourBuiltinsTest, ChannelsAndConstruction)
{
    struct Case {
        BuiltinFunction function;
        std::vector<RValue> args;
        double expected;
        const char* what;
    };
    // 8388736 is 0x800080: red and blue each mix to 127.5 and round to 128. The skeleton row also
    // switches the setting on, which the check after the loop reads back.
    const Case cases[] = {
        {F_MakeColourRGB, {256, 0, 0}, 256, "red spills into green"},
        {F_MakeColourRGB, {1, 2, 3}, 0x030201, "channels in order"},
        {F_MergeColour, {0, 0xFFFFFF, 0.5}, 0x808080, "127.5 rounds to the even 128"},
        {F_MergeColour, {255, 0xFF0000, 0.5}, 8388736, "red and blue"},
        {F_MergeColour, {0, 200, 1.5}, 300 & 0xFF, "an amount past 1 wraps"},
        {F_ColourGetHue, {0x0000FF}, 0, "hue of red"},
        {F_ColourGetHue, {0x00FF00}, 85, "hue of green"},
        {F_ColourGetSaturation, {0x808080}, 0, "grey has no saturation"},
        {F_ColourGetValue, {0xFFFFFF}, 255, "value of white"},
        {F_ColourGetRed, {0x123456}, 0x56, "red"},
        {F_ColourGetGreen, {0x123456}, 0x34, "green"},
        {F_ColourGetBlue, {0x123456}, 0x12, "blue"},
        {F_MakeColourHSV, {255, 255, 255}, 0x0000FF, "hue 255 is 360, which is 0"},
        {F_MakeColourHSV, {0, 255, 255}, 0x0000FF, "pure red"},
        {F_MakeColourHSV, {0, 0, 255}, 0xFFFFFF, "no saturation is grey"},
        {F_MakeColourHSV, {85, 255, 255}, 0x00FF00, "green"},
        {F_DrawEnableSkeletonBlendModes, {1}, -1, "always -1"},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RealOf(c.function, c.args), c.expected) << c.what;
    EXPECT_EQ(RealOf(F_DrawGetEnableSkeletonBlendModes), 1);
    // Masks each channel, unlike make_colour_rgb above, where 256 spills into green.
    EXPECT_EQ(GR_RGB_ToColour(256, 0, 0), 0);
    // Black must give three zeros and not a division by zero.
    const HSVColour black = GR_Colour_ToHSV(0);
    EXPECT_EQ(black.hue + black.saturation + black.value, 0.0f);
    // A text that is not a number is reported as an error.
    Call(F_MakeColourRGB, {Text("red"), 0, 0});
    EXPECT_FALSE(Reports().empty());
}

TEST_F(ColourBuiltinsTest, CornerColoursCarryTheCornerIdInTheLowBits)
{
    Call(F_ShaderEnableCornerId, {true});
    // Bit 0 of the corner number replaces the lowest bit of red, and bit 1 the lowest bit of blue.
    // Corner 1 of white is therefore 0xFFFEFFFF and corner 2 is 0xFFFFFFFE.
    const uint32_t* white = GR_Draw_Corner_Colours(0xFFFFFF, 1.0f);
    EXPECT_EQ(std::vector<uint32_t>(white, white + 4),
        (std::vector<uint32_t>{0xFFFEFFFEu, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}));
    const uint32_t* halfWhite = GR_Draw_Corner_Colours(0xFFFFFF, 0.5f);
    EXPECT_EQ(halfWhite[3], 0x7FFFFFFFu);
    // An alpha of 2 is held at 0xFF. Blue is 0 here, so corners 2 and 3 show their id as a blue of
    // 1.
    const uint32_t* red = GR_Draw_Corner_Colours(0x0000FF, 2.0f);
    EXPECT_EQ(std::vector<uint32_t>(red, red + 4),
        (std::vector<uint32_t>{0xFF0000FEu, 0xFF0000FFu, 0xFF0100FEu, 0xFF0100FFu}));
    Call(F_ShaderEnableCornerId, {false});
    // With the switch off the four corners are equal, and alpha -1 is held at 0.
    const uint32_t* plain = GR_Draw_Corner_Colours(0x0000FF, -1.0f);
    EXPECT_EQ(std::vector<uint32_t>(plain, plain + 4), std::vector<uint32_t>(4, 0x000000FFu));
}

TEST(ApplicationPosition, KeepAspectCentresTheSurface)
{
    struct Case {
        int windowWidth, windowHeight;
        bool keepAspect;
        int expected[4];
    };
    // The surface is 1920 x 1080. A window 1200 high leaves 120 spare rows, 60 on each side; one
    // 2000 wide leaves 80 spare columns, 40 on each side. Without keep-aspect the whole window is
    // used.
    const Case cases[] = {
        {1920, 1200, true, {0, 60, 1920, 1140}},
        {2000, 1080, true, {40, 0, 1960, 1080}},
        {2000, 1080, false, {0, 0, 2000, 1080}},
    };
    DisplayState& display = Display_State();
    // The display state is shared, so it is copied here and put back after the loop.
    const DisplayState saved = display;
    for (const Case& c : cases) {
        display.windowWidth = c.windowWidth, display.windowHeight = c.windowHeight;
        display.surfaceWidth = 1920, display.surfaceHeight = 1080;
        display.surfaceInUse = true, display.keepAspect = c.keepAspect;
        int got[4];
        GR_Application_Get_Position(&got[0], &got[1], &got[2], &got[3]);
        EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(c.expected, c.expected + 4));
    }
    display = saved;
}

}  // namespace
