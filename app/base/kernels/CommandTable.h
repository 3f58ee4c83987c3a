/*
 * Holds the command rows as X-macro lists: a group macro applies the caller's X to its rows, and
 * QOR_COMMANDS applies it to all the groups in turn. A reader of the table defines a four-argument
 * macro that picks the columns it needs, passes it in and undefines it afterwards, as the end of
 * the file does to make the tooltip constants. The columns are independent texts. A key shown in a
 * menu path, such as [{Ctrl+N}], or in a tooltip, such as (CTRL+N), is typed there again, so a
 * changed hotkey has to be edited in each of them.
 */
#pragma once
// The editor's commands, one row each: the script that runs it, the hotkey shown for it, the menu path
// it sits under ("" when no menu lists it) and its tooltip ("" for none). Menus, widgets, tooltips and
// the hotkey chain read this one table, so a command's texts live in one place: a widget shows its
// command's tooltip as qor::tooltip::<script>.
//
//     X(Script, "Hotkey", "Menu path", "Tooltip")
//
// Rows are grouped by the part of the editor that owns the command. Plain macros and texts, so the
// kernels' tables name the tooltips too; base/Commands.h declares the scripts.

// The OAM sprite editor.
#define QOR_OAM_COMMANDS(X)                                                                                            \
    X(BtScrClearOam, "", "", "Delete All Sprites#\nMoves all sprites to outside the screen.")                          \
    X(BtScrClearBlankSprites, "", "", "Clear Empty Sprites#\nMoves only the empty sprites to outside the screen.")     \
    X(BtScrRandomOam, "", "", "Randomize Sprites#\nFills the OAM with random data.")                                   \
    X(BtScrFlipSpritesH, "", "",                                                                                       \
        "Mirror Sprites Individually#\nMirrors the selected sprites horizontally locally to each sprite.")             \
    X(BtScrFlipSpritesV, "", "",                                                                                       \
        "Flip Sprites Individually#\nFlips the selected sprites vertically locally to each sprite.")                   \
    X(BtScrFlipGroupH, "", "",                                                                                         \
        "Mirror Sprites as a Group#\nMirrors the selected sprites horizontally but as a group.")                       \
    X(BtScrFlipGroupV, "", "", "Flip Sprites as a Group#\nFlips the selected sprites vertically but as a group.")      \
    X(BtScrSetSprFront, "", "",                                                                                        \
        "Place Selected Sprites in the Front#\nPlaces the selected sprites in front of the nametable graphics.")       \
    X(BtScrSetSprBack, "", "",                                                                                         \
        "Place Selected Sprites in the Back#\nPlaces the selected sprites behind the nametable graphics.")             \
    X(BtScrSprPriorityUp, "", "",                                                                                      \
        "Increase Selected Sprites Priority#\nGives the selected sprites a higher draw priority.\nThis moves them in " \
        "front of other sprites and it also\nmakes them less likely to be affected by the\nscanline sprite limit "     \
        "that the NES has.\n\nNote that internally this lowers the sprite id\nsince lower ids, meaning higher draw "   \
        "priority.\nYou can ignore this, but it is useful information when coding.")                                   \
    X(BtScrSprPriorityDown, "", "",                                                                                    \
        "Decrease Selected Sprites Priority#\nGives the selected sprites a lower draw priority.\nThis moves them "     \
        "behind other sprites and it also\nmakes them more likely to be affected by the\nscanline sprite limit that "  \
        "the NES has.\n\nNote that internally this increases the sprite id\nsince higher ids, meaning lower draw "     \
        "priority.\nYou can ignore this, but it is useful information when coding.")                                   \
    X(BtScrSelectAllSprites, "", "",                                                                                   \
        "Select/Deselect All Sprites#\nSelects or Deselects all sprites,\nincluding the ones outside the screen.")     \
    X(BtScrSelectVisibleSprites, "", "",                                                                               \
        "Select All Visible Sprites#\nSelects all sprites positioned in the visible area of the screen.")              \
    X(BtScrSelectSamePaletteSprites, "", "",                                                                           \
        "Select Same Palette Sprites#\nSelects all visible sprites that use the currently selected sub-palette.")      \
    X(BtScrSprmodeToggle, "", "",                                                                                      \
        "Change Sprite Height#\nToggles the sprite height register.\nNES Sprites can have two heights: 8 or "          \
        "16.\n\nIn 8x16 sprite mode sprites can use either of the CHR pages,\nso one page is always shared with the "  \
        "background graphics.")                                                                                        \
    X(BtSprSize, "", "", "")                                                                                           \
    X(BtScrSprLimitToggle, "", "",                                                                                     \
        "Sprite Limit#\nToggles a simulation of the NES' hardware limitation\nof drawing no more than 8 sprites per "  \
        "scanline.\nSprites that are positioned first in OAM (top left\non the sprite picker) will have higher draw "  \
        "priority.")                                                                                                   \
    X(BtScrSprFlickerMode, "", "",                                                                                     \
        "Flicker Simulation#\nToggles the visualization of an example of\nsprite flickering. This is only for "        \
        "reference\nand it is something that a coder must\nimplement inside each game.")

