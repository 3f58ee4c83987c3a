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
        SetDrawn(true);
    }

private:
    // Whatever driver the environment names, the runs draw on the offscreen one.
    platform::sdl::test::OffscreenDriver m_driver;
};
