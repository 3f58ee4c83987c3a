// SDL's message box where no display answers: no box, and no dialog program started to find none
// again and again; the error dialog then answers once and puts its text on the console.

#include "platform/dialogs.h"
#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

// Restores a variable of the environment as it was, set or not.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

TEST(SdlMessageBox, WithoutADisplayNoBoxIsShownAndNoDialogProgramStarts)
{
    const fs::path folder = fs::temp_directory_path() / ("no_display_zenity_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path started = folder / "started";
    std::ofstream(folder / "zenity") << "#!/bin/sh\ntouch '" << started.string() << "'\nexit 1\n";
    fs::permissions(folder / "zenity", fs::perms::owner_all);
    SavedVariable path("PATH"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    test::OffscreenDriver driver;
    SdlWindowSystem system;
    MessageBoxRequest box;
    box.title = "Code Error";
    box.text = "the error";
    box.buttons.push_back({3, "Abort"});
    EXPECT_EQ(system.ShowMessageBox(box), std::nullopt);

    std::ostringstream console;
    ErrorDialogRequest report{"the error", false};
    EXPECT_EQ(ShowErrorDialog(system, report, console), ErrorDialogChoice::Abort);
    EXPECT_EQ(console.str(), "the error\n");
    EXPECT_FALSE(fs::exists(started)) << "a dialog program was started";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform::sdl
