// The reference picture loaded in the drawn editor: a second picture replaces the first, and a file
// that holds no readable picture keeps the shown one and warns; and the picture drawn at window
// zoom 3, read back: where it lands and how far it reaches, and where it is hidden.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

class ReferenceImageGl : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

void SavePicture(const char* name, int width, int height)
{
    const krl::Value picture = krl::CallScript(SurfaceCreate, width, height);
    krl::surface_set_target(picture);
    krl::draw_clear_alpha(0xFF00FF, 1);
    krl::surface_reset_target();
    krl::surface_save(picture, name);
    krl::CallScript(SurfaceFree, picture);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A 1 x 1 24-bit BMP, which the sprite loader does not read.
std::vector<uint8_t> Bmp()
{
    std::vector<uint8_t> bytes = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
        1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), {0, 0, 255, 0});
    return bytes;
}

TEST_F(ReferenceImageGl, ASecondPictureReplacesTheFirstSprite)
{
    ExpectCleanRun(RunInFrame([] {
        SavePicture("first.png", 256, 240);
        SavePicture("second.png", 64, 32);
        EXPECT_TRUE(krl::CallScript(LoadRefFile, "first.png").Truthy());
        const krl::Value first = g.ref_sprite();
        EXPECT_EQ(krl::sprite_get_width(first).Real(), 256);
        EXPECT_DOUBLE_EQ(g.ref_show(), 0.8);
        g.set_ref_show(0.4);
        EXPECT_TRUE(krl::CallScript(LoadRefFile, "second.png").Truthy());
        EXPECT_FALSE(krl::sprite_exists(first).Truthy());
        EXPECT_EQ(krl::sprite_get_width(g.ref_sprite()).Real(), 64);
        EXPECT_DOUBLE_EQ(g.ref_show(), 0.8);
        EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 0);
    }));
}

TEST_F(ReferenceImageGl, AFileWithNoReadablePictureKeepsTheShownOneAndWarns)
{
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool written;
    } cases[] = {
        {"missing.png", {}, false},
        {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, true},
        {"picture.bmp", Bmp(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static std::string path;
        path = root + "/outside/" + c.name;
        if (c.written)
            WriteBytes(path, c.bytes);
        ExpectCleanRun(RunInFrame([] {
            SavePicture("kept.png", 16, 16);
            krl::CallScript(LoadRefFile, "kept.png");
            const krl::Value kept = g.ref_sprite();
            g.set_ref_show(0.4);
            EXPECT_FALSE(krl::CallScript(LoadRefFile, path).Truthy());
            EXPECT_EQ(g.ref_sprite(), kept.Real());
            EXPECT_TRUE(krl::sprite_exists(kept).Truthy());
            EXPECT_DOUBLE_EQ(g.ref_show(), 0.4);
            EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 1);
        }));
    }
}

// A picture whose last column is blue, whose last row is green and whose other pixels are red,
// saved as a PNG file.
void SaveMarkedPicture(const char* name, int width, int height)
{
    const krl::Value pixels = krl::CallScript(BufferCreate, width * height * 4, buffer_fast, 1);
    krl::BufferBytes view = krl::bytes(pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int at = 4 * (y * width + x);
            view[at] = y < height - 1 && x < width - 1 ? 255 : 0;
            view[at + 1] = y == height - 1 ? 255 : 0;
            view[at + 2] = y < height - 1 && x == width - 1 ? 255 : 0;
            view[at + 3] = 255;
        }
    }
    const krl::Value picture = krl::CallScript(SurfaceCreate, width, height);
    krl::buffer_set_surface(pixels, picture, 0);
    krl::CallScript(BufferDelete, pixels);
    krl::surface_save(picture, name);
    krl::CallScript(SurfaceFree, picture);
}

constexpr int ZOOM = 3, WINDOW_WIDTH = 640 * ZOOM, WINDOW_HEIGHT = 360 * ZOOM;

// The overlay as DrawRefImg leaves it on a clear window-sized surface.
class DrawnReference {
public:
    DrawnReference()
    {
        m_rgba = AppHarness::DrawnBytes(WINDOW_WIDTH, WINDOW_HEIGHT, [] { krl::CallScript(DrawRefImg); });
    }
    // 'R', 'G' or 'B' for the picture's colours, '.' for nothing drawn, '?' for anything else.
    char At(int x, int y) const
    {
        const size_t at = 4 * (size_t(y) * WINDOW_WIDTH + size_t(x));
        const uint8_t r = m_rgba[at], gr = m_rgba[at + 1], b = m_rgba[at + 2], a = m_rgba[at + 3];
        if (a == 0)
            return '.';
        if (a == 255 && r + gr + b == 255)
            return r == 255 ? 'R' : gr == 255 ? 'G' : 'B';
        return '?';
    }
    bool Empty() const
    {
        for (size_t at = 3; at < m_rgba.size(); at += 4)
            if (m_rgba[at] != 0)
                return false;
        return true;
    }

private:
    std::vector<uint8_t> m_rgba;
};

