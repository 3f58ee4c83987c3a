#pragma once
// What the scenarios on the real program share: the top bar's menus as clicks, the files a scenario
// hands the program and the blocks of the project files it writes back.
//
// Places are room coordinates of the 640 x 360 surface; the window starts at (160, 90) at zoom 2 on a
// 1600 x 900 screen. The menu titles' centres on the top bar (y 19), measured on the running program:
// File 16, Edit 45, View 79, Nams 110, Oam 140, Chrs 170, Colors 203. A drop-down's entry n (from 1)
// spans y 26 + 13 (n - 1) to 38 + 13 (n - 1), the menu table's order (ui/kernels/MenuTable.h).

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaybackScenario.h"

namespace scenario_steps {

constexpr int MENU_Y = 19;
constexpr int FILE_MENU = 16, VIEW_MENU = 79, NAMS_MENU = 110, CHRS_MENU = 170, COLORS_MENU = 203;

inline int EntryY(int entry) { return 32 + 13 * (entry - 1); }

// A menu title's drop-down opened and its entry clicked, a little right of the title.
inline std::string MenuEntry(int title, int entry)
{
    return PlaybackScenario::ClickAt(title, MENU_Y) + " " + PlaybackScenario::ClickAt(title + 40, EntryY(entry));
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

inline uint32_t U32(const std::string& file, size_t at)
{
    uint32_t value = 0;
    if (at + 4 <= file.size())
        std::memcpy(&value, file.data() + at, 4);
    return value;
}

// The register block of a project file: the asset of type 4 in its table (after the 32-byte header
// and the count, 12 bytes an entry: type, offset from the table's end, size); empty without one.
inline std::string RegisterBlock(const std::string& file)
{
    constexpr uint32_t REGISTERS = 4;
    constexpr size_t HEADER = 32, ENTRY = 12;
    const uint32_t count = U32(file, HEADER);
    const size_t data = HEADER + 4 + ENTRY * count;
    for (uint32_t entry = 0; entry < count && data <= file.size(); ++entry) {
        const size_t at = HEADER + 4 + ENTRY * entry;
        if (U32(file, at) == REGISTERS && data + U32(file, at + 4) + U32(file, at + 8) <= file.size())
            return file.substr(data + U32(file, at + 4), U32(file, at + 8));
    }
    return {};
}

}  // namespace scenario_steps
