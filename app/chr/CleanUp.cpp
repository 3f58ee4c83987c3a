// The CHR clean-up scripts (qor::chr's CleanUp) over the working copies of pages 0 and 1, the
// nametables and the OAM, with the options of the clean-up popup; and the popup's confirmation.

#include <string>

#include "chr/Chr.h"
#include "chr/kernels/CleanUp.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/Pointer.h"
#include "base/Shell.h"

namespace {

constexpr int PAGE_COPY_BYTES = qor::nes::PAGE_SIZE * qor::nes::PAGE_SIZE * 4;

std::span<uint8_t> WorkingCopy(int page) { return krl::bytes(qor::ChrWorkingCopy(page)).Span(0, PAGE_COPY_BYTES); }

qor::chr::CleanDocument Document()
{
    return {WorkingCopy(0), WorkingCopy(1), qor::NametableBytes(),
        krl::bytes(g.buffer_oam_nes()).Span(0, qor::nes::OAM_BYTES)};
}

bool Set(const krl::Value& option) { return option.Truthy(); }

qor::chr::CleanSettings Settings()
{
    qor::chr::CleanSettings s;
    s.pages = g.cleanchr();
    s.background = Set(g.cleanbg());
    s.sprites = Set(g.cleanspr());
    s.allNametables = Set(g.cleanproj());
    s.pairs = Set(g.clean8x16());
    s.dropUnused = Set(g.cleanunused());
    s.selectedOnly = Set(g.cleanselected());
    s.activeNametable = g.active_nam();
    s.backgroundPage = qor::nametable::BankPage(g.bgbank());
    s.spritePage = qor::nametable::BankPage(g.sprbank());
    const krl::Value first = g.chrtileselection(0);
    const krl::Value second = g.chrtileselection(1);
    s.selection = first != -1 && second != -1 && first != second;
    s.selLeft = g.chrsell();
    s.selRight = g.chrselr();
    s.selUp = g.chrselu();
    s.selDown = g.chrseld();
    s.selectionPage = g.active_chr();
    s.selectionIn8x16 = krl::CallScript(Get8x16CHR).Truthy();
    s.blankColour = g.rawattrcolors(0).Int();
    return s;
}

// Every page form is rebuilt from the working copies at the next draw.
void Finish() { krl::CallScript(SurfUpdateAll); }

}  // namespace

KRL_SCRIPT(ClearUnusedTiles)
{
    qor::chr::ClearUnusedTiles(Document(), Settings());
    Finish();
}

KRL_SCRIPT(SortUsedTiles)
{
    qor::chr::SortUsedTiles(Document(), Settings());
    Finish();
}

KRL_SCRIPT(ClearDupliTiles)
{
    qor::chr::ClearDupliTiles(Document(), Settings());
    Finish();
}

KRL_SCRIPT(SortDupliTiles)
{
    for (const std::string& note : qor::chr::SortDupliTiles(Document(), Settings()))
        krl::CallScript(log, note);
    Finish();
}

// The popup's Ok: the chosen operations in their fixed order, all pages marked changed, the popup
// closed.
KRL_SCRIPT(BtScrConfirmUnusedTiles)
{
    if (Set(g.cleanunused()))
        krl::CallScript(ClearUnusedTiles);
    if (Set(g.cleanunusedsort()))
        krl::CallScript(SortUsedTiles);
    if (Set(g.cleandupli()))
        krl::CallScript(ClearDupliTiles);
    if (Set(g.cleanduplisort()))
        krl::CallScript(SortDupliTiles);
    krl::CallScript(ChrChanged, 3);
    krl::CallScript(BtScrConfirm);
}
