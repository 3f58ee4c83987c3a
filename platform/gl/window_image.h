#pragma once
// The window's picture as an image the program keeps (SDL's window surface, which X11 shares with the
// server), into which a frame puts only the box it changed: a frame that changed a few pixels shows a
// few pixels. A software renderer shows its frames this way; its back buffer is then a texture of its
// own that keeps its pixels from one frame to the next, and is read into the image box by box.
//
// A shared image must not be written again before the server has read it, so SDL waits for the server
// after each put it makes: a round trip, and a sleep until the answer comes. Small boxes are sent in
// the request instead, copied out before the put returns: the image may be written at once, and the
// program does not wait. Large ones (a whole window) still go through the shared image.

#include "platform/gpu/device.h"

#include <SDL_video.h>

#include <memory>
#include <span>

struct _XDisplay;
struct _XGC;
struct _XImage;

namespace platform::gl {

class WindowImage {
public:
    // Null where the window system keeps no such image (it is X11 only) or its pixels are not 32-bit
    // XRGB, which is what the back buffer is read as.
    static std::unique_ptr<WindowImage> Find(SDL_Window* window);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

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

    // The most bytes of boxes that a show sends in its requests.
    static constexpr int64_t MOST_SENT_BYTES = 256 * 1024;

private:
    explicit WindowImage(SDL_Window* window) : m_window(window) {}
    // Sets up the sending of small boxes: without it every box goes through SDL's shared image.
    void FindSending();
    void ForgetSentImage();

    SDL_Window* m_window;
    SDL_Surface* m_surface = nullptr;  // the image last taken
    int m_width = 0;
    int m_height = 0;
    // The window on the X server and what sends boxes to it; the image describes m_surface's pixels.
    _XDisplay* m_display = nullptr;
    unsigned long m_xWindow = 0;
    _XGC* m_gc = nullptr;
    void* m_visual = nullptr;
    int m_depth = 0;
    _XImage* m_sent = nullptr;
};

}  // namespace platform::gl
