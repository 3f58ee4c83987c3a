// A global built-in reached through the app layer: its own getter and setter, so the text the
// keyboard typed is what the app reads, and clearing it clears the input's text.

#include <gtest/gtest.h>

#include "AppLayer/Global.h"
#include "Files/BuiltInVariable/BuiltIn_World_test.h"
#include "Files/Input/Input_State.h"

namespace {

class BuiltinGlobalAccess : public builtin_test::BuiltInTest { };

TEST_F(BuiltinGlobalAccess, TheTypedTextReadsAndClearsThroughTheInput)
{
    IO_SetKeyboardString("typed \xC3\xA9");
    EXPECT_EQ(krl::BuiltinGlobal<"keyboard_string">(), krl::Value("typed \xC3\xA9"));
    krl::SetBuiltinGlobal<"keyboard_string">("");
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(krl::BuiltinGlobal<"keyboard_string">(), krl::Value(""));
}

}  // namespace
