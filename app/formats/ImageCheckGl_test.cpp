// The picture check drawn and read back: a picture over the black canvas, one log line for each
// area of more than four colours, the document and the flags untouched.

#include <gtest/gtest.h>

#include <string>

#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

class ImageCheckGl : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

void Square(int x, int y, int size, int red, int green, int blue)
{
    krl::draw_set_colour(krl::make_colour_rgb(red, green, blue));
    krl::draw_rectangle(x, y, x + size - 1, y + size - 1, false);
}

TEST_F(ImageCheckGl, FiveColoursInAnAreaAreLoggedAndNothingElseChanges)
{
    ExpectCleanRun(RunInFrame([] {
        // 64 x 48: area (3, 2) in five colours, area (1, 0) in four, the rest black.
        const krl::Value picture = krl::CallScript(SurfaceCreate, 64, 48);
        krl::surface_set_target(picture);
        krl::draw_clear_alpha(0, 1);
        Square(48, 32, 8, 255, 0, 0);
        Square(56, 32, 8, 0, 255, 0);
        Square(48, 40, 8, 0, 0, 255);
        Square(56, 40, 8, 255, 255, 0);
        Square(60, 44, 2, 255, 255, 255);
        Square(16, 0, 8, 255, 0, 0);
        Square(24, 0, 8, 0, 255, 0);
        Square(16, 8, 8, 0, 0, 255);
        krl::surface_reset_target();
        krl::surface_save(picture, "check.png");
        krl::CallScript(SurfaceFree, picture);
        g.set_save(false);
        g.set_qorunsaved(false);
        const krl::Value result = krl::CallScript(ConvertImageFile, "check.png");
        EXPECT_FALSE(result.Truthy());
        EXPECT_FALSE(g.save());
        EXPECT_FALSE(g.qorunsaved());
    }));
    const std::string output = Output();
    EXPECT_NE(output.find("too many colors on attribute , 3, 2"), std::string::npos) << output;
    EXPECT_EQ(output.find("too many colors on attribute , 1, 0"), std::string::npos);
}

// A BMP, which the sprite loader does not read, and a damaged PNG: reported, nothing drawn.
TEST_F(ImageCheckGl, APictureTheLoaderCannotReadIsReported)
{
    WriteFile(root + "/save/sheet.bmp", std::string("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14));
    WriteFile(root + "/save/damaged.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    ExpectCleanRun(RunInFrame([] {
        for (const char* file : {"sheet.bmp", "damaged.png"}) {
            SCOPED_TRACE(file);
            g.set_warning_txt("");
            EXPECT_FALSE(krl::CallScript(ConvertImageFile, file).Truthy());
            EXPECT_NE(std::string(g.warning_txt()).find(file), std::string::npos);
        }
    }));
    EXPECT_EQ(Output().find("too many colors"), std::string::npos);
}

}  // namespace
