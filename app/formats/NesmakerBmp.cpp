// NESmaker tile sheets (kernels/NesmakerSheet.h): the reader into a CHR page's working copy and
// surface, and the exporter object, which writes the active page (or its selected band) in its first
// Step, reading page and selection then, and goes.

#include "chr/Chr.h"
#include "chr/kernels/PageConvert.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/NesmakerExporter.h"
#include "formats/kernels/NesmakerSheet.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int LAST_PAGE = 2;

qor::formats::SheetGreys Greys() { return {g.rawattr0(), g.rawattr1(), g.rawattr2(), g.rawattr3()}; }

std::span<uint8_t> WorkingCopy(int page)
{
    return qor::formats::BufferRun(g.get(qor::ChrForms(page).copy), 0, qor::chr::WORKING_PAGE_BYTES);
}

}  // namespace

bool qor::formats::SaveActiveSheet(const krl::Value& path)
{
    const int active = qor::ChrPageIndex(g.active_chr());
    const qor::formats::SheetBandRows band
        = qor::formats::SheetBand({g.chrtileselection(0).Real(), g.chrtileselection(1).Real()},
            {g.chrpixelselection(0).Real(), g.chrpixelselection(1).Real(), g.chrpixelselection(2).Real(),
                g.chrpixelselection(3).Real()});
    return SaveBytes(path, WriteSheet(WorkingCopy(active < 0 ? LAST_PAGE : active), Greys(), band));
}

// (path, page 0-2) -> how many pixels of the sheet were in none of its four colours, or -1 when the
// file was no sheet: its whole 16-row bands over the top of the page; the page's surface is refilled
// and every surface marked for its update. Any other picture changes nothing and the user hears what
// the import takes.
KRL_SCRIPT(LoadNESmakerBmpFile)
{
    result = -1;
    const krl::Value path = arg(0);
    const int page = qor::ChrPageIndex(arg(1));
    if (page < 0) {
        krl::CallScript(log, "LoadNESmakerBmpFile: no CHR page", arg(1));
        return;
    }
    {
        const qor::formats::ByteFile file(path, "LoadNESmakerBmpFile");
        if (!file.IsOpen())
            return;
        const std::optional<std::vector<uint8_t>> pixels = qor::formats::SheetPixelRows(file.Read(0, file.Size()));
        if (!pixels) {
            g.set_warning_txt("Error: " + krl::string(path).Text() + " is not a NESmaker tile sheet. "
                + qor::formats::SHEET_ACCEPTED + ".");
            krl::CallScript(BtScrWarning);
            return;
        }
        result = qor::formats::ReadSheet(*pixels, Greys(), WorkingCopy(page));
    }
    qor::RefillChrSurface(page);
    krl::CallScript(SurfUpdateAll);
}

KRL_EVENT(obj_nesmakerexportchr, Create_0)
{
    NesmakerExporter self(krl::Self());
    self.set_initialized(false);
    self.set_filename("");
}

KRL_EVENT(obj_nesmakerexportchr, Step_0)
{
    NesmakerExporter self(krl::Self());
    if (!self.initialized())
        return;
    const krl::Value path(self.filename());
    qor::formats::SaveActiveSheet(path);
    krl::instance_destroy();
}
