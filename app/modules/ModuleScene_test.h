#pragma once
// A seeded document for the modules' read-back tests, with the CPU reference's layers of it, and a
// module's drawing read back from a screen-sized surface.

#include <functional>
#include <random>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "oam/SpriteImagesReference_test.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace modules_test {

using Bytes = std::vector<uint8_t>;

constexpr int WIDTH = 256;
constexpr int HEIGHT = 240;

inline void Fill(int buffer, std::mt19937& random, int modulo = 256)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (uint8_t& byte : bytes.Span(0, bytes.Size()))
        byte = static_cast<uint8_t>(random() % static_cast<unsigned>(modulo));
}

// The view set to fill the test's surface at zoom 1, unscrolled, with or without sprites, no status line.
inline void FillTheSurface(bool sprites)
{
    g.set_workspace_x(0);
    g.set_workspace_y(0);
    g.set_canvaswid(WIDTH);
    g.set_canvashei(HEIGHT);
    g.set_viewz(1);
    g.set_viewx(0);
    g.set_viewy(0);
    g.set_drawsprites(sprites);
    g.set_namtile(-1);
}

struct Scene {
    reference::ColourTable colours;
    reference::Rgb backdrop;
    Bytes plane;  // 512 x 480, value 0 transparent
    Bytes back, front;
};

// The system palette of these tests: every colour index has a colour of its own, its red 4 x index,
// so a drawn pixel tells which index it shows.
inline reference::Rgb SystemColour(int index)
{
    return {static_cast<uint8_t>(4 * index), static_cast<uint8_t>(255 - 3 * index),
        static_cast<uint8_t>((index * 37) % 256)};
}

// The colour index a pixel drawn in SystemColour shows, -1 for any other colour.
inline int SystemIndex(const uint8_t* rgba)
{
    const int index = rgba[0] / 4;
    const reference::Rgb colour = SystemColour(index);
    return rgba[3] == 255 && colour.red == rgba[0] && colour.green == rgba[1] && colour.blue == rgba[2] ? index : -1;
}

// The editor's images of the document as its buffers, banks and sprite mode stand, in the system
// palette above.
inline void RenderDocument()
{
    krl::Value system = krl::Value::Array();
    for (int index = 0; index < 64; ++index) {
        const reference::Rgb colour = SystemColour(index);
        system.SetAt(index, krl::make_color_rgb(colour.red, colour.green, colour.blue));
    }
    // The file's palette too, which the palette panel tints anew.
    g.set_nespalettefile(system);
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    AppHarness::RebuildPictures();
}

// A random document with its surfaces made; sprites on every line, the nametables scrolled over.
inline Scene Seed(unsigned seed)
{
    std::mt19937 random(seed);
    Fill(g.buffer_chr_nes(), random);
    Fill(g.buffer_dat_nes(), random, 64);
    Fill(g.buffer_oam_nes(), random, 232);
    Fill(g.buffer_nam_nes(), random);
    g.set_spr8x16mode(false);
    g.set_bgbank(0);
    g.set_sprbank(1);
    g.set_spritelimit(0);
    RenderDocument();

    Scene scene;
    scene.colours = PaletteMemoryColours();
    const krl::Value backdrop = g.nespalette(g.bgcolor());
    scene.backdrop = {static_cast<uint8_t>(krl::colour_get_red(backdrop).Int()),
        static_cast<uint8_t>(krl::colour_get_green(backdrop).Int()),
        static_cast<uint8_t>(krl::colour_get_blue(backdrop).Int())};
    const Bytes chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const Bytes oam = AppHarness::BufferBytes(g.buffer_oam_nes());
    scene.plane = reference::ColouredNametables(chr, 0, AppHarness::BufferBytes(g.buffer_nam_nes()), scene.colours);
    const Bytes picker = reference::Picker(oam, chr, 1, false, scene.colours, {1, 1});
    scene.back = reference::SpriteLayer(oam, picker, false, 0, 0);
    scene.front = reference::SpriteLayer(oam, picker, false, 0, 1);
    return scene;
}

// What `draw` puts on a cleared 256 x 240 surface, as RGBA rows.
inline Bytes DrawnBy(const std::function<void()>& draw) { return AppHarness::DrawnBytes(WIDTH, HEIGHT, draw); }

inline Bytes DrawnBy(ScriptFunction draw)
{
    return DrawnBy(std::function<void()>([draw] { krl::CallScript(draw); }));
}

// The pixel of a layer laid over `out` when it is not transparent.
inline void Over(uint8_t* out, const Bytes& layer, int width, int height, int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const uint8_t* from = &layer[static_cast<size_t>(y * width + x) * 4];
    if (from[3] != 0)
        std::copy_n(from, 4, out);
}

inline void Backdrop(uint8_t* out, reference::Rgb colour)
{
    out[0] = colour.red;
    out[1] = colour.green;
    out[2] = colour.blue;
    out[3] = 255;
}

}  // namespace modules_test