// The asset library panel's buttons.
#define QOR_LIBRARY_COMMANDS(X)                                                                                        \
    X(LibraryAdd, "", "", "")                                                                                          \
    X(LibraryDel, "", "", "")                                                                                          \
    X(LibraryRen, "", "", "")                                                                                          \
    X(LibraryDupli, "", "", "")                                                                                        \
    X(BtScrLibrarySlot, "", "", "")                                                                                    \
    X(BtScrLibraryDeSlot, "", "", "")                                                                                  \
    X(LibrarySizeUp, "", "", "")                                                                                       \
    X(LibrarySizeDown, "", "", "")                                                                                     \
    X(LibraryMoveUp, "", "", "")                                                                                       \
    X(LibraryMoveDown, "", "", "")

// The asset library panel's switch and its list's scrolling.
#define QOR_LIBRARY_PANEL_COMMANDS(X)                                                                                  \
    X(BtScrLibrariesToggle, "", "", "")                                                                                \
    X(LibraryScrollUp, "", "", "")                                                                                     \
    X(LibraryScrollDown, "", "", "")

// The CHR module's view switches: the free-tile highlight, the two pattern-table bank switches and
// the key assignment mode.
#define QOR_CHR_MODULE_COMMANDS(X)                                                                                     \
    X(BtScrChrMappingToggle, "", "",                                                                                   \
        "Key Assignment Mode#\nTurn on to activate configuration mode.\nYou can then assign keyboard keys to tiles "   \
        "on the CHR page.\nWhen turned off and configured, simply type\non the nametable area to place the tiles.")    \
    X(BtScrFreeTiles, "", "",                                                                                          \
        "Highlight free tiles#\nMarks which tiles are not under use anywhere\nand are flat background color.")         \
    X(BtScrBgbankSwitch, "", "", "Sets Background CHR#\nSelects which CHR page is used by the nametable.")             \
    X(BtScrSprbankSwitch, "", "",                                                                                      \
        "Set Sprite CHR#\nSelects which CHR page is used by the sprites.\nIn 8x16 mode this is used only for "         \
        "visualization of CHR pages,\nsince both pages are used by the sprites.")

// The CHR pattern-table editor's page commands.
#define QOR_CHR_COMMANDS(X)                                                                                            \
    X(BtScrFillCHR, "", "", "Fill with color#\nFills the entire CHR page with\nthe currently selected color.")         \
    X(BtScrCHRSwap, "", "", "Swap CHR page 0 with CHR page 1#\nSwaps the data in CHR pages 0 and 1.")                  \
    QOR_CHR_MODULE_COMMANDS(X)

// The palettes and PPU registers: the register switches and the tint row (the row carries its tooltip).
#define QOR_PALETTE_COMMANDS(X)                                                                                        \
    X(BtDrawSprSwitch, "", "", "Draw Sprites#\nToggles the draw sprites register.")                                    \
    X(BtDrawBgSwitch, "", "", "Draw Background#\nToggles the draw background register.")                               \
    X(BtLeftColBgSwitch, "", "", "")                                                                                   \
    X(BtLeftColSprSwitch, "", "", "")                                                                                  \
    X(BtVramAddr, "", "", "")                                                                                          \
    X(BtPPUMaster, "", "", "")                                                                                         \
    X(BtGenNMI, "", "", "")                                                                                            \
    X(BtNamAddr, "", "", "")                                                                                           \
    X(BtGraymodeSwitch, "", "", "")                                                                                    \
    X(BtEmphRedSwitch, "", "", "")                                                                                     \
    X(BtEmphGreenSwitch, "", "", "")                                                                                   \
    X(BtEmphBlueSwitch, "", "", "")

