#pragma once
// The tool framework's rules: the rows of the tool table, the toolbar's cells, which canvas a held
// button hands to the active tool, the tool that survives a module change, the tool a hotkey picks
// and the colour the picker takes.

#include <array>
#include <optional>
#include <span>

#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/ToolTable.h"

namespace qor::tools {

constexpr int TOOLBAR_CELL = 16;
constexpr int TOOLBAR_COLUMNS = 2;

struct Hotkey {
    bool ctrl = false, shift = false, alt = false;
    int key = 0;
};

struct ToolRow {
    int number = 0;
    bool shown = false;
    bool command = false;
    int icon = 0;
    Hotkey hotkey;
    unsigned modules = 0;

    bool OfferedIn(int module) const
    {
        return module >= 0 && module < qor::module::COUNT && ((modules >> module) & 1u);
    }
};

// The table's rows, in tool-number order.
std::span<const ToolRow> ToolRows();

// The toolbar cell under the pointer, or qor::tool::NONE: the pointer, measured from the corner `margin`
// right of and below the workspace's top-left, lies strictly inside the two columns of
// toolCount / 2 rows.
int CellAt(double mouseX, double mouseY, double margin, double workspaceY, int toolCount);

struct Point {
    double x = 0, y = 0;
};

// The origin of tool `tool`'s icon: one pixel above its hit cell.
Point IconPosition(int tool, double margin, double workspaceY);

// The canvas number a tool script gets, or -1 when the pointer is not on a canvas compatible with
// the one the gesture began on (`drawwhere`): the nametable view and the sprite screen both show
// the nametables, the CHR view only itself.
int CanvasArgument(int context, int drawwhere);

// What a press on a canvas latches for the gesture it begins: the drawing target, the pixel and the
// view zoom the shapes measure from, and the places the stroke's first segment starts from. A stroke
// begins at its press: the pointer can come down with no motion before it (a tablet pen, a touch, a
// press right after a click elsewhere), so the places it held a frame before are not the stroke's.
// Nothing for a press off the three canvases.
struct PressPlace {
    Point pointer;         // interface pixels, as the CHR pencil measures its segment
    Point nametablePixel;  // under the pointer on the nametable view or the sprite screen
    Point chrPixel;        // under the pointer on the CHR view
    double nametableZoom = 1, chrZoom = 1;
};
struct GestureLatch {
    int drawwhere = 0;
    Point start;
    double zoom = 1;
    Point previousPointer;         // the pointer a frame before, as the first segment reads it
    Point previousNametablePixel;  // the nametable pixel before, likewise
};
std::optional<GestureLatch> LatchGesture(int context, const PressPlace& press);

// The active tool after a module change: kept when offered, else the pencil when that is offered,
// else none.
int ToolAfterModuleChange(int active, bool activeOffered, bool pencilOffered);

// The first row whose hotkey fires: its modifiers equal the held ones exactly, its key was pressed
// this frame and the row is usable (shown, bound, offered in the module). qor::tool::NONE when none.
struct HotkeyCandidate {
    Hotkey hotkey;
    bool usable = false;
};
template <typename Pressed>
int MatchHotkey(std::span<const HotkeyCandidate> rows, bool ctrl, bool shift, bool alt, Pressed pressed)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const HotkeyCandidate& row = rows[i];
        if (row.usable && row.hotkey.ctrl == ctrl && row.hotkey.shift == shift && row.hotkey.alt == alt
            && pressed(row.hotkey.key))
            return static_cast<int>(i);
    }
    return qor::tool::NONE;
}

// The held Pan tool: a press of Space or the middle button stores the active tool and takes Pan, a
// release gives the stored tool back. Nothing when neither edge happened this frame.
struct PanEdges {
    bool pressed = false;
    bool released = false;
};
struct PanHold {
    int activetool = qor::tool::NONE;
    int temptool = qor::tool::NONE;
    int mousecur = 0;
};
std::optional<PanHold> PanTransition(PanEdges edges, int activetool, int temptool);

// Where the picker came down: 0 the nametable view, 2 the CHR view, anything else the sprite view.

struct Pick {
    int activecolindex = 0;
    int subpal = 0;
};

// The colour the picker leaves: `pixel` is the palette entry the nametable shows there (on the
// nametable view) or the CHR pixel's value (on the CHR view), nothing when it could not be read, in
// which case the colour and sub-palette stay as they were. With keepslot false only the
// sub-palette changes and the colour's slot stays.
Pick PickedEntry(int targetarea, bool keepslot, int activecolindex, int subpal, std::optional<int> pixel);

}  // namespace qor::tools
