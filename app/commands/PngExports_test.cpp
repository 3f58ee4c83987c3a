// The PNG export commands in the editor: their dialogs, the export object each hands its path to,
// a cancelled dialog, and the window screenshot waiting for its object's second step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "commands/Exports.h"
#include "commands/PngFile_test.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using PngExports = AppHarness;

int Count(int object) { return krl::instance_number(object).Int(); }

TEST_F(PngExports, EachCommandAsksWithItsNameAndHandsThePathOver)
{
    const struct {
        const char* name;
        void (*command)();
        int object;
        std::string defaultName;
        std::string title;
        std::string filter;
    } cases[] = {
        {"canvas", [] { krl::CallScript(BtScrPngExport); }, qor::object::obj_pngexport, " screen.png",
            "Save the game screen as a png file", "export"},
        {"CHR page", [] { krl::CallScript(BtScrPngExportCHR); }, qor::object::obj_pngexportchr, " chr 1.png",
            "Save chr 1 as a png file", "export"},
        {"window", [] { krl::CallScript(BtScrPngExportUI); }, qor::object::obj_pngexportui, " UI.png",
            "Save an UI png screenshot", "UI screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/shot.png"});
        ExpectCleanRun(RunInFrame([&] {
            g.set_projname("");
            g.set_active_chr(1);
            g.set_lastscreenshotfolder(-1);
            c.command();
            ASSERT_EQ(Count(c.object), 1);
            EXPECT_EQ(g.lastscreenshotfolder(), krl::filename_path(root + "/save/shot.png"));
            const krl::Value exporter = krl::instance_find(c.object, 0);
            if (c.object == qor::object::obj_pngexportui) {
                EXPECT_EQ(krl::variable_instance_get(exporter, "file"), root + "/save/shot.png");
                EXPECT_FALSE(krl::variable_instance_get(exporter, "initialized").Truthy());
            } else {
                EXPECT_EQ(krl::variable_instance_get(exporter, "filename"), root + "/save/shot.png");
                EXPECT_TRUE(krl::variable_instance_get(exporter, "initialized").Truthy());
            }
        }));
        ASSERT_FALSE(dialogs.FilesShown().empty());
        EXPECT_EQ(dialogs.FilesShown().back().defaultName, c.defaultName);
        EXPECT_EQ(dialogs.FilesShown().back().title, c.title);
        ASSERT_FALSE(dialogs.FilesShown().back().filters.empty());
        EXPECT_EQ(dialogs.FilesShown().back().filters[0].description, c.filter);
    }
}

TEST_F(PngExports, ACancelledDialogCreatesNothing)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_lastscreenshotfolder(-1);
        krl::CallScript(BtScrPngExport);
        krl::CallScript(BtScrPngExportCHR);
        krl::CallScript(BtScrPngExportUI);
        EXPECT_EQ(Count(qor::object::obj_pngexport) + Count(qor::object::obj_pngexportchr)
                + Count(qor::object::obj_pngexportui),
            0);
        EXPECT_EQ(g.lastscreenshotfolder(), -1);
    }));
}

// Written in the frame of the object's second step, never in the command's.
TEST_F(PngExports, TheWindowIsSavedAfterTheObjectsSecondStep)
{
    dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/ui.png"});
    const std::string file = root + "/save/ui.png";
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1)
            krl::CallScript(BtScrPngExportUI);
        if (frame == 2) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "not in the command's frame";
        }
        if (frame == 3) {
            // The object's second step has run; its Draw in this frame writes the file.
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(krl::variable_instance_get(krl::instance_find(qor::object::obj_pngexportui, 0), "framecount"), 2);
        }
        if (frame == 4) {
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_EQ(Count(qor::object::obj_pngexportui), 0);
        }
        return frame < 4;
    }));
    const Picture picture = ReadPng(file);
    ASSERT_GT(picture.width, 0);
    int seeThrough = 0;
    for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4)
        seeThrough += picture.rgba[alpha] != 255;
    EXPECT_EQ(seeThrough, 0) << "every pixel of the window is opaque";
}

}  // namespace

namespace {

// With both masks off the canvas picture is the whole screen, fully transparent.
TEST_F(PngExports, TheCanvasWithBothMasksOffIsTransparent)
{
    dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/screen.png"});
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            g.set_drawbg(false);
            g.set_drawsprites(false);
            g.set_active_nam(0);
            g.set_viewx(0);
            g.set_viewy(0);
            g.set_viewz(1);
            g.set_canvaswid(256);
            g.set_canvashei(240);
            krl::CallScript(BtScrPngExport);
        }
        if (frame == 2) {
            EXPECT_EQ(Count(qor::object::obj_pngexport), 0) << "gone after its first Draw";
        }
        return frame < 2;
    }));
    const Picture picture = ReadPng(root + "/save/screen.png");
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 240);
    int opaque = 0;
    for (size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4)
        opaque += picture.rgba[alpha] != 0;
    EXPECT_EQ(opaque, 0);
}

// A path the writer cannot write (a folder has the file's name): the runtime's log says so, the user
// is warned with the path, and the object still frees its surface (the window has none) and goes.
TEST_F(PngExports, AnUnwritablePathIsReportedAndStillEndsTheObject)
{
    const std::string path = root + "/save/taken.png";
    const struct {
        const char* name;
        ScriptFunction command;
        int object;
        int frames;  // the window is saved in the object's second step's frame
    } cases[] = {
        {"canvas", BtScrPngExport, qor::object::obj_pngexport, 2},
        {"CHR page", BtScrPngExportCHR, qor::object::obj_pngexportchr, 2},
        {"window", BtScrPngExportUI, qor::object::obj_pngexportui, 4},
    };
    std::filesystem::create_directories(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.QueueAnswer({.confirmed = true, .text = path});
        int surfaces = -1;
        testing::internal::CaptureStderr();
        // From the second frame on: the first frame's grids made the copies they keep.
        constexpr int START = 2;
        ExpectCleanRun(Run([&](int frame) {
            if (frame == START) {
                g.set_viewchrx(0);
                g.set_viewchry(0);
                g.set_viewchrz(1);
                g.set_warning_txt("");
                // The images the picture is drawn from are made first, so that only its own surface
                // comes and goes.
                for (int page = 0; page < 3; ++page)
                    krl::CallScript(PrerenderChr, page);
                krl::CallScript(SurfUpdateAll);
                krl::CallScript(SurfacesUpdater);
                surfaces = krl::ds_list_size(g.surfaces()).Int();
                krl::CallScript(c.command);
            }
            if (frame == START - 1 + c.frames) {
                EXPECT_EQ(Count(c.object), 0);
                EXPECT_EQ(krl::ds_list_size(g.surfaces()).Int(), surfaces) << "the picture's surface is freed";
                EXPECT_EQ(g.warning_txt(), "Error: Could not write the file " + path);
            }
            return frame < START - 1 + c.frames;
        }));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("could not save '" + path + "'"), std::string::npos) << log;
    }
}

}  // namespace