// The window: modules, interface zoom, window handles and the interface-size grip.
#define QOR_WINDOW_COMMANDS(X)                                                                                         \
    X(BtScrModuleNam, "Tab", "", "")                                                                                   \
    X(BtScrModuleOam, "Tab", "", "")                                                                                   \
    X(BtScrModuleChr, "", "", "")                                                                                      \
    X(BtScrModulePal, "", "", "")                                                                                      \
    X(BtScrModuleMtt, "", "", "")                                                                                      \
    X(BtScrModuleMap, "", "", "")                                                                                      \
    X(BtScrModuleMts, "", "", "")                                                                                      \
    X(BtScrModuleAni, "", "", "")                                                                                      \
    X(BtScrModuleObj, "", "", "")                                                                                      \
    X(BtScrModuleCut, "", "", "")                                                                                      \
    X(BtScrModulePrev, "", "", "")                                                                                     \
    X(BtScrModuleDebug, "", "", "")                                                                                    \
    X(BtScrModuleHex, "", "", "")                                                                                      \
    X(BtScrZoomIn, "num +", "View/Bigger UI [{num +}]", "Bigger UI#\nIncreases Qor's size.")                           \
    X(BtScrZoomOut, "num -", "View/Smaller UI [{num -}]", "Smaller UI#\nDecreases Qor's size.")                        \
    X(BtScrMaximize, "Ctrl+F4", "", "")                                                                                \
    X(BtScrMinimize, "", "", "")                                                                                       \
    X(BtScrFileExit, "", "File/Exit", "Exit#\nCloses Qor. Awww.")                                                      \
    X(BtScrUIResize, "", "", "")                                                                                       \
    X(BtScrOverscanToggle, "", "",                                                                                     \
        "Safe Area preview\n\nShift click: Draw pixel mask.\nControl click: Draw glass reflection.\nAlt click: Opens " \
        "the images folder.#\n\n\n\n\n\n\nToggles the visualization\nof safe area guides.\n\nNewer CRTs: elements "    \
        "visible here\nare compatible with most tvs.\n\nOlder CRTs: elements visible here\nare compatible with "       \
        "nearly all tvs.\n\nSome displays, especially consumer\nCRT tvs or the PocketNES emulator\nfor the GBA will "  \
        "cut off several\npixels from the screen borders.\n\nUse this as a guide to help keep\nimportant information " \
        "such as\ntext and GUI elements visible.\n\nKeep in mind that this isn't\na guarantee that a display\nwon't "  \
        "cut even more.\nIt's presented here\nmerely as visual reminder.")                                             \
    X(BtScrConfirmExit, "", "", "")

// The project file, the tutorial and the undo history, as the menu bar lists them.
#define QOR_PROJECT_COMMANDS(X)                                                                                        \
    X(BtScrExportQorAs, "", "File/Save Project As...",                                                                 \
        "Save Project as#\nOpens a dialog to select a name and location to\nsave the current project in a .qor file.") \
    X(BtScrReloadTutorial, "", "Help/Reload tutorial", "")                                                             \
    X(Undo, "Ctrl+Z", "Edit/Undo [{Ctrl+Z}]", "Undo#\nReverts the last change made.")                                  \
    X(Redo, "Ctrl+Y", "Edit/Redo [{Ctrl+Y}]", "Redo#\nReapplies an undone change.")

// The project file's commands and the questions before work is discarded.
#define QOR_PROJECT_FILE_COMMANDS(X)                                                                                   \
    X(RunNew, "Ctrl+N", "File/New Project [{Ctrl+N}]",                                                                 \
        "New Project (CTRL+N)#\nWipes all data and loads the default palette.\nUndo will restore the previous state.") \
    X(BtScrImportQor, "Ctrl+O", "File/Open Project [{Ctrl+O}]", "Open Project (CTRL+O)#\nOpens a .qor project file.")  \
    X(BtScrExportQor, "Ctrl+S", "File/Save Project [{Ctrl+S}]",                                                        \
        "Save Project (CTRL+S)#\nSaves the current project. Save project as\nmust be used at least once to give file " \
        "permissions.")                                                                                                \
    X(BtScrReloadQor, "", "File/Reload Project (revert changes)",                                                      \
        "Reload Project#\nReloads the saved project, losing all changes\nmade since the last save.")                   \
    X(RunSave, "", "", "")                                                                                             \
    X(BtScrConfirmNew, "", "", "")                                                                                     \
    X(BtScrConfirmLoad, "", "", "")

// The preferences and project-settings popups.
#define QOR_PREFERENCE_COMMANDS(X)                                                                                     \
    X(BtScrUserPreferences, "", "File/User Preferences",                                                               \
        "User Preferences#\nQor behavior customization.\nSettings are automatically saved.")                           \
    X(BtScrNameProject, "", "Edit/Project Settings",                                                                   \
        "Project Settings#\nCurrently you can set the project's name here.")                                           \
    X(BtScrBlankOnStartup, "", "", "")                                                                                 \
    X(BtScrShowTooltips, "", "", "")

// The cartridge and picture exports.
#define QOR_EXPORT_COMMANDS(X)                                                                                         \
    X(BtScrExportNrom, "Ctrl+R", "File/Export Nrom [{Ctrl+R}]",                                                        \
        "Export to ROM (CTRL+R)#\nExports the current project into a\nworking mapper 0 (NROM) .nes ROM.")              \
    X(BtSprBank, "", "", "")                                                                                           \
    X(BtBgBank, "", "", "")                                                                                            \
    X(BtScrPngExportUI, "F11", "File/Export UI as PNG [{F11}]",                                                        \
        "Export UI as PNG (F11)#\nExports a PNG image of the entire Qor window.\nUI size will be exported.")           \
    X(BtScrPngExport, "F12", "File/Export Canvas as PNG [{F12}]",                                                      \
        "Export Canvas as PNG (F12)#\nExports a PNG image of the nametable/screen\narea. Sprites are included.")       \
    X(BtScrPngExportCHR, "F10", "Chrs/Export CHR page as PNG [{F10}]",                                                 \
        "Export CHR as PNG#\nExports the current CHR page as a PNG image file.\nUses the current palette.")

