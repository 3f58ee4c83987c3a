// Raw CHR files: a headerless page of 2-bitplane tiles, 16 bytes a tile. A page import takes the
// file's first bytes, at most a page; an export always writes a whole page. (The import into the CHR
// library comes with the libraries.)

#include "chr/Chr.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int PAGES = 3;

}  // namespace

// (path, page): the file's first bytes, at most 4096, over the start of the page; bytes of the page
// past a shorter file keep theirs. Every page's working copy is then rebuilt.
KRL_SCRIPT(LoadChrFile)
{
    const krl::Value path = arg(0);
    const krl::Value page = arg(1);
    if (qor::formats::WholeNumberIn(page, 0, PAGES - 1) < 0) {
        krl::CallScript(log, "LoadChrFile: no CHR page", page);
        return;
    }
    const int pageSize = g.ppu_size_chr_4K();
    {
        const qor::formats::ByteFile file(path, "LoadChrFile");
        if (!file.IsOpen())
            return;
        const std::vector<uint8_t> bytes = file.Read(0, pageSize);
        qor::formats::CopyBytes(
            bytes, qor::formats::BufferRun(g.buffer_chr_nes(), page.Int() * pageSize, static_cast<int>(bytes.size())));
    }
    for (int rebuilt = 0; rebuilt < PAGES; ++rebuilt)
        krl::CallScript(PrerenderChr, rebuilt);
    krl::CallScript(SurfUpdateAll);
}

// (page, path): the page's working copy brought into its bytes, then the 4096 bytes as the file.
KRL_SCRIPT(SaveChrFile)
{
    const krl::Value page = arg(0);
    const krl::Value path = arg(1);
    if (qor::formats::WholeNumberIn(page, 0, PAGES - 1) < 0) {
        krl::CallScript(log, "SaveChrFile: no CHR page", page);
        return;
    }
    const int pageSize = g.ppu_size_chr_4K();
    krl::CallScript(ChrRenderToRaw, page);
    krl::CallScript(log, "Active CHR save", path);
    qor::formats::SaveBytes(path, qor::formats::BufferRun(g.buffer_chr_nes(), page.Int() * pageSize, pageSize));
}
