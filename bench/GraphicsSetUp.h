#pragma once
// A graphics device for benchmarks, made through a window system (the null one, or SDL's offscreen
// driver with OpenGL), with one frame open and a 128 x 128 page of grey.

#include <SDL_hints.h>

#include <cstring>
#include <memory>

#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Window/Run_Window.h"

namespace bench {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

// A device made through the window system, with one frame open.
template <typename System>
class GraphicsSetUp {
public:
    GraphicsSetUp()
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        m_system = std::make_unique<System>();
        Window_SetSystem(m_system.get());
        m_window
            = m_system
                  ->OpenWindow(
                      {.caption = "bench", .clientSize = {WIDTH, HEIGHT}, .graphics = platform::WindowGraphics::OpenGl})
                  .window;
        m_ready = m_window != nullptr && GR_D3D_Init(m_window.get(), WIDTH, HEIGHT, 0) && Start_Frame();
        m_page = Graphics::CreateTexture(128, 128, 0, 0, SURFACE_FORMAT_RGBA8);
        std::memset(m_page->pixels, 0x7F, 128 * 128 * 4);
    }
    ~GraphicsSetUp()
    {
        Graphics::FreeTexture(m_page);
        GR_D3D_Finish();
        m_window.reset();
        Window_SetSystem(nullptr);
    }
    bool Ready() const { return m_ready; }
    System& Windows() { return *m_system; }
    TextureObject* Page() { return m_page; }

private:
    std::unique_ptr<System> m_system;
    std::unique_ptr<platform::Window> m_window;
    TextureObject* m_page = nullptr;
    bool m_ready = false;
};

}  // namespace bench