// The nametable editor's bulk edits and the CHR clean-up.
#define QOR_NAMETABLE_EDIT_COMMANDS(X)                                                                                 \
    X(BtScrFillNam, "", "", "")                                                                                        \
    X(BtScrClearNam, "", "", "")                                                                                       \
    X(BtScrRandomNam, "", "", "")                                                                                      \
    X(BtScrRandomCHR, "", "", "Randomize CHR table#\nFills the Pattern Table with random data.")                       \
    X(BtScrUnusedTiles, "", "Chrs/CHR Optimizer",                                                                      \
        "CHR Optimizer#\nContains tools to help optimize the CHR tiles.\nRemove duplicate tiles, remove unused "       \
        "tiles.\nCheck the flags to consider sprites/bg/both and\nand to consider all nametables or just the active "  \
        "one.")                                                                                                        \
    X(BtCleanChrToggle, "", "", "")                                                                                    \
    X(BtCleanBgToggle, "", "", "")                                                                                     \
    X(BtCleanSprToggle, "", "", "")                                                                                    \
    X(BtCleanProjToggle, "", "", "")                                                                                   \
    X(BtClean8x16Toggle, "", "", "")                                                                                   \
    X(BtCleanUnusedToggle, "", "", "")                                                                                 \
    X(BtCleanUnusedSortToggle, "", "", "")                                                                             \
    X(BtCleanSelectedToggle, "", "", "")                                                                               \
    X(BtCleanDupliToggle, "", "", "")                                                                                  \
    X(BtCleanDupliSortToggle, "", "", "")

// The stage conversions (bound to nothing) and the NESmaker tile sheets of the import and export formats.
#define QOR_STAGE_SHEET_COMMANDS(X)                                                                                    \
    X(BtScrConvertRodavMap, "", "", "")                                                                                \
    X(BtScrConvertRodavMap4x4, "", "", "")                                                                             \
    X(BtScrNesmakerImportBMP, "", "Chrs/Import BMP CHR page from NESmaker",                                            \
        "Import BMP CHR from NESmaker #\nImports a BMP from NESmaker to the current CHR page.")                        \
    X(BtScrNesmakerExportCHR, "", "Chrs/Export BMP CHR page for NESmaker",                                             \
        "Export BMP CHR for NESmaker#\nExports the current CHR page as a NESmaker compatible BMP image file.")

// The interface's widgets: a menu title opens its drop-down.
#define QOR_WIDGET_COMMANDS(X) X(BtScrCreateDropDown, "", "", "")

// The input boxes' fields: what a focused box writes, by its type.
#define QOR_INPUT_FIELD_COMMANDS(X)                                                                                    \
    X(ScrIBEmptyStep, "", "", "")                                                                                      \
    X(ScrIBProjNameStep, "", "", "")                                                                                   \
    X(ScrIBIndexPalExtensionsStep, "", "", "")                                                                         \
    X(ScrIBSystemPalExtensionsStep, "", "", "")                                                                        \
    X(ScrIBOamDumpExtensionsStep, "", "", "")                                                                          \
    X(ScrIBAutosaveInterval, "", "", "")

