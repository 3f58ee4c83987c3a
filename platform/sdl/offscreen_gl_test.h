#pragma once
// What the GL tests share: SDL's offscreen video driver (Mesa draws in software, no display needed),
// a window with its OpenGL device, and reading a target's pixels back.

#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace platform::sdl::test {

// Declared before a window system so the system starts on the offscreen driver.
struct OffscreenDriver {
    OffscreenDriver() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE); }
};

using Rgba = std::array<uint8_t, 4>;

struct OffscreenGlWindow {
    // Opens the window and its device; a hardware device that cannot be had falls back to software.
    // Use under ASSERT_NO_FATAL_FAILURE.
    void Open(const char* caption, int width, int height, gpu::Driver kind)
    {
        ASSERT_TRUE(system.HasDisplay());
        OpenWindowResult opened = system.OpenWindow(
            {.caption = caption, .clientSize = {width, height}, .graphics = WindowGraphics::OpenGl});
        ASSERT_NE(opened.window, nullptr) << opened.error;
        window = std::move(opened.window);
        CreateDeviceResult made = system.CreateDevice(*window, kind);
        if (made.device == nullptr && kind == gpu::Driver::Hardware)
            made = system.CreateDevice(*window, gpu::Driver::Software);
        ASSERT_NE(made.device, nullptr) << made.error;
        device = std::move(made.device);
    }

    // The device goes before its window.
    void Close()
    {
        device.reset();
        window.reset();
    }

    // A box of a target from its top-left corner (of the back buffer for an empty id), rows top first.
    std::vector<Rgba> Read(gpu::TextureId texture, int width, int height)
    {
        std::vector<Rgba> pixels(static_cast<size_t>(width) * height);
        EXPECT_EQ(device->ReadTexture(texture, {0, 0, width, height}, pixels.data(), width * 4), gpu::Result::Ok);
        return pixels;
    }

    OffscreenDriver driver;
    SdlWindowSystem system;
    std::unique_ptr<Window> window;
    std::unique_ptr<gpu::Device> device;
};

}  // namespace platform::sdl::test
