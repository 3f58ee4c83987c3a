#pragma once
// The import and export commands, one row each; FileFrame.cpp runs every row through the one frame:
// start folder, dialog, remembered folder, action, flags, menu closed.
//
//     X(Script, Dialog, Folder, List, Filter, Caption, Suffix, Action, Flags)
//
// Dialog   OPEN_DIALOG (existing files only) or SAVE_DIALOG.
// Folder   the controller's last-folder variable of the kind of file: the dialog starts there and
//          the chosen file's folder is kept there.
// List     NO_LIST for a fixed Filter, or the extension-list setting the filter is built from: an
//          open dialog then takes Filter as its head F and Caption as its head C, a save dialog
//          takes Filter as its entry label T (FileFrame.h).
// Caption  the dialog's title; "{N}" stands for the number of the nametable being edited.
// Suffix   the default name after the project name ("" for an open dialog); "{N}" as above.
// Action   bool(const krl::Value& path) in qor::files, defined by its family's file in commands/:
//          false when it has already reported that nothing was done.
// Flags    IMPORT_FLAGS (save, qorunsaved, settingssave after the action), KEEPS_MENU (no
//          FinishDropDown), FIXED_CAPTION (a list filter with the Caption as it stands),
//          PALETTES_FOLDER (the start folder without a remembered one is "palettes" beside the
//          program), WHEN_TAKEN (the import flags only when the action returns true), joined
//          with |; NO_FLAGS for none.

#include <string>

#include "AppLayer/Krl.h"

namespace qor::files {

enum FileDialog { OPEN_DIALOG, SAVE_DIALOG };
enum FileList { NO_LIST, OAM_DUMP_LIST, INDEX_PALETTE_LIST, SYSTEM_PALETTE_LIST };
enum FileFlags {
    NO_FLAGS = 0,
    IMPORT_FLAGS = 1,
    KEEPS_MENU = 2,
    FIXED_CAPTION = 4,
    PALETTES_FOLDER = 8,
    WHEN_TAKEN = 16,
};

}  // namespace qor::files

// The nametable's files: raw, RLE, ca65 and cc65 sources, TBL maps.
#define QOR_NAMETABLE_FILE_COMMANDS(X)                                                                                 \
    X(BtScrImportNam, OPEN_DIALOG, lastnamfolder, NO_LIST, "nam/rle/nrle file|*.nam;*.rle;*.nrle",                     \
        "Open a nametable file", "", ImportNametable, IMPORT_FLAGS)                                                    \
    X(BtScrExportNam, SAVE_DIALOG, lastnamfolder, NO_LIST, "nam file|*.nam", "Save the nametable {N}",                 \
        " nametable {N}.nam", ExportNametable, NO_FLAGS)                                                               \
    X(BtScrExportNamRLE, SAVE_DIALOG, lastnamfolder, NO_LIST, "RLE packed nam file|*.nam;*.rle;*.nrle",                \
        "Save the nametable {N}", " nametable {N}.rle", ExportNametableRle, NO_FLAGS)                                  \
    X(BtScrNamCa65Export, SAVE_DIALOG, lastnamfolder, NO_LIST, "asm file|*.asm",                                       \
        "Save nametable {N} as a ca65 assembly file", " nametable {N}.asm", ExportNametableCa65, KEEPS_MENU)           \
    X(BtScrNamCa65ExportRLE, SAVE_DIALOG, lastnamfolder, NO_LIST, "asm file|*.asm",                                    \
        "Save nametable {N} as a ca65 assembly file", " nametable {N}.asm", ExportNametableCa65Rle, KEEPS_MENU)        \
    X(BtScrNamCc65Export, SAVE_DIALOG, lastnamfolder, NO_LIST, "h file|*.h", "Save nametable {N} as a C header file",  \
        " nametable {N}.h", ExportNametableCc65, KEEPS_MENU)                                                           \
    X(BtScrNamCc65ExportRLE, SAVE_DIALOG, lastnamfolder, NO_LIST, "h file|*.h",                                        \
        "Save nametable {N} as a C header file", " nametable {N}.h", ExportNametableCc65Rle, KEEPS_MENU)               \
    X(BtScrImportTbl, OPEN_DIALOG, lastchrfolder, NO_LIST, "tbl file|*.tbl", "Open a tbl mapping file", "", ImportTbl, \
        IMPORT_FLAGS)                                                                                                  \
    X(BtScrExportTbl, SAVE_DIALOG, lastchrfolder, NO_LIST, "tbl file|*.tbl", "Save a tbl mapping file",                \
        " text mapping.tbl", ExportTbl, NO_FLAGS)