// The import and export formats: the file commands of the menus (commands/FileCommands.h).
#define QOR_FILE_FORMAT_COMMANDS(X)                                                                                    \
    X(BtScrImportNam, "", "Nams/Import Binary",                                                                        \
        "Import Nametable Binary#\nImports a nametable binary file, usually\n.nam extension. Overwrites the active "   \
        "nametable.\n\nThe nametable maps the tileset tiles (CHR) onto the screen.\n\nIt is a common format used "     \
        "by\nmost programs dedicated to NES graphics.\n\nThe nametable contains 960 bytes of tile\nID data and 64 "    \
        "bytes of tile attributes data\ntotalling one full screen of tile references.")                                \
    X(BtScrExportNam, "", "Nams/Export Binary",                                                                        \
        "Export Nametable Binary#\nExports the active nametable to a binary file.")                                    \
    X(BtScrExportNamRLE, "", "Nams/Export Binary (RLE Packed for NESlib)",                                             \
        "Export Nametable Binary#\nExports the active nametable to a binary file.")                                    \
    X(BtScrNamCa65Export, "", "Nams/Export Ca65 Asm",                                                                  \
        "Export Nametable as ca65#\nExports the active nametable in ca65 format.")                                     \
    X(BtScrNamCa65ExportRLE, "", "Nams/Export Ca65 Asm (RLE Packed for NESlib)",                                       \
        "Export Nametable as ca65#\nExports the active nametable in ca65 format.")                                     \
    X(BtScrNamCc65Export, "", "Nams/Export C Header",                                                                  \
        "Export Nametable as C Header#\nExports the active nametable in C Header format.")                             \
    X(BtScrNamCc65ExportRLE, "", "Nams/Export C Header (RLE Packed for NESlib)",                                       \
        "Export Nametable as C Header#\nExports the active nametable in C Header format.")                             \
    X(BtScrImportTbl, "", "Nams/Import CHR Mapping (tbl)",                                                             \
        "Import CHR mapping (.tbl)#\nImports a .tbl file which contains information\nmapping tile ids to keyboard "    \
        "keys for use\nwith the Write tool.")                                                                          \
    X(BtScrExportTbl, "", "Nams/Export CHR Mapping (tbl)",                                                             \
        "Export CHR mapping (.tbl)#\nExports tile to keys mapping information\ncreated with the write tool onto a "    \
        ".tbl file.")                                                                                                  \
    X(BtScrImportOAMDump, "", "Oam/Import Binary",                                                                     \
        "Import OAM Binary#\nImports an object attribute memory binary file.\nQor can export these files but "         \
        "emulators can also create them (OAM dump).\n\nThe OAM file contains up to 64 entries of 4 bytes each,\nfor "  \
        "each of the 64 sprites that the NES can display.\nEach entry's 4 bytes are Y position, Tile, Attribute and "  \
        "X.\n\nAttribute will say which palette the sprite uses\nand also if it is flipped or mirrored.")              \
    X(BtScrExportOAMDump, "", "Oam/Export Binary",                                                                     \
        "Export OAM Binary#\nExports the object attribute memory to a binary file.\n\nThe OAM file contains up to 64 " \
        "entries of 4 bytes each,\nfor each of the 64 sprites that the NES can display.\nEach entry's 4 bytes are Y "  \
        "position, Tile, Attribute and X.\n\nAttribute will say which palette the sprite uses\nand also if it is "     \
        "flipped or mirrored.")                                                                                        \
    X(BtScrSprCa65Export, "", "Oam/Export Ca65 Asm",                                                                   \
        "Export OAM as ca65#\nExports the object attribute memory to a file in ca65 format.")                          \
    X(BtScrSprCc65Export, "", "Oam/Export C Header",                                                                   \
        "Export OAM as C Header#\nExports the object attribute memory to a file in C header format.")                  \
    X(BtScrImportNamAsSprites, "", "Oam/Import Nam as Sprites",                                                        \
        "Import NAM as Sprites#\nImports a nametable file but interprets tile data as sprites.\n\nUseful to convert "  \
        "old mockups saved as nametables\nthat were made in programs that didn't\nfeature a sprite editor.")           \
    X(BtScrImportChrBg, "", "Chrs/Import Background CHR",                                                              \
        "Import CHR to the Background slot#\nImports a CHR file to the CHR page used by the background graphics.\nIf " \
        "the file is bigger than the page it will be cut.")                                                            \
    X(BtScrExportChrBg, "", "Chrs/Export Background CHR",                                                              \
        "Export the Background CHR#\nExports the CHR page used by the background graphics.")                           \
    X(BtScrImportChrSpr, "", "Chrs/Import Sprites CHR",                                                                \
        "Import CHR to the Sprite slot#\nImports a CHR file to the CHR page used by the sprites graphics.\nIf the "    \
        "file is bigger than the page it will be cut.")                                                                \
    X(BtScrExportChrSpr, "", "Chrs/Export Sprites CHR",                                                                \
        "Export the Sprites CHR#\nExports the CHR page used by the sprites graphics.")                                 \
    X(BtScrImportChrLib, "", "", "")                                                                                   \
    X(BtScrImportDatAll, "", "Colors/Import (All, 32b)",                                                               \
        "Import all 32 colors palette#\nImports a 32 colors indexed palette file.\nBackground graphics use 16 "        \
        "colors, sprites use 16 colors.\nThis will replace both.")                                                     \
    X(BtScrExportDatAll, "", "Colors/Export (All, 32b)",                                                               \
        "Export all 32 colors to a palette#\nExports background and sprites colors to an indexed palette file.")       \
    X(BtScrImportDatBg, "", "Colors/Import (Bg, 16b)",                                                                 \
        "Import a background palette#\nImports a 16 colors indexed palette file to the background colors.")            \
    X(BtScrExportDatBg, "", "Colors/Export (Bg, 16b)",                                                                 \
        "Export 16 background colors palette#\nExports a 16 colors indexed palette file of the background colors.")    \
    X(BtScrImportDatSpr, "", "Colors/Import (Spr, 16b)",                                                               \
        "Import a sprites palette#\nImports a 16 colors indexed palette file to the sprites colors.")                  \
    X(BtScrExportDatSpr, "", "Colors/Export (Spr, 16b)",                                                               \
        "Export 16 sprites colors palette#\nExports a 16 colors indexed palette file of the sprites colors.")          \
    X(BtScrImportNESPal, "", "Colors/Import NES Palette (RGB Binary used by emulators)",                               \
        "Import a NES System Palette#\nYou may import a custom NES system palette.\nKeep in mind that the NES "        \
        "palette\nisn't tipically configurable, but its precision\nis famously undefinable,\nso you may load a "       \
        "palette that better\nreflects the NES colors in your opinion.\n\nResults are not reflected in the\nexported " \
        "ROM in any way.")                                                                                             \
    X(BtScrImportJASCPal, "", "Colors/Import NES Palette (JASC used by Aseprite - see tooltip)",                       \
        "Import JASC Palette#\nYou may import a custom palette from\nAseprite to replace the NES' system "             \
        "palette.\n\nKeep in mind that the NES palette\nisn't tipically configurable, so this is a feature\nreserved " \
        "for general pixel art,\nlosing NES authenticity.\n\nResults are not reflected in the\nexported ROM in any "   \
        "way.")                                                                                                        \
    X(BtScrImportPPUDump, "", "File/Import Ppu Dump",                                                                  \
        "Import PPU Dump#\nImports a PPU dump, replacing the nametable,\npalettes and CHR files. PPU dumps can be "    \
        "created\nin emulators such as Mesen or Fceux.")                                                               \
    X(BtScrImportRef, "", "File/Load reference image ([{F2}] to cycle view modes)",                                    \
        "Load reference image#\nLoads a PNG file which can be viewed on top of the\nnametable area or the tileset "    \
        "area. Pressing F2\nwill change where it's drawn and its transparency levels.")                                \
    X(BtScrImportConvertImage, "", "", "")

