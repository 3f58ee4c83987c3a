#pragma once
// A few functions of the editor, written as the application writes them against the application
// layer: the controller's variables and the scripts the tests call.

#include "AppLayer/Krl.h"

#define EDITOR_CONTROLLER_VARIABLES(X)                                                                                 \
    X(modified, Bool) X(recentFiles, Real) X(undoSizes, Array) X(undoPosition, Real) X(undoCount, Real)
KRL_CONTROLLER(EditorController, EDITOR_CONTROLLER_VARIABLES)
inline EditorController g{"ctrl"};

constexpr int CHR_TILE_BYTES = 16;
constexpr int RECENT_FILES_KEPT = 8;

// The byte with its bits in the opposite order: a row of 8 pixels mirrored.
inline uint8_t MirroredBits(uint8_t bits)
{
    bits = static_cast<uint8_t>((bits & 0xF0) >> 4 | (bits & 0x0F) << 4);
    bits = static_cast<uint8_t>((bits & 0xCC) >> 2 | (bits & 0x33) << 2);
    return static_cast<uint8_t>((bits & 0xAA) >> 1 | (bits & 0x55) << 1);
}

// (page, tile): mirrors the tile left to right.
KRL_DECLARE_SCRIPT(ChrTileFlip);
// (page, tile, from, to): gives the tile's pixels of colour `from` the colour `to`.
KRL_DECLARE_SCRIPT(ChrTileReplaceColour);
// (path): puts the path first in the recent-files list.
KRL_DECLARE_SCRIPT(RecentFilesAdd);
// (size): records the size of a new undo snapshot.
KRL_DECLARE_SCRIPT(UndoRecord);
// (): steps back one snapshot; the result is its size.
KRL_DECLARE_SCRIPT(UndoStepBack);
