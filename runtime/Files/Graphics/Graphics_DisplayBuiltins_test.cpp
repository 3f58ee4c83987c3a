// The display built-ins over the pacing, the sleep margin and the display settings.

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Graphics/Graphics_DisplayBuiltins.h"

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Host/Timing.h"

namespace {

class DisplayTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // A negative index means the name is not registered yet. SetUp runs before each test, so
        // this check keeps the built-ins from being added again.
        if (Function_FindBuiltin("display_reset") < 0)
            Display_InitFunctions();
        // The margin is a global that a test overwrites with 4; TearDown puts this copy back so
        // that later tests see the value they started with.
        m_margin = g_SleepMargin;
    }

    void TearDown() override
    {
        g_SleepMargin = m_margin;
        Pacing_State().sleepTiming = false;
        Window_State().settleCounter = 0;
        NullGraphicsTest::TearDown();
    }

    static double Run(const char* name, std::vector<RValue> args = {})
    {
        const BuiltinFunction function = Function_Registered(name).function;
        EXPECT_NE(function, nullptr) << name;
        const RValue result = builtin_calls::Call(function, std::move(args));
        // A result that is not a real becomes -12345, so a handler that answers nothing can't pass
        // a check for 0.0.
        return result.Kind() == VALUE_REAL ? result.val : -12345.0;
    }

private:
    int m_margin = 0;
};

TEST_F(DisplayTest, SettingsKeepTheirValuesAndRefuseUnknownMethods)
{
    EXPECT_EQ(Run("display_get_timing_method"), 0.0);
    Run("display_set_timing_method", {1});
    // Method 2 is refused, so the 1 set just before has to survive.
    Run("display_set_timing_method", {2});
    EXPECT_EQ(Run("display_get_timing_method"), 1.0);
    Run("display_set_sleep_margin", {4});
    EXPECT_EQ(Run("display_get_sleep_margin"), 4.0);
    EXPECT_EQ(Run("display_get_orientation"), 0.0);
    EXPECT_EQ(Run("Wezo_GetCPUDetails"), 0.0);
    EXPECT_EQ(Run("display_get_frequency"), static_cast<double>(Pacing_State().refreshRate));
}

TEST_F(DisplayTest, AResetKeepsOnlySupportedAntialiasingAndWaitsForTheNextFrame)
{
    // Levels 4 and 8 are supported and 2 is not: the first reset keeps 4 (0x104 & 0xFF), and the
    // later request for 2 falls back to 0.
    Graphics_Display().multisampleMask = 4 | 8;
    Run("display_reset", {0x104, 1});  // the low byte only
    EXPECT_EQ(Graphics_Display().aaLevel, 4);
    EXPECT_TRUE(Graphics_Display().vsync);
    EXPECT_EQ(Window_State().settleCounter, 1);
    Run("display_reset", {2, 0});
    EXPECT_EQ(Graphics_Display().aaLevel, 0);
    EXPECT_FALSE(Graphics_Display().vsync);
}

}  // namespace