// The help pages, the credits and the warning popup.
#define QOR_SCREEN_COMMANDS(X)                                                                                         \
    X(BtScrHelp, "", "Help/Qor (general)", "")                                                                         \
    X(BtScrHelpUI, "", "Help/User Interface Overview", "")                                                             \
    X(BtScrHelpNam, "", "Help/Module: Nam (Background)", "")                                                           \
    X(BtScrHelpOam, "", "Help/Module: Oam (Sprites)", "")                                                              \
    X(BtScrHelpChr, "", "Help/Module: Chr (Tiles)", "")                                                                \
    X(BtScrHelpMtt, "", "", "")                                                                                        \
    X(BtScrAbout, "", "Misc/Credits", "")                                                                              \
    X(BtScrWarning, "", "", "")

// The hotkey chain and the tool hotkeys.
#define QOR_HOTKEY_COMMANDS(X)                                                                                         \
    X(QorHotkeys, "", "", "")                                                                                          \
    X(HKToolbar, "", "", "")                                                                                           \
    X(HKPanModifier, "Space", "", "")                                                                                  \
    X(HKDestroySelections, "Escape", "", "")                                                                           \
    X(HKRefShow, "F2", "", "")                                                                                         \
    X(DestroyStampSurfs, "", "", "")                                                                                   \
    X(Writing, "", "", "")

// The nametable option bar's switches.
#define QOR_OPTION_SWITCH_COMMANDS(X)                                                                                  \
    X(BtScrPixelToggle, "", "", "")                                                                                    \
    X(BtScrAttrToggle, "", "", "")                                                                                     \
    X(BtScrFreedrawToggle, "", "", "")                                                                                 \
    X(BtScrAutoCopyToggle, "", "", "")                                                                                 \
    X(BtScrSuperTilingToggle, "", "", "")                                                                              \
    X(BtScrAutoPlacerToggle, "", "", "")

// The paint bucket's option switch.
#define QOR_BUCKET_COMMANDS(X) X(BtScrFillContiguousToggle, "", "", "")

// The editors' editing keys and the view keys.
#define QOR_EDIT_VIEW_HOTKEY_COMMANDS(X)                                                                               \
    X(HKOam, "Arrows, Delete", "", "")                                                                                 \
    X(HKCHR, "Delete", "", "")                                                                                         \
    X(NamHotkeys, "Delete, F5", "", "")                                                                                \
    X(HKPalette, "1-4, Ctrl+1-4", "", "")                                                                              \
    X(HKDebugMode, "F1", "", "")                                                                                       \
    X(HKGrid, "G", "", "")                                                                                             \
    X(HKMaximize, "F4, F8", "", "")                                                                                    \
    X(HKGIFCapture, "F6", "", "")                                                                                      \
    X(HKScreenshot, "F10, F11, F12", "", "")                                                                           \
    X(HKNAMZoom, "Mouse Wheel", "", "")                                                                                \
    X(HKCHRZoom, "Mouse Wheel", "", "")                                                                                \
    X(HKNAMPan, "", "", "")                                                                                            \
    X(HKUIZoom, "", "", "")                                                                                            \
    X(HKFullscreen, "", "", "")

