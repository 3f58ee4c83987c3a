// The PNG exports of the canvas, the CHR page and the window. Each command asks for the file and
// hands it to an export object, which draws the picture in its Draw event, saves it and goes
// (formats/kernels/PngLayers.h gives what is drawn where).

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "commands/Exports.h"
#include "formats/FormatFiles.h"
#include "formats/kernels/PngLayers.h"
#include "palette/Palette.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

#define QOR_PNG_EXPORT_VARIABLES(X)                                                                                    \
    X(initialized, Bool)                                                                                               \
    X(coords, Array)                                                                                                   \
    X(filename, Text)
KRL_INSTANCE(PngExport, QOR_PNG_EXPORT_VARIABLES)

#define QOR_UI_EXPORT_VARIABLES(X)                                                                                     \
    X(initialized, Bool)                                                                                               \
    X(framecount, Real)                                                                                                \
    X(file, Text)
KRL_INSTANCE(UiExport, QOR_UI_EXPORT_VARIABLES)

constexpr double WHITE = 0xFFFFFF;
constexpr int UI_STEPS = 2;  // the steps the window waits, so the dialog's frame is gone from it

// The command frame: the path chosen in the save dialog, with the folder remembered; "" when cancelled.
krl::Value AskForPicture(const char* filter, const krl::Value& name, const krl::Value& caption)
{
    const std::string folder = StartFolder(g.lastscreenshotfolder());
    const krl::Value path = krl::get_save_filename_ext(filter, name, folder, caption);
    if (path != "")
        RememberFolderOf(QorController::Var::lastscreenshotfolder, path);
    return path;
}

// The PNG writer reports a file it could not write in the runtime's log and returns nothing; a
// picture that is not there after the save is then the user's to hear of too.
void WarnWhenMissing(const krl::Value& path)
{
    if (!krl::file_exists(path).Truthy())
        qor::formats::WarnNotWritten(path);
}

void CreatePictureExport(int object, const krl::Value& path, double width, double height)
{
    PngExport exporter(krl::instance_create_depth(0, 0, 0, object));
    exporter.set_filename(krl::string(path).Text());
    exporter.set_coords(krl::Value::Array({0, 0, width, height}));
    exporter.set_initialized(true);
}

bool Exists(int surface) { return krl::surface_exists(surface).Truthy(); }

// Images a picture needs but that are gone are rebuilt before it is drawn, so the file holds what
// the view shows; their flags are raised for the updater.
void Rebuild(std::initializer_list<std::pair<int, int>> surfacesAndFlags)
{
    bool missing = false;
    for (const auto& [surface, flag] : surfacesAndFlags) {
        if (flag >= 0 && !Exists(surface)) {
            g.set_surfneedsupdate(flag, true);
            missing = true;
        }
    }
    if (missing)
        krl::CallScript(SurfacesUpdater);
}

void DrawPart(int surface, const qor::formats::ImagePart& part)
{
    krl::draw_surface_part_ext(
        surface, part.left, part.top, part.width, part.height, part.x, part.y, part.scale, part.scale, WHITE, 1);
}

// Drawn into a fresh transparent surface, saved while it is the target, then freed.
template <typename Draw>
void SavePicture(const PngExport& self, Draw draw)
{
    const krl::Value coords = self.coords();
    const krl::Value surface = krl::CallScript(SurfaceCreate, coords[2], coords[3]);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    draw(coords);
    krl::surface_save(surface, self.filename());
    krl::surface_reset_target();
    krl::CallScript(SurfaceFree, surface);
    WarnWhenMissing(self.filename());
    krl::instance_destroy();
}

int PageSurface(int page, bool tall)
{
    static constexpr QorController::Handle<krl::kind::Int> PAGES[]
        = {QorController::Var::chr0surf, QorController::Var::chr1surf, QorController::Var::chr2surf};
    static constexpr QorController::Handle<krl::kind::Int> PAIRS[]
        = {QorController::Var::chr08x16surf, QorController::Var::chr18x16surf, QorController::Var::chr28x16surf};
    return g.get(tall ? PAIRS[page] : PAGES[page]);
}

}  // namespace

KRL_SCRIPT(BtScrPngExport)
{
    const krl::Value path
        = AskForPicture("export|*.png", g.projname() + " screen" + ".png", "Save the game screen as a png file");
    if (path != "")
        CreatePictureExport(qor::object::obj_pngexport, path, 256, 240);
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrPngExportCHR)
{
    const krl::Value page = krl::string(g.active_chr());
    const krl::Value path = AskForPicture(
        "export|*.png", g.projname() + " chr " + page + ".png", krl::Value("Save chr ") + page + " as a png file");
    if (path != "")
        CreatePictureExport(qor::object::obj_pngexportchr, path, 128, 128);
    krl::CallScript(FinishDropDown);
}

