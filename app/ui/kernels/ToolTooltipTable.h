/*
 * Holds the toolbar's tooltip texts as compile-time constants, looked up by a tool's index. Each
 * text has the form that SplitTooltip in Tooltip.h divides: what stands before the first "#"
 * becomes the title and what follows it the body, so a title must not contain a "#" of its own.
 * The body starts with the CR LF that comes right after the separator; splitting does not strip
 * it. Because the array is an inline constant, every source file that includes it shares one copy,
 * and the string literals it points to live as long as the program.
 */
#pragma once
// The toolbar tools' tooltips, by tool index: the title, "#", then the body, lines ended by CR LF.
// A tool without a tooltip has none (nullptr; -1 in the table the toolbar reads).

#include <array>

namespace qor::ui {

// The position in the list is the tool index, counted from 0: the pencil is 6, the ellipse 16 and
// shift left 18. The nullptr at 17 holds a place, and removing it would move the eight texts after
// it to the wrong tools. Test an entry for nullptr before making a string or string_view of it.
// Adjacent literals join into one text, so only a comma ends an entry; a missing comma merges two
// tools, shifts the rest and fills the last slot with nullptr without a compile error. An entry
// too many does fail to compile.
inline constexpr std::array<const char*, 26> kToolTooltips{
    "NEW PROJECT (CTRL+N)#\r\nWipes all data and loads the default palette.\r\nUndo will restore the previous "
    "state.\r\n",
    "OPEN PROJECT (CTRL+O)#\r\nOpens a .qor project file.\r\n",
    "SAVE PROJECT (CTRL+S)#\r\nSaves the current project. Save project as\r\nmust be used at least once to "
    "give\r\nfile permissions.\r\n",
    "EXPORT TO ROM (CTRL+R)#\r\nExports the current project into a\r\nworking mapper 0 (NROM) .nes ROM.\r\n",
    "PAN (P)#\r\nPans the nametable or CHR view.\r\n\r\nLeft click and drag when zoomed in to pan.",
    "SELECT (S)#\r\nSelects pixels on the nametable or CHR view.\r\n\r\nRight click/Shift+left click: "
    "select.\r\nControl+C: copy the selection.\r\n\r\nIf auto copy is on, it copies\r\nafter making the "
    "selection.\r\nLeft Click: paste the selection.\r\n\r\nHold Control to active tile swap mode.\r\n\r\nYou can also "
    "copy/paste to/from\r\nother external programs.",
    "PENCIL (B)#\r\nDraws using a single pixel or circular brush.\r\n",
    "TILE (A)#\r\nManipulates nametable or CHR tiles.\r\n\r\nRight click/Shift+left click: select tiles.\r\nControl+C: "
    "copy the selection. If auto copy\r\nis on it copies at the end of the selection.\r\nLeft Click: paste the "
    "selection.\r\n\r\nControl+Left Click: Swap tiles.\r\n\r\nWhen pasting onto the nametable\r\nonly the tile ids are "
    "placed.\r\nWhen pasting onto the CHR page\r\nthe bitmap data is placed instead.\r\n\r\nWhen pasting, use "
    "ALT\r\nto change the stamp preview\r\nbefore clicking.\r\n\r\nYou can also copy/paste to/from\r\nother external "
    "programs (CTRL+SHIFT+C or CTRL+SHIFT+V).",
    "SPRITE (Q)#\r\nManipulates sprites in the OAM module.\r\n\r\nThe NES has 64 available sprites for usage.\r\nYou "
    "may add sprites to the screen and it\r\nshould be automatically handled.\r\n\r\nTo add a sprite simply drag a "
    "tile from the\r\nCHR tileset onto the screen, or select a tile\r\nand then left click on the screen.\r\n\r\nYou "
    "can select multiple touching sprites by SHIFT+Click.\r\n\r\nArrow keys move selected sprites on the "
    "screen.\r\nHold CTRL to move one pixel at a time.\r\nHold SHIFT to move 8 pixels at a time.\r\nSprites outside "
    "the screen (vertically)\r\nare considered unused. Pressing DELETE moves\r\nsprites outside the "
    "screen.\r\n\r\n\r\nPressing ESC deselects everything.\r\n",
    "PAINT BUCKET (F)#\r\nFills colors using the current color.\r\n\r\nYou can limit the area of effect by making a "
    "selection first.\r\n\r\nKeep in mind that painting on the nametable area can be\r\nconfusing, since when painting "
    "a tile every other instance of\r\nthat tile will also be updated with the results.",
    "PICKER (I)#\r\nSelects colors on the nametable or CHR page.\r\n",
    "WRITE (T)#\r\nText tool.\r\n\r\nTurn on Assign Keys to\r\nset letters on the CHR page.\r\n\r\nWhen Assign Keys is "
    "off, write to the\r\nnametable using the keyboard.\r\nKeys that have been set will work.\r\nRemember to set the "
    "Space key to the blank tile.\r\nThe Delete and Backspace keys require\r\nthe Space tile to be mapped.\r\nUse "
    "arrow keys for navigation.\r\nYou may also select an area on the nametable to\r\nrestrict automatic line breaks "
    "within that region\r\ninstead of the entire nametable.",
    "ZOOM (Z)#\r\nZooms the view in the nametable or the CHR view.\r\n\r\nLeft click: Zoom in.\r\nRight Click: Zoom "
    "out.\r\nAlternatively, use the mouse wheel\r\nto zoom using any other tool.",
    "LINE (L)#\r\nDraws straight lines.\r\n\r\nHold shift to align into 22.5 degrees directions.",
    "SWAP COLORS (W)#\r\nSwaps colors on the images.\r\n\r\nSimilar to paint bucket. Click on a different\r\nindexed "
    "color on the nametable or CHR views\r\nto swap the clicked and current colors.\r\nYou can limit the area of "
    "effect\r\nby making a selection first.",
    "RECTANGLE (R)#\r\nDraws rectangles.\r\n\r\nHold shift to draw a square.",
    "ELLIPSE (E)#\r\nDraws Circles and Ellipses.\r\n\r\nHold shift to draw regular shapes.\r\n\r\nThis tool is in an "
    "experimental state.",
    nullptr,
    "SHIFT LEFT (LEFT ARROW)#\r\nMoves the selected pixels in the nametable \r\nor the CHR page to the "
    "left.\r\n\r\n\r\n\r\nPixels will loop around the selection. Shifting\r\npixels in the nametable can be counter "
    "intuitive\r\nbecause of how nametable tiles are actually CHR\r\ntiles, so please keep that in mind.",
    "SHIFT RIGHT (RIGHT ARROW)#\r\nMoves the selected pixels in the nametable \r\nor the CHR page to the "
    "right.\r\n\r\n\r\n\r\nPixels will loop around the selection. Shifting\r\npixels in the nametable can be counter "
    "intuitive\r\nbecause of how nametable tiles are actually CHR\r\ntiles, so please keep that in mind.",
    "SHIFT DOWN (DOWN ARROW)#\r\nMoves down the selected pixels in the\r\nnametable or the CHR "
    "page.\r\n\r\n\r\n\r\nPixels will loop around the selection. Shifting\r\npixels in the nametable can be counter "
    "intuitive\r\nbecause of how nametable tiles are actually CHR\r\ntiles, so please keep that in mind.",
    "SHIFT UP (UP ARROW)#\r\nMoves up the selected pixels in the\r\nnametable or the CHR page.\r\n\r\n\r\n\r\nPixels "
    "will loop around the selection. Shifting\r\npixels in the nametable can be counter intuitive\r\nbecause of how "
    "nametable tiles are actually CHR\r\ntiles, so please keep that in mind.",
    "FLIP HORIZONTALLY (SHIFT RIGHT ARROW)#\r\nFlips the selected pixels horizontally.\r\n",
    "FLIP VERTICALLY (SHIFT UP ARROW)#\r\nFlips the selected pixels vertically.\r\n",
    "ROTATE RIGHT (CONTROL RIGHT ARROW)#\r\nRotates the selected pixels clockwise.\r\n\r\nIf the selection is "
    "irregular,\r\nonly the pixels within the top left\r\nsquare will be rotated.",
    "ROTATE LEFT (CONTROL LEFT ARROW)#\r\nRotates the selected pixels counter-clockwise.\r\n\r\nIf the selection is "
    "irregular,\r\nonly the pixels within the top left\r\nsquare will be rotated.",
};

}  // namespace qor::ui
