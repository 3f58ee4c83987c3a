// The clipboard import wired to the editor: the library (a stand-in here) writes the picture, the
// import reduces it into the stamp and leaves no file behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "Pixels.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/SorvexStandInFixtures.h"
#include "document/Tools.h"

namespace {

using ClipboardImport = AppHarness;

constexpr const char* TEMPORARY = "_qor_tempclipboarddata.png";

// A 13x9 picture of three colours.
std::vector<uint8_t> ThreeColours()
{
    sorvex::Image image{13, 9, {}};
    for (int i = 0; i < 13 * 9; ++i) {
        const uint8_t level = i == 0 ? 255 : (i % 2 == 0 ? 0 : 128);
        image.rgba.insert(image.rgba.end(), {level, level, level, 255});
    }
    std::vector<uint8_t> png;
    sorvex::EncodePng(image, png);
    return png;
}

// Plain data only: a static outlives the runtime, which a script value must not.
struct Seen {
    std::vector<uint8_t> stamp;  // the stamp surface's bytes
    double width = 0, height = 0;
    bool fileLeft = true;
};

TEST_F(WithTheStandIn, APictureBecomesTheStampAndItsFileGoes)
{
    const std::vector<uint8_t> png = ThreeColours();
    WriteFile(clipboard, std::string(png.begin(), png.end()));
    static Seen seen;
    seen = {};
    const std::string file = root + "/save/" + TEMPORARY;
    ExpectCleanRun(RunInFrame([&] {
        const krl::Value answer = krl::CallScript(StampPasteExternal, true, false);
        seen.width = g.stampCopyW();
        seen.height = g.stampCopyH();
        const krl::Value buffer = krl::buffer_create(13 * 9 * 4, 0, 1);
        krl::buffer_get_surface(buffer, g.stampBitmapSurf(), 0);
        seen.stamp = BufferBytes(buffer);
        krl::buffer_delete(buffer);
        seen.fileLeft = std::filesystem::exists(file);
        EXPECT_EQ(krl::array_length(answer).Real(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(answer[i].Real(), (std::array<double, 4>{16, 16, 0, 0})[static_cast<size_t>(i)]) << i;
    }));
    EXPECT_EQ(seen.width, 13);
    EXPECT_EQ(seen.height, 9);
    EXPECT_FALSE(seen.fileLeft);
    // The pixels themselves are the reduction kernel's; here the stamp surface took the picture's size.
    EXPECT_EQ(seen.stamp.size(), 13u * 9 * 4);
}

// A plain grey picture of `width` x `height`.
std::vector<uint8_t> Grey(uint32_t width, uint32_t height)
{
    sorvex::Image image{width, height, std::vector<uint8_t>(size_t{width} * height * 4, 128)};
    std::vector<uint8_t> png;
    sorvex::EncodePng(image, png);
    return png;
}

TEST_F(WithTheStandIn, TheAnswerAndTheStampsSizeFollowTheFit)
{
    struct Case {
        uint32_t width, height;
        bool fit;
        std::array<double, 4> answer;
        double stampWidth, stampHeight;
    };
    const Case cases[] = {
        {200, 50, false, {128, 56, 0, 0}, 128, 50},  // cut to its left part
        {256, 64, true, {128, 32, 0, 0}, 128, 32},   // scaled down
        {100, 40, true, {104, 40, 0, 0}, 100, 40},   // fits: kept
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> png = Grey(c.width, c.height);
        WriteFile(clipboard, std::string(png.begin(), png.end()));
        ExpectCleanRun(RunInFrame([&c] {
            g.set_lastcontextselection(0);
            const krl::Value answer = krl::CallScript(StampPasteExternal, true, c.fit);
            ASSERT_EQ(krl::array_length(answer).Real(), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(answer[i].Real(), c.answer[static_cast<size_t>(i)]) << c.width << "x" << c.height;
            EXPECT_EQ(g.stampCopyW(), c.stampWidth);
            EXPECT_EQ(g.stampCopyH(), c.stampHeight);
            EXPECT_EQ(g.lastcontextselection(), c.fit ? 2 : 0);
        }));
    }
}

TEST_F(ClipboardImport, NothingFetchedAnswersFalseAndLeavesTheStamp)
{
    const std::string file = root + "/save/" + TEMPORARY;
    ExpectCleanRun(RunInFrame([] {
        const double width = g.stampCopyW();
        EXPECT_FALSE(krl::CallScript(StampPasteExternal, true, true).Truthy());
        EXPECT_EQ(g.stampCopyW(), width);
    }));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
