/*
 * Turns one frame's keys, wheel and modifiers into plain answers: signed steps, palette indexes
 * and action flags. The functions keep no state of their own. Where keys compete, the order of the
 * if/else branches decides which wins. PanRepeat alone writes to an argument, the PanState that
 * the caller must keep from one call to the next.
 */
#include "commands/kernels/HotkeyModel.h"

#include "document/Nes.h"

namespace qor::commands {

namespace {

constexpr int SHIFT_STEP = 8;
constexpr int BYTE_VALUES = 256;
constexpr int COLOURS_PER_SUBPAL = 4;
constexpr int SPRITE_HALF = 16;

}  // namespace

OamStep OamMove(Arrows held, Arrows pressed, bool shift, bool ctrl)
{
    OamStep step;
    // The size is set before the direction, since the branches below only flip its sign.
    if (shift)
        step.dy = step.dx = SHIFT_STEP;
    const Arrows active = shift || ctrl ? pressed : held;
    if (active.down) {
        step.vertical = true;
    } else if (active.up) {
        step.vertical = true;
        step.dy = -step.dy;
    }
    if (active.left) {
        step.horizontal = true;
        step.dx = -step.dx;
    } else if (active.right) {
        step.horizontal = true;
    }
    return step;
}

// C++ keeps the dividend's sign in %, so 3 - 8 gives -5 after the first %; adding 256 and reducing
// again gives 251.
int MovedCoordinate(int value, int step) { return ((value + step) % BYTE_VALUES + BYTE_VALUES) % BYTE_VALUES; }

bool OamMoveRunEnds(bool moved, Arrows held, bool shift, bool ctrl) { return moved && !held.Any() && !shift && !ctrl; }

std::optional<PaletteChoice> PaletteKey(int activecolindex, bool ctrl, int digit)
{
    if (digit < 1 || digit > COLOURS_PER_SUBPAL)
        return std::nullopt;
    const int picked = digit - 1;
    if (ctrl) {
        // Indexes from 16 up are the sprite half. Ctrl+3 at 18 gives 18 % 4 + 4 * 2 + 16 = 26.
        const int half = activecolindex >= SPRITE_HALF ? SPRITE_HALF : 0;
        return PaletteChoice{activecolindex % COLOURS_PER_SUBPAL + COLOURS_PER_SUBPAL * picked + half, picked};
    }
    return PaletteChoice{nes::PaletteEntry(nes::SubpaletteOf(activecolindex), picked), std::nullopt};
}

MaximizeActions MaximizeKeys(const MaximizeInput& keys)
{
    MaximizeActions actions;
    actions.toggleTheme = keys.f8;
    if (keys.f4) {
        actions.maximize = true;
        actions.resetMonitor = keys.ctrl;
    } else if (keys.numMinus) {
        actions.smallerUi = true;
    } else if (keys.numPlus) {
        actions.biggerUi = true;
    }
    return actions;
}

ScreenshotActions ScreenshotKeys(bool f12, bool f11, bool f10)
{
    ScreenshotActions actions;
    actions.canvas = f12;
    if (f11)
        actions.ui = true;
    else if (f10)
        actions.chr = true;
    actions.handled = actions.ui || actions.chr;
    return actions;
}

namespace {

Zoom WheelDirection(const WheelInput& wheel)
{
    if (wheel.up)
        return Zoom::In;
    return wheel.down ? Zoom::Out : Zoom::None;
}

}  // namespace

WheelActions WheelZooms(const WheelInput& wheel)
{
    WheelActions actions;
    const bool overNametable = wheel.context == 0 || (wheel.context == 1 && !wheel.shift);
    if (!wheel.dragging && !wheel.ctrl && overNametable)
        actions.nametable = WheelDirection(wheel);
    // Placing tiles silences the CHR view only; the nametable test above ignores it.
    actions.chrAnswers = !wheel.dragging && !wheel.placing && !wheel.ctrl;
    if (actions.chrAnswers && wheel.context == 2 && !wheel.shift)
        actions.chr = WheelDirection(wheel);
    return actions;
}

bool PanRepeat(PanState& state, const PanInput& input)
{
    const double step = (input.shift ? SHIFT_STEP : 1) * input.zoom;
    // Tested once for both axes, so a diagonal moves together. The counter is only read and reset
    // here; advancing it is left to the caller.
    const bool due = state.repeatcounter > input.repeatmax;
    bool acted = false;
    if (input.held.right) {
        if (due) {
            if (state.xsub > 0)
                state.xsub -= step;
            acted = true;
        }
    } else if (input.held.left && due) {
        if (state.xsub < input.xmax)
            state.xsub += step;
        // Set even at the edge, so the repeat delay restarts there too.
        acted = true;
    }
    if (input.held.down) {
        if (due) {
            if (state.ysub > 0)
                state.ysub -= step;
            acted = true;
        }
    } else if (input.held.up && due) {
        if (state.ysub < input.ymax)
            state.ysub += step;
        acted = true;
    }
    if (acted)
        state.repeatcounter = -2 * input.repeatmax;
    return acted;
}

}  // namespace qor::commands
