// The frame as it is drawn: the virtual surface read back from OpenGL (Mesa in software on SDL's
// offscreen driver) against the picture the test expects; both are written as PNGs into the build
// folder when they differ.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Graphics_API/Image_TestImages_test.h"
#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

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
    const krl::Value buffer = krl::buffer_create(WIDTH * HEIGHT * 4, buffer_fixed, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    picture.rgba = AppHarness::BufferBytes(buffer);
    krl::buffer_delete(buffer);
    return picture;
}

// Both pictures as PNGs in the folder the test runs in (the build folder), named for the test.
void WritePictures(const std::string& name, const Picture& actual, const Picture& expected)
{
    for (const auto& [suffix, picture] : {std::pair{"actual", &actual}, std::pair{"expected", &expected}}) {
        const Bytes png = EncodePng({picture->width, picture->height, PNG_COLOR_TYPE_RGBA, 8, picture->rgba, {}, {}});
        std::ofstream(name + "_" + suffix + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

// The first frame: grey 40 above the workspace and in the status bar, grey 180 between.
Picture FirstFrame()
{
    Picture picture;
    picture.rgba.resize(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y) {
        const uint8_t grey = y >= 40 && y <= 345 ? 180 : 40;
        for (int x = 0; x < WIDTH; ++x) {
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
    }
    return picture;
}

int Differences(const Picture& actual, const Picture& expected)
{
    int differences = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x)
            differences += actual.At(x, y) == expected.At(x, y) ? 0 : 1;
    }
    return differences;
}

class Present : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
        SetDisplay(1920, 1080);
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
            if (differences != 0)
                WritePictures("first_frame", actual, expected);
        }
        return frame < 2;
    }));
}

}  // namespace
