// The sprite height of the whole document: 8x8 or 8x16, the sprite-size bit of PPUCTRL.

#include "chr/Chr.h"
#include "document/Document.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

void FlipSize() { g.set_spr8x16mode(!g.spr8x16mode()); }

}  // namespace

// The editing command: the picker, the CHR selection and the register block follow at once.
KRL_SCRIPT(BtScrSprmodeToggle)
{
    FlipSize();
    g.set_surfneedsupdate(qor::surface::SPRITE_PICKER, true);
    krl::CallScript(UpdateChrSelection);
    krl::CallScript(RenderRegistersBuffer);
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// The export popup's switch: the flag alone; the popup applies the registers itself.
KRL_SCRIPT(BtSprSize) { FlipSize(); }