KRL_SCRIPT(BtScrPngExportUI)
{
    const krl::Value path
        = AskForPicture("UI screenshot|*.png", g.projname() + " UI" + ".png", "Save an UI png screenshot");
    if (path != "")
        UiExport(krl::instance_create_depth(0, 0, 0, qor::object::obj_pngexportui)).set_file(krl::string(path).Text());
    krl::CallScript(FinishDropDown);
}

KRL_EVENT(obj_pngexport, Create_0)
{
    PngExport self(krl::Self());
    self.set_initialized(false);
    self.set_coords(krl::Value::Array({0, 0, 0, 0}));
    self.set_filename("");
}

// The canvas's layers as the PPU orders them, at the canvas's scroll and zoom, without its overlays.
KRL_EVENT(obj_pngexport, Draw_0)
{
    const PngExport self(krl::Self());
    if (!self.initialized())
        return;
    const qor::formats::CanvasLayers layers = qor::formats::CanvasExportLayers({g.drawbg(), g.drawsprites(),
        double(g.active_nam()), g.viewx(), g.viewy(), g.viewz(), double(g.canvaswid()), double(g.canvashei())});
    if (layers.sprites)
        Rebuild({{g.backsurf(), qor::surface::SPRITES_BEHIND}, {g.frontsurf(), qor::surface::SPRITES_FRONT}});
    if (layers.nametable)
        Rebuild({{g.fournamssurf(), qor::surface::NAMETABLES}});
    SavePicture(self, [&](const krl::Value& coords) {
        if (layers.backgroundColour)
            krl::CallScript(DrawBGColorRect, 0, 0, coords[2], coords[3]);
        if (layers.sprites)
            DrawPart(g.backsurf(), *layers.sprites);
        if (layers.nametable) {
            krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
            DrawPart(g.fournamssurf(), *layers.nametable);
            krl::CallScript(pal_swap_reset_nam);
        }
        if (layers.sprites)
            DrawPart(g.frontsurf(), *layers.sprites);
    });
}

KRL_EVENT(obj_pngexportchr, Create_0)
{
    PngExport self(krl::Self());
    self.set_initialized(false);
    self.set_coords(krl::Value::Array({0, 0, 0, 0}));
    self.set_filename("");
}

// The page in the view's order and the current sub-palette, on the background colour whatever the
// PPU mask says.
KRL_EVENT(obj_pngexportchr, Draw_0)
{
    const PngExport self(krl::Self());
    if (!self.initialized())
        return;
    const krl::Value coords = self.coords();
    const qor::formats::ChrLayers layers = qor::formats::ChrExportLayers({double(g.active_chr()),
        krl::CallScript(Get8x16CHR).Truthy(), double(g.activecolindex()), double(g.subpal()), g.viewchrx(),
        g.viewchry(), g.viewchrz(), coords[0].Real(), coords[1].Real(), coords[2].Real(), coords[3].Real()});
    Rebuild({{PageSurface(layers.page, layers.tall), layers.flags[0]},
        {PageSurface(layers.page, layers.tall), layers.flags[1]}});
    SavePicture(self, [&](const krl::Value& rect) {
        krl::CallScript(DrawBGColorRect, rect[0], rect[1], rect[0] + rect[2] - 1, rect[1] + rect[3] - 1);
        krl::CallScript(pal_swap_set, g.bothpalsrgba(), layers.subpalette);
        if (layers.part)
            DrawPart(PageSurface(layers.page, layers.tall), *layers.part);
        krl::CallScript(pal_swap_reset);
    });
}

KRL_EVENT(obj_pngexportui, Create_0)
{
    UiExport self(krl::Self());
    self.set_initialized(false);
    self.set_framecount(0);
}

KRL_EVENT(obj_pngexportui, Step_0)
{
    UiExport self(krl::Self());
    self.set_framecount(self.framecount() + 1);
    if (self.framecount() >= UI_STEPS)
        self.set_initialized(true);
}

KRL_EVENT(obj_pngexportui, Draw_0)
{
    const UiExport self(krl::Self());
    if (!self.initialized())
        return;
    RememberFolderOf(QorController::Var::lastscreenshotfolder, self.file());
    krl::screen_save(self.file());
    WarnWhenMissing(self.file());
    krl::instance_destroy();
}
