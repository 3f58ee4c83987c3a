// The select and tile tools' per-frame steps.

#include "tools/kernels/SelectionGestures.h"

namespace qor::tools {

namespace {

// Ctrl is not looked at here, so the tile tools must test it before calling.
bool Starts(Buttons b) { return b.pressR || (b.shift && b.pressL); }
// Held includes the frame of the press, so a starting frame also drags and sets both corners at
// once.
bool Drags(Buttons b) { return b.heldR || (b.shift && b.heldL); }

}  // namespace

// Ctrl plays no part: Ctrl with the left held still pastes.
GestureSteps SelectFrame(Buttons b) { return {Starts(b), Drags(b), b.heldL && !b.shift, false}; }

GestureSteps TileOnNamFrame(Buttons b, bool rightButtonScript)
{
    GestureSteps steps;
    // With Ctrl down start, drag and paste all stay false. Without rightButtonScript the left
    // button is not tested, so a right press also reports paste.
    if (!b.ctrl)
        steps = {Starts(b), Drags(b), !b.shift && (!rightButtonScript || b.heldL), false};
    steps.swap = b.pressL && b.ctrl && !b.shift;
    return steps;
}

GestureSteps TileOnChrFrame(Buttons b)
{
    GestureSteps steps;
    if (!b.ctrl) {
        steps.start = Starts(b);
        steps.drag = Drags(b);
    }
    steps.swap = b.pressL && b.ctrl && !b.shift;
    steps.paste = b.heldL && !b.shift && !b.ctrl;
    return steps;
}

// Differing along one axis is enough: {4, 4, 4, 5} is two pixels and is copied.
bool CopiesPixelSelection(bool autoCopy, Corners c) { return autoCopy && (c.x1 != c.x2 || c.y1 != c.y2); }

StampChange ChrTileStamp(bool autoCopy, int first, int second)
{
    if (autoCopy || first == second)
        return StampChange::Copy;
    return StampChange::Empty;
}

}  // namespace qor::tools
