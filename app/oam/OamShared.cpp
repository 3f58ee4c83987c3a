// What the OAM scripts share: the document's table, the selection and the end of an edit.

#include "document/Document.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace qor {

// A view of the document's own buffer, not a copy: writing through it edits the document. Empty
// when the buffer cannot give the full table, so callers must test it first.
std::optional<oam::Oam> DocumentOam()
{
    const std::span<uint8_t> bytes = krl::bytes(g.buffer_oam_nes()).Span(0, nes::OAM_BYTES);
    if (bytes.size() != nes::OAM_BYTES)
        return std::nullopt;
    return oam::Oam(bytes.data(), nes::OAM_BYTES);
}

// A copy in the current flicker order, so changing it leaves the document alone; all zeros without
// a table.
std::array<uint8_t, nes::OAM_BYTES> DisplayedOam()
{
    const std::optional<oam::Oam> table = DocumentOam();
    if (!table)
        return {};
    return oam::InDisplayOrder(*table, g.flickerphase());
}

oam::Selection SelectedSprites()
{
    const krl::Value selection = g.selectedsprites();
    oam::Selection entries;
    for (int i = 0; i < selection.ArrayLength(); ++i)
        entries.push_back(selection[i].Int());
    return entries;
}

int SpriteHeight() { return g.spr8x16mode() ? 2 * nes::TILE_SIZE : nes::TILE_SIZE; }

// Call it after the bytes are written.
void AfterOamEdit()
{
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

}  // namespace qor