// The view, document, switch and popup commands.
#define QOR_VIEW_DOCUMENT_COMMANDS(X)                                                                                  \
    X(BtScrZoomInNamChr, "Mouse Wheel Up", "View/Zoom In [{Mouse Wheel Up}]",                                          \
        "Zoom in#\nZooms the view in on the focused area\n(nametable, CHR page, etc).")                                \
    X(BtScrZoomOutNamChr, "Mouse Wheel Down", "View/Zoom Out [{Mouse Wheel Down}]",                                    \
        "Zoom out#\nZooms the view out of the focused area\n(nametable, CHR page, etc).")                              \
    X(BtScrGrid, "G", "View/Grid [{G}]", "Grid toggle#\nToggles the guide grid.")                                      \
    X(BtScrToggleFullscreen, "", "", "")                                                                               \
    X(BtScrAspectSwitch, "", "", "")                                                                                   \
    X(BtScrPensize, "", "", "")                                                                                        \
    X(BtMmc5Switch, "", "", "")                                                                                        \
    X(BtTooltip, "", "", "")                                                                                           \
    X(BtScrImportMtt, "", "", "")                                                                                      \
    X(BtScrPrivacy, "", "", "")

// The metatile module: generating and clearing the set in use.
#define QOR_METATILE_COMMANDS(X)                                                                                       \
    X(BtScrMttGen, "", "", "")                                                                                         \
    X(BtScrMttClear, "", "", "")                                                                                       \
    X(BtScrMttClearSel, "", "", "")

// The nametable module's column: the nametable switch, the empty tile and the animation switch.
#define QOR_NAMETABLE_MODULE_COMMANDS(X)                                                                               \
    X(BtScrNamSwitch, "", "", "")                                                                                      \
    X(BtScrEmptyTile, "", "", "")                                                                                      \
    X(BtScrToggleNamAnims, "", "", "")

// The pencil's brush size.
#define QOR_PENCIL_COMMANDS(X)                                                                                         \
    X(BtScrIncPensize, "", "", "")                                                                                     \
    X(BtScrDecPensize, "", "", "")                                                                                     \
    X(HKPenSize, "", "", "")

// Copy, cut and paste of the stamp, and the history and clipboard keys.
#define QOR_STAMP_COMMANDS(X)                                                                                          \
    X(StampCopy, "Ctrl+C", "Edit/Copy [{Ctrl+C}]",                                                                     \
        "Copy#\nCopies the selected tiles or pixels.\n\nWhen copying and pasting tiles from and to the nametable "     \
        "area\nonly the tile ids will be pasted, not the pixel data itself.\n\nFor copying to external programs "      \
        "please\nuse the copy external command.")                                                                      \
    X(StampCopyCut, "Ctrl+X", "Edit/Cut [{Ctrl+X}]",                                                                   \
        "Cut#\nSame as Copy, but the selected\narea is filled with the background color.")                             \
    X(StampPasteCommand, "Ctrl+V", "Edit/Paste [{Ctrl+V}]",                                                            \
        "Paste#\nPastes previously copied data onto the\nselected area.\nIf no area is selected, it pastes to the "    \
        "top left coordinate.\n\nWhen copying and pasting tiles from and to the nametable area\nonly the tile ids "    \
        "will be pasted, not the pixel data itself.\n\nFor copying to external programs please\nuse the copy "         \
        "external command.")                                                                                           \
    X(StampCopyExternal, "Ctrl+Shift+C", "Edit/Copy Export [{Ctrl+Shift+C}]",                                          \
        "Copy Export#\nCopies the selection in a format\nthat can be pasted onto external programs.")                  \
    X(StampPasteCommandExternal, "Ctrl+Shift+V", "Edit/Paste Import to CHR page [{Ctrl+Shift+V}]",                     \
        "Paste Imported#\nPastes bitmap data copied from\nan external program.\n\nCan only directly import pastes "    \
        "onto\nthe CHR page, not the nametable.")                                                                      \
    X(StampPasteSpecial, "Ctrl+Alt+V", "Edit/Paste Import to CHR page (to Fit) [{Ctrl+Alt+V}]",                        \
        "Paste Imported to Fit#\nPastes bitmap data copied from\nan external program and scales it\ndown to fit in "   \
        "the selected or available area.\n\nCan only directly import pastes onto\nthe CHR page, not the nametable.")   \
    X(StampPasteCommandStretch, "", "", "")                                                                            \
    X(HKUndoRedo, "Ctrl+Z, Ctrl+Y", "", "")                                                                            \
    X(HKCopyPaste, "Ctrl+C, Ctrl+Shift+C, Ctrl+X, Ctrl+V, Ctrl+Shift+V, Ctrl+Alt+V", "", "")

