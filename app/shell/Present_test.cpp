// The frame as it is drawn: the virtual surface read back from OpenGL (Mesa in software on SDL's
// offscreen driver) against the picture the test expects; both are written as PNGs into the build
// folder when they differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_TestImages_test.h"
#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// An RGBA picture of the surface's size.
struct Picture {
    int width = WIDTH;
    int height = HEIGHT;
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const
    {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }
};

// The surface's pixels, by a buffer the size of the surface.
Picture ReadSurface(int surface)
{
    Picture picture;
    picture.rgba = AppHarness::SurfaceBytes(surface, WIDTH, HEIGHT);
    return picture;
}

// The window's picture as the last frame presented it: the back buffer read back, opaque.
Picture ReadWindow(int width, int height)
{
    Picture picture{width, height, {}};
    uint8_t* pixels = Graphics::ReadPixels(Graphics::BackBufferTexture(), 0, 0, width, height);
    if (pixels == nullptr)
        return picture;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    MemoryManager_Free(pixels);
    return picture;
}

// Both pictures as PNGs beside the test program (in the build folder), named for the test.
void WritePictures(const std::string& name, const Picture& actual, const Picture& expected)
{
    for (const auto& [suffix, picture] : {std::pair{"actual", &actual}, std::pair{"expected", &expected}}) {
        const Bytes png = EncodePng({picture->width, picture->height, PNG_COLOR_TYPE_RGBA, 8, picture->rgba, {}, {}});
        std::ofstream(std::filesystem::canonical("/proc/self/exe").parent_path() / (name + "_" + suffix + ".png"),
            std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

// The handle bar's texts start at (16, 2) and stay inside the bar's rows.
bool InHandleTexts(int x, int y) { return x >= 16 && y >= 2 && y <= 12; }

// The grey of a row of the first frame: the handle bar grey 180, grey 40 down to the workspace, the
// workspace grey 180, and the status bar (10, 10, 10).
constexpr int STATUS_BAR_TOP = 346;

uint8_t FirstFrameGrey(int y)
{
    if (y <= 12 || (y >= 40 && y <= 345))
        return 180;
    return y >= STATUS_BAR_TOP ? 10 : 40;
}

// The first frame outside the handle bar's texts.
Picture FirstFrame()
{
    Picture picture;
    picture.rgba.resize(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        const uint8_t grey = FirstFrameGrey(y);
        for (int x = 0; x < WIDTH; ++x) {
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
    }
    return picture;
}

// The rectangles of the frame's buttons, which draw over the bars.
struct Rectangle {
    double x, y, width, height;
};

std::vector<Rectangle> Buttons()
{
    std::vector<Rectangle> rectangles;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        rectangles.push_back({button.Member("x").Real(), button.Member("y").Real(),
            button.Member("sprite_width").Real(), button.Member("sprite_height").Real()});
    }
    return rectangles;
}

bool OnAButton(const std::vector<Rectangle>& buttons, int x, int y)
{
    for (const Rectangle& r : buttons) {
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
            return true;
    }
    return false;
}

// The toolbar and its option-bar label, which their own read-back checks.
bool OnTheToolbar(int x, int y)
{
    return x >= g.margin() && x < g.workspace_x() && y >= g.workspace_y() && y < g.tooloptions_y() + 32;
}

// The start-up module's views, the palette panel below them and the separators, which their own
// read-backs check.
std::vector<Rectangle> ModuleViews()
{
    std::vector<Rectangle> views{{g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()},
        {g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h()},
        {0, g.nam_area_d(), WIDTH, STATUS_BAR_TOP - g.nam_area_d()}};
    for (int n = 0; n < krl::instance_number(qor::object::obj_separator).Int(); ++n) {
        const krl::Value bar = krl::instance_find(qor::object::obj_separator, n);
        // A filled rectangle covers the pixels whose centres lie from its first corner to one past
        // its second: a bar at a half pixel covers the pixel it starts in.
        const double left = std::ceil(bar.Member("left").Real() - 0.5), top = std::ceil(bar.Member("top").Real() - 0.5);
        const double right = std::floor(bar.Member("right").Real() + 0.5),
                     bot = std::floor(bar.Member("bot").Real() + 0.5);
        views.push_back({left, top, right - left + 1, bot - top + 1});
    }
    return views;
}

// Differences outside the handle bar's texts, the buttons, the module's views and the toolbar.
int Differences(const Picture& actual, const Picture& expected)
{
    std::vector<Rectangle> buttons = Buttons();
    const std::vector<Rectangle> views = ModuleViews();
    buttons.insert(buttons.end(), views.begin(), views.end());
    int differences = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool skipped = InHandleTexts(x, y) || OnAButton(buttons, x, y) || OnTheToolbar(x, y);
            differences += skipped || actual.At(x, y) == expected.At(x, y) ? 0 : 1;
        }
    }
    return differences;
}

// Pixels of the handle bar's text area that are not the bar's grey: the drawn texts.
int HandleTextPixels(const Picture& actual)
{
    int pixels = 0;
    for (int y = 2; y <= 12; ++y) {
        for (int x = 16; x < WIDTH; ++x)
            pixels += actual.At(x, y) == (Rgb{180, 180, 180}) ? 0 : 1;
    }
    return pixels;
}

class Present : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
        SetDisplay(1920, 1200);
    }
};

