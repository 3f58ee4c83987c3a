#pragma once
// The readers and writers of the files the editor exchanges with NES tools: CHR pages, nametables
// (raw and RLE), palette .dat files, PPU and OAM dumps, system palettes (raw RGB and JASC text), TBL
// maps, the ca65 and cc65 source texts, stage files and NESmaker tile sheets; and the opening of a
// file named on the command line. Each runs to completion inside the controller; a reader that cannot
// open its file, or refuses it, changes nothing.

#include "AppLayer/Krl.h"

// ---- CHR ----
KRL_DECLARE_SCRIPT(LoadChrFile);
KRL_DECLARE_SCRIPT(SaveChrFile);

// ---- Nametables ----
KRL_DECLARE_SCRIPT(LoadNamFile);
KRL_DECLARE_SCRIPT(SaveNamFile);
KRL_DECLARE_SCRIPT(ReadNamFile);
KRL_DECLARE_SCRIPT(ReadNamFileAttributes);
KRL_DECLARE_SCRIPT(RLEPackNam);
KRL_DECLARE_SCRIPT(SaveNamCa65File);
KRL_DECLARE_SCRIPT(SaveNamCc65File);
KRL_DECLARE_SCRIPT(LoadNamFileAsSprites);

// ---- OAM and PPU dumps ----
KRL_DECLARE_SCRIPT(LoadPPUDumpFile);
KRL_DECLARE_SCRIPT(LoadOAMDumpFile);
KRL_DECLARE_SCRIPT(SaveOamFile);
KRL_DECLARE_SCRIPT(SaveOamCa65File);
KRL_DECLARE_SCRIPT(SaveOamCc65File);

// ---- Palettes ----
KRL_DECLARE_SCRIPT(LoadColorDatFile);
KRL_DECLARE_SCRIPT(SaveColorDatFile);
KRL_DECLARE_SCRIPT(LoadNESPalFile);
KRL_DECLARE_SCRIPT(LoadJASCPalFile);
KRL_DECLARE_SCRIPT(CreateEmphasisPalette);

// ---- TBL maps ----
KRL_DECLARE_SCRIPT(LoadTblFile);
KRL_DECLARE_SCRIPT(SaveTblFile);

// ---- Stage files and NESmaker tile sheets ----
KRL_DECLARE_SCRIPT(ConvertNamFile);
KRL_DECLARE_SCRIPT(ConvertNamFile4x4);
KRL_DECLARE_SCRIPT(LoadNESmakerBmpFile);

// ---- Pictures ----
KRL_DECLARE_SCRIPT(ConvertImageFile);
// ---- The too-small warning ----
KRL_DECLARE_SCRIPT(MinSizeError);

// ---- A project or PPU dump named on the command line ----
KRL_DECLARE_SCRIPT(LoadFileAsParameter);
KRL_DECLARE_SCRIPT(OpenFileParameter);

namespace qor {

// True when the first command-line parameter names a project or PPU dump by its extension.
bool HasFileParameter();

}  // namespace qor
