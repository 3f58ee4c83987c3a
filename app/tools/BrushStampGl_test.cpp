// What the pencils store of their stamp against what the stamp surface shows, read back from SDL's
// offscreen OpenGL device: for every pen size, points, diagonals, fast sweeps, strokes over the canvas
// edges and a long one whose wide line passes a pixel centre at a near-tie, on the nametable view and
// the sprite screen, both hold the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/Controller.h"
#include "base/SurfacePixels.h"
#include "harness/OffscreenGlHarness.h"
#include "tools/BrushStamps.h"

namespace {

using BrushStampGl = OffscreenGlHarness;

struct Stroke {
    int x0, y0, x1, y1;
};

// Each pen size draws these: a point, short and long diagonals both ways, sweeps across the screen
// (one off its left edge, where the GPU cuts the wide line), horizontal and vertical runs along a
// tile's border, and strokes that leave each edge.
const Stroke SHAPES[] = {
    {100, 90, 100, 90}, {40, 40, 47, 47}, {47, 40, 40, 47}, {12, 30, 200, 61}, {250, 200, 3, 17},
    {250, 200, 24, 40}, {232, 220, 30, 44},
    {16, 64, 48, 64}, {64, 16, 64, 48}, {0, 0, 0, 0}, {255, 239, 255, 239}, {-3, 100, 6, 104},
    {251, 3, 259, -4}, {120, 236, 131, 243}, {5, 5, 6, 7}, {30, 30, 31, 30},
    // At pen 3 on the sprite screen a pixel centre lies 0.0002 pixels from the line's edge: the GPU's
    // own raster left it clear where the stored stamp set it.
    {204, 226, 25, 36},
};

// The pixels where two pictures differ, as "x,y gpu-rgba cpu-rgba" lines.
std::string Difference(const std::vector<uint8_t>& gpu, const std::vector<uint8_t>& cpu, int width)
{
    std::string text;
    for (size_t at = 0; at + 4 <= gpu.size() && at + 4 <= cpu.size(); at += 4) {
        if (std::equal(gpu.begin() + long(at), gpu.begin() + long(at) + 4, cpu.begin() + long(at)))
            continue;
        const int pixel = int(at / 4);
        text += std::to_string(pixel % width) + "," + std::to_string(pixel / width) + " gpu";
        for (size_t k = 0; k < 4; ++k)
            text += " " + std::to_string(gpu[at + k]);
        text += " cpu";
        for (size_t k = 0; k < 4; ++k)
            text += " " + std::to_string(cpu[at + k]);
        text += "\n";
    }
    return text;
}

void ExpectSameStamp(const qor::tools::BrushPicture& cpu, const std::string& what)
{
    const std::vector<uint8_t> gpu = qor::ReadSurface(g.stampProceduralSurf(), cpu.width, cpu.height);
    EXPECT_TRUE(gpu == cpu.pixels) << what << "\n" << Difference(gpu, cpu.pixels, cpu.width);
}

TEST_F(BrushStampGl, TheStampShownHoldsThePixelsTheStrokeStores)
{
    std::vector<Stroke> strokes(std::begin(SHAPES), std::end(SHAPES));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-4, 259), y(-4, 243), step(-30, 30);
    for (int n = 0; n < 12; ++n) {
        const int x0 = x(random), y0 = y(random);
        strokes.push_back({x0, y0, x0 + step(random), y0 + step(random)});
    }
    ExpectCleanRun(RunInFrame([&] {
        g.set_truecolor(krl::make_color_rgb(180, 100, 50).Int());
        for (int size = 1; size <= 32; ++size) {
            g.set_pensize(size);
            for (const Stroke& s : strokes) {
                g.set_nampixelyoldx(s.x0);
                g.set_nampixelyoldy(s.y0);
                g.set_nampixelx(s.x1);
                g.set_nampixely(s.y1);
                const std::string what = "size " + std::to_string(size) + " from " + std::to_string(s.x0) + ","
                    + std::to_string(s.y0) + " to " + std::to_string(s.x1) + "," + std::to_string(s.y1);
                ExpectSameStamp(qor::tools::DrawNamStamp(), "nametable " + what);
                ExpectSameStamp(qor::tools::DrawSpriteStamp(true), "sprites " + what);
            }
        }
    }));
}

}  // namespace
