// The picture check (kernels/ImageCheck.h): the picture drawn over a black canvas the size of the
// nametable view, read back once, and one log line for each 16 x 16 area of more than four colours.
// It changes nothing in the document.

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/ImageCheck.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int PIXEL_BYTES = 4;
constexpr int GROWABLE_BUFFER = 1;
constexpr int ALIGNMENT = 1;

}  // namespace

// (path): always false, so the importing command raises no flag. A picture the sprite loader cannot
// read is reported and nothing is drawn.
KRL_SCRIPT(ConvertImageFile)
{
    const krl::Value path = arg(0);
    result = false;
    const krl::Value sprite = krl::sprite_add(path, 0, false, false, 0, 0);
    if (!krl::sprite_exists(sprite).Truthy()) {
        krl::CallScript(Error,
            "Could not read the picture " + krl::string(path).Text()
                + ": pictures are read from PNG, GIF, JPEG or BMP files of up to 8192 x 8192 pixels.");
        return;
    }
    const int width = krl::ToInt(g.nam_area_w());
    const int height = krl::ToInt(g.nam_area_h());
    const krl::Value canvas = krl::CallScript(SurfaceCreate, width, height);
    const krl::Value pixels = krl::CallScript(BufferCreate, PIXEL_BYTES * width * height, GROWABLE_BUFFER, ALIGNMENT);
    krl::surface_set_target(canvas);
    krl::draw_clear_alpha(0, 1);
    krl::draw_sprite(sprite, 0, 0, 0);
    krl::surface_reset_target();
    krl::buffer_get_surface(pixels, canvas, 0);
    const std::vector<qor::formats::CheckArea> areas = qor::formats::AreasOverFourColours(
        qor::formats::BufferRun(pixels, 0, PIXEL_BYTES * width * height), width, height);
    for (const qor::formats::CheckArea& area : areas)
        krl::CallScript(log, "too many colors on attribute ", area.column, area.row);
    krl::CallScript(BufferDelete, pixels);
    krl::CallScript(SurfaceFree, canvas);
    krl::sprite_delete(sprite);
}
