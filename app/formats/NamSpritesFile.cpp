// A nametable file turned into sprites (kernels/NamSprites.h): the whole OAM is replaced.

#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/NamSprites.h"
#include "base/Controller.h"
#include "base/Shell.h"

// (path): a file below 1024 bytes is refused and OAM keeps its entries; bytes from 1024 on are not read.
KRL_SCRIPT(LoadNamFileAsSprites)
{
    const krl::Value path = arg(0);
    std::vector<uint8_t> nametable;
    {
        const qor::formats::ByteFile file(path, "LoadNamFileAsSprites");
        if (!file.IsOpen())
            return;
        if (file.Size() < qor::nes::NAMETABLE_BYTES) {
            krl::CallScript(MinSizeError, file.Size(), qor::nes::NAMETABLE_BYTES);
            return;
        }
        nametable = file.Read(0, qor::nes::NAMETABLE_BYTES);
    }
    const auto oam = qor::formats::NametableAsSprites(std::span(nametable).first<qor::nes::NAMETABLE_BYTES>());
    qor::formats::CopyBytes(oam, qor::formats::BufferRun(g.buffer_oam_nes(), 0, qor::nes::OAM_BYTES));
    krl::CallScript(SurfUpdateAll);
}
