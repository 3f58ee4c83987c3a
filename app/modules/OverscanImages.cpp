// The CRT overlay images: their files in the save area's images folder, where the user may edit them,
// named at start-up; the images loaded from them (modules/kernels/OverscanPlan.h decides per image)
// when an overlay is first shown, since five pictures of 1536 x 1440 would double the start-up's
// time; and the five one-shot objects that write a built-in image there as an editable PNG the first
// time and load it back.

#include "GameNames.h"
#include "modules/Modules.h"
#include "modules/kernels/OverscanPlan.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::modules::OVERLAY_FILES;
using Var = QorController::Var;

constexpr double WHITE = 0xFFFFFF;

#define QOR_OVERLAY_EXPORT_VARIABLES(X)                                                                                \
    X(initialized, Bool)                                                                                               \
    X(coords, Array)                                                                                                   \
    X(filename, Text)                                                                                                  \
    X(spr, Int)
KRL_INSTANCE(OverlayExport, QOR_OVERLAY_EXPORT_VARIABLES)

struct Overlay {
    QorController::Handle<krl::kind::Text> defaultFile;
    QorController::Handle<krl::kind::Text> customFile;
    QorController::Handle<krl::kind::Int> image;
    int exporter;
    int builtIn;
};
// In the order of OVERLAY_FILES.
const std::array<Overlay, qor::modules::OVERLAY_IMAGES> OVERLAYS{{
    {Var::overscan_new_file, Var::overscan_new_file_user, Var::spr_overscan_new, qor::object::obj_pngexportoverscannew,
        qor::sprite::spr_overscan_new},
    {Var::overscan_old_file, Var::overscan_old_file_user, Var::spr_overscan_old, qor::object::obj_pngexportoverscanold,
        qor::sprite::spr_overscan_old},
    {Var::overscan_reflection_new_file, Var::overscan_reflection_new_file_user, Var::spr_overscan_reflection_new,
        qor::object::obj_pngexportoverscanreflectionnew, qor::sprite::spr_overscan_reflection_new},
    {Var::overscan_reflection_old_file, Var::overscan_reflection_old_file_user, Var::spr_overscan_reflection_old,
        qor::object::obj_pngexportoverscanreflectionold, qor::sprite::spr_overscan_reflection_old},
    {Var::dotmask_file, Var::dotmask_file_user, Var::spr_dotmask, qor::object::obj_pngexportdotmask,
        qor::sprite::spr_dotmask},
}};

bool Exists(const std::string& path) { return krl::file_exists(path).Truthy(); }

// The custom file as the image, or the built-in one kept when the file does not decode: the user's
// file is left as it is, and the log says why the overlay is not theirs.
void Load(const Overlay& overlay)
{
    const std::string path = g.get(overlay.customFile);
    const krl::Value loaded = krl::sprite_add(path, 0, false, true, 0, 0);
    const krl::Value kept = qor::modules::KeptOverlay(loaded.Real(), overlay.builtIn);
    if (kept != loaded)
        krl::CallScript(log, "overlay image not loaded, the built-in one is used: " + path);
    g.set(overlay.image, kept.Int());
}

void ExportCreate(const Overlay& overlay)
{
    OverlayExport self(krl::Self());
    self.set_initialized(false);
    self.set_coords(krl::Value::Array({0, 0, qor::modules::OVERLAY_EXPORT_WIDTH, qor::modules::OVERLAY_EXPORT_HEIGHT}));
    self.set_filename(g.get(overlay.customFile));
    self.set_spr(overlay.builtIn);
    g.set(overlay.image, self.spr());
}

// The built-in image enlarged at the top-left of a transparent canvas, saved, loaded back; the
// object goes.
void ExportDraw(const Overlay& overlay)
{
    const OverlayExport self(krl::Self());
    if (!self.initialized())
        return;
    const krl::Value coords = self.coords();
    const krl::Value surface = krl::CallScript(SurfaceCreate, coords[2], coords[3]);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    const int scale = qor::modules::OverlayExportScale(
        krl::sprite_get_width(self.spr()).Real(), krl::sprite_get_height(self.spr()).Real());
    krl::draw_sprite_ext(self.spr(), 0, 0, 0, scale, scale, 0, WHITE, 1);
    krl::surface_save(surface, self.filename());
    krl::surface_reset_target();
    krl::CallScript(SurfaceFree, surface);
    Load(overlay);
    krl::instance_destroy();
}

}  // namespace

KRL_SCRIPT(InitOverscanImgs)
{
    const std::string folder = qor::modules::OVERLAY_FOLDER;
    if (!krl::directory_exists(folder).Truthy()) {
        krl::CallScript(DirectoryCreate, folder);
        if (!krl::directory_exists(folder).Truthy())
            krl::CallScript(log, krl::Value("the images folder cannot be made: the built-in overlays are used"));
    }
    for (size_t n = 0; n < OVERLAYS.size(); ++n) {
        const Overlay& overlay = OVERLAYS[n];
        g.set(overlay.defaultFile, folder + OVERLAY_FILES[n].defaultName);
        g.set(overlay.customFile, folder + OVERLAY_FILES[n].customName);
    }
}

// (): the five images exported, copied or loaded from the files InitOverscanImgs named, once.
KRL_SCRIPT(LoadOverscanImgs)
{
    for (const Overlay& overlay : OVERLAYS) {
        const std::string defaultFile = g.get(overlay.defaultFile);
        const std::string customFile = g.get(overlay.customFile);
        switch (qor::modules::PlanOverlay(Exists(defaultFile), Exists(customFile))) {
        case qor::modules::OverlayStep::Export:
            OverlayExport(krl::instance_create_depth(0, 0, 0, overlay.exporter)).set_initialized(true);
            break;
        case qor::modules::OverlayStep::CopyThenLoad:
            krl::CallScript(FileCopy, defaultFile, customFile);
            Load(overlay);
            break;
        case qor::modules::OverlayStep::LoadCustom:
            Load(overlay);
            break;
        }
    }
    g.set_spr_overscan(krl::Value::Array({g.spr_overscan_new(), g.spr_overscan_old()}));
    g.set_spr_overscan_reflection(
        krl::Value::Array({g.spr_overscan_reflection_new(), g.spr_overscan_reflection_old()}));
}

// Each export object with its row of the overlays.
#define QOR_OVERLAY_EXPORT_EVENTS(object, row)                                                                         \
    KRL_EVENT(object, Create_0) { ExportCreate(OVERLAYS[row]); }                                                       \
    KRL_EVENT(object, Draw_0) { ExportDraw(OVERLAYS[row]); }
QOR_OVERLAY_EXPORT_EVENTS(obj_pngexportoverscannew, 0)
QOR_OVERLAY_EXPORT_EVENTS(obj_pngexportoverscanold, 1)
QOR_OVERLAY_EXPORT_EVENTS(obj_pngexportoverscanreflectionnew, 2)
QOR_OVERLAY_EXPORT_EVENTS(obj_pngexportoverscanreflectionold, 3)
QOR_OVERLAY_EXPORT_EVENTS(obj_pngexportdotmask, 4)