// The editor's views as the cases start from: nothing scrolled, the nametable view at zoom 1, the CHR
// view at 2, the overlay opaque over the nametable module.
void ShowOpaque(const char* picture, bool overChr)
{
    krl::CallScript(LoadRefFile, picture);
    g.set_zoom(ZOOM);
    g.set_currentmodule(1);
    g.set_contextlayer(0);
    g.set_overscan(0);
    g.set_viewx(0);
    g.set_viewy(0);
    g.set_viewz(1);
    g.set_viewchrx(0);
    g.set_viewchry(0);
    g.set_viewchrz(2);
    g.set_ref_show(1);
    g.set_ref_chr(overChr);
}

// Each picture's drawn extent in window pixels from the view's corner, and its marked last column
// and row seen at the extent's edges: a canvas-sized picture is drawn whole and unscaled; one pixel
// wider it shrinks by 256 / 257, its last column still at the canvas's right edge and its height
// short of the canvas's; twice as wide and half as tall, it shrinks by the width ratio; over the CHR
// view a picture as tall as the canvas is wide is drawn unscaled, the region a square.
TEST_F(ReferenceImageGl, AtZoomThreeThePictureFitsTheCanvasOrShrinksByItsRatio)
{
    struct Case {
        const char* name;
        int width, height;
        bool overChr;
        int drawnWidth, drawnHeight;
    };
    static const Case cases[] = {
        {"canvas.png", 256, 240, false, 768, 720},
        {"wider.png", 257, 240, false, 768, 717},
        {"wide.png", 512, 120, false, 768, 180},
        {"square.png", 256, 256, true, 768, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static const Case* current;
        current = &c;
        ExpectCleanRun(RunInFrame([] {
            SaveMarkedPicture(current->name, current->width, current->height);
            ShowOpaque(current->name, current->overChr);
            ASSERT_EQ(g.canvaswid(), 256);
            const int left = ZOOM * krl::Value(current->overChr ? g.middle_area_x() : g.workspace_x()).Int();
            const int top = ZOOM * krl::ToInt(g.workspace_y());
            const int right = left + current->drawnWidth - 1, bottom = top + current->drawnHeight - 1;
            const int middle = top + current->drawnHeight / 2;
            const DrawnReference drawn;
            EXPECT_EQ(drawn.At(left, top), 'R');
            EXPECT_EQ(drawn.At(right - 3, middle), 'R');
            EXPECT_EQ(drawn.At(right, middle), 'B');
            EXPECT_EQ(drawn.At(right + 1, middle), '.');
            EXPECT_EQ(drawn.At(left - 1, middle), '.');
            EXPECT_EQ(drawn.At(left + 10, bottom), 'G');
            EXPECT_EQ(drawn.At(left + 10, bottom + 1), '.');
            EXPECT_EQ(drawn.At(left + 10, top - 1), '.');
        }));
    }
}

// A scroll of d canvas pixels moves the picture d x 3 window pixels; the part scrolled off the view's
// corner is cut.
TEST_F(ReferenceImageGl, AScrollOfDMovesThePictureByDTimesTheZoom)
{
    ExpectCleanRun(RunInFrame([] {
        SaveMarkedPicture("canvas.png", 256, 240);
        ShowOpaque("canvas.png", false);
        constexpr int D = 10;
        g.set_viewx(D);
        g.set_viewy(D);
        const int left = ZOOM * krl::ToInt(g.workspace_x()), top = ZOOM * krl::ToInt(g.workspace_y());
        const int right = left + 768 - 1 - ZOOM * D, bottom = top + 720 - 1 - ZOOM * D;
        const DrawnReference drawn;
        EXPECT_EQ(drawn.At(left, top), 'R');
        EXPECT_EQ(drawn.At(left - 1, top), '.');
        EXPECT_EQ(drawn.At(right, top + 100), 'B');
        EXPECT_EQ(drawn.At(right + 1, top + 100), '.');
        EXPECT_EQ(drawn.At(left + 100, bottom), 'G');
        EXPECT_EQ(drawn.At(left + 100, bottom + 1), '.');
    }));
}

// Under a popup, under the overscan overlay and in a module other than the nametable and OAM ones
// nothing is drawn; the OAM module shows it as the nametable module does.
TEST_F(ReferenceImageGl, HiddenUnderAPopupUnderTheOverscanOverlayAndInOtherModules)
{
    ExpectCleanRun(RunInFrame([] {
        SaveMarkedPicture("canvas.png", 256, 240);
        ShowOpaque("canvas.png", false);
        EXPECT_FALSE(DrawnReference().Empty());
        g.set_currentmodule(2);
        EXPECT_FALSE(DrawnReference().Empty());
        g.set_contextlayer(-1);
        EXPECT_TRUE(DrawnReference().Empty()) << "under a popup";
        g.set_contextlayer(0);
        g.set_overscan(1);
        EXPECT_TRUE(DrawnReference().Empty()) << "under the overscan overlay";
        g.set_overscan(0);
        for (const int module : {3, 4, 5}) {
            g.set_currentmodule(module);
            EXPECT_TRUE(DrawnReference().Empty()) << "module " << module;
        }
        g.set_currentmodule(1);
        EXPECT_FALSE(DrawnReference().Empty()) << "back on the nametable module";
    }));
}

}  // namespace
