// An outside picture pasted onto the CHR page: the clipboard library writes it to the temporary
// file, it is drawn at the size the selection's area allows and reduced to the four pixel values,
// and it becomes the stamp.

#include <array>

#include "chr/Chr.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "document/Tools.h"
#include "tools/kernels/ClipboardImport.h"

namespace {

using namespace qor::tools;

constexpr const char* TEMPORARY_FILE = "_qor_tempclipboarddata.png";

PagePoint TileOrigin(int tile)
{
    if (krl::CallScript(Get8x16CHR).Truthy())
        return {8 * krl::CallScript(Chr8x16GetTileX, tile).Int(), 8 * krl::CallScript(Chr8x16GetTileY, tile).Int()};
    return {8 * (tile % 16), 8 * (tile / 16)};
}

ImportSelections CurrentSelections()
{
    const krl::Value tiles = g.chrtileselection(), pixels = g.chrpixelselection();
    return {tiles[0].Int(), tiles[1].Int(), pixels[0].Int(), pixels[1].Int(), pixels[2].Int(), pixels[3].Int()};
}

// The colours palette entries 0-3 show, or none without a palette in the document.
std::optional<std::array<uint32_t, 4>> PaletteColours()
{
    std::array<uint32_t, 4> colours{};
    for (int entry = 0; entry < 4; ++entry) {
        const krl::Value colour = krl::CallScript(GetIndexedColor, entry);
        if (krl::is_undefined(colour).Truthy())
            return std::nullopt;
        colours[static_cast<size_t>(entry)] = static_cast<uint32_t>(g.nespalette(colour.Int()).Int());
    }
    return colours;
}

// The fetched picture drawn on a new surface of `size`: cut to it, or stretched when it was scaled.
krl::Value DrawnPicture(const krl::Value& sprite, const FittedSize& size)
{
    const krl::Value surface = krl::surface_create(size.width, size.height);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    if (size.scaled)
        krl::draw_sprite_stretched(sprite, 0, 0, 0, size.width, size.height);
    else
        krl::draw_sprite(sprite, 0, 0, 0);
    krl::surface_reset_target();
    return surface;
}

// The reduced picture copied into the stamp's own surface, which is resized or made for it.
void StoreStamp(const krl::Value& surface, const FittedSize& size)
{
    const krl::Value sprite = krl::sprite_create_from_surface(surface, 0, 0, size.width, size.height, 0, 0, 0, 0);
    krl::surface_free(surface);
    g.set_stampCopyW(krl::sprite_get_width(sprite).Int());
    g.set_stampCopyH(krl::sprite_get_height(sprite).Int());
    if (krl::surface_exists(g.stampBitmapSurf()).Truthy())
        krl::surface_resize(g.stampBitmapSurf(), g.stampCopyW(), g.stampCopyH());
    else
        g.set_stampBitmapSurf(krl::CallScript(SurfaceCreate, g.stampCopyW(), g.stampCopyH()).Int());
    krl::surface_set_target(g.stampBitmapSurf());
    krl::draw_clear_alpha(0, 0);
    krl::draw_sprite(sprite, 0, 0, 0);
    krl::surface_reset_target();
    krl::sprite_delete(sprite);
}

}  // namespace

// (importClipboard, fitImport): [width and height rounded up to 8, x, y] of the paste on the CHR
// page, or false when the clipboard gave no decodable picture.
KRL_SCRIPT(StampPasteExternal)
{
    const std::string path = krl::SaveArea() + TEMPORARY_FILE;
    if (krl::file_exists(path).Truthy())
        krl::CallScript(FileDelete, path);
    krl::CallExtension<"clipboard_dump_pngfile">(path);
    const krl::Value sprite = krl::sprite_add(path, 0, 0, 0, 0, 0);
    if (sprite.Int() < 0) {
        krl::CallScript(FileDelete, path);
        result = false;
        return;
    }
    const bool fit = arg(1).Truthy();
    if (fit)
        g.set_lastcontextselection(qor::context::CHR);
    const Area area = ImportArea(CurrentSelections(), TileOrigin, g.chrwid(), g.chrhei());
    const FittedSize size
        = FitSize(krl::sprite_get_width(sprite).Int(), krl::sprite_get_height(sprite).Int(), area, fit);
    const krl::Value surface = DrawnPicture(sprite, size);
    krl::sprite_delete(sprite);

    const int bytes = size.width * size.height * 4;
    const krl::Value buffer = krl::CallScript(BufferCreate, bytes, 1, 1);
    krl::buffer_get_surface(buffer, surface, 0);
    const std::array<uint8_t, 4> greys = {static_cast<uint8_t>(g.rawattr0()), static_cast<uint8_t>(g.rawattr1()),
        static_cast<uint8_t>(g.rawattr2()), static_cast<uint8_t>(g.rawattr3())};
    ReduceToGreys(krl::bytes(buffer).Span(0, bytes), greys, PaletteColours());
    krl::buffer_set_surface(buffer, surface, 0);
    StoreStamp(surface, size);

    krl::CallScript(BufferDelete, buffer);
    krl::CallScript(FileDelete, path);
    const krl::Value answer = krl::array_create(0);
    krl::array_push(answer, RoundUp8(size.width), RoundUp8(size.height), area.x0, area.y0);
    result = answer;
}
