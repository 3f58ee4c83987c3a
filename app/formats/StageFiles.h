#pragma once
// The stage conversions (kernels/StageModel.h) with their save dialogs.

#include "AppLayer/Krl.h"
#include "formats/FileDialogs.h"

namespace qor::formats {

// The input at `path` converted into its three stage files (or, with blocks4x4, the one file of 4x4
// blocks), each asked for through `dialog` in `lastnamfolder`. An input that does not fit its layout
// is refused with a warning before any dialog, and nothing is written.
void ConvertStageFile(const krl::Value& path, bool blocks4x4, const FileDialog& dialog);

}  // namespace qor::formats