TEST_F(Present, TheFirstFrameIsTheWorkspaceBetweenTheBars)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 2) {
            const Picture actual = ReadSurface(g.virtualappsurf());
            const Picture expected = FirstFrame();
            const int differences = Differences(actual, expected);
            EXPECT_EQ(differences, 0);
            EXPECT_GT(HandleTextPixels(actual), 0);
            if (differences != 0)
                WritePictures("first_frame", actual, expected);
        }
        return frame < 2;
    }));
}

// The controller draws the workspace first: the module's views and widgets, made later, draw over it.
TEST_F(Present, TheModuleViewsAndWidgetsDrawOverTheWorkspace)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 2) {
            const Picture actual = ReadSurface(g.virtualappsurf());
            const auto covered = [&](const Rectangle& r) {
                for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
                    for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x)
                        if (actual.At(x, y) != (Rgb{180, 180, 180}))
                            return false;
                return true;
            };
            const std::vector<Rectangle> buttons = Buttons();
            EXPECT_FALSE(buttons.empty());
            for (const Rectangle& button : buttons)
                EXPECT_FALSE(covered(button)) << "the button at " << button.x << ", " << button.y;
            EXPECT_FALSE(covered({g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h()})) << "the CHR view";
        }
        return frame < 2;
    }));
}

TEST_F(Present, TheLogoSitsTwoSurfacePixelsInAtHalfTheZoom)
{
    SetDisplay(1366, 768);
    ExpectCleanRun(Run([](int frame) {
        if (frame == 3) {
            const Picture window = ReadWindow(1280, 720);
            EXPECT_FALSE(window.rgba.empty());
            if (window.rgba.empty())
                return false;
            // The logo's top row starts with three see-through pixels, then its frame; the handle
            // bar's grey shows through and beside it.
            EXPECT_EQ(window.At(4, 4), (Rgb{180, 180, 180}));
            EXPECT_EQ(window.At(7, 4), (Rgb{0x1c, 0x1c, 0x1c}));
            EXPECT_EQ(window.At(4 + 2, 4 + 4), (Rgb{0xe8, 0xe8, 0xe8}));
            EXPECT_EQ(window.At(4 + 12, 4 + 16), (Rgb{0x2c, 0x2c, 0x3c}));
            EXPECT_EQ(window.At(4 + 8, 4 + 17), (Rgb{0xd8, 0x48, 0x30}));
            EXPECT_EQ(window.At(4 + 24, 4 + 16), (Rgb{180, 180, 180}));
            // It ends above the menu row, so the "F" of "File" shows whole.
            EXPECT_LE(4 + 22, g.handle_height() * 2);
            // Inside the CHR view the window shows the surface's pixel enlarged.
            EXPECT_EQ(window.At(600, 300), ReadSurface(g.virtualappsurf()).At(300, 150));
        }
        return frame < 3;
    }));
}

