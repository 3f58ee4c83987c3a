// A project named first on the command line opens at start-up through a temporary copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameNames.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "harness/InProcess.h"
#include "base/Controller.h"

namespace {

// The CHR tab's centre on the tab row, and the module it opens.
constexpr int CHR_TAB_X = 200, TAB_Y = 34, CHR_MODULE = 3;

class ParameterFile : public AppHarness {
protected:
    // Runs the editor with `first` as its first parameter, right after the program's path, as
    // `vornalt file.qor` starts it; `check` runs in the first frame.
    void RunWith(const std::string& first, const std::function<void()>& check)
    {
        RunFramesWith(first, [&](int) {
            check();
            return false;
        });
    }
    // The same start, with `step` run in every frame until it returns false.
    void RunFramesWith(const std::string& first, const std::function<bool(int frame)>& step)
    {
        const qor::probe::InProcessRun run = qor::probe::RunInProcess(
            {first, "-game", root + "/program/game.dat", "-output", root + "/output.txt", "-noerrors"},
            FRAME_LIMIT, step);
        EXPECT_EQ(run.exitCode, 0);
    }

    // A project file "made.qor" in the save area whose name tells it apart from the sample.
    void MakeProject()
    {
        ExpectCleanRun(RunInFrame([] {
            krl::CallScript(NewQOR, false);
            g.set_projname("From the command line");
            krl::CallScript(SaveQor, "made.qor", false);
        }));
    }
};

TEST_F(ParameterFile, AProjectParameterLoadsWhateverTheCaseOfItsExtension)
{
    MakeProject();
    std::filesystem::copy_file(root + "/save/made.qor", root + "/save/Scene.QOR");
    // A stale copy from an earlier run goes first.
    WriteFile(root + "/save/temp/Scene.QORtmp", "stale");
    RunWith("Scene.QOR", [] {
        EXPECT_EQ(g.projname(), "From the command line");
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_EQ(g.historypos(), 0);
    });
    EXPECT_FALSE(std::filesystem::exists(root + "/save/temp/Scene.QORtmp"));
    EXPECT_EQ(SaveFile("Scene.QOR"), SaveFile("made.qor"));
}

TEST_F(ParameterFile, AProjectOutsideTheEditorsFoldersOpensWhenTheUserNamesIt)
{
    MakeProject();
    const std::string elsewhere = root + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(root + "/save/made.qor", elsewhere + "/Outside.qor");
    RunWith(elsewhere + "/Outside.qor", [] { EXPECT_EQ(g.projname(), "From the command line"); });
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/Outside.qor")) << "the user's file is only read";
    EXPECT_FALSE(std::filesystem::exists(root + "/save/temp/Outside.qortmp"));
}

// A cut project file on the command line: the damaged-file warning shows in the editor's room, a
// click anywhere closes it, the editor answers clicks again, and the partly read project counts as
// unsaved.
TEST_F(ParameterFile, ADamagedProjectWarnsInTheEditorRoomAndTheEditorRunsOn)
{
    MakeProject();
    const std::string whole = SaveFile("made.qor");
    WriteFile(root + "/save/cut.qor", whole.substr(0, whole.size() / 2));
    RunFramesWith("cut.qor", [](int frame) {
        switch (frame) {
        case 2:
            EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 1);
            EXPECT_TRUE(g.popup());
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_EQ(g.warning_txt().rfind("The project file cut.qor is damaged", 0), 0u) << g.warning_txt();
            AppHarness::MoveMouse(320, 200);
            AppHarness::PressMouse();
            break;
        case 3:
            AppHarness::ReleaseMouse();
            break;
        case 5:
            EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 0);
            EXPECT_FALSE(g.popup());
            EXPECT_EQ(g.contextlayer(), 0);
            AppHarness::MoveMouse(CHR_TAB_X, TAB_Y);
            AppHarness::PressMouse();
            break;
        case 6:
            AppHarness::ReleaseMouse();
            break;
        case 8:
            EXPECT_EQ(g.currentmodule(), CHR_MODULE) << "the CHR tab answers";
            EXPECT_TRUE(g.qorunsaved());
            return false;
        default:
            break;
        }
        return true;
    });
}

// While the start's warning shows, every widget lies on an older layer than the warning, so none
// draws over it; a click on "Randomize NAM" is only the click that closes it.
TEST_F(ParameterFile, UnderTheStartWarningAModuleButtonTakesNoClick)
{
    WriteFile(root + "/save/noise.qor", std::string(4096, '\x5a'));
    std::vector<uint8_t> nametables;
    RunFramesWith("noise.qor", [&](int frame) {
        switch (frame) {
        case 2: {
            EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 1);
            const double warningLayer = krl::instance_find(qor::object::obj_warning, 0).Member("depth").Real();
            krl::Value randomize;
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const krl::Value button = krl::instance_find(qor::object::obj_button, n);
                EXPECT_GT(button.Member("mycontextlayer").Real(), warningLayer) << button.Member("text").Text();
                EXPECT_GT(button.Member("depth").Real(), warningLayer) << button.Member("text").Text();
                if (button.Member("text") == "Randomize NAM")
                    randomize = button;
            }
            EXPECT_TRUE(krl::instance_exists(randomize).Truthy());
            if (!krl::instance_exists(randomize).Truthy())
                return false;
            nametables = AppHarness::BufferBytes(g.buffer_nam_nes());
            AppHarness::MoveMouse(randomize.Member("x").Int() + 4, randomize.Member("y").Int() + 4);
            break;
        }
        case 3:
            AppHarness::PressMouse();
            break;
        case 4:
            AppHarness::ReleaseMouse();
            break;
        case 6:
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_nam_nes()), nametables);
            EXPECT_EQ(krl::instance_number(qor::object::obj_warning).Int(), 0);
            EXPECT_FALSE(g.popup());
            return false;
        default:
            break;
        }
        return true;
    });
}

// A file of 3 GB (sparse: it costs no disk) is no project: refused by its size, before it is copied.
TEST_F(ParameterFile, AFileTooLargeForAProjectIsRefusedUncopied)
{
    WriteFile(root + "/save/huge.qor", "");
    std::filesystem::resize_file(root + "/save/huge.qor", uintmax_t{3} << 30);
    RunWith("huge.qor", [] {
        EXPECT_EQ(g.projname(), "Untitled Project");
        EXPECT_EQ(g.warning_txt(),
            "The file huge.qor is too large to open: it holds 3072 MB, and the editor opens files of up to 16 MB.");
    });
    EXPECT_FALSE(std::filesystem::exists(root + "/save/temp/huge.qortmp"));
}

TEST_F(ParameterFile, OtherParametersOpenNothing)
{
    MakeProject();
    std::filesystem::copy_file(root + "/save/made.qor", root + "/save/scene.nam");
    // The last one names a file that is not there: the loader reports it and nothing changes.
    for (const std::string first : {"scene.nam", "-noerrors", "missing.qor"})
        RunWith(first, [] { EXPECT_EQ(g.projname(), "Untitled Project"); });
    EXPECT_NE(Output().find("file doesn't exists"), std::string::npos);
}

}  // namespace
