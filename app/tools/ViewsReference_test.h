#pragma once
// What the editor's views hold after an edit, held against the CPU reference of the new bytes.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "harness/PictureDifference_test.h"
#include "harness/ReferencePicture_test.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"

namespace tools_test {

// The views as an edit left them, read back from the GPU, against the reference renderer of its
// bytes: both CHR pages, the four nametables and their attributes, the two sprite layers.
inline void ExpectViewsShowTheBytes(const std::string& name)
{
    krl::CallScript(ChrRenderToRaw, 0);
    krl::CallScript(ChrRenderToRaw, 1);
    const std::vector<uint8_t> chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const std::vector<uint8_t> nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
    const std::vector<uint8_t> oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(
            reference::PictureDifference(name + "-page" + std::to_string(page),
                AppHarness::PagePictureBytes(page == 1 ? g.chr1surf() : g.chr0surf()),
                reference::Greys(reference::Page(std::span(chr).subspan(static_cast<size_t>(page) * 4096, 4096))), 128),
            "");
    const int background = g.bgbank() != 0 ? 1 : 0, sprites = g.sprbank() != 0 ? 1 : 0;
    EXPECT_EQ(reference::PictureDifference(name + "-nametables", AppHarness::SurfaceBytes(g.fournamssurf(), 512, 480),
                  reference::FourNametables(chr, background, nametables), 512),
        "");
    EXPECT_EQ(reference::PictureDifference(name + "-attributes", AppHarness::SurfaceBytes(g.namattrsurf(), 64, 60),
                  reference::AttributeOverlay(nametables), 64),
        "");
    // Parked sprites are on no line of the layers, so the picker's fading of them plays no part.
    const std::vector<uint8_t> picker = reference::Picker(oam, chr, sprites, false, PaletteMemoryColours(), {1, 1});
    for (int layer = 0; layer < 2; ++layer)
        EXPECT_EQ(reference::PictureDifference(name + "-layer" + std::to_string(layer),
                      AppHarness::SurfaceBytes(layer == 0 ? g.backsurf() : g.frontsurf(), 256, 240),
                      reference::SpriteLayer(oam, picker, false, 0, layer), 256),
            "");
}

}  // namespace tools_test
