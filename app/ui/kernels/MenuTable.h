#pragma once
// The menu bar: the nine menus in bar order, each followed by its entries top to bottom. An entry is
// its caption (a shortcut hint marked "[{...}]"), the name of its command script and its tooltip
// (title, "#", body; "" for none). A script is named, not linked: the name is looked up when the menus
// are built, so a command still to come leaves its entry inert.

#define QOR_MENUS(MENU, ENTRY)                                                                                         \
    MENU("File")                                                                                                       \
    ENTRY("New Project [{Ctrl+N}]", RunNew,                                                                            \
        "New Project (CTRL+N)#\nWipes all data and loads the default palette.\nUndo will restore the previous state.") \
    ENTRY("Open Project [{Ctrl+O}]", BtScrImportQor, "Open Project (CTRL+O)#\nOpens a .qor project file.")             \
    ENTRY("Save Project [{Ctrl+S}]", BtScrExportQor,                                                                   \
        "Save Project (CTRL+S)#\nSaves the current project. Save project as\nmust be used at least once to give file " \
        "permissions.")                                                                                                \
    ENTRY("Save Project As...", BtScrExportQorAs,                                                                      \
        "Save Project as#\nOpens a dialog to select a name and location to\nsave the current project in a .qor file.") \
    ENTRY("Reload Project (revert changes)", BtScrReloadQor,                                                           \
        "Reload Project#\nReloads the saved project, losing all changes\nmade since the last save.")                   \
    ENTRY("Import Ppu Dump", BtScrImportPPUDump,                                                                       \
        "Import PPU Dump#\nImports a PPU dump, replacing the nametable,\npalettes and CHR files. PPU dumps can be "    \
        "created\nin emulators such as Mesen or Fceux.")                                                               \
    ENTRY("Load reference image ([{F2}] to cycle view modes)", BtScrImportRef,                                         \
        "Load reference image#\nLoads a PNG file which can be viewed on top of the\nnametable area or the tileset "    \
        "area. Pressing F2\nwill change where it's drawn and its transparency levels.")                                \
    ENTRY("Export UI as PNG [{F11}]", BtScrPngExportUI,                                                                \
        "Export UI as PNG (F11)#\nExports a PNG image of the entire Qor window.\nUI size will be exported.")           \
    ENTRY("Export Canvas as PNG [{F12}]", BtScrPngExport,                                                              \
        "Export Canvas as PNG (F12)#\nExports a PNG image of the nametable/screen\narea. Sprites are included.")       \
    ENTRY("Export Nrom [{Ctrl+R}]", BtScrExportNrom,                                                                   \
        "Export to ROM (CTRL+R)#\nExports the current project into a\nworking mapper 0 (NROM) .nes ROM.")              \
    ENTRY("User Preferences", BtScrUserPreferences,                                                                    \
        "User Preferences#\nQor behavior customization.\nSettings are automatically saved.")                           \
    ENTRY("Exit", BtScrFileExit, "Exit#\nCloses Qor. Awww.")                                                           \
    MENU("Edit")                                                                                                       \
    ENTRY("Undo [{Ctrl+Z}]", Undo, "Undo#\nReverts the last change made.")                                             \
    ENTRY("Redo [{Ctrl+Y}]", Redo, "Redo#\nReapplies an undone change.")                                               \
    ENTRY("Copy [{Ctrl+C}]", StampCopy,                                                                                \
        "Copy#\nCopies the selected tiles or pixels.\n\nWhen copying and pasting tiles from and to the nametable "     \
        "area\nonly the tile ids will be pasted, not the pixel data itself.\n\nFor copying to external programs "      \
        "please\nuse the copy external command.")                                                                      \
    ENTRY("Cut [{Ctrl+X}]", StampCopyCut,                                                                              \
        "Cut#\nSame as Copy, but the selected\narea is filled with the background color.")                             \
    ENTRY("Paste [{Ctrl+V}]", StampPasteCommand,                                                                       \
        "Paste#\nPastes previously copied data onto the\nselected area.\nIf no area is selected, it pastes to the "    \
        "top left coordinate.\n\nWhen copying and pasting tiles from and to the nametable area\nonly the tile ids "    \
        "will be pasted, not the pixel data itself.\n\nFor copying to external programs please\nuse the copy "         \
        "external command.")                                                                                           \
    ENTRY("Copy Export [{Ctrl+Shift+C}]", StampCopyExternal,                                                           \
        "Copy Export#\nCopies the selection in a format\nthat can be pasted onto external programs.")                  \
    ENTRY("Paste Import to CHR page [{Ctrl+Shift+V}]", StampPasteCommandExternal,                                      \
        "Paste Imported#\nPastes bitmap data copied from\nan external program.\n\nCan only directly import pastes "    \
        "onto\nthe CHR page, not the nametable.")                                                                      \
    ENTRY("Paste Import to CHR page (to Fit) [{Ctrl+Alt+V}]", StampPasteSpecial,                                       \
        "Paste Imported to Fit#\nPastes bitmap data copied from\nan external program and scales it\ndown to fit in "   \
        "the selected or available area.\n\nCan only directly import pastes onto\nthe CHR page, not the nametable.")   \
    ENTRY("Project Settings", BtScrNameProject, "Project Settings#\nCurrently you can set the project's name here.")   \
    MENU("View")                                                                                                       \
    ENTRY("Zoom In [{Mouse Wheel Up}]", BtScrZoomInNamChr,                                                             \
        "Zoom in#\nZooms the view in on the focused area\n(nametable, CHR page, etc).")                                \
    ENTRY("Zoom Out [{Mouse Wheel Down}]", BtScrZoomOutNamChr,                                                         \
        "Zoom out#\nZooms the view out of the focused area\n(nametable, CHR page, etc).")                              \
    ENTRY("Grid [{G}]", BtScrGrid, "Grid toggle#\nToggles the guide grid.")                                            \
    ENTRY("Bigger UI [{num +}]", BtScrZoomIn, "Bigger UI#\nIncreases Qor's size.")                                     \
    ENTRY("Smaller UI [{num -}]", BtScrZoomOut, "Smaller UI#\nDecreases Qor's size.")                                  \
    MENU("Nams")                                                                                                       \
    ENTRY("Import Binary", BtScrImportNam,                                                                             \
        "Import Nametable Binary#\nImports a nametable binary file, usually\n.nam extension. Overwrites the active "   \
        "nametable.\n\nThe nametable maps the tileset tiles (CHR) onto the screen.\n\nIt is a common format used "     \
        "by\nmost programs dedicated to NES graphics.\n\nThe nametable contains 960 bytes of tile\nID data and 64 "    \
        "bytes of tile attributes data\ntotalling one full screen of tile references.")                                \
    ENTRY("Export Binary", BtScrExportNam, "Export Nametable Binary#\nExports the active nametable to a binary file.") \
    ENTRY("Export Binary (RLE Packed for NESlib)", BtScrExportNamRLE,                                                  \
        "Export Nametable Binary#\nExports the active nametable to a binary file.")                                    \
    ENTRY("Export Ca65 Asm", BtScrNamCa65Export,                                                                       \
        "Export Nametable as ca65#\nExports the active nametable in ca65 format.")                                     \
    ENTRY("Export Ca65 Asm (RLE Packed for NESlib)", BtScrNamCa65ExportRLE,                                            \
        "Export Nametable as ca65#\nExports the active nametable in ca65 format.")                                     \
    ENTRY("Export C Header", BtScrNamCc65Export,                                                                       \
        "Export Nametable as C Header#\nExports the active nametable in C Header format.")                             \
    ENTRY("Export C Header (RLE Packed for NESlib)", BtScrNamCc65ExportRLE,                                            \
        "Export Nametable as C Header#\nExports the active nametable in C Header format.")                             \
    ENTRY("Import CHR Mapping (tbl)", BtScrImportTbl,                                                                  \
        "Import CHR mapping (.tbl)#\nImports a .tbl file which contains information\nmapping tile ids to keyboard "    \
        "keys for use\nwith the Write tool.")                                                                          \
    ENTRY("Export CHR Mapping (tbl)", BtScrExportTbl,                                                                  \
        "Export CHR mapping (.tbl)#\nExports tile to keys mapping information\ncreated with the write tool onto a "    \
        ".tbl file.")                                                                                                  \
    MENU("Oam")                                                                                                        \
    ENTRY("Import Binary", BtScrImportOAMDump,                                                                         \
        "Import OAM Binary#\nImports an object attribute memory binary file.\nQor can export these files but "         \
        "emulators can also create them (OAM dump).\n\nThe OAM file contains up to 64 entries of 4 bytes each,\nfor "  \
        "each of the 64 sprites that the NES can display.\nEach entry's 4 bytes are Y position, Tile, Attribute and "  \
        "X.\n\nAttribute will say which palette the sprite uses\nand also if it is flipped or mirrored.")              \
    ENTRY("Export Binary", BtScrExportOAMDump,                                                                         \
        "Export OAM Binary#\nExports the object attribute memory to a binary file.\n\nThe OAM file contains up to 64 " \
        "entries of 4 bytes each,\nfor each of the 64 sprites that the NES can display.\nEach entry's 4 bytes are Y "  \
        "position, Tile, Attribute and X.\n\nAttribute will say which palette the sprite uses\nand also if it is "     \
        "flipped or mirrored.")                                                                                        \
    ENTRY("Export Ca65 Asm", BtScrSprCa65Export,                                                                       \
        "Export OAM as ca65#\nExports the object attribute memory to a file in ca65 format.")                          \
    ENTRY("Export C Header", BtScrSprCc65Export,                                                                       \
        "Export OAM as C Header#\nExports the object attribute memory to a file in C header format.")                  \
    ENTRY("Import Nam as Sprites", BtScrImportNamAsSprites,                                                            \
        "Import NAM as Sprites#\nImports a nametable file but interprets tile data as sprites.\n\nUseful to convert "  \
        "old mockups saved as nametables\nthat were made in programs that didn't\nfeature a sprite editor.")           \
    MENU("Chrs")                                                                                                       \
    ENTRY("Import Background CHR", BtScrImportChrBg,                                                                   \
        "Import CHR to the Background slot#\nImports a CHR file to the CHR page used by the background graphics.\nIf " \
        "the file is bigger than the page it will be cut.")                                                            \
    ENTRY("Export Background CHR", BtScrExportChrBg,                                                                   \
        "Export the Background CHR#\nExports the CHR page used by the background graphics.")                           \
    ENTRY("Import Sprites CHR", BtScrImportChrSpr,                                                                     \
        "Import CHR to the Sprite slot#\nImports a CHR file to the CHR page used by the sprites graphics.\nIf the "    \
        "file is bigger than the page it will be cut.")                                                                \
    ENTRY("Export Sprites CHR", BtScrExportChrSpr,                                                                     \
        "Export the Sprites CHR#\nExports the CHR page used by the sprites graphics.")                                 \
    ENTRY("CHR Optimizer", BtScrUnusedTiles,                                                                           \
        "CHR Optimizer#\nContains tools to help optimize the CHR tiles.\nRemove duplicate tiles, remove unused "       \
        "tiles.\nCheck the flags to consider sprites/bg/both and\nand to consider all nametables or just the active "  \
        "one.")                                                                                                        \
    ENTRY("Import BMP CHR page from NESmaker", BtScrNesmakerImportBMP,                                                 \
        "Import BMP CHR from NESmaker #\nImports a BMP from NESmaker to the current CHR page.")                        \
    ENTRY("Export BMP CHR page for NESmaker", BtScrNesmakerExportCHR,                                                  \
        "Export BMP CHR for NESmaker#\nExports the current CHR page as a NESmaker compatible BMP image file.")         \
    ENTRY("Export CHR page as PNG [{F10}]", BtScrPngExportCHR,                                                         \
        "Export CHR as PNG#\nExports the current CHR page as a PNG image file.\nUses the current palette.")            \
    MENU("Colors")                                                                                                     \
    ENTRY("Import (All, 32b)", BtScrImportDatAll,                                                                      \
        "Import all 32 colors palette#\nImports a 32 colors indexed palette file.\nBackground graphics use 16 "        \
        "colors, sprites use 16 colors.\nThis will replace both.")                                                     \
    ENTRY("Export (All, 32b)", BtScrExportDatAll,                                                                      \
        "Export all 32 colors to a palette#\nExports background and sprites colors to an indexed palette file.")       \
    ENTRY("Import (Bg, 16b)", BtScrImportDatBg,                                                                        \
        "Import a background palette#\nImports a 16 colors indexed palette file to the background colors.")            \
    ENTRY("Export (Bg, 16b)", BtScrExportDatBg,                                                                        \
        "Export 16 background colors palette#\nExports a 16 colors indexed palette file of the background colors.")    \
    ENTRY("Import (Spr, 16b)", BtScrImportDatSpr,                                                                      \
        "Import a sprites palette#\nImports a 16 colors indexed palette file to the sprites colors.")                  \
    ENTRY("Export (Spr, 16b)", BtScrExportDatSpr,                                                                      \
        "Export 16 sprites colors palette#\nExports a 16 colors indexed palette file of the sprites colors.")          \
    ENTRY("Import NES Palette (RGB Binary used by emulators)", BtScrImportNESPal,                                      \
        "Import a NES System Palette#\nYou may import a custom NES system palette.\nKeep in mind that the NES "        \
        "palette\nisn't tipically configurable, but its precision\nis famously undefinable,\nso you may load a "       \
        "palette that better\nreflects the NES colors in your opinion.\n\nResults are not reflected in the\nexported " \
        "ROM in any way.")                                                                                             \
    ENTRY("Import NES Palette (JASC used by Aseprite - see tooltip)", BtScrImportJASCPal,                              \
        "Import JASC Palette#\nYou may import a custom palette from\nAseprite to replace the NES' system "             \
        "palette.\n\nKeep in mind that the NES palette\nisn't tipically configurable, so this is a feature\nreserved " \
        "for general pixel art,\nlosing NES authenticity.\n\nResults are not reflected in the\nexported ROM in any "   \
        "way.")                                                                                                        \
    MENU("Help")                                                                                                       \
    ENTRY("Reload tutorial", BtScrReloadTutorial, "")                                                                  \
    ENTRY("User Interface Overview", BtScrHelpUI, "")                                                                  \
    ENTRY("Qor (general)", BtScrHelp, "")                                                                              \
    ENTRY("Module: Nam (Background)", BtScrHelpNam, "")                                                                \
    ENTRY("Module: Oam (Sprites)", BtScrHelpOam, "")                                                                   \
    ENTRY("Module: Chr (Tiles)", BtScrHelpChr, "")                                                                     \
    MENU("Misc")                                                                                                       \
    ENTRY("Credits", BtScrAbout, "")
