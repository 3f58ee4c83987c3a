#pragma once
// The editor run inside the test as AppHarness runs it, but drawing through SDL's offscreen driver
// with its OpenGL device (Mesa in software, no display needed), so that a test reads back what the
// GPU drew on the editor's surfaces.

#include "harness/AppHarness.h"
#include "platform/sdl/offscreen_gl_test.h"

class OffscreenGlHarness : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetWindowSystem(&m_windows);
    }

private:
    // Before the window system, so that it starts on the offscreen driver.
    platform::sdl::test::OffscreenDriver m_driver;
    platform::sdl::SdlWindowSystem m_windows;
};