// The window's picture by the grid rule, for the nametable view of the first frame scrolled to its
// corner: the picture beneath `base` scaled by the zoom, then per line set (pixel, tile, attribute;
// rows, then columns) each line pixel inverted by the line's colour, src (1 - dst) + dst (1 - src),
// and last the picture beneath laid over the view at alpha 0.6.
struct GridCase {
    double zoom;
    double view;
    double showgrid;
};

std::vector<double> Channels(double colour)
{
    const auto bits = static_cast<uint32_t>(colour);
    return {(bits & 0xFF) / 255.0, ((bits >> 8) & 0xFF) / 255.0, ((bits >> 16) & 0xFF) / 255.0};
}

Picture ExpectedGrid(const Picture& surface, const GridCase& c, int width, int height)
{
    const int z = static_cast<int>(c.zoom);
    const int v = static_cast<int>(c.view);
    Picture window{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
    std::vector<double> lines(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb p = surface.At(x / z, y / z);
            double* to = &lines[(static_cast<size_t>(y) * width + x) * 3];
            to[0] = p.r / 255.0;
            to[1] = p.g / 255.0;
            to[2] = p.b / 255.0;
        }
    }
    const int left = 35 * z, top = 42 * z, right = (35 + 256) * z, bottom = (42 + 240) * z;
    const auto invert = [&](int x, int y, const std::vector<double>& colour) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        double* to = &lines[(static_cast<size_t>(y) * width + x) * 3];
        for (int i = 0; i < 3; ++i)
            to[i] = colour[i] * (1 - to[i]) + to[i] * (1 - colour[i]);
    };
    // With the view at its corner the tile set keeps the lines at odd multiples of the tile step. A
    // line from one edge to the other fills the pixels after its start up to its end, as GL
    // rasterises a line between pixel corners.
    const auto lineSet = [&](int step, double colour, bool alternate) {
        const std::vector<double> rgb = Channels(colour);
        for (int k = 1; top + k * step < bottom; ++k) {
            if (!alternate || k % 2 == 1)
                for (int x = left + 1; x <= right; ++x)
                    invert(x, top + k * step, rgb);
        }
        for (int k = 1; left + k * step < right; ++k) {
            if (!alternate || k % 2 == 1)
                for (int y = top + 1; y <= bottom; ++y)
                    invert(left + k * step, y, rgb);
        }
    };
    if (c.showgrid == 1) {
        if (v > 4)
            lineSet(z * v, v > 8 ? g.c_qormidbg() : g.c_qorfarbg(), false);
        lineSet(8 * z * v, v > 4 ? g.c_qorclosebg() : g.c_qormidbg(), true);
    }
    lineSet(16 * z * v, g.c_brightesttext(), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb beneath = surface.At(x / z, y / z);
            const bool covered = x >= left && x < right && y >= top && y < bottom;
            const double* line = &lines[(static_cast<size_t>(y) * width + x) * 3];
            uint8_t* to = &window.rgba[(static_cast<size_t>(y) * width + x) * 4];
            const uint8_t original[3] = {beneath.r, beneath.g, beneath.b};
            for (int i = 0; i < 3; ++i) {
                const double drawn = line[i] * 255;
                to[i] = static_cast<uint8_t>(std::lround(covered ? 0.6 * original[i] + 0.4 * drawn : drawn));
            }
        }
    }
    return window;
}

