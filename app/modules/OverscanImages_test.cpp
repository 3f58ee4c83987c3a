// The overlay images in the save area's images folder: made when an overlay is first shown, exported
// on the first run, loaded on the next, copied from a default, and a custom file that does not decode
// leaves the built-in image.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "modules/Modules.h"
#include "base/Controller.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 5> CUSTOM_FILES{"spr_overscan_new_custom.png", "spr_overscan_old_custom.png",
    "spr_overscan_reflection_new_custom.png", "spr_overscan_reflection_old_custom.png", "spr_dotmask_custom.png"};
constexpr std::array<int, 5> EXPORTERS{qor::object::obj_pngexportoverscannew, qor::object::obj_pngexportoverscanold,
    qor::object::obj_pngexportoverscanreflectionnew, qor::object::obj_pngexportoverscanreflectionold,
    qor::object::obj_pngexportdotmask};

class OverlayImages : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }

    // The root comes from the harness, so each path a test builds here lies inside the harness's
    // own save area.
    fs::path Images() const { return fs::path(root) / "save" / "images"; }

    // A run that shows the newer CRT's guide over the nametable from its first frame and calls check
    // in its third, when the images are made: the exports are written by then.
    template <typename Check>
    void ShowAnOverlay(Check check)
    {
        // The callback's result keeps the run going: it is true in frames 1 and 2 and false in
        // frame 3, so check runs just before the last frame ends.
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1)
                g.set_overscan(1);
            if (frame == 3)
                check();
            return frame < 3;
        }));
    }
    // A first run with nothing to check. It leaves the exported files in the save area, which the
    // next run of the same test then starts from.
    void StartAndExport()
    {
        ShowAnOverlay([] {});
    }

    // Binary mode keeps the bytes exact, so two images can be compared as strings. A file that
    // cannot be opened gives an empty string.
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are written before the next run starts.
    static void Write(const fs::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

TEST_F(OverlayImages, NoImageIsMadeUntilAnOverlayIsShown)
{
    ExpectCleanRun(Run([](int frame) {
        // In these two variables -1 means that no image has been made yet. It is checked in each
        // of the three frames, as is the absence of exporter instances.
        EXPECT_EQ(g.spr_overscan(), -1);
        EXPECT_EQ(g.spr_dotmask(), -1);
        for (const int exporter : EXPORTERS)
            EXPECT_EQ(krl::instance_number(exporter).Real(), 0);
        return frame < 3;
    }));
    // The folder itself does not wait for an overlay: it is there after the run, but empty.
    EXPECT_TRUE(fs::is_directory(Images()));
    EXPECT_TRUE(fs::is_empty(Images()));
}

TEST_F(OverlayImages, TheFirstShownOverlayExportsFiveEditableImagesAndUsesTheBuiltInsUntilThen)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            g.set_overscan(1);
        if (frame == 2) {
            // The arrays hold the ids the images had when they were made: the built-in ones.
            EXPECT_EQ(g.spr_overscan()[0].Real(), qor::sprite::spr_overscan_new);
            EXPECT_EQ(g.spr_overscan_reflection()[1].Real(), qor::sprite::spr_overscan_reflection_old);
        }
        if (frame == 3) {
            for (const int exporter : EXPORTERS)
                EXPECT_EQ(krl::instance_number(exporter).Real(), 0);
            // By the third frame the variable names another sprite than the built-in one, while
            // the array checked below still holds the id it was filled with.
            EXPECT_NE(g.spr_overscan_new(), qor::sprite::spr_overscan_new);
            EXPECT_EQ(krl::sprite_get_width(g.spr_dotmask()).Real(), 1536);
            EXPECT_EQ(krl::sprite_get_height(g.spr_dotmask()).Real(), 1440);
            EXPECT_EQ(g.spr_overscan()[0].Real(), qor::sprite::spr_overscan_new);
        }
        return frame < 3;
    }));
    for (const char* name : CUSTOM_FILES) {
        const fs::path file = Images() / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        // Eleven is the length of "_custom.png", so "spr_dotmask_custom.png" becomes
        // "spr_dotmask.png". The export writes just the custom name and creates no default beside
        // it.
        EXPECT_FALSE(fs::exists(Images() / (std::string(name).substr(0, std::string(name).size() - 11) + ".png")));
        // The quotes keep the path one shell word, and 2>&1 brings the error text into the report
        // that a failed check prints.
        const std::string command = "pngcheck -v '" + file.string() + "' 2>&1";
        FILE* check = popen(command.c_str(), "r");
        ASSERT_NE(check, nullptr);
        std::string report;
        // The character is held as an int so that EOF stays distinct from a byte of 0xFF.
        for (int c; (c = std::fgetc(check)) != EOF;)
            report += static_cast<char>(c);
        // The status is zero only if pngcheck ran and accepted the file. A machine without the
        // tool fails here too, since the shell then returns a nonzero status.
        EXPECT_EQ(pclose(check), 0) << report;
        EXPECT_NE(report.find("1536 x 1440 image, 32-bit RGB+alpha"), std::string::npos) << report;
    }
}

