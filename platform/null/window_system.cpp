/*
 * Stands in for a desktop with queues and plain state: tests and SendKey put events in, PollEvent
 * hands them out oldest first, and message boxes use up queued answers. Windows opened here refer
 * to this object's monitor list, so it must outlive them.
 */
#include "platform/null/null_window_system.h"

#include "platform/keys.h"

#include <chrono>
#include <thread>

namespace platform {

NullWindowSystem::NullWindowSystem()
    : m_monitors{{.bounds = {0, 0, 1024, 768}, .workArea = {0, 0, 1024, 768}, .primary = true}}
{
}

OpenWindowResult NullWindowSystem::OpenWindow(const WindowDescription& description)
{
    if (description.clientSize.width <= 0 || description.clientSize.height <= 0) {
        return {nullptr, "Window size must be positive"};
    }
    return {std::make_unique<NullWindow>(description, m_monitors), {}};
}

CreateDeviceResult NullWindowSystem::CreateDevice(Window& window, gpu::Driver driver)
{
    if (m_refusedDrivers.contains(driver)) {
        return {nullptr, "The driver was refused"};
    }
    const Size size = window.ClientSize();
    auto device = std::make_unique<gpu::NullDevice>(driver, size.width, size.height);
    // A plain pointer beside the caller's ownership: it is valid only while the caller keeps the
    // device.
    m_lastDevice = device.get();
    return {std::move(device), {}};
}

bool NullWindowSystem::PollEvent(Event& event)
{
    if (m_events.empty()) {
        return false;
    }
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void NullWindowSystem::WaitForEvents(int64_t microseconds)
{
    if (m_events.empty() && microseconds > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
}

bool NullWindowSystem::KeyHeld(int key)
{
    if (m_keysHeld.contains(key)) {
        return true;
    }
    // A held sided key also answers for its generic code. The reverse does not hold: a held
    // generic code says nothing of either side.
    for (int held : m_keysHeld) {
        if (GenericVirtualKey(held) == key) {
            return true;
        }
    }
    return false;
}

void NullWindowSystem::SetKeyHeld(int key, bool held)
{
    if (held) {
        m_keysHeld.insert(key);
    } else {
        m_keysHeld.erase(key);
    }
}

void NullWindowSystem::SendKey(int key, bool down)
{
    Event event;
    event.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
    event.key = GenericVirtualKey(key);
    // The sided code is kept only when the generic one differs from it; otherwise it is 0.
    event.sidedKey = event.key != key ? key : 0;
    m_events.push_back(event);
    // Only the press toggles, and at once, so NumLockOn already gives the new state before the
    // event is polled.
    if (down && key == VK_NUMLOCK) {
        m_numLock = !m_numLock;
    }
}

bool NullWindowSystem::SetClipboardText(const std::string& utf8)
{
    m_clipboard = utf8;
    ++m_clipboardWrites;
    return true;
}

std::optional<int> NullWindowSystem::ShowMessageBox(const MessageBoxRequest& request)
{
    // A box that finds no answer is not listed as shown.
    if (m_answers.empty()) {
        return std::nullopt;
    }
    m_boxesShown.push_back(request);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

}  // namespace platform
