#pragma once
// The menu bar: the nine menus in bar order, each followed by its entries top to bottom. An entry is
// its caption (a shortcut hint marked "[{...}]") and the name of its command script; its tooltip is
// the command's (base/kernels/CommandTable.h). A script is named, not linked: the name is looked up
// when the menus are built, so a command still to come leaves its entry inert.

#define QOR_MENUS(MENU, ENTRY)                                                                                         \
    MENU("File")                                                                                                       \
    ENTRY("New Project [{Ctrl+N}]", RunNew)                                                                            \
    ENTRY("Open Project [{Ctrl+O}]", BtScrImportQor)                                                                   \
    ENTRY("Save Project [{Ctrl+S}]", BtScrExportQor)                                                                   \
    ENTRY("Save Project As...", BtScrExportQorAs)                                                                      \
    ENTRY("Reload Project (revert changes)", BtScrReloadQor)                                                           \
    ENTRY("Import Ppu Dump", BtScrImportPPUDump)                                                                       \
    ENTRY("Load reference image ([{F2}] to cycle view modes)", BtScrImportRef)                                         \
    ENTRY("Export UI as PNG [{F11}]", BtScrPngExportUI)                                                                \
    ENTRY("Export Canvas as PNG [{F12}]", BtScrPngExport)                                                              \
    ENTRY("Export Nrom [{Ctrl+R}]", BtScrExportNrom)                                                                   \
    ENTRY("User Preferences", BtScrUserPreferences)                                                                    \
    ENTRY("Exit", BtScrFileExit)                                                                                       \
    MENU("Edit")                                                                                                       \
    ENTRY("Undo [{Ctrl+Z}]", Undo)                                                                                     \
    ENTRY("Redo [{Ctrl+Y}]", Redo)                                                                                     \
    ENTRY("Copy [{Ctrl+C}]", StampCopy)                                                                                \
    ENTRY("Cut [{Ctrl+X}]", StampCopyCut)                                                                              \
    ENTRY("Paste [{Ctrl+V}]", StampPasteCommand)                                                                       \
    ENTRY("Copy Export [{Ctrl+Shift+C}]", StampCopyExternal)                                                           \
    ENTRY("Paste Import to CHR page [{Ctrl+Shift+V}]", StampPasteCommandExternal)                                      \
    ENTRY("Paste Import to CHR page (to Fit) [{Ctrl+Alt+V}]", StampPasteSpecial)                                       \
    ENTRY("Project Settings", BtScrNameProject)                                                                        \
    MENU("View")                                                                                                       \
    ENTRY("Zoom In [{Mouse Wheel Up}]", BtScrZoomInNamChr)                                                             \
    ENTRY("Zoom Out [{Mouse Wheel Down}]", BtScrZoomOutNamChr)                                                         \
    ENTRY("Grid [{G}]", BtScrGrid)                                                                                     \
    ENTRY("Bigger UI [{num +}]", BtScrZoomIn)                                                                          \
    ENTRY("Smaller UI [{num -}]", BtScrZoomOut)                                                                        \
    MENU("Nams")                                                                                                       \
    ENTRY("Import Binary", BtScrImportNam)                                                                             \
    ENTRY("Export Binary", BtScrExportNam)                                                                             \
    ENTRY("Export Binary (RLE Packed for NESlib)", BtScrExportNamRLE)                                                  \
    ENTRY("Export Ca65 Asm", BtScrNamCa65Export)                                                                       \
    ENTRY("Export Ca65 Asm (RLE Packed for NESlib)", BtScrNamCa65ExportRLE)                                            \
    ENTRY("Export C Header", BtScrNamCc65Export)                                                                       \
    ENTRY("Export C Header (RLE Packed for NESlib)", BtScrNamCc65ExportRLE)                                            \
    ENTRY("Import CHR Mapping (tbl)", BtScrImportTbl)                                                                  \
    ENTRY("Export CHR Mapping (tbl)", BtScrExportTbl)                                                                  \
    MENU("Oam")                                                                                                        \
    ENTRY("Import Binary", BtScrImportOAMDump)                                                                         \
    ENTRY("Export Binary", BtScrExportOAMDump)                                                                         \
    ENTRY("Export Ca65 Asm", BtScrSprCa65Export)                                                                       \
    ENTRY("Export C Header", BtScrSprCc65Export)                                                                       \
    ENTRY("Import Nam as Sprites", BtScrImportNamAsSprites)                                                            \
    MENU("Chrs")                                                                                                       \
    ENTRY("Import Background CHR", BtScrImportChrBg)                                                                   \
    ENTRY("Export Background CHR", BtScrExportChrBg)                                                                   \
    ENTRY("Import Sprites CHR", BtScrImportChrSpr)                                                                     \
    ENTRY("Export Sprites CHR", BtScrExportChrSpr)                                                                     \
    ENTRY("CHR Optimizer", BtScrUnusedTiles)                                                                           \
    ENTRY("Import BMP CHR page from NESmaker", BtScrNesmakerImportBMP)                                                 \
    ENTRY("Export BMP CHR page for NESmaker", BtScrNesmakerExportCHR)                                                  \
    ENTRY("Export CHR page as PNG [{F10}]", BtScrPngExportCHR)                                                         \
    MENU("Colors")                                                                                                     \
    ENTRY("Import (All, 32b)", BtScrImportDatAll)                                                                      \
    ENTRY("Export (All, 32b)", BtScrExportDatAll)                                                                      \
    ENTRY("Import (Bg, 16b)", BtScrImportDatBg)                                                                        \
    ENTRY("Export (Bg, 16b)", BtScrExportDatBg)                                                                        \
    ENTRY("Import (Spr, 16b)", BtScrImportDatSpr)                                                                      \
    ENTRY("Export (Spr, 16b)", BtScrExportDatSpr)                                                                      \
    ENTRY("Import NES Palette (RGB Binary used by emulators)", BtScrImportNESPal)                                      \
    ENTRY("Import NES Palette (JASC used by Aseprite - see tooltip)", BtScrImportJASCPal)                              \
    MENU("Help")                                                                                                       \
    ENTRY("Reload tutorial", BtScrReloadTutorial)                                                                      \
    ENTRY("User Interface Overview", BtScrHelpUI)                                                                      \
    ENTRY("Qor (general)", BtScrHelp)                                                                                  \
    ENTRY("Module: Nam (Background)", BtScrHelpNam)                                                                    \
    ENTRY("Module: Oam (Sprites)", BtScrHelpOam)                                                                       \
    ENTRY("Module: Chr (Tiles)", BtScrHelpChr)                                                                         \
    MENU("Misc")                                                                                                       \
    ENTRY("Credits", BtScrAbout)
