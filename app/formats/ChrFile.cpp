// Raw CHR files: a headerless page of 2-bitplane tiles, 16 bytes a tile. A page import takes the
// file's first bytes, at most a page; an export always writes a whole page. A library import makes
// the file's CHR data (kernels/ChrLibraryFile.h) a new asset of the CHR library.

#include "chr/Chr.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/ChrLibraryFile.h"
#include "libraries/Libraries.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int PAGES = 3;
constexpr int NO_SLOT = -1;
constexpr int EXTENSION_LENGTH = 4;
constexpr int GROWABLE_BUFFER = 1;
constexpr int ALIGNMENT = 1;

// The file's CHR data as a new library asset, named after the file without its extension.
void AddToLibrary(const krl::Value& path, bool isNes)
{
    const qor::formats::ByteFile file(path, "LoadChrFile");
    if (!file.IsOpen())
        return;
    const std::vector<uint8_t> bytes = file.Read(0, file.Size());
    const std::optional<qor::formats::ChrLibraryData> part = qor::formats::ChrLibraryPart(bytes, isNes);
    if (!part) {
        krl::CallScript(Error, "The file " + path.Text() + " is shorter than the CHR data its header names.");
        return;
    }
    const int nameField = g.assetnamesize() + 2;
    const int size = nameField + static_cast<int>(qor::formats::CHR_LIBRARY_UNIT_BYTES) * part->units;
    const krl::Value buffer = krl::CallScript(BufferCreate, size, GROWABLE_BUFFER, ALIGNMENT);
    const std::span<const uint8_t> chr = std::span(bytes).subspan(part->start);
    qor::formats::CopyBytes(chr, qor::formats::BufferRun(buffer, nameField, static_cast<int>(chr.size())));
    const std::string name = krl::filename_name(path).Text();
    const std::string bare = name.size() > EXTENSION_LENGTH ? name.substr(0, name.size() - EXTENSION_LENGTH) : "";
    krl::CallScript(LibraryAdd, qor::libraries::CHR_KIND, buffer, bare, part->units, NO_SLOT);
}

// The file's first bytes over the start of the page; false when the page names none.
bool LoadPage(const krl::Value& path, const krl::Value& page)
{
    if (qor::formats::WholeNumberIn(page, 0, PAGES - 1) < 0) {
        krl::CallScript(log, "LoadChrFile: no CHR page", page);
        return false;
    }
    const int pageSize = g.ppu_size_chr_4K();
    const qor::formats::ByteFile file(path, "LoadChrFile");
    if (!file.IsOpen())
        return false;
    const std::vector<uint8_t> bytes = file.Read(0, pageSize);
    qor::formats::CopyBytes(
        bytes, qor::formats::BufferRun(g.buffer_chr_nes(), page.Int() * pageSize, static_cast<int>(bytes.size())));
    return true;
}

}  // namespace

// (path, page, [library], [rom]): the file's first bytes, at most 4096, over the start of the page;
// bytes of the page past a shorter file keep theirs. With library true the page is not used: the
// file (with rom true a .nes image) becomes a CHR library asset. Every page's working copy is then
// rebuilt.
KRL_SCRIPT(LoadChrFile)
{
    const krl::Value path = arg(0);
    const krl::Value page = arg(1);
    if (arg(2).Truthy()) {
        AddToLibrary(path, arg(3).Truthy());
    } else if (!LoadPage(path, page)) {
        return;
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
