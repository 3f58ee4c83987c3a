// The CHR pages' two forms in the document: the 2-bitplane bytes and a working copy per page (the
// conversions are qor::chr::DecodePage and EncodePage). The loaders fill the bytes and convert
// forward; the savers convert back first.

#include <array>
#include <span>

#include "chr/Chr.h"
#include "chr/kernels/PageConvert.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// The page's 2-bitplane bytes in the document's CHR buffer.
int PageBase(const krl::Value& page) { return page.Int() * g.ppu_size_chr_4K(); }

}  // namespace

// (page): rewrites the page's working copy from its 2-bitplane bytes, in the grey levels of
// rawattrcolors.
KRL_SCRIPT(PrerenderChr)
{
    const krl::Value page = arg(0);
    const int copy = qor::ChrWorkingCopy(page);
    if (copy < 0) {
        krl::CallScript(log, "error trying to prerender a bogus bank number: ", page);
        return;
    }
    const krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    const std::span<const uint8_t> planes = chr.Span(PageBase(page), qor::nes::PAGE_BYTES);
    krl::BufferBytes image = krl::bytes(copy);
    const std::span<uint8_t> pixels = image.Span(0, qor::chr::WORKING_PAGE_BYTES);
    if (planes.empty() || pixels.empty())
        return;
    std::array<int, qor::nes::COLOURS_PER_TILE> colours{};
    for (int value = 0; value < qor::nes::COLOURS_PER_TILE; ++value)
        colours[value] = g.rawattrcolors(value).Int();
    qor::chr::DecodePage(planes, colours, pixels);
}

// (page): rewrites the page's 2-bitplane bytes from its working copy.
KRL_SCRIPT(ChrRenderToRaw)
{
    const krl::Value page = arg(0);
    const int copy = qor::ChrWorkingCopy(page);
    if (copy < 0) {
        krl::CallScript(log, "error trying to render a bogus bank number CHR to RAW. bank: ", page);
        return;
    }
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    const std::span<uint8_t> planes = chr.Span(PageBase(page), qor::nes::PAGE_BYTES);
    const krl::BufferBytes image = krl::bytes(copy);
    qor::chr::EncodePage(image.Span(0, qor::chr::WORKING_PAGE_BYTES), planes);
}
