#pragma once
// What one of the OAM module's draw scripts puts on a cleared surface as large as the editor's
// screen, and parts of that picture: the read-backs of the screen view, the memory view and the
// markers cut their areas out of it.

#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace oam_test {

using Bytes = std::vector<uint8_t>;

constexpr int TARGET_W = 1280, TARGET_H = 720;

// Rows [top, top + height) of columns [left, left + width) of an RGBA picture `stride` pixels wide.
inline Bytes Crop(const Bytes& picture, int stride, int left, int top, int width, int height)
{
    Bytes out;
    for (int y = top; y < top + height; ++y) {
        const auto row = picture.begin() + (static_cast<ptrdiff_t>(y) * stride + left) * 4;
        out.insert(out.end(), row, row + width * 4);
    }
    return out;
}

inline Bytes DrawnBy(ScriptFunction draw)
{
    return AppHarness::DrawnBytes(TARGET_W, TARGET_H, [draw] { krl::CallScript(draw); });
}

}  // namespace oam_test
