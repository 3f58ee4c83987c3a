// The MMC5 switch: an edit of the document like the others, so it takes an undo step and the
// unsaved mark, and every image and the metatile data are rebuilt for the third CHR page.

#include "base/Commands.h"
#include "document/Document.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"

KRL_SCRIPT(BtMmc5Switch)
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
    g.set_mmc5mode(g.mmc5mode() ? 0 : 1);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(ReRenderOAM);
    krl::CallScript(MttInit);
}
