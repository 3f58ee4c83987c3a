#pragma once
// The window's picture as an image the program keeps (SDL's window surface, which X11 shares with the
// server), into which a frame puts only the box it changed: a frame that changed a few pixels shows a
// few pixels. A software renderer shows its frames this way; its back buffer is then a texture of its
// own that keeps its pixels from one frame to the next, and is read into the image box by box.

#include "platform/gpu/device.h"

#include <SDL_video.h>

#include <memory>
#include <span>

namespace platform::gl {

class WindowImage {
public:
    // Null where the window system keeps no such image (it is X11 only) or its pixels are not 32-bit
    // XRGB, which is what the back buffer is read as.
    static std::unique_ptr<WindowImage> Find(SDL_Window* window);

    // The image to write a box of and show: its top-left pixel, its row pitch in bytes and its size.
    // `fresh` says the image is new (the window was resized): all of it must be written. Null pixels
    // when the window has no image now.
    struct Pixels {
        uint8_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        bool fresh = false;
    };
    Pixels Take();
    // Shows boxes of the image written since Take.
    void Show(std::span<const gpu::Box> boxes);

private:
    explicit WindowImage(SDL_Window* window) : m_window(window) {}

    SDL_Window* m_window;
    SDL_Surface* m_surface = nullptr;  // the image last taken
    int m_width = 0;
    int m_height = 0;
};

}  // namespace platform::gl
