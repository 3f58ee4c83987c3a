#pragma once
// A graphics device made through the window system the test installs: the null window system (a
// recording null device) or SDL's offscreen driver (OpenGL in software). The frame is open after set-up;
// the debug console's lines are kept.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Window/Run_Window.h"
#include "platform/null/null_window_system.h"

// The consoles of the running test, set by its fixture.
inline ConsoleRecorder*& GraphicsTestConsoles()
{
    static ConsoleRecorder* consoles = nullptr;
    return consoles;
}

// The debug console's lines of the running test.
inline std::vector<std::string>& GraphicsTestLog() { return GraphicsTestConsoles()->Debug(); }

// A target's pixels once the batch is drawn, row by row, four bytes each; all zero (and the test failed)
// when they cannot be read.
inline std::vector<std::array<uint8_t, 4>> Graphics_ReadTarget(TextureObject* target, int width, int height)
{
    Graphics::FlushBatch();
    std::vector<std::array<uint8_t, 4>> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    uint8_t* block = Graphics::ReadPixels(target, 0, 0, width, height);
    EXPECT_NE(block, nullptr);
    if (block != nullptr) {
        std::memcpy(pixels.data(), block, pixels.size() * 4);
        MemoryManager_Free(block);
    }
    return pixels;
}

template <typename System>
class GraphicsFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    void SetUp() override
    {
        GraphicsTestConsoles() = &m_consoles;
        Window_SetSystem(&system);
        platform::OpenWindowResult opened = system.OpenWindow(
            {.caption = "graphics", .clientSize = {WIDTH, HEIGHT}, .graphics = platform::WindowGraphics::OpenGl});
        ASSERT_NE(opened.window, nullptr) << opened.error;
        window = std::move(opened.window);
        ASSERT_TRUE(GR_D3D_Init(window.get(), WIDTH, HEIGHT, 0));
        ASSERT_TRUE(Start_Frame());
    }

    void TearDown() override
    {
        End_Frame(false);
        GR_D3D_Finish();
        window.reset();
        Window_SetSystem(nullptr);
        g_RenderStateManager.Init();
        GraphicsTestConsoles() = nullptr;
    }

    // A render target of that size made current, with the viewport and the view on it, cleared to
    // opaque black; `flags` adds to CREATE_TEXTURE_RENDER_TARGET (CREATE_TEXTURE_DEPTH for clip masks).
    TextureObject* PushRenderTarget(int width, int height, int flags = 0)
    {
        TextureObject* target
            = Graphics::CreateTexture(width, height, 0, CREATE_TEXTURE_RENDER_TARGET | flags, SURFACE_FORMAT_RGBA8);
        EXPECT_TRUE(Graphics::PushTargetLevel());
        Graphics::SetTarget(0, target);
        GR_D3D_SetViewport(0, 0, width, height);
        GR_D3D_SetViewArea(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
        Graphics::Clear(0xFF000000u, 1.0f, 0, 1);
        return target;
    }

    // Draws into the window's back buffer again, with the viewport and the view back on it, and frees
    // the target.
    void PopRenderTarget(TextureObject* target)
    {
        Graphics::PopTargetLevel();
        Graphics::FreeTexture(target);
        GR_D3D_SetViewport(0, 0, WIDTH, HEIGHT);
        GR_D3D_SetViewArea(0, 0, WIDTH, HEIGHT, 0);
    }

    bool Logged(const std::string& line) const
    {
        const std::vector<std::string>& log = GraphicsTestLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    ConsoleRecorder m_consoles;
    System system;
    std::unique_ptr<platform::Window> window;
};

class NullGraphicsTest : public GraphicsFixture<platform::NullWindowSystem> {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        device = system.LastDevice();
        ASSERT_NE(device, nullptr);
        Graphics::FlushBatch();
        device->ClearCalls();
    }

    std::vector<int64_t> DrawCounts() const
    {
        std::vector<int64_t> counts;
        for (const platform::gpu::Call& call : device->CallsOf(platform::gpu::CallKind::Draw))
            counts.push_back(call.values[1]);
        return counts;
    }

    // The vertices of the textured format the batch handed the device since the last call.
    std::vector<primitives::TexturedVertex> Drawn()
    {
        Graphics::FlushBatch();
        std::vector<primitives::TexturedVertex> vertices;
        for (const platform::gpu::Call& call : device->CallsOf(platform::gpu::CallKind::UnmapBuffer)) {
            const size_t count = call.bytes.size() / sizeof(primitives::TexturedVertex);
            const size_t at = vertices.size();
            vertices.resize(at + count);
            std::memcpy(vertices.data() + at, call.bytes.data(), count * sizeof(primitives::TexturedVertex));
        }
        device->ClearCalls();
        return vertices;
    }

    platform::gpu::NullDevice* device = nullptr;
};
