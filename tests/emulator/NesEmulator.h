#pragma once
// A headless NES emulator for the tests: the libretro Nestopia core, loaded at run time, runs a
// cartridge image for a number of frames and hands back the last frame as NES colour indices.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace emulator {

inline constexpr int FRAME_WIDTH = 256;
inline constexpr int FRAME_HEIGHT = 240;

struct Frame {
    std::string problem;       // empty when the frame was read
    std::vector<int> indices;  // FRAME_WIDTH x FRAME_HEIGHT colour indices 0-63, top row first
    int At(int x, int y) const { return indices[static_cast<size_t>(y * FRAME_WIDTH + x)]; }
};

// The core's file, or "" when no libretro Nestopia core is installed.
std::string CorePath();

// Runs `image` for `frames` frames in the core at `corePath`, in a fresh system folder whose
// custom palette gives colour index i the green 4 x i, so every index reads back from its pixel.
Frame RunCartridge(const std::string& corePath, std::span<const uint8_t> image, int frames = 30);

}  // namespace emulator
