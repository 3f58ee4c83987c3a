// The game's window comes to the front when the IDE resumes the game, unless it fills the screen.

#include "Files/Debugger/DebuggerLinkOver_test.h"
#include "Files/Graphics/Graphics_Window_Fixture_test.h"

namespace {

using namespace debugger_test;

constexpr uint32_t PAUSE = 3, RESUME = 4;

class DebuggerWindow : public LinkOver<WindowFixture> {
protected:
    void SetUp() override
    {
        LinkOver::SetUp();
        Open(320, 240);
    }
};

TEST_F(DebuggerWindow, ResumingBringsTheWindowToTheFrontUnlessItIsFullScreen)
{
    // The null window starts without the focus; a full-screen resume leaves it so.
    ASSERT_FALSE(Window().HasFocus());
    for (const bool fullscreen : {true, false}) {
        Window_SetFullscreen(fullscreen);
        client.Send(PAUSE);
        client.Send(RESUME);
        ASSERT_TRUE(client.Silent(pump));
        EXPECT_FALSE(g_DebugLink.paused);
        EXPECT_EQ(Window().HasFocus(), !fullscreen) << fullscreen;
    }
}

}  // namespace
