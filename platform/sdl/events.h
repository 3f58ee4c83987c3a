#pragma once
// Turns SDL events into the neutral event stream. One SDL event gives zero or more events: a key press
// may also give its control character and, with Alt, a close or full-screen request.

#include "platform/events.h"

#include <SDL_events.h>

#include <deque>
#include <functional>
#include <optional>

namespace platform::sdl {

class EventTranslator {
public:
    // captureMouse(true) is called when the first mouse button goes down and captureMouse(false)
    // when the last one held comes up, so a drag keeps reporting outside the window.
    // clientSizeOf answers the client size of a window id, or nothing for an unknown window; touches
    // arrive in fractions of it.
    EventTranslator(std::function<void(bool)> captureMouse, std::function<std::optional<Size>(Uint32)> clientSizeOf);

    void Translate(const SDL_Event& event, std::deque<Event>& out);

private:
    void TranslateKey(const SDL_KeyboardEvent& key, std::deque<Event>& out);
    void TranslateButton(const SDL_MouseButtonEvent& button, std::deque<Event>& out);
    void TranslateTouch(const SDL_TouchFingerEvent& touch, std::deque<Event>& out);
    static void TranslateWindowEvent(const SDL_WindowEvent& window, std::deque<Event>& out);

    std::function<void(bool)> m_captureMouse;
    std::function<std::optional<Size>(Uint32)> m_clientSizeOf;
    unsigned m_buttonsHeld = 0;  // bit (button - 1) per held button
};

}  // namespace platform::sdl
