// The overscan switch: its steps, the layer flags from the modifier keys, and the images folder that
// Alt opens through xdg-open with the folder as one argument, never through a shell.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Files/Input/Input_State.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "harness/AppHarness.h"
#include "shell/kernels/KeyCodes.h"

namespace {

class Overscan : public AppHarness {
protected:
    // A stand-in xdg-open first on PATH that writes its arguments, one a line, into a file.
    void SetUp() override
    {
        AppHarness::SetUp();
        const std::string bin = root + "/bin";
        std::filesystem::create_directories(bin);
        std::ofstream opener(bin + "/xdg-open");
        opener << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Recorded() << ".part\"\nmv \""
               << Recorded() << ".part\" \"" << Recorded() << "\"\n";
        opener.close();
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        m_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", (bin + ":" + m_path).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_path.c_str(), 1);
        AppHarness::TearDown();
    }
    std::string Recorded() const { return root + "/opened.txt"; }
    // What the stand-in recorded, once it has run; "" when it did not run within a minute (a loaded
    // machine starts it late).
    std::string WaitForOpener() const
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!std::filesystem::exists(Recorded()) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(Recorded());
    }

private:
    std::string m_path;
};

// A click on the switch, with the keys given held for it.
void Click(bool right, std::initializer_list<int> keys = {})
{
    krl::SetGlobal<"MouseCheckPressR">(right);
    for (const int key : keys)
        IO_State().keyDown[key] = 1;
    krl::CallScript(BtScrOverscanToggle);
    for (const int key : keys)
        IO_State().keyDown[key] = 0;
}

TEST_F(Overscan, LeftClicksStepForwardAndARightClickBackward)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_overscan(0);
        for (const double expected : {1, 2, 0}) {
            Click(false);
            EXPECT_EQ(g.overscan().Real(), expected);
        }
        Click(true);
        EXPECT_EQ(g.overscan().Real(), 2);
    }));
}

TEST_F(Overscan, ShiftTurnsTheDotMaskOnAndAPlainClickOff)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_overscan(0);
        Click(false, {qor::key::SHIFT});
        EXPECT_TRUE(g.overscan_dotmask());
        EXPECT_EQ(g.overscan().Real(), 1);
        Click(false);
        EXPECT_FALSE(g.overscan_dotmask());
        EXPECT_FALSE(g.overscan_reflection());
        EXPECT_EQ(g.overscan().Real(), 2);
    }));
}

TEST_F(Overscan, AltOpensTheSaveAreasImagesFolderAndStillSteps)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_TRUE(krl::file_exists("preferences.dat").Truthy());
        g.set_overscan(0);
        Click(false, {qor::key::ALT});
        EXPECT_EQ(g.overscan().Real(), 1);
    }));
    EXPECT_EQ(WaitForOpener(), root + "/save/images/\n");
}

TEST_F(Overscan, WithoutPreferencesAltOnlySteps)
{
    ExpectCleanRun(RunInFrame([this] {
        std::filesystem::remove(root + "/save/preferences.dat");
        g.set_overscan(0);
        Click(false, {qor::key::ALT});
        EXPECT_EQ(g.overscan().Real(), 1);
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(Recorded()));
}

TEST_F(Overscan, TheFolderIsOneArgumentWithItsSpacesAndQuotes)
{
    ExpectCleanRun(RunInFrame([] { EXPECT_EQ(krl::folder_open("it's a \"folder\"; ls/").Real(), 0); }));
    EXPECT_EQ(WaitForOpener(), root + "/save/it's a \"folder\"; ls/\n");
}

}  // namespace
