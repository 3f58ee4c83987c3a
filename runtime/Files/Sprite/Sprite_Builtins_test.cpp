// The playback-speed built-ins: stored and read back, and the line for a missing sprite.

#include "Files/Sprite/Sprite_Builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using builtin_calls::Call;

// Both getters are checked on a sprite that exists and on one that does not.
TEST(SpriteSpeedBuiltinsTest, SpeedAndTypeAreStoredAndMissingSpritesLog)
{
    // Recording starts before the first built-in runs, so the empty check below covers the
    // successful calls too.
    ConsoleRecorder consoles;
    Sprite_Init();
    const int index = Sprite_CreateEmpty();
    EXPECT_EQ(Call(F_Sprite_Get_Speed, {double(index)}).val, 30.0) << "a new sprite plays 30 frames a second";
    Call(F_Sprite_Set_Speed, {double(index), 0.5, 1.0});
    EXPECT_EQ(Call(F_Sprite_Get_Speed, {double(index)}).val, 0.5);
    EXPECT_EQ(Call(F_Sprite_Get_Speed_Type, {double(index)}).val, 1.0);
    EXPECT_TRUE(consoles.Debug().empty());

    // Slot 9 was never created. The setter and both getters go through the same lookup, which is
    // why the line is expected three times.
    Call(F_Sprite_Set_Speed, {9.0, 2.0, 0.0});
    EXPECT_EQ(Call(F_Sprite_Get_Speed, {9.0}).val, -1.0);
    EXPECT_EQ(Call(F_Sprite_Get_Speed_Type, {9.0}).val, -1.0);
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>(3, "Sprite id 9 not found\n"));
    Sprite_Free();
}

}  // namespace
