// Dropping the nametable, sprite and CHR selections, as Escape and the clearing commands do.
//
// A group holds something when an element of its lists or rectangles is not -1, the none value:
// a rectangle whose corners are all 0 (the first pixel alone) holds something too. One found flag
// serves the groups in turn, so once a group held something every later requested group is reset
// as well.

#include "base/Selections.h"
#include "chr/Chr.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

constexpr int NONE = -1;

bool HoldsSomething(const krl::Value& array)
{
    for (int i = 0; i < array.ArrayLength(); ++i)
        if (array[i] != NONE)
            return true;
    return false;
}

// An omitted or undefined flag asks for its group.
bool Requested(const krl::Value& flag) { return krl::is_undefined(flag).Truthy() || flag.Truthy(); }

krl::Value NoRectangle() { return krl::Value::Array({NONE, NONE, NONE, NONE}); }
krl::Value NoCell() { return krl::Value::Array({NONE, NONE}); }

}  // namespace

// (nametable = true, sprites = true, chr = true)
KRL_SCRIPT(DestroySelections)
{
    bool found = false;
    if (Requested(arg(0))) {
        found = found || HoldsSomething(g.allselectednamtiles()) || HoldsSomething(g.nampixelselection())
            || HoldsSomething(g.namtileselection());
        if (found) {
            krl::CallScript(SelectionChangedTrue);
            g.set_nampixelselection(NoRectangle());
            g.set_namtileselection(NoRectangle());
            g.set_autotileplacercoords(NoCell());
            g.set_namwritecursor(NoCell());
            g.set_namsell(0);
            g.set_namselu(0);
            krl::CallScript(GetAllSelectedNamTiles);
        }
    }
    if (Requested(arg(1))) {
        found = found || HoldsSomething(g.selectedsprites());
        if (found) {
            krl::CallScript(SelectionChangedTrue);
            g.set_selectedsprites(krl::Value::Array());
        }
    }
    if (Requested(arg(2))) {
        found = found || HoldsSomething(g.allselectedchrtiles()) || HoldsSomething(g.chrpixelselection())
            || HoldsSomething(g.chrtileselection());
        if (found) {
            krl::CallScript(SelectionChangedTrue);
            g.set_chrpixelselection(NoRectangle());
            g.set_chrtileselection(NoCell());
            krl::CallScript(GetAllSelectedChrTiles);
        }
    }
    krl::CallScript(PalSelectionReset);
}
