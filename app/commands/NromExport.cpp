// The NROM cartridge export: a popup shows and lets the user change the PPU settings the cartridge
// starts with, and its "Ok" writes the project into a copy of the template cartridge
// (formats/kernels/NromModel.h). The popup puts the settings back however it closes.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "commands/Exports.h"
#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/kernels/NromModel.h"
#include "palette/Palette.h"
#include "shell/kernels/ModuleNumbers.h"
#include "tools/ToolBinding.h"

namespace {

#define QOR_NROM_POPUP_VARIABLES(X)                                                                                    \
    X(oldnmi, Any)                                                                                                     \
    X(tempmaskregisters, Any)                                                                                          \
    X(tempctrlregisters, Any)                                                                                          \
    X(box1, Any)                                                                                                       \
    X(box2, Any)
KRL_INSTANCE(NromPopup, QOR_NROM_POPUP_VARIABLES)

constexpr const char* TEMPLATE_NAME = "samplerom.bin";
constexpr const char* TEMPLATE_WARNING = "The ROM template samplerom.bin is missing or damaged";

// The modules whose view position counts zoomed pixels: nametable, OAM and map; elsewhere it counts
// pixels of the nametable plane.
bool ViewInZoomedPixels()
{
    const int module = g.currentmodule();
    return module == qor::module::NAMETABLE || module == qor::module::OAM || module == qor::module::MAP;
}

std::span<const uint8_t> WholeBuffer(const krl::Value& buffer)
{
    return qor::formats::BufferRun(buffer, 0, krl::buffer_get_size(buffer).Int());
}

// The template's bytes, read in one piece, or none when it cannot be read or is not fit for the export.
std::vector<uint8_t> ReadTemplate()
{
    const krl::Value buffer = krl::CallScript(BufferLoad, TEMPLATE_NAME);
    std::vector<uint8_t> bytes;
    if (buffer != -1) {
        const std::span<const uint8_t> loaded = WholeBuffer(buffer);
        bytes.assign(loaded.begin(), loaded.end());
    }
    krl::CallScript(BufferDelete, buffer);
    const std::string_view problem = qor::formats::TemplateProblem(bytes);
    if (problem.empty())
        return bytes;
    krl::CallScript(log, krl::Value("ExportNrom"), krl::Value(TEMPLATE_NAME), krl::Value(std::string(problem)));
    return {};
}

void WriteCartridge(const krl::Value& path)
{
    const std::vector<uint8_t> templateImage = ReadTemplate();
    if (templateImage.empty()) {
        g.set_warning_txt(TEMPLATE_WARNING);
        krl::CallScript(BtScrWarning);
        return;
    }
    krl::CallScript(SetRegs);
    krl::CallScript(ChrRenderToRaw, 0);
    krl::CallScript(ChrRenderToRaw, 1);
    const int ctrl = krl::ToInt(g.reg_ppuctrl());
    const qor::formats::NromScrollValues scroll
        = qor::formats::NromScroll(g.viewx(), g.viewy(), g.viewz(), !ViewInZoomedPixels(), ctrl);
    const qor::formats::NromParts parts{scroll.ppuctrl, krl::ToInt(g.reg_ppumask()), scroll.scrollx,
        scroll.scrolly, g.bgcolor(), WholeBuffer(g.buffer_dat_nes()), WholeBuffer(g.buffer_nam_nes()),
        qor::formats::BufferRun(g.buffer_chr_nes(), 0, qor::nes::PAGE_BYTES),
        qor::formats::BufferRun(g.buffer_chr_nes(), g.ppu_addr_chr1(), qor::nes::PAGE_BYTES),
        WholeBuffer(g.buffer_oam_nes())};
    // Written once, whole, to the path the dialog gave: the file operations reach only that path.
    qor::formats::SaveBytes(path, qor::formats::BuildNrom(templateImage, parts));
}

}  // namespace

QOR_BIND_TOOL(EXPORT_ROM, BtScrExportNrom, -1, -1)

KRL_SCRIPT(BtScrExportNrom)
{
    krl::CallScript(FinishDropDown);
    krl::CallScript(CreatePopup, qor::object::obj_popup_exportnrom);
}

// The cartridge takes the settings as they stand; the popup's Destroy event puts them back.
KRL_SCRIPT(ExportNrom)
{
    const std::string folder = StartFolder(g.lastromfolder());
    const krl::Value path
        = krl::get_save_filename_ext("NES ROM file|*.nes", g.projname() + ".nes", folder, "Save a ROM file");
    if (path != "") {
        RememberFolderOf(QorController::Var::lastromfolder, path);
        WriteCartridge(path);
    }
    krl::CallScript(BtScrConfirm);
}

KRL_SCRIPT(BtSprBank) { g.set_sprbank(g.sprbank() == 0); }

KRL_SCRIPT(BtBgBank) { g.set_bgbank(g.bgbank() == 0); }

// The settings as the popup opens, with NMI generation on, as a cartridge needs it to keep its
// sprites and scroll each frame.
KRL_EVENT(obj_popup_exportnrom, Create_0)
{
    krl::event_inherited();
    NromPopup self(krl::Self());
    self.set_oldnmi(g.gennmi());
    g.set_gennmi(true);
    krl::CallScript(SetRegs);
    self.set_tempmaskregisters(g.reg_ppumask());
    self.set_tempctrlregisters(g.reg_ppuctrl());
    self.set_box1(PopupSwitchBox("PPU MASK",
        {{g.btn_drawspr(), g.drawsprites()}, {g.btn_drawbg(), g.drawbg()}, {g.btn_drawleftbg(), g.leftcolbg()},
            {g.btn_drawleftspr(), g.leftcolspr()}, {g.btn_emphgray(), g.graymode()}, {g.btn_emphred(), g.emphred()},
            {g.btn_emphgreen(), g.emphgreen()}, {g.btn_emphblue(), g.emphblue()}}));
    const double nametableAddress = g.basenamadrL() + 2 * g.basenamadrH();
    self.set_box2(PopupSwitchBox("PPU CONTROL",
        {{g.btn_basenamadr(), nametableAddress}, {g.btn_vramaddr(), g.vramaddr()}, {g.btn_sprbank(), g.sprbank()},
            {g.btn_bgbank(), g.bgbank()}, {g.btn_spr8x16mode(), g.spr8x16mode()}, {g.btn_ppumaster(), g.ppumaster()},
            {g.btn_gennmi(), true}}));
    const krl::Value columns = krl::Value::Array({krl::Value::Array({self.box1()}), krl::Value::Array({self.box2()})});
    krl::CallScript(PopupBuild, "ROM Exporter: Registers Confirmation", 340, 220, columns,
        krl::asset_get_index("ExportNrom"), true);
}

// Once, however the popup closes. The control value was saved with NMI on, so it is composed again
// from the flags after NMI is put back: a save then stores the project's own NMI setting.
KRL_EVENT(obj_popup_exportnrom, Destroy_0)
{
    const NromPopup self(krl::Self());
    g.set_reg_ppumask(self.tempmaskregisters().Int());
    g.set_reg_ppuctrl(self.tempctrlregisters().Int());
    krl::CallScript(GetRegs);
    g.set_gennmi(self.oldnmi().Truthy());
    krl::CallScript(SetPPUCtrlRegs);
    krl::event_inherited();
}
