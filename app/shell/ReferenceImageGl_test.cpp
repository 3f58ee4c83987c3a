// The reference picture loaded in the drawn editor: a second picture replaces the first, and a file
// that holds no readable picture keeps the shown one and warns.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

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

}  // namespace
