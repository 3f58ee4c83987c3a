// Another program on the clipboard (xclip, xsel), run with bounded waits, and a silent owner.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace sorvex::test {

bool OnPath(const char* program);

// Runs `argv` with `input` as its standard input and returns what it printed (empty when it was
// stopped after `timeoutMs`, as long as a loaded machine may take to run it).
std::vector<uint8_t> RunPeer(
    const std::vector<std::string>& argv, const std::vector<uint8_t>& input = {}, int timeoutMs = 60000);

// Runs a program that puts `input` on the clipboard and stays behind to serve it; waits for the
// program it started to return.
void PutWithPeer(const std::vector<std::string>& argv, const std::vector<uint8_t>& input);

// Takes the CLIPBOARD on its own connection and never answers a request.
class SilentOwner {
public:
    SilentOwner();
    ~SilentOwner();
    // Gives the selection up by destroying the window, leaving the CLIPBOARD without an owner.
    void Vanish();

private:
    Display* display_ = nullptr;
    Window window_ = None;
};

// A clipboard manager on its own thread and connection: asked to save the clipboard, it fetches the
// image/png of the CLIPBOARD's owner and keeps it.
class ClipboardManager {
public:
    ClipboardManager();
    ~ClipboardManager();
    // The kept image, once the save is done (waits at most a minute).
    std::vector<uint8_t> Kept();

private:
    void Serve();
    Display* display_ = nullptr;
    Window window_ = None;
    std::thread thread_;
    std::atomic<bool> stop_{false}, done_{false};
    std::vector<uint8_t> kept_;
};

}  // namespace sorvex::test
