#pragma once
// The commands of the stage conversions and of the NESmaker tile sheets (their rows are in Commands.h).
// Each runs with the frame's dialogs; the functions beside them take the dialog as an argument, so a
// test can answer in its place.

#include "AppLayer/Krl.h"
#include "base/Commands.h"
#include "formats/FileDialogs.h"

namespace qor::commands {

// A nametable or map chosen and converted into stage files (with blocks4x4, into 4x4 blocks).
void ConvertRodavMap(bool blocks4x4, const formats::FileDialog& dialog);
// A tile sheet chosen and read into the active CHR page: one undo step, the project unsaved.
void ImportNesmakerSheet(const formats::FileDialog& dialog);
// A sheet file chosen and an exporter armed to write the active page in its Step.
void ExportNesmakerSheet(const formats::FileDialog& dialog);

}  // namespace qor::commands
