#pragma once
// One frame's input of one player (or of all players): up to 30 bytes, with the frame it belongs to.

#include <cstdint>

constexpr int GAMEINPUT_MAX_BYTES = 30;
constexpr int GAMEINPUT_MAX_PLAYERS = 1;

struct GameInput {
    int32_t frame = -1;
    int32_t frameMarker = -1;
    int32_t size = 0;
    uint8_t bits[GAMEINPUT_MAX_BYTES] = {};

    // Both markers -1, the bytes cleared, then size bytes of bits (when given). A size outside
    // 1 .. 30 ends the process through the assertion report.
    void Init(const void* source, int32_t newSize);
    void Clear();
};
