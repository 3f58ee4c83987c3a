#include "platform/gl/window_image.h"

#include <bit>
#include <vector>

#include <SDL_hints.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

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
    std::unique_ptr<WindowImage> image(new WindowImage(window));
    image->m_display = info.info.x11.display;
    image->m_xWindow = info.info.x11.window;
    image->FindSending();
    return image;
}

void WindowImage::FindSending()
{
    // The pixels are sent as SDL puts them: in the window's own visual and depth, as 32-bit XRGB.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, m_xWindow, &attributes) == 0 || attributes.visual == nullptr
        || attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00
        || attributes.visual->blue_mask != 0xFF || (attributes.depth != 24 && attributes.depth != 32))
        return;
    m_gc = XCreateGC(m_display, m_xWindow, 0, nullptr);
    m_visual = attributes.visual;
    m_depth = attributes.depth;
}

WindowImage::~WindowImage()
{
    ForgetSentImage();
    if (m_gc != nullptr)
        XFreeGC(m_display, m_gc);
}

void WindowImage::ForgetSentImage()
{
    if (m_sent == nullptr)
        return;
    // The pixels are SDL's: only the description goes.
    m_sent->data = nullptr;
    XDestroyImage(m_sent);
    m_sent = nullptr;
}

WindowImage::Pixels WindowImage::Take()
{
    // SDL makes the image again when the window changed size.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr || !IsXrgb(surface) || surface->pixels == nullptr) {
        m_surface = nullptr;
        ForgetSentImage();
        return {};
    }
    const bool fresh = surface != m_surface || surface->w != m_width || surface->h != m_height;
    if (fresh && m_gc != nullptr) {
        ForgetSentImage();
        m_sent = XCreateImage(m_display, static_cast<Visual*>(m_visual), static_cast<unsigned>(m_depth), ZPixmap, 0,
            static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w), static_cast<unsigned>(surface->h),
            32, surface->pitch);
        // The pixels are 32-bit words in this machine's order; Xlib turns them round for a server of the other.
        if (m_sent != nullptr)
            m_sent->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    }
    m_surface = surface;
    m_width = surface->w;
    m_height = surface->h;
    return {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h, fresh};
}

void WindowImage::Show(std::span<const gpu::Box> boxes)
{
    int64_t bytes = 0;
    for (const gpu::Box& box : boxes)
        bytes += int64_t{box.Width()} * box.Height() * 4;
    if (m_sent != nullptr && bytes <= MOST_SENT_BYTES) {
        for (const gpu::Box& box : boxes)
            XPutImage(m_display, m_xWindow, m_gc, m_sent, box.left, box.top, box.left, box.top,
                static_cast<unsigned>(box.Width()), static_cast<unsigned>(box.Height()));
        XFlush(m_display);
        return;
    }
    std::vector<SDL_Rect> rectangles;
    for (const gpu::Box& box : boxes)
        rectangles.push_back({box.left, box.top, box.Width(), box.Height()});
    SDL_UpdateWindowSurfaceRects(m_window, rectangles.data(), static_cast<int>(rectangles.size()));
}

}  // namespace platform::gl
