// Slots: binding an asset to a CHR quarter or a sub-palette, and the copy between the asset and the
// document that comes with it. Copies stop at the end of either buffer.
//
// The raw CHR bytes are the document's stored form, but views and the project writer work on the
// pages' working copies, so a CHR write goes through them: the touched pages are brought back to raw
// bytes first (keeping edits elsewhere on the page), then the asset is copied in and the pages are
// rendered again.

#include <algorithm>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace lib = qor::libraries;

namespace {

int DocumentBuffer(const lib::DataKind& kind)
{
    return kind.kind == lib::CHR_KIND ? g.buffer_chr_nes() : g.buffer_dat_nes();
}

lib::Range RangeOf(const lib::DataKind& kind, int slot, int asset)
{
    const krl::BufferBytes data = krl::bytes(asset);
    return lib::Region(
        kind, slot, lib::ReadSize(qor::AllBytes(data)), krl::bytes(DocumentBuffer(kind)).Size(), data.Size());
}

void ConvertPages(const lib::Pages& pages, ScriptFunction conversion)
{
    for (int page = pages.first; page <= pages.last; ++page)
        krl::CallScript(conversion, page);
}

void WriteIntoDocument(const lib::DataKind& kind, int slot, int asset)
{
    const lib::Range range = RangeOf(kind, slot, asset);
    const lib::Pages pages = kind.kind == lib::CHR_KIND ? lib::PagesOf(range) : lib::Pages{};
    ConvertPages(pages, ChrRenderToRaw);
    krl::BufferBytes document = krl::bytes(DocumentBuffer(kind));
    const krl::BufferBytes data = krl::bytes(asset);
    std::span<const uint8_t> written;
    if (range.length > 0) {
        written = data.Span(range.asset, range.length);
        std::ranges::copy(written, document.Span(range.document, range.length).begin());
    }
    if (kind.kind == lib::PALETTE_KIND)
        g.set_bgcolor(lib::SpreadBackgroundColour(qor::AllBytes(document), slot, written, g.bgcolor()));
    ConvertPages(pages, PrerenderChr);
}

void ReadFromDocument(const lib::DataKind& kind, int slot, int asset)
{
    const lib::Range range = RangeOf(kind, slot, asset);
    if (range.length == 0)
        return;
    const krl::BufferBytes document = krl::bytes(DocumentBuffer(kind));
    krl::BufferBytes data = krl::bytes(asset);
    std::ranges::copy(document.Span(range.document, range.length), data.Span(range.asset, range.length).begin());
}

// Every bound asset of the kind takes a copy of the document at its slot.
void DocumentIntoBoundAssets(const lib::DataKind& kind)
{
    const std::vector<int> slots = qor::SlotEntries(kind.kind);
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const int asset = qor::AssetBuffer(kind.kind, slots[slot]);
        if (asset >= 0)
            ReadFromDocument(kind, static_cast<int>(slot), asset);
    }
}

// The slot the panel's "Assign slot" binds to: the first quarter of the CHR page on view, or the
// sub-palette of the active colour.
int ActiveSlot(const lib::DataKind& kind)
{
    if (kind.kind == lib::CHR_KIND)
        return g.active_chr() * lib::CHR_SLOTS_PER_PAGE;
    return qor::nes::SubpaletteOf(g.activecolindex());
}

}  // namespace

// (kind, slot, index, write = true): the asset leaves its old slot and takes `slot` from whatever
// asset held it; then it is written into the document there, or takes the document's data when
// `write` is false. Slot -1 binds nothing and copies nothing; index -1 frees the slot.
KRL_SCRIPT(LibrarySetSlot)
{
    const lib::DataKind* kind = lib::DataKindOf(qor::IntArgument(arg(0)));
    if (kind == nullptr)
        return;
    const int slot = qor::IntArgument(arg(1));
    const int index = qor::IntArgument(arg(2));
    const bool write = argument_count() < 4 || arg(3).Truthy();
    std::vector<int> slots = qor::SlotEntries(kind->kind);
    const int asset = qor::AssetBuffer(kind->kind, index);
    if (slot < lib::NO_SLOT || slot >= static_cast<int>(slots.size()) || (index != -1 && asset < 0))
        return;

    if (index != -1) {
        const int old = lib::SlotOf(slots, index);
        if (old != lib::NO_SLOT)
            slots[static_cast<size_t>(old)] = -1;
    }
    if (slot != lib::NO_SLOT)
        slots[static_cast<size_t>(slot)] = index;
    qor::SetSlotEntries(kind->kind, slots);

    if (slot != lib::NO_SLOT && asset >= 0) {
        if (write)
            WriteIntoDocument(*kind, slot, asset);
        else
            ReadFromDocument(*kind, slot, asset);
    }
    krl::CallScript(SurfUpdateAll);
}

// (): "Assign slot": the selected asset of the module's library written into the document at the
// active slot. The document changed, so the change is marked for the undo history and as unsaved.
KRL_SCRIPT(BtScrLibrarySlot)
{
    const lib::DataKind* kind = lib::DataKindOfModule(qor::CurrentModule());
    if (kind == nullptr || qor::LibrarySize(kind->kind) == 0)
        return;
    const int selected = g.assetlistselected();
    if (qor::AssetBuffer(kind->kind, selected) < 0)
        return;
    krl::CallScript(LibrarySetSlot, kind->kind, ActiveSlot(*kind), selected);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// (index = the selected asset): "Detach slot": the asset's slot is freed; the document stays as it is.
KRL_SCRIPT(BtScrLibraryDeSlot)
{
    const int index = krl::is_undefined(arg(0)).Truthy() ? g.assetlistselected() : qor::IntArgument(arg(0));
    const lib::DataKind* kind = lib::DataKindOfModule(qor::CurrentModule());
    if (kind == nullptr || qor::LibrarySize(kind->kind) == 0 || index < 0)
        return;
    std::vector<int> slots = qor::SlotEntries(kind->kind);
    const int slot = lib::SlotOf(slots, index);
    if (slot == lib::NO_SLOT)
        return;
    slots[static_cast<size_t>(slot)] = -1;
    qor::SetSlotEntries(kind->kind, slots);
}

// (): every bound asset takes the document's data at its slot.
KRL_SCRIPT(NesToLibraries)
{
    krl::CallScript(NesToLibraryCHR);
    krl::CallScript(NesToLibraryPal);
}

// (): the CHR assets read the raw bytes, brought up to date from the working copies first.
KRL_SCRIPT(NesToLibraryCHR)
{
    if (qor::LibrarySize(lib::CHR_KIND) <= 0)
        return;
    ConvertPages({0, lib::CHR_PAGES - 1}, ChrRenderToRaw);
    DocumentIntoBoundAssets(lib::CHR_DATA);
}

KRL_SCRIPT(NesToLibraryPal)
{
    if (qor::LibrarySize(lib::PALETTE_KIND) <= 0)
        return;
    DocumentIntoBoundAssets(lib::PALETTE_DATA);
}