// The tool framework's selection commands: shift, flip and rotate.
#define QOR_SELECTION_COMMANDS(X)                                                                                      \
    X(RunShiftLeft, "Left", "", "")                                                                                    \
    X(RunShiftRight, "Right", "", "")                                                                                  \
    X(RunShiftDown, "Down", "", "")                                                                                    \
    X(RunShiftUp, "Up", "", "")                                                                                        \
    X(RunFlipH, "Shift+Right", "", "")                                                                                 \
    X(RunFlipV, "Shift+Up", "", "")                                                                                    \
    X(RunRotateR, "Ctrl+Right", "", "")                                                                                \
    X(RunRotateL, "Ctrl+Left", "", "")

// The shape tools' Outline switch.
#define QOR_SHAPE_TOOL_COMMANDS(X) X(BtScrOutlineToggle, "", "", "")

// The write tool's keys, and the movers of the selection rectangles.
#define QOR_WRITE_KEY_COMMANDS(X)                                                                                      \
    X(HKWrite, "Arrows, Enter, Home, End, Page Up, Page Down, Backspace, Delete", "", "")                              \
    X(ValidWriteKey, "", "", "")                                                                                       \
    X(KeyRepeatCheck, "", "", "")                                                                                      \
    X(HKMoveSelections, "", "", "")                                                                                    \
    X(MoveNamPixelSelection, "", "", "")                                                                               \
    X(MoveChrPixelSelection, "", "", "")                                                                               \
    X(MoveNamTileSelection, "", "", "")                                                                                \
    X(MoveChrTileSelection, "", "", "")

// The whole table, built by handing the same X to each group. X is passed on as a bare name and
// expands only when a row supplies its four arguments. A new group has to be added here, or
// readers of QOR_COMMANDS miss its rows. QOR_CHR_MODULE_COMMANDS is not listed because
// QOR_CHR_COMMANDS already includes it; naming it here as well would produce its four rows twice.
// Every line but the last needs its closing backslash, and a // comment inside the list would
// swallow the lines joined after it.
#define QOR_COMMANDS(X)                                                                                                \
    QOR_OAM_COMMANDS(X)                                                                                                \
    QOR_LIBRARY_COMMANDS(X)                                                                                            \
    QOR_CHR_COMMANDS(X)                                                                                                \
    QOR_PALETTE_COMMANDS(X)                                                                                            \
    QOR_WINDOW_COMMANDS(X)                                                                                             \
    QOR_PROJECT_COMMANDS(X)                                                                                            \
    QOR_EXPORT_COMMANDS(X)                                                                                             \
    QOR_NAMETABLE_EDIT_COMMANDS(X)                                                                                     \
    QOR_STAGE_SHEET_COMMANDS(X)                                                                                        \
    QOR_WIDGET_COMMANDS(X)                                                                                             \
    QOR_FILE_FORMAT_COMMANDS(X)                                                                                        \
    QOR_INPUT_FIELD_COMMANDS(X)                                                                                        \
    QOR_SCREEN_COMMANDS(X)                                                                                             \
    QOR_HOTKEY_COMMANDS(X)                                                                                             \
    QOR_OPTION_SWITCH_COMMANDS(X)                                                                                      \
    QOR_BUCKET_COMMANDS(X)                                                                                             \
    QOR_LIBRARY_PANEL_COMMANDS(X)                                                                                      \
    QOR_EDIT_VIEW_HOTKEY_COMMANDS(X)                                                                                   \
    QOR_VIEW_DOCUMENT_COMMANDS(X)                                                                                      \
    QOR_METATILE_COMMANDS(X)                                                                                           \
    QOR_NAMETABLE_MODULE_COMMANDS(X)                                                                                   \
    QOR_PROJECT_FILE_COMMANDS(X)                                                                                       \
    QOR_PREFERENCE_COMMANDS(X)                                                                                         \
    QOR_PENCIL_COMMANDS(X)                                                                                             \
    QOR_STAMP_COMMANDS(X)                                                                                              \
    QOR_SELECTION_COMMANDS(X)                                                                                          \
    QOR_SHAPE_TOOL_COMMANDS(X)                                                                                         \
    QOR_WRITE_KEY_COMMANDS(X)

namespace qor::tooltip {

// Uses the first and last columns and drops the hotkey and menu path. The Undo row becomes a
// constant named Undo holding "Undo#\nReverts the last change made."; a tooltip split over several
// literals is joined into one string. The constants are inline because this header may be included
// in many source files, and they sit in their own namespace so that they can share the names of
// the scripts.
#define QOR_COMMAND_TOOLTIP(Script, Hotkey, Menu, Tooltip) inline constexpr const char* Script = Tooltip;
// Makes one constant for each row, including rows without a tooltip, whose constant is an empty
// string and not a null pointer; code can therefore name the tooltip of any command in the table.
// A script name may appear in only one row across all groups, since a second one would define the
// same constant again and stop the build.
QOR_COMMANDS(QOR_COMMAND_TOOLTIP)
#undef QOR_COMMAND_TOOLTIP

}  // namespace qor::tooltip
