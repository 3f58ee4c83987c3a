#pragma once
// Which steps one frame of the select and tile tools takes from the mouse buttons and the Shift and
// Ctrl keys: starting a selection, dragging its moving corner, pasting the stamp, starting a swap;
// and what a selection does to the stamp.

#include "tools/kernels/SelectionModel.h"

namespace qor::tools {

struct Buttons {
    bool pressL = false, pressR = false;  // went down this frame
    bool heldL = false, heldR = false;    // held this frame, the frame of the press included
    bool shift = false, ctrl = false;
};

struct GestureSteps {
    bool start = false;  // clear the canvas's selection and set the first corner
    bool drag = false;   // move the second corner
    bool paste = false;  // paste the stamp at the pointer
    bool swap = false;   // start a drag-swap of tiles

    bool operator==(const GestureSteps&) const = default;
};

// The select tool: the right button, or Shift with the left, selects; the left alone pastes.
GestureSteps SelectFrame(Buttons b);

// The tile tool on the nametable view: selecting and pasting without Ctrl, a swap with a Ctrl+left
// press. The right button's script pastes only while the left is held too.
GestureSteps TileOnNamFrame(Buttons b, bool rightButtonScript);

// The tile tool on the CHR view: the same for both scripts, the paste also kept from Ctrl.
GestureSteps TileOnChrFrame(Buttons b);

// Whether a dragged pixel selection is copied into the stamp: with Auto Copy on, once it is more
// than the one pixel a click marks.
bool CopiesPixelSelection(bool autoCopy, Corners corners);

enum class StampChange { Copy, Empty };

// What a CHR tile selection of tiles [first, second] does to the stamp: copied with Auto Copy on or
// when it is one tile; otherwise the stamp is emptied.
StampChange ChrTileStamp(bool autoCopy, int first, int second);

}  // namespace qor::tools