TEST_F(OverlayImages, TheNextStartLoadsTheFilesAndExportsNothing)
{
    StartAndExport();
    // Read before the second run, so that the last check can tell whether that run changed the
    // file.
    const std::string exported = Read(Images() / CUSTOM_FILES[0]);
    ShowAnOverlay([] {
        for (const int exporter : EXPORTERS)
            EXPECT_EQ(krl::instance_number(exporter).Real(), 0);
        EXPECT_NE(g.spr_overscan_old(), qor::sprite::spr_overscan_old);
        EXPECT_EQ(krl::sprite_get_width(g.spr_overscan_old()).Real(), 1536);
        // On this run the array holds the loaded image's id, unlike on the exporting run, where it
        // keeps the built-in one.
        EXPECT_EQ(g.spr_overscan()[1].Real(), g.spr_overscan_old());
    });
    EXPECT_EQ(Read(Images() / CUSTOM_FILES[0]), exported);
}

TEST_F(OverlayImages, ADefaultAloneIsCopiedAndTheCustomFileWinsOverIt)
{
    StartAndExport();
    // Taken before the rename below, while the bytes are still under the custom name.
    const std::string dotmask = Read(Images() / "spr_dotmask_custom.png");
    // A default beside its custom file: the custom file is loaded (the default is a different image).
    fs::copy_file(Images() / "spr_overscan_new_custom.png", Images() / "spr_overscan_old.png");
    // A default alone: copied to the custom name first.
    fs::rename(Images() / "spr_dotmask_custom.png", Images() / "spr_dotmask.png");
    ShowAnOverlay([] {
        // The copied default counts as the custom file, so no export is started for it.
        EXPECT_EQ(krl::instance_number(qor::object::obj_pngexportdotmask).Real(), 0);
        EXPECT_NE(g.spr_dotmask(), qor::sprite::spr_dotmask);
    });
    // The custom name is back with the same bytes, and the default still has them as well: it was
    // copied, not moved.
    EXPECT_EQ(Read(Images() / "spr_dotmask_custom.png"), dotmask);
    EXPECT_EQ(Read(Images() / "spr_dotmask.png"), dotmask);
    // The default placed here holds the newer CRT's picture. The files still differ, so it was not
    // copied over the existing custom file.
    EXPECT_NE(Read(Images() / "spr_overscan_old_custom.png"), Read(Images() / "spr_overscan_old.png"));
}

TEST_F(OverlayImages, ACustomFileThatDoesNotDecodeLeavesTheBuiltInAndIsKept)
{
    StartAndExport();
    const std::string valid = Read(Images() / "spr_dotmask_custom.png");
    // Two kinds of damage: text that is no image at all, and the first half of a real export,
    // which begins as a valid image and then breaks off.
    for (const std::string& bad : {std::string("not a picture"), valid.substr(0, valid.size() / 2)}) {
        Write(Images() / "spr_dotmask_custom.png", bad);
        ShowAnOverlay([] { EXPECT_EQ(g.spr_dotmask(), qor::sprite::spr_dotmask); });
        EXPECT_NE(Output().find("overlay image not loaded, the built-in one is used: images/spr_dotmask_custom.png"),
            std::string::npos)
            << Output();
        // The bad file is neither deleted nor replaced by a fresh export, so a user's damaged work
        // stays where it was.
        EXPECT_EQ(Read(Images() / "spr_dotmask_custom.png"), bad);
    }
}

TEST_F(OverlayImages, WithoutAnImagesFolderTheBuiltInsAreUsedAndTheLogSaysSo)
{
    // A plain file takes the folder's path, so the directory cannot be created. The stream makes
    // no parent folders, so the save folder has to exist by now.
    Write(Images(), "a file where the folder should be");
    ShowAnOverlay([] {
        EXPECT_EQ(g.spr_overscan_new(), qor::sprite::spr_overscan_new);
        EXPECT_EQ(g.spr_dotmask(), qor::sprite::spr_dotmask);
    });
    EXPECT_NE(Output().find("the images folder cannot be made: the built-in overlays are used"), std::string::npos)
        << Output();
    // The file in the way is left untouched.
    EXPECT_EQ(Read(Images()), "a file where the folder should be");
}

}  // namespace
