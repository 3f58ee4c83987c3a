#pragma once
// The fill tests' page: page 0 in 8x8 order holds value 1 in tile 0's top row, 0 elsewhere, in the
// greys the page's four values show as; and the page's pixels and the history's length read back.

#include <span>
#include <vector>

#include "AppLayer/BufferView.h"
#include "base/Controller.h"
#include "chr/Chr.h"
#include "harness/AppHarness.h"

namespace tools_test {

inline constexpr uint8_t GREYS[] = {0, 50, 100, 180};

inline void SeedPage()
{
    const std::span<uint8_t> page = krl::bytes(g.buffer_chr0_rgba()).Span(0, 65536);
    for (size_t at = 0; at < page.size(); at += 4) {
        page[at] = page[at + 1] = page[at + 2] = 0;
        page[at + 3] = 255;
    }
    for (size_t x = 0; x < 8; ++x)
        page[x * 4] = page[x * 4 + 1] = page[x * 4 + 2] = GREYS[1];
    krl::CallScript(ChrUpdate, 4);
}

// The grey of page pixel (x, y) in a page's RGBA bytes.
inline uint8_t Grey(const std::vector<uint8_t>& page, int x, int y) { return page[size_t(y * 128 + x) * 4]; }

// The undo levels the history holds.
inline int Levels() { return static_cast<int>(AppHarness::ListEntries(g.actionhistory()).size()); }

}  // namespace tools_test
