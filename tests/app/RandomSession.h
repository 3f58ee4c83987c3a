#pragma once
// A randomised session for the real program, from one seed: the same seed gives the same actions, so a
// failure repeats. Each action is xdotool's words for the program's window as it starts (corner at
// (160, 90), zoom 2, PlaybackScenario.h): pointer strokes and right drags on every canvas, tab clicks,
// tool keys, undo and redo, palette clicks, menu commands, the sprite keys (flips, moves, sub-palettes),
// Escape alone and in the middle of a drag, and clicks anywhere. The pointer is placed by xdotool on the
// scenario's own X server: a playback recording carries no pointer position the editor reads.
//
//     RandomSession session(seed);
//     for (int n = 0; n < 200; ++n)
//         scenario.OnDisplay("xdotool " + session.Next().words);

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "PlaybackScenario.h"

class RandomSession {
public:
    struct Action {
        const char* kind;
        std::string words;
    };

    explicit RandomSession(uint32_t seed) : m_random(seed) { }

    Action Next()
    {
        // The kinds and their weights: strokes and clicks most, the rest now and then.
        static constexpr std::array<int, 11> WEIGHTS = {30, 8, 8, 10, 8, 8, 6, 8, 4, 4, 6};
        std::discrete_distribution<int> kind(WEIGHTS.begin(), WEIGHTS.end());
        switch (kind(m_random)) {
        case 0:
            return {"stroke", Stroke(Between(0, 3) == 0 ? 3 : 1, false)};
        case 1:
            return {"escape, undo or redo during a drag", Stroke(1, true)};
        case 2:
            return {"tab", Click(Between(40, 340), TAB_Y, 1)};
        case 3:
            return {"tool key", std::string("key ") + Pick(TOOL_KEYS) + " sleep " + PAUSE};
        case 4:
            return {"undo or redo", std::string("key ") + (Between(0, 2) == 0 ? "ctrl+y" : "ctrl+z") + " sleep " + PAUSE};
        case 5:
            return {"palette", Click(Between(2, 238), Between(PALETTE_TOP, PALETTE_TOP + 32), Between(0, 3) == 0 ? 3 : 1)};
        case 6:
            return {"menu command", MenuCommand()};
        case 7:
            return {"sprite key", std::string("key ") + Pick(SPRITE_KEYS) + " sleep " + PAUSE};
        case 8:
            return {"escape", std::string("key Escape sleep ") + PAUSE};
        case 9:
            return {"menu opened and closed", Click(Pick(MENU_TITLES), MENU_Y, 1) + " " + Click(Pick(MENU_TITLES), MENU_Y, 1)};
        default:
            return {"click anywhere", Click(Between(0, 639), Between(WORK_TOP, 359), Between(0, 3) == 0 ? 3 : 1)};
        }
    }

private:
    // A press let go two frames later even in a sanitizer build's slow frames.
    static constexpr const char* PAUSE = "0.25";
    static constexpr int MENU_Y = 19, TAB_Y = 34, PALETTE_TOP = 314;
    // Clicks anywhere stay under the menu bar and the window's own buttons (its close and minimise):
    // the menus' commands come from the table below only.
    static constexpr int WORK_TOP = 26;
    // The canvases' span on every module: from under the tabs to above the palette panel.
    static constexpr int CANVAS_LEFT = 2, CANVAS_TOP = 42, CANVAS_RIGHT = 637, CANVAS_BOTTOM = 310;
    static constexpr std::array<int, 9> MENU_TITLES = {16, 45, 79, 110, 140, 170, 203, 243, 274};
    // The tools' keys (tools/kernels/ToolTable.h) and the grid's.
    static constexpr std::array<const char*, 14> TOOL_KEYS
        = {"p", "s", "b", "a", "q", "f", "i", "t", "z", "l", "w", "r", "e", "g"};
    // Flips and moves of the picked sprites, the sub-palettes, deleting and copying.
    static constexpr std::array<const char*, 14> SPRITE_KEYS = {"shift+Right", "shift+Up", "shift+Left", "shift+Down",
        "Left", "Right", "Up", "Down", "1", "2", "3", "4", "Delete", "ctrl+c"};

    static constexpr std::array<const char*, 3> HELD_KEYS = {"Escape", "ctrl+z", "ctrl+y"};
    static constexpr std::array<const char*, 3> KEY_PAUSES = {"0", "0.03", "0.25"};

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    template <typename Table>
    typename Table::value_type Pick(const Table& table)
    {
        return table[static_cast<size_t>(Between(0, static_cast<int>(table.size()) - 1))];
    }

    static std::string Move(int x, int y) { return PlaybackScenario::MoveTo(x, y); }

    std::string Click(int x, int y, int button)
    {
        const std::string b = std::to_string(button);
        return Move(x, y) + " sleep 0.1 mousedown " + b + " sleep " + PAUSE + " mouseup " + b + " sleep " + PAUSE;
    }

    // A press on a canvas, a few moves while held (Escape, Ctrl+Z or Ctrl+Y among them when asked, after a
    // move picked at random and followed by a pause of its own: the next move or the release comes
    // in the same frame as the key, the next one or some frames later), the release.
    std::string Stroke(int button, bool keyWhileHeld)
    {
        const std::string b = std::to_string(button);
        int x = Between(CANVAS_LEFT, CANVAS_RIGHT), y = Between(CANVAS_TOP, CANVAS_BOTTOM);
        std::string words = Move(x, y) + " sleep 0.1 mousedown " + b + " sleep " + PAUSE;
        const int moves = Between(1, 4);
        const int keyAfter = Between(0, moves - 1);
        for (int n = 0; n < moves; ++n) {
            x = std::clamp(x + Between(-60, 60), CANVAS_LEFT, CANVAS_RIGHT);
            y = std::clamp(y + Between(-40, 40), CANVAS_TOP, CANVAS_BOTTOM);
            words += " " + Move(x, y) + " sleep 0.1";
            if (keyWhileHeld && n == keyAfter)
                words += std::string(" key ") + Pick(HELD_KEYS) + " sleep " + Pick(KEY_PAUSES);
        }
        return words + " sleep 0.1 mouseup " + b + " sleep " + PAUSE;
    }

    // A title's drop-down opened and one of its entries clicked (ui/kernels/MenuTable.h's order). Left
    // out: what ends the program or asks a question first (Exit, New, Open, Reload), what changes the
    // window's zoom (the View menu), and the screens with buttons of their own (preferences, the CHR
    // optimizer, the help and credits): the session runs to its end on one window and one project.
    std::string MenuCommand()
    {
        struct Entry {
            int title, entry;
        };
        static constexpr std::array<Entry, 24> ENTRIES = {{{16, 3}, {16, 4}, {45, 1}, {45, 2}, {45, 3}, {45, 4},
            {45, 5}, {110, 1}, {110, 2}, {110, 4}, {110, 9}, {140, 1}, {140, 2}, {140, 5}, {170, 1}, {170, 2},
            {170, 3}, {170, 4}, {203, 1}, {203, 2}, {203, 3}, {203, 5}, {203, 7}, {243, 1}}};
        const Entry chosen = Pick(ENTRIES);
        return Click(chosen.title, MENU_Y, 1) + " " + Click(chosen.title + 30, 32 + 13 * (chosen.entry - 1), 1);
    }

    std::mt19937 m_random;
};
