#pragma once
// A scenario on the real program clicked through its menus: the program started on an X server of
// its own with its file dialogs answered in turn, clicks where a user clicks, and the saved project
// file's assets picked out of its table.
//
// Places are room coordinates of the 640 x 360 surface; the window starts at (160, 90) at zoom 2 on a
// 1600 x 900 screen. A drop-down's entry n (from 1) spans y 26 + 13 (n - 1) to 38 + 13 (n - 1), in the
// menu table's order (ui/kernels/MenuTable.h).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PlaybackScenario.h"

class MenuClickScenario : public ::testing::Test {
public:
    // The menu titles' centres on the top bar, measured on the running program (ui/UiCreate.cpp lays
    // the titles side by side from x 1, each its caption's padded width).
    static constexpr int MENU_Y = 19, FILE_MENU = 16, EDIT_MENU = 45, VIEW_MENU = 79, NAMS_MENU = 110, OAM_MENU = 140,
                         CHRS_MENU = 170, COLORS_MENU = 203, HELP_MENU = 243, MISC_MENU = 274;
    // File's "Save Project As...", Edit's "Undo".
    static constexpr int SAVE_AS = 4, UNDO = 1;
    // A new project's file: the size every save of a format-3 project has.
    static constexpr size_t PROJECT_BYTES = 21148;
    // The module tabs' centres on the tab row (y 34), measured on the running program.
    static constexpr int TAB_Y = 34, CHR_TAB = 200;
    // The palette panel's entry 3 of background sub-palette 0: x 67 to 81 (palsL from palette_x 1), y
    // from palette_y 314 (shell/kernels/Layout.h).
    static constexpr int ENTRY_3_X = 74, BG_ENTRIES_Y = 320;
    // The project file's asset types, the name first, the TBL map last (document/kernels/ProjectLayout.h).
    static constexpr uint32_t PROJECT_NAME = 1, PPU_IMAGE = 2, REGISTERS = 4, TBL_MAP = 6;

    // A menu title's drop-down opened and its entry clicked, `into` pixels right of the title's
    // centre (a drop-down is as wide as its longest caption).
    static std::string MenuEntry(int title, int entry, int into = 40)
    {
        return PlaybackScenario::ClickAt(title, MENU_Y) + " "
            + PlaybackScenario::ClickAt(title + into, 32 + 13 * (entry - 1));
    }

    struct Place {
        size_t offset = 0, size = 0;
    };
    // Where the asset of the type lies in a project file, from the table after the 32-byte header
    // and the count (12 bytes an entry: type, offset from the table's end, size); size 0 without one.
    static Place ProjectAssetPlace(const std::string& file, uint32_t type)
    {
        constexpr size_t HEADER = 32, ENTRY = 12;
        const uint32_t count = U32(file, HEADER);
        const size_t data = HEADER + 4 + ENTRY * count;
        for (uint32_t entry = 0; entry < count && data <= file.size(); ++entry) {
            const size_t at = HEADER + 4 + ENTRY * entry;
            if (U32(file, at) == type && data + U32(file, at + 4) + U32(file, at + 8) <= file.size())
                return {data + U32(file, at + 4), U32(file, at + 8)};
        }
        return {};
    }
    // The asset of the type in a project file; empty without one.
    static std::string ProjectAsset(const std::string& file, uint32_t type)
    {
        const Place place = ProjectAssetPlace(file, type);
        return file.substr(place.offset, place.size);
    }

protected:
    explicit MenuClickScenario(PlaybackScenario::StartsOn start = PlaybackScenario::StartsOn::EmptyProject)
        : scenario(::testing::UnitTest::GetInstance()->current_test_info()->name(), start)
    {
    }

    // The program started on its own X server, the dialogs answered in turn; false when it did not
    // come up: its start-up through and its window at its starting place.
    bool StartWith(const std::vector<std::filesystem::path>& answers)
    {
        if (!scenario.StartXServer(1600, 900))
            return false;
        scenario.AnswerFileDialogsInTurn(answers);
        scenario.StartLive();
        if (!scenario.WaitForStart())
            return false;
        return scenario.WaitForWindowAtItsStart();
    }
    std::filesystem::path Beside(const std::string& name) const { return scenario.SaveArea().parent_path() / name; }
    void Click(const std::string& clicks) { scenario.OnDisplay("xdotool " + clicks); }

    // File, "Save Project As...", answered with the next path in turn: the whole file once it is there.
    std::string SaveAs(const std::filesystem::path& path)
    {
        Click(MenuEntry(FILE_MENU, SAVE_AS));
        return scenario.WaitForFile(
            path, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(60));
    }

    PlaybackScenario scenario;

private:
    static uint32_t U32(const std::string& file, size_t at)
    {
        uint32_t value = 0;
        if (at + 4 <= file.size())
            std::memcpy(&value, file.data() + at, 4);
        return value;
    }
};
