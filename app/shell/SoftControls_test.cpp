// The global mouse flags: sampled at each Begin Step from the runtime's buttons, and reached by name
// through the global built-ins as the editor's own accessors reach them.

#include <gtest/gtest.h>

#include <string>

#include "Files/Window/Run_WindowInput.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using SoftControls = AppHarness;

bool Flag(const std::string& name) { return krl::variable_global_get(name).Truthy(); }

struct Button {
    int number;
    const char* side;  // "L", "R" or "M"
};

// Held, pressed and released of the button, in that order.
std::string Flags(const Button& button)
{
    const std::string side = button.side;
    std::string flags;
    for (const char* kind : {"MouseCheck", "MouseCheckPress", "MouseCheckRelease"})
        flags += Flag(kind + side) ? '1' : '0';
    return flags;
}

TEST_F(SoftControls, EachButtonIsHeldPressedAndReleasedInTheStepsItsInputArrivesIn)
{
    for (const Button button : {Button{1, "L"}, Button{2, "R"}, Button{3, "M"}}) {
        SCOPED_TRACE(button.side);
        ExpectCleanRun(Run([&](int frame) {
            // Input recorded in one step reaches the flags at the next Begin Step.
            switch (frame) {
            case 1:
                // The start-up sampled them once already.
                EXPECT_TRUE(krl::variable_global_exists("MouseCheck" + std::string(button.side)).Truthy());
                EXPECT_EQ(Flags(button), "000");
                WindowInput_RecordMouseDown(button.number, 5, 5);
                break;
            case 2:
                EXPECT_EQ(Flags(button), "110");
                break;
            case 3:
                EXPECT_EQ(Flags(button), "100");
                WindowInput_RecordMouseUp(button.number, 5, 5);
                break;
            case 4:
                EXPECT_EQ(Flags(button), "001");
                break;
            default:
                EXPECT_EQ(Flags(button), "000");
            }
            // The other buttons stay untouched.
            for (const Button other : {Button{1, "L"}, Button{2, "R"}, Button{3, "M"}}) {
                if (other.number != button.number) {
                    EXPECT_EQ(Flags(other), "000") << other.side;
                }
            }
            return frame < 5;
        }));
    }
}

TEST_F(SoftControls, TheEditorsAccessorsAndTheGlobalBuiltInsReachTheSameVariables)
{
    ExpectCleanRun(RunInFrame([] {
        krl::SetGlobal<"MouseCheckR">(true);
        EXPECT_TRUE(Flag("MouseCheckR"));
        krl::variable_global_set("MouseCheckR", false);
        EXPECT_FALSE(krl::Global<"MouseCheckR">().Truthy());
        // A global the program never named is kept too.
        EXPECT_FALSE(krl::variable_global_exists("lastdroppedfile").Truthy());
        krl::variable_global_set("lastdroppedfile", "smb.chr");
        EXPECT_TRUE(krl::variable_global_exists("lastdroppedfile").Truthy());
        EXPECT_EQ(krl::variable_global_get("lastdroppedfile").Text(), "smb.chr");
    }));
}

}  // namespace