// OAM dumps, the OAM's sources and a nametable read as sprites.
#define QOR_OAM_FILE_COMMANDS(X)                                                                                       \
    X(BtScrImportOAMDump, OPEN_DIALOG, lastoamfolder, OAM_DUMP_LIST, "raw spr data (.", "Open a raw sprites data (",   \
        "", ImportOamDump, IMPORT_FLAGS)                                                                               \
    X(BtScrExportOAMDump, SAVE_DIALOG, lastoamfolder, OAM_DUMP_LIST, " raw sprite data|*.", "Save the OAM",            \
        " raw sprite data", ExportOamDump, NO_FLAGS)                                                                   \
    X(BtScrSprCa65Export, SAVE_DIALOG, lastoamfolder, NO_LIST, "asm file|*.asm",                                       \
        "Save the oam as a ca65 assembly file", " oam.asm", ExportOamCa65, KEEPS_MENU)                                 \
    X(BtScrSprCc65Export, SAVE_DIALOG, lastoamfolder, NO_LIST, "h file|*.h", "Save the oam as a C header file",        \
        " oam.h", ExportOamCc65, KEEPS_MENU)                                                                           \
    X(BtScrImportNamAsSprites, OPEN_DIALOG, lastnamfolder, NO_LIST, "nam file|*.nam",                                  \
        "Open a nametable file as sprites", "", ImportNametableAsSprites, IMPORT_FLAGS)

// CHR pages and the CHR library.
#define QOR_CHR_FILE_COMMANDS(X)                                                                                       \
    X(BtScrImportChrBg, OPEN_DIALOG, lastchrfolder, NO_LIST, "chr file|*.chr", "Open a background chr file", "",       \
        ImportChrBackground, IMPORT_FLAGS)                                                                             \
    X(BtScrExportChrBg, SAVE_DIALOG, lastchrfolder, NO_LIST, "chr file|*.chr", "Save the background chr",              \
        " bg tiles.chr", ExportChrBackground, NO_FLAGS)                                                                \
    X(BtScrImportChrSpr, OPEN_DIALOG, lastchrfolder, NO_LIST, "chr file|*.chr", "Import a sprites chr file", "",       \
        ImportChrSprites, IMPORT_FLAGS)                                                                                \
    X(BtScrExportChrSpr, SAVE_DIALOG, lastchrfolder, NO_LIST, "chr file|*.chr", "Save the sprites chr",                \
        " spr tiles.chr", ExportChrSprites, NO_FLAGS)                                                                  \
    X(BtScrImportChrLib, OPEN_DIALOG, lastchrfolder, NO_LIST, "CHR or NES file|*.chr;*.nes", "Open a chr or nes file", \
        "", ImportChrLibrary, IMPORT_FLAGS)