// Pixels that differ outside the logo (2 surface pixels in, 16 across at half the zoom); a pixel
// that the grid blends may be 1 off in a channel.
int GridDifferences(const Picture& actual, const Picture& expected, const Picture& unblended, int zoom)
{
    const int logoEnd = 18 * zoom;
    int differences = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (x < logoEnd && y < logoEnd)
                continue;
            const Rgb a = actual.At(x, y);
            const Rgb e = expected.At(x, y);
            const int tolerance = e == unblended.At(x, y) ? 0 : 1;
            if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance || std::abs(a.b - e.b) > tolerance) {
                ++differences;
            }
        }
    }
    return differences;
}

// The window as the first frame shows it without any grid.
Picture Unblended(const Picture& surface, int zoom, int width, int height)
{
    Picture window{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb p = surface.At(x / zoom, y / zoom);
            uint8_t* to = &window.rgba[(static_cast<size_t>(y) * width + x) * 4];
            to[0] = p.r;
            to[1] = p.g;
            to[2] = p.b;
        }
    }
    return window;
}

// The grid of the nametable view in module 12 (which has no CHR view), over the window's part that
// the offscreen driver keeps: its drawing surface stays at the size the window opened with.
void ExpectGrid(const GridCase& c, int width, int height, const std::string& name)
{
    const Picture surface = ReadSurface(g.virtualappsurf());
    const Picture window = ReadWindow(width, height);
    const Picture expected = ExpectedGrid(surface, c, width, height);
    const int zoom = static_cast<int>(c.zoom);
    const int differences = GridDifferences(window, expected, Unblended(surface, zoom, width, height), zoom);
    EXPECT_EQ(differences, 0) << name;
    if (differences != 0)
        WritePictures(name, window, expected);
}

TEST_F(Present, TheFirstFramesSixteenPixelGridAtZoomThree)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            g.set_currentmodule(12);
        if (frame == 3)
            ExpectGrid({3, 1, 2}, WIDTH, HEIGHT, "grid_first_frame");
        return frame < 3;
    }));
}

TEST_F(Present, TheGridsOfEachViewZoom)
{
    SetDisplay(1024, 768);
    for (const double view : {4, 8, 16}) {
        ExpectCleanRun(Run([view](int frame) {
            if (frame == 1) {
                g.set_currentmodule(12);
                g.set_showgrid(1);
                g.set_viewz(view);
            }
            if (frame == 3)
                ExpectGrid({1, view, 1}, WIDTH, HEIGHT, "grid_view_zoom_" + std::to_string(static_cast<int>(view)));
            return frame < 3;
        }));
    }
}

// The bounds of the open menu's entries (button type 3), in interface pixels; none without one.
Rectangle MenuColumn()
{
    double left = 1e9, top = 1e9, right = -1, bottom = -1;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button.Member("type").Real() != 3)
            continue;
        const double x = button.Member("x").Real(), y = button.Member("y").Real();
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + button.Member("sprite_width").Real());
        bottom = std::max(bottom, y + button.Member("sprite_height").Real());
    }
    return right < 0 ? Rectangle{} : Rectangle{left, top, right - left, bottom - top};
}

// Pixels of rectangle `r` (window pixels at zoom 1) in which two pictures differ.
int DifferencesIn(const Picture& a, const Picture& b, const Rectangle& r)
{
    int differences = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
        for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x)
            differences += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return differences;
}

// The titles of the menu bar's drop-downs (button type 0).
std::vector<std::string> MenuTitles()
{
    std::vector<std::string> titles;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button.Member("type").Real() == 0)
            titles.push_back(button.Member("text").Text());
    }
    return titles;
}

void OpenMenu(const std::string& title)
{
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button.Member("type").Real() == 0 && button.Member("text").Text() == title) {
            AppHarness::MoveMouse(button.Member("x").Int() + 4, button.Member("y").Int() + 4);
            AppHarness::PressMouse();
        }
    }
}

