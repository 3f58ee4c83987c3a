// The brush preview under a resting pointer, read back from the stamp surface: drawn once, it must be
// drawn again after anything else drew into the surface or took it away, as every frame shows the
// surface. When it is drawn again is the kernel's test.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/SurfacePixels.h"
#include "document/Document.h"
#include "harness/OffscreenGlHarness.h"
#include "tools/Pencil.h"
#include "tools/kernels/ToolTable.h"

namespace {

using BrushPreviewGl = OffscreenGlHarness;

constexpr uint8_t GREY = 180;

// A sprite stroke's stamp near the resting pixel, in a surface of the preview's own size (9 x 9): only
// its other picture tells it apart.
void StrokeStamp()
{
    g.set_nampixelyoldx(98);
    g.set_nampixelyoldy(91);
    g.set_nampixelx(100);
    g.set_nampixely(92);
    krl::CallScript(MakeBrushStamp, false);
    g.set_nampixelx(101);
}

std::vector<uint8_t> Rest()
{
    g.set_nampixelyoldx(g.nampixelx());
    g.set_nampixelyoldy(g.nampixely());
    krl::CallScript(IdleMouseOnNam);
    EXPECT_EQ(g.stampW(), 9);
    EXPECT_EQ(g.stampH(), 9);
    return qor::ReadSurface(g.stampProceduralSurf(), g.stampW(), g.stampH());
}

TEST_F(BrushPreviewGl, TheRestingPreviewIsDrawnAgainAfterAnotherWriter)
{
    const struct {
        const char* writer;
        void (*write)();
    } writers[] = {
        {"a stroke's stamp", StrokeStamp},
        {"the stamp surfaces destroyed", [] { krl::CallScript(DestroyStampSurfs); }},
        {"the surface lost", [] { krl::surface_free(g.stampProceduralSurf()); }},
        {"an undo level's stamp restored", [] {
             StrokeStamp();
             krl::CallScript(SaveState);
             Rest();
             krl::CallScript(LoadState);
         }},
    };
    for (const auto& writer : writers) {
        ExpectCleanRun(RunInFrame([&] {
            g.set_activetool(qor::tool::PENCIL);
            g.set_pensize(2);
            g.set_bgbank(0);
            g.set_truecolor(krl::make_color_rgb(GREY, GREY, GREY).Int());
            g.set_nampixelx(101);
            g.set_nampixely(92);
            const std::vector<uint8_t> preview = Rest();
            ASSERT_NE(std::count(preview.begin(), preview.end(), GREY), 0) << writer.writer;
            writer.write();
            EXPECT_EQ(Rest(), preview) << writer.writer;
        }));
    }
}

}  // namespace
