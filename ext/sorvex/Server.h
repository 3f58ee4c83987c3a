// The CLIPBOARD served from a background thread with its own connection and window: it takes the
// selection with a server timestamp, answers TARGETS, TIMESTAMP and image/png (in pieces above
// 256 KB), refuses every other target and drops its image when another program takes the selection.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace sorvex {

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Ends any earlier serving and offers `png` until another program takes the selection. True
    // once the selection is ours (waited for at most a second).
    bool Serve(std::vector<uint8_t> png);

    // True while this library owns the CLIPBOARD.
    bool Owns() const { return owns_.load(); }

private:
    // With `handOff`, a running clipboard manager is first asked to keep the image (at most a
    // second), so that it outlives this library.
    void Stop(bool handOff);
    void Run(std::shared_ptr<const std::vector<uint8_t>> png);

    std::thread thread_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> owns_{false};
    std::atomic<int> started_{0};  // 0 waiting, 1 owner, -1 failed
    std::atomic<bool> handOff_{false};
};

}  // namespace sorvex