// An open menu is a layer over the main interface, which the nametable and CHR grids belong to: on
// the sprite tab they go while any menu is open and come back when Escape closes it. The sprite
// memory grid stays, and no grid line lies over a menu's entries (File's column covers the nametable
// view's upper part). At zoom 1 the window shows the whole interface.
TEST_F(Present, AnOpenMenuHidesTheViewGridsUntilItCloses)
{
    SetDisplay(1024, 768);
    std::vector<std::string> titles;
    ExpectCleanRun(Run([&](int) {
        titles = MenuTitles();
        return false;
    }));
    ASSERT_FALSE(titles.empty());
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        Picture shown;
        ExpectCleanRun(Run([&](int frame) {
            const Rectangle nametable{g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()};
            const Rectangle chr{g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h()};
            const Rectangle picker{g.oamp_x(), g.palette_y(), 256, 16};
            const auto plain = [] { return Unblended(ReadSurface(g.virtualappsurf()), 1, WIDTH, HEIGHT); };
            if (frame == 1) {
                krl::CallScript(BtScrModuleOam);
                g.set_showgrid(1);
            }
            if (frame == 3) {
                shown = ReadWindow(WIDTH, HEIGHT);
                EXPECT_GT(DifferencesIn(shown, plain(), nametable), 0) << "the nametable grid before the menu";
                EXPECT_GT(DifferencesIn(shown, plain(), chr), 0) << "the CHR grid before the menu";
                OpenMenu(title);
            }
            if (frame == 4)
                ReleaseMouse();
            if (frame == 6) {
                const Rectangle column = MenuColumn();
                EXPECT_GT(column.width, 0) << "the menu is open";
                const Picture window = ReadWindow(WIDTH, HEIGHT);
                EXPECT_EQ(DifferencesIn(window, plain(), nametable), 0) << "the nametable grid under the menu";
                EXPECT_EQ(DifferencesIn(window, plain(), chr), 0) << "the CHR grid under the menu";
                EXPECT_EQ(DifferencesIn(window, plain(), column), 0) << "the menu's entries";
                EXPECT_GT(DifferencesIn(window, plain(), picker), 0) << "the sprite memory grid under the menu";
                if (DifferencesIn(window, plain(), nametable) + DifferencesIn(window, plain(), column) != 0)
                    WritePictures("grid_with_menu_" + title, window, plain());
                PressKey(qor::key::ESCAPE);
            }
            if (frame == 7)
                ReleaseKey(qor::key::ESCAPE);
            if (frame == 9) {
                EXPECT_EQ(MenuColumn().width, 0) << "Escape closed the menu";
                const Picture window = ReadWindow(WIDTH, HEIGHT);
                EXPECT_EQ(DifferencesIn(window, shown, nametable), 0) << "the nametable grid after the menu";
                EXPECT_EQ(DifferencesIn(window, shown, chr), 0) << "the CHR grid after the menu";
            }
            return frame < 9;
        }));
    }
}

// The grids lay the drawing surface itself over their lines: no surface comes or goes in a frame,
// and the grid stays right frame after frame.
TEST_F(Present, TheGridsMakeNoSurfaceOfTheirOwn)
{
    int surfaces = -1;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1)
            g.set_currentmodule(12);
        if (frame == 3)
            surfaces = krl::ds_list_size(g.surfaces()).Int();
        if (frame == 7) {
            EXPECT_EQ(krl::ds_list_size(g.surfaces()).Int(), surfaces);
            ExpectGrid({3, 1, 2}, WIDTH, HEIGHT, "grid_in_a_later_frame");
        }
        return frame < 7;
    }));
}

TEST_F(Present, NoGridAndNoSurfaceWithTheGridOff)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            g.set_showgrid(0);
        if (frame == 3) {
            const Picture surface = ReadSurface(g.virtualappsurf());
            const Picture window = ReadWindow(WIDTH, HEIGHT);
            const Picture plain = Unblended(surface, 3, WIDTH, HEIGHT);
            EXPECT_EQ(GridDifferences(window, plain, plain, 3), 0);
            const int surfaces = krl::ds_list_size(g.surfaces()).Int();
            krl::CallScript(DrawGrid);
            EXPECT_EQ(krl::ds_list_size(g.surfaces()).Int(), surfaces);
        }
        return frame < 3;
    }));
}