// Palette memory (.dat) and the system palette (RGB tables, JASC).
#define QOR_PALETTE_FILE_COMMANDS(X)                                                                                   \
    X(BtScrImportDatAll, OPEN_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, "background + sprites palette (.",            \
        "Open a 32 colors palette (", "", ImportDatAll, IMPORT_FLAGS)                                                  \
    X(BtScrExportDatAll, SAVE_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, " complete (bg + spr) palette file|*.",       \
        "Save a 32 colors active palette file", " both palettes", ExportDatAll, NO_FLAGS)                              \
    X(BtScrImportDatBg, OPEN_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, "BG palette (.",                               \
        "Open a 16 background colors palette (", "", ImportDatBackground, IMPORT_FLAGS)                                \
    X(BtScrExportDatBg, SAVE_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, " background palette file|*.",                 \
        "Save a 16 background colors palette", " bg palette", ExportDatBackground, NO_FLAGS)                           \
    X(BtScrImportDatSpr, OPEN_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, "sprites palette (.",                         \
        "Open a 16 sprite colors palette (", "", ImportDatSprites, IMPORT_FLAGS)                                       \
    X(BtScrExportDatSpr, SAVE_DIALOG, lastdatfolder, INDEX_PALETTE_LIST, " sprites palette file|*.",                   \
        "Save a 16 sprite colors palette", " spr palette", ExportDatSprites, NO_FLAGS)                                 \
    X(BtScrImportNESPal, OPEN_DIALOG, lastpalfolder, SYSTEM_PALETTE_LIST, "System palette (.",                         \
        "Open a system palette (RGB color table or JASC/Aseprite) file", "", ImportSystemPalette,                      \
        IMPORT_FLAGS | FIXED_CAPTION | PALETTES_FOLDER)                                                                \
    X(BtScrImportJASCPal, OPEN_DIALOG, lastpalfolder, SYSTEM_PALETTE_LIST, "System palette (.",                        \
        "Open a JASC/Aseprite palette file", "", ImportJascPalette, IMPORT_FLAGS | FIXED_CAPTION)

// Whole PPU dumps and pictures: the reference image and the picture check.
#define QOR_DUMP_FILE_COMMANDS(X)                                                                                      \
    X(BtScrImportPPUDump, OPEN_DIALOG, lastppufolder, NO_LIST, "ppu dump file|*.bin;*.ppu;*.dmp;*.ppumem",             \
        "Open a PPU dump file", "", ImportPpuDump, IMPORT_FLAGS)                                                       \
    X(BtScrImportRef, OPEN_DIALOG, lastreffolder, NO_LIST, "png/bmp file|*.png;*.bmp", "Open a png/bmp file", "",      \
        ImportReference, IMPORT_FLAGS)                                                                                 \
    X(BtScrImportConvertImage, OPEN_DIALOG, lastreffolder, NO_LIST, "png/bmp file|*.png;*.bmp", "Open a png/bmp file", \
        "", CheckImage, IMPORT_FLAGS | WHEN_TAKEN)

#define QOR_FILE_COMMANDS(X)                                                                                           \
    QOR_NAMETABLE_FILE_COMMANDS(X)                                                                                     \
    QOR_OAM_FILE_COMMANDS(X) QOR_CHR_FILE_COMMANDS(X) QOR_PALETTE_FILE_COMMANDS(X) QOR_DUMP_FILE_COMMANDS(X)

namespace qor::files {

#define QOR_DECLARE_FILE_ACTION(Script, Dialog, Folder, List, Filter, Caption, Suffix, Action, Flags)                  \
    bool Action(const krl::Value& path);
QOR_FILE_COMMANDS(QOR_DECLARE_FILE_ACTION)
#undef QOR_DECLARE_FILE_ACTION

// A row as the frame runs it; the folder variable comes as its reader and as the keeper of a chosen
// file's folder.
struct FileCommand {
    FileDialog dialog;
    krl::Value (*lastFolder)();
    void (*rememberFolder)(const krl::Value& path);
    FileList list;
    const char* filter;
    const char* caption;
    const char* suffix;
    bool (*action)(const krl::Value& path);
    int flags;
};

void RunFileCommand(const FileCommand& command);

// The warning popup with the text.
void Warn(const std::string& text);

}  // namespace qor::files
