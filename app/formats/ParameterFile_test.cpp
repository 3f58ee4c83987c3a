// A project named first on the command line opens at start-up through a temporary copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/Document.h"
#include "harness/AppHarness.h"
#include "harness/InProcess.h"
#include "shell/Controller.h"

namespace {

class ParameterFile : public AppHarness {
protected:
    // Runs the editor with `first` as its first parameter, right after the program's path, as
    // `vornalt file.qor` starts it; `check` runs in the first frame.
    void RunWith(const std::string& first, const std::function<void()>& check)
    {
        const qor::probe::InProcessRun run = qor::probe::RunInProcess(
            {first, "-game", root + "/program/game.dat", "-output", root + "/output.txt", "-noerrors"}, 1, [&](int) {
                check();
                return false;
            });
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