// The grids lie over the window's picture, so they would lie over whatever covers their views: a
// popup over the sprite module (its sprite memory grid), the library panel where the CHR view was.
TEST_F(Present, NoGridOverAPopupOrTheLibraryPanel)
{
    struct Case {
        const char* name;
        void (*cover)();
    };
    const Case cases[] = {
        {"misaligned_sprite_popup",
            [] {
                krl::CallScript(BtScrModuleOam);
                krl::CallScript(CreatePopup, qor::object::obj_misalignedsprite);
            }},
        {"library_panel",
            [] {
                krl::CallScript(BtScrModuleChr);
                krl::CallScript(BtScrLibrariesToggle);
            }},
    };
    for (const Case& covered : cases) {
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                g.set_showgrid(1);
                covered.cover();
            }
            if (frame == 4) {
                const int zoom = static_cast<int>(g.zoom());
                const Picture plain = Unblended(ReadSurface(g.virtualappsurf()), zoom, zoom * WIDTH, zoom * HEIGHT);
                const Picture window = ReadWindow(zoom * WIDTH, zoom * HEIGHT);
                const int differences = GridDifferences(window, plain, plain, zoom);
                EXPECT_EQ(differences, 0) << covered.name;
                if (differences != 0)
                    WritePictures(std::string("grid_over_") + covered.name, window, plain);
            }
            return frame < 4;
        }));
    }
}

TEST_F(Present, ThePageSurfacesMirrorTheirBuffersAndALostOneIsMadeAgain)
{
    ExpectCleanRun(Run([](int frame) {
        const auto mirrors = [] {
            const krl::Value buffer = krl::buffer_create(128 * 128 * 4, buffer_fixed, 1);
            krl::buffer_get_surface(buffer, g.chr0surf(), 0);
            const bool same = BufferBytes(buffer) == BufferBytes(g.buffer_chr0_rgba());
            krl::buffer_delete(buffer);
            return same;
        };
        if (frame == 2) {
            EXPECT_TRUE(mirrors());
            krl::surface_free(g.chr0surf());
        }
        if (frame == 3) {
            EXPECT_TRUE(krl::surface_exists(g.chr0surf()).Truthy());
            EXPECT_TRUE(mirrors());
        }
        return frame < 3;
    }));
}

// A guide image of 768 x 720 (three image pixels per NES pixel) at view zoom 2 and window zoom 3:
// its part of 384 x 360 image pixels is drawn at scale 2, filling the view's 768 x 720 window pixels.
TEST_F(Present, AnOverlayImageIsStretchedOverTheNesScreen)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 2) {
            const krl::Value surface = krl::surface_create(768, 720);
            krl::surface_set_target(surface);
            krl::draw_clear_alpha(0x3070D0, 1);
            krl::surface_reset_target();
            const krl::Value guide = krl::sprite_create_from_surface(surface, 0, 0, 768, 720, false, false, 0, 0);
            krl::surface_free(surface);
            g.set_spr_overscan(krl::Value::Array({guide, guide}));
            g.set_overscan(1);
            g.set_viewz(2);
            g.set_showgrid(0);
        }
        if (frame == 4) {
            const Picture window = ReadWindow(WIDTH, HEIGHT);
            const Rgb guide{0xD0, 0x70, 0x30};
            for (const auto& [x, y] : {std::pair{105, 126}, std::pair{639, 359}, std::pair{300, 200}})
                EXPECT_EQ(window.At(x, y), guide) << x << "," << y;
            EXPECT_EQ(window.At(104, 200), (Rgb{180, 180, 180}));
            EXPECT_EQ(window.At(300, 125), (Rgb{180, 180, 180}));
        }
        return frame < 4;
    }));
}

}  // namespace
