// A new project: the document wiped back to an empty one with the default palette, recorded as an
// undo level so that Undo brings the previous project back.

#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "libraries/Libraries.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "palette/kernels/Registers.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr uint8_t OFF_SCREEN = 240;  // every sprite byte 240 puts all sprites below the screen

void Fill(int buffer, uint8_t value)
{
    krl::BufferBytes data = krl::bytes(buffer);
    for (uint8_t& byte : data.Span(0, data.Size()))
        byte = value;
}

}  // namespace

// (name = true): with the flag set the user is asked for the project's name at the end.
KRL_SCRIPT(NewQOR)
{
    const krl::Value flag = arg(0);
    const bool askName = flag.Raw().Kind() == VALUE_UNDEFINED || flag.Truthy();

    krl::CallScript(ClearLibraries);
    g.set_bgcolor(qor::palette::NEW_PROJECT_BACKGROUND);
    Fill(g.buffer_chr_nes(), 0);
    Fill(g.buffer_nam_nes(), 0);
    krl::BufferBytes palette = krl::bytes(g.buffer_dat_nes());
    for (int entry = 0; entry < 2 * g.ppu_size_pal(); ++entry)
        palette[entry] = static_cast<uint8_t>(g.defaultpal(entry).Int());
    for (const int copy : {g.buffer_chr0_rgba(), g.buffer_chr1_rgba(), g.buffer_chr2_rgba()})
        Fill(copy, 0);
    Fill(g.buffer_oam_nes(), OFF_SCREEN);

    g.set_reg_ppuctrl(qor::palette::NEW_PROJECT_CONTROL);
    g.set_reg_ppumask(qor::palette::NEW_PROJECT_MASK);
    g.set_ppu_scrollx(0);
    g.set_ppu_scrolly(0);
    g.set_viewx(g.ppu_scrollx());
    g.set_viewy(g.ppu_scrolly());
    g.set_spr_scroll_offsetx(g.ppu_scrollx());
    g.set_spr_scroll_offsety(g.ppu_scrolly());
    krl::CallScript(GetRegs);
    g.set_drawsprites(true);
    g.set_active_chr(g.bgbank());

    g.set_projname(g.defaultprojname());
    krl::CallScript(SaveTrue);
    g.set_projpath(-1);
    g.set_projpathreadaccess(-1);
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(CreateDefaultLibraries);
    krl::CallScript(ResetUsedSprites);
    krl::CallScript(InitSpritesGrid);
    krl::CallScript(CurrModuleInit);
    g.set_qorunsaved(false);
    if (askName)
        krl::CallScript(BtScrNameProject);
}
