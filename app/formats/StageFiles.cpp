// Stage files from a nametable or RODAV map (kernels/StageModel.h). The input is read in one block and
// checked against its layout before the first dialog; each output is saved in one piece. The
// conversions change nothing of the document and raise no flag.

#include "formats/StageFiles.h"

#include <array>

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/StageModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::formats::FileDialog;

struct StageOutput {
    const char* filter;
    const char* suffix;
    const char* caption;
    const std::vector<uint8_t>* image;
};

void Refuse(const qor::formats::StageShape& shape)
{
    if (shape.refusal == qor::formats::StageRefusal::TooShort) {
        krl::CallScript(MinSizeError, static_cast<double>(shape.size), static_cast<double>(shape.required));
        return;
    }
    g.set_warning_txt(qor::formats::StageWarning(shape));
    krl::CallScript(BtScrWarning);
}

// One save dialog in `lastnamfolder`; a chosen path becomes the folder and receives the image.
void SaveOutput(const StageOutput& output, const FileDialog& dialog)
{
    const std::string path = dialog({.save = true,
        .filter = output.filter,
        .defaultName = g.projname() + output.suffix,
        .caption = output.caption,
        .lastFolder = g.lastnamfolder()});
    if (path.empty())
        return;
    RememberFolderOf(QorController::Var::lastnamfolder, krl::Value(path));
    qor::formats::SaveBytes(krl::Value(path), *output.image);
}

}  // namespace

void qor::formats::ConvertStageFile(const krl::Value& path, bool blocks4x4, const FileDialog& dialog)
{
    std::vector<uint8_t> input;
    StageShape shape;
    {
        const ByteFile file(path, blocks4x4 ? "ConvertNamFile4x4" : "ConvertNamFile");
        if (!file.IsOpen())
            return;
        const bool isMap = IsStageMap(krl::filename_ext(path).Text());
        StageTrailer trailer{};
        if (file.Size() <= STAGE_INPUT_LIMIT) {
            input = file.Read(0, file.Size());
            if (input.size() >= trailer.size())
                std::copy(input.end() - STAGE_TRAILER_BYTES, input.end(), trailer.begin());
        }
        shape = StageLayout(file.Size(), trailer, isMap, blocks4x4);
    }
    if (shape.refusal != StageRefusal::None) {
        Refuse(shape);
        return;
    }
    if (blocks4x4) {
        for (int entry = 0; entry < shape.tiles / STAGE_PROGRESS_TILES; ++entry)
            krl::CallScript(log, 0);
        const std::vector<uint8_t> image = Stage4x4(input, shape);
        SaveOutput(
            {"Stage in 4x4 blocks|*.stg", " stage (4x4).stg", "Save a stage file as 4x4 blocks", &image}, dialog);
        return;
    }
    const StageImageSet images = StageImages(input, shape);
    const std::array<StageOutput, 3> outputs{{
        {"tiles file|*.til", ".til", "Save a stage tiles file", &images.tiles},
        {"attributes file|*.atr", ".atr", "Save an stage attributes file", &images.attributes},
        {"stg file|*.stg", ".stg", "Save a complete STAGE file", &images.stage},
    }};
    for (const StageOutput& output : outputs)
        SaveOutput(output, dialog);
}

// (path): the three stage files.
KRL_SCRIPT(ConvertNamFile) { qor::formats::ConvertStageFile(arg(0), false, qor::formats::FrameDialog); }

// (path): the stage file of 4x4 blocks.
KRL_SCRIPT(ConvertNamFile4x4) { qor::formats::ConvertStageFile(arg(0), true, qor::formats::FrameDialog); }
