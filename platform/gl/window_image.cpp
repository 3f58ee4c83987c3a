#include "platform/gl/window_image.h"

#include <vector>

#include <SDL_hints.h>
#include <SDL_syswm.h>

namespace platform::gl {

namespace {

bool IsXrgb(const SDL_Surface* surface)
{
    return surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

std::unique_ptr<WindowImage> WindowImage::Find(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // The image must be the window system's own: SDL's other kind draws it through a renderer of its own,
    // which would take over the window's OpenGL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !IsXrgb(surface))
        return nullptr;
    return std::unique_ptr<WindowImage>(new WindowImage(window));
}

WindowImage::Pixels WindowImage::Take()
{
    // SDL makes the image again when the window changed size.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr || !IsXrgb(surface) || surface->pixels == nullptr) {
        m_surface = nullptr;
        return {};
    }
    const bool fresh = surface != m_surface || surface->w != m_width || surface->h != m_height;
    m_surface = surface;
    m_width = surface->w;
    m_height = surface->h;
    return {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h, fresh};
}

void WindowImage::Show(std::span<const gpu::Box> boxes)
{
    std::vector<SDL_Rect> rectangles;
    for (const gpu::Box& box : boxes)
        rectangles.push_back({box.left, box.top, box.Width(), box.Height()});
    SDL_UpdateWindowSurfaceRects(m_window, rectangles.data(), static_cast<int>(rectangles.size()));
}

}  // namespace platform::gl
