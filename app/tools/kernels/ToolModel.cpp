/*
 * Answers the tool framework's questions with plain functions: the caller passes in the state and
 * gets back new values, and nothing is kept between calls. The tool table is expanded once into a
 * constant array. Hit testing and icon placement share the same two-column, row-by-row numbering,
 * so a change to one has to be matched in the other.
 */
#include "tools/kernels/ToolModel.h"

#include <cmath>

#include "document/Nes.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/ToolTable.h"

namespace qor::tools {

namespace {

constexpr int SLOTS = 4;
constexpr int MOVE_CURSOR = -22;

// The name column is dropped, and comparing with 1 turns the table's 0/1 columns into bools. The
// table's mask names are unqualified, so the expansion has to sit inside qor::tools.
#define QOR_TOOL_ROW(Number, Name, Shown, Command, Icon, Ctrl, Shift, Alt, Key, Modules)                               \
    ToolRow{Number, Shown == 1, Command == 1, Icon, Hotkey{Ctrl == 1, Shift == 1, Alt == 1, Key}, Modules},
constexpr std::array<ToolRow, qor::tool::COUNT> ROWS{{QOR_TOOL_TABLE(QOR_TOOL_ROW)}};
#undef QOR_TOOL_ROW

}  // namespace

std::span<const ToolRow> ToolRows() { return ROWS; }

int CellAt(double mouseX, double mouseY, double margin, double workspaceY, int toolCount)
{
    const double px = mouseX - margin;
    const double py = mouseY - workspaceY - margin;
    const double height = TOOLBAR_CELL * toolCount / TOOLBAR_COLUMNS;
    // Written as a negated test so that a NaN coordinate, which fails every comparison, also ends
    // in NONE and doesn't reach the casts.
    if (!(px > 0 && px < TOOLBAR_CELL * TOOLBAR_COLUMNS && py > 0 && py < height))
        return qor::tool::NONE;
    return static_cast<int>(std::trunc(px / TOOLBAR_CELL))
        + TOOLBAR_COLUMNS * static_cast<int>(std::trunc(py / TOOLBAR_CELL));
}

Point IconPosition(int tool, double margin, double workspaceY)
{
    return {margin + TOOLBAR_CELL * (tool % TOOLBAR_COLUMNS),
        workspaceY + margin - 1 + TOOLBAR_CELL * (tool / TOOLBAR_COLUMNS)};
}

int CanvasArgument(int context, int drawwhere)
{
    // The result is the canvas now under the pointer: a stroke begun on the sprite screen and
    // moved onto the nametable view gets NAMETABLE.
    const bool onNametables = drawwhere == qor::drawn::NAMETABLE || drawwhere == qor::drawn::OAM;
    if (context == qor::context::NAMETABLE && onNametables)
        return qor::context::NAMETABLE;
    if (context == qor::context::SCREEN && onNametables)
        return qor::context::SCREEN;
    if (context == qor::context::CHR && drawwhere == qor::drawn::CHR)
        return qor::context::CHR;
    return -1;
}

std::optional<GestureLatch> LatchGesture(int context, const PressPlace& press)
{
    GestureLatch latch{.previousPointer = press.pointer, .previousNametablePixel = press.nametablePixel};
    if (context == qor::context::NAMETABLE || context == qor::context::SCREEN) {
        latch.drawwhere = context == qor::context::NAMETABLE ? qor::drawn::NAMETABLE : qor::drawn::OAM;
        latch.start = press.nametablePixel;
        latch.zoom = press.nametableZoom;
    } else if (context == qor::context::CHR) {
        latch.drawwhere = qor::drawn::CHR;
        latch.start = press.chrPixel;
        latch.zoom = press.chrZoom;
    } else {
        return std::nullopt;
    }
    return latch;
}

int ToolAfterModuleChange(int active, bool activeOffered, bool pencilOffered)
{
    if (active != qor::tool::NONE && activeOffered)
        return active;
    return pencilOffered ? qor::tool::PENCIL : qor::tool::NONE;
}

std::optional<PanHold> PanTransition(PanEdges edges, int activetool, int temptool)
{
    // Tested first, so a press and a release in one frame start a hold.
    if (edges.pressed)
        return PanHold{qor::tool::PAN, activetool, MOVE_CURSOR};
    if (edges.released)
        return PanHold{temptool, qor::tool::NONE, 0};
    return std::nullopt;
}

Pick PickedEntry(int targetarea, bool keepslot, int activecolindex, int subpal, std::optional<int> pixel)
{
    const int slot = activecolindex % SLOTS;
    const int group = nes::SubpaletteOf(activecolindex);
    int picked = activecolindex;
    if (targetarea == qor::context::NAMETABLE || targetarea == qor::context::CHR) {
        if (!pixel)
            return {activecolindex, subpal};
        picked = targetarea == qor::context::NAMETABLE ? *pixel : nes::PaletteEntry(group, *pixel);
    }
    // With 6 active and 13 picked, keepslot gives 13; without it, slot 6 % 4 = 2 is put into
    // sub-palette 3, giving 14.
    return {keepslot ? picked : nes::PaletteEntry(nes::SubpaletteOf(picked), slot), nes::SubpaletteInHalf(picked)};
}

}  // namespace qor::tools
