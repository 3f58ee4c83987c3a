// The shift, flip and rotate commands reached through the real frame: their keys with exact
// modifiers, one undo level each, the nametable's shown tiles, a press on neither canvas, and the
// stamp: the command reads the selection's own pixels whatever an older copy left, then holds the
// changed selection. The geometry against the result columns is the kernels' test.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Tools.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/kernels/TransformReference_test.h"

namespace {

using SelectionCommands = AppHarness;
using qor::tools::Image;
using qor::tools::SelectionKind;
using qor::tools::SelectionRectangle;
using qor::tools::Transform;

constexpr int SELECT = 5, PENCIL = 6;
constexpr int PAGE_BYTES = 128 * 128 * 4;
constexpr int CHR_CONTEXT = 2;

std::vector<uint8_t> Page() { return AppHarness::BufferBytes(g.buffer_chr0_rgba()); }

// Page 0 in grey levels no two neighbours share, committed to its raw form; a pixel selection of
// 10 x 8 from (3, 2) on the CHR view, made there with the select tool.
void SeedChrSelection()
{
    krl::CallScript(BtScrModuleChr);
    g.set_active_chr(0);
    g.set_activetool(SELECT);
    std::span<uint8_t> page = krl::bytes(g.buffer_chr0_rgba()).Span(0, PAGE_BYTES);
    for (int at = 0; at < 128 * 128; ++at) {
        const int grey = g.rawattrcolors((at % 128 * 3 + at / 128 * 5 + at / 7) % 4).Int();
        for (int c = 0; c < 3; ++c)
            page[static_cast<size_t>(at * 4 + c)] = static_cast<uint8_t>(grey);
        page[static_cast<size_t>(at * 4 + 3)] = 255;
    }
    krl::CallScript(ChrRenderToRaw, 0);
    krl::CallScript(SurfUpdateAll);
    g.set_chrpixelselection(krl::Value::Array({12, 9, 3, 2}));
    g.set_lastcontextselection(CHR_CONTEXT);
    g.set_drawwhere(qor::drawn::CHR);
    krl::CallScript(SaveTrue);
}

Image AsImage(const std::vector<uint8_t>& page) { return {128, 128, page}; }

const SelectionRectangle SELECTED{SelectionKind::Pixel, 3, 2, 10, 8};
const SelectionRectangle SQUARE{SelectionKind::Pixel, 3, 2, 8, 8};

struct KeyCase {
    std::vector<int> keys;              // held in this order, the last one pressed last
    std::optional<Transform> expected;  // none: the page stays
};

TEST_F(SelectionCommands, EachCommandKeyWithItsExactModifiersTransformsTheSelectionOnce)
{
    static const std::vector<KeyCase> cases{
        {{qor::key::LEFT}, Transform::ShiftLeft},
        {{qor::key::RIGHT}, Transform::ShiftRight},
        {{qor::key::DOWN}, Transform::ShiftDown},
        {{qor::key::UP}, Transform::ShiftUp},
        {{qor::key::SHIFT, qor::key::RIGHT}, Transform::FlipH},
        {{qor::key::SHIFT, qor::key::UP}, Transform::FlipV},
        {{qor::key::CTRL, qor::key::RIGHT}, Transform::RotateR},
        {{qor::key::CTRL, qor::key::LEFT}, Transform::RotateL},
        {{qor::key::CTRL, qor::key::SHIFT, qor::key::RIGHT}, std::nullopt},
        {{qor::key::ALT, qor::key::SHIFT, qor::key::UP}, std::nullopt},
        {{qor::key::CTRL, qor::key::UP}, std::nullopt},
        {{qor::key::CTRL, qor::key::DOWN}, std::nullopt},
    };
    static size_t at = 0;
    static std::vector<uint8_t> before;
    at = 0;
    ExpectCleanRun(Run([](int frame) {
        constexpr int STEP = 8;
        const int phase = frame % STEP;
        const KeyCase& c = cases[at];
        if (phase == 0) {
            SeedChrSelection();
        } else if (phase == 2) {
            before = Page();
            for (const int key : c.keys)
                PressKey(key);
        } else if (phase == 4) {
            for (const int key : c.keys)
                ReleaseKey(key);
            const auto& rect = c.expected && qor::tools::IsRotation(*c.expected) ? SQUARE : SELECTED;
            const std::vector<uint8_t> expected
                = c.expected ? qor::tools::Transformed(AsImage(before), rect, *c.expected).rgba : before;
            EXPECT_EQ(Page(), expected) << "case " << at;
        } else if (phase == 6) {
            if (c.expected)
                krl::CallScript(Undo);
        } else if (phase == 7) {
            EXPECT_EQ(Page(), before) << "one undo level, case " << at;
            ++at;
        }
        return at < cases.size() && frame < 400;
    }));
    EXPECT_EQ(at, cases.size()) << "every case ran";
}

TEST_F(SelectionCommands, ACommandWithoutAPressOnEitherCanvasWritesNothing)
{
    ExpectCleanRun(RunInFrame([] {
        SeedChrSelection();
        krl::CallScript(ChrChanged, -1);
        g.set_drawwhere(0);
        const std::vector<uint8_t> before = Page();
        krl::CallScript(RunShiftLeft);
        krl::CallScript(RunRotateR);
        EXPECT_EQ(Page(), before);
        EXPECT_EQ(g.chrchanged(), -1);
        // A press on the sprite view counts as neither canvas too.
        g.set_drawwhere(2);
        krl::CallScript(RunFlipH);
        EXPECT_EQ(Page(), before);
        // A press on the nametable still transforms the CHR selection in its own view.
        g.set_drawwhere(1);
        krl::CallScript(RunFlipH);
        EXPECT_EQ(Page(), qor::tools::Transformed(AsImage(before), SELECTED, Transform::FlipH).rgba);
    }));
}

// Cells 0 and 1 show tiles A = 1 and B = 2: a flip of the two cells mirrors B into A and A into B.
TEST_F(SelectionCommands, AFlipOnTheNametableWritesTheShownTilesMirrored)
{
    ExpectCleanRun(RunInFrame([] {
        SeedChrSelection();
        g.set_bgbank(0);
        g.set_active_nam(0);
        krl::CallScript(NamSetTile, 0, 0, 1, krl::Value());
        krl::CallScript(NamSetTile, 1, 0, 2, krl::Value());
        g.set_namtileselection(krl::Value::Array({0, 0, 1, 0}));
        g.set_nampixelselection(krl::Value::Array({-1, -1, -1, -1}));
        krl::CallScript(GetAllSelectedNamTiles);
        g.set_lastcontextselection(0);
        g.set_drawwhere(1);
        g.set_drawpixeltoggle(true);
        g.set_drawattrtoggle(false);
        const std::vector<uint8_t> before = Page();
        krl::CallScript(RunFlipH);
        const std::vector<uint8_t> after = Page();
        auto pixel = [](const std::vector<uint8_t>& page, int tile, int x, int y) {
            return page[static_cast<size_t>(((tile / 16 * 8 + y) * 128 + tile % 16 * 8 + x) * 4)];
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(pixel(after, 1, x, y), pixel(before, 2, 7 - x, y)) << x << "," << y;
                EXPECT_EQ(pixel(after, 2, x, y), pixel(before, 1, 7 - x, y)) << x << "," << y;
            }
        EXPECT_EQ(g.chrchanged(), 0);
    }));
}

struct StampCase {
    const char* name;
    int tool;
    bool autoCopy;
    std::array<int, 4> corners;
    Transform command;
    void (*run)();
};

std::vector<uint8_t> Cropped(const Image& image, const SelectionRectangle& r)
{
    return qor::tools::Crop(image, r.x, r.y, r.w, r.h).rgba;
}

// A stamp copied from another area is there first; the command still transforms the selection's own
// pixels. Afterwards the stamp holds the changed selection when the select tool is active (the copy
// it makes), and keeps the older copy under any other tool.
TEST_F(SelectionCommands, ACommandTransformsTheSelectionsOwnPixelsWhateverAnOlderStampHolds)
{
    static const std::vector<StampCase> cases{
        {"pencil active", PENCIL, true, {12, 9, 3, 2}, Transform::ShiftLeft, [] { krl::CallScript(RunShiftLeft); }},
        {"pencil active, a turn", PENCIL, true, {12, 9, 3, 2}, Transform::RotateR, [] { krl::CallScript(RunRotateR); }},
        {"Auto Copy off", SELECT, false, {12, 9, 3, 2}, Transform::ShiftDown, [] { krl::CallScript(RunShiftDown); }},
        {"a single-pixel selection", SELECT, true, {70, 90, 70, 90}, Transform::ShiftRight,
            [] { krl::CallScript(RunShiftRight); }},
    };
    static const SelectionRectangle older{SelectionKind::Pixel, 40, 40, 21, 17};
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame < 2)
            return true;
        for (const StampCase& c : cases) {
            SCOPED_TRACE(c.name);
            SeedChrSelection();
            krl::CallScript(SurfacesUpdater);
            g.set_chrpixelselection(
                krl::Value::Array({older.x, older.y, older.x + older.w - 1, older.y + older.h - 1}));
            krl::CallScript(StampCopy, false, false);
            EXPECT_EQ(g.stampCopyW(), older.w);
            const Image before = AsImage(Page());
            const Image olderStamp{older.w, older.h, Cropped(before, older)};
            g.set_activetool(c.tool);
            g.set_autocopyselection(c.autoCopy);
            g.set_chrpixelselection(krl::Value::Array({c.corners[0], c.corners[1], c.corners[2], c.corners[3]}));
            const qor::tools::Selections own{{}, {c.corners, {-1, -1, -1, -1}}};
            const auto view = qor::tools::TransformView::Chr;
            const SelectionRectangle selected = *qor::tools::SelectionRect(view, own, false);
            const SelectionRectangle rect = *qor::tools::SelectionRect(view, own, qor::tools::IsRotation(c.command));
            EXPECT_NE(Cropped(before, rect), Cropped(olderStamp, {SelectionKind::Pixel, 0, 0, rect.w, rect.h}))
                << "the older stamp differs from the selection";
            c.run();
            const std::vector<uint8_t> after = Page();
            EXPECT_EQ(after, qor::tools::Transformed(before, rect, c.command).rgba);
            const bool refreshed = c.tool == SELECT;
            const SelectionRectangle stamped = refreshed ? selected : older;
            EXPECT_EQ(g.stampCopyW(), stamped.w);
            EXPECT_EQ(g.stampCopyH(), stamped.h);
            EXPECT_EQ(AppHarness::SurfaceBytes(g.stampBitmapSurf(), stamped.w, stamped.h),
                refreshed ? Cropped(AsImage(after), selected) : olderStamp.rgba);
        }
        return false;
    }));
}

}  // namespace
