// One pixel of the CHR view read from a page's working copy, through the view order
// (qor::chr::WorkingCopyOffset).

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "chr/kernels/ViewOrder.h"
#include "document/Nes.h"

// (x, y): the offset of the view pixel's red byte in a working copy.
KRL_SCRIPT(GetRGBAOffset)
{
    result = qor::chr::WorkingCopyOffset(arg(0).Real(), arg(1).Real(), krl::CallScript(Get8x16CHR).Truthy());
}

// (page, x, y): the value 0-3 of the view pixel; a red byte off the four grey levels is logged and
// reads as 0, and so does a page that does not exist.
KRL_SCRIPT(GetChrTilePixelColor)
{
    const krl::Value page = arg(0);
    const krl::Value x = arg(1);
    const krl::Value y = arg(2);
    result = 0;
    const int image = qor::ChrWorkingCopy(page);
    if (image < 0) {
        krl::CallScript(log, "Error getting chr tile pixel col. Bogus bank number:", page);
        return;
    }
    const krl::Value offset = krl::CallScript(GetRGBAOffset, x, y);
    const krl::Value red = krl::buffer_peek(image, offset, buffer_u8);
    const double levels[] = {double(g.rawattr0()), double(g.rawattr1()), double(g.rawattr2()), double(g.rawattr3())};
    for (int value = 0; value < qor::nes::COLOURS_PER_TILE; ++value) {
        if (red == levels[value]) {
            result = value;
            return;
        }
    }
    krl::CallScript(log, "Error getting chr tile pixel col. Returning color 0 as default. chrpage:", page, "xx:", x,
        "yy:", y, "red:", red, "srcbuff:", image);
}
