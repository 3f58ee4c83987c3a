// The picture of the four nametables, its palette map attr_4nams and the attribute overlay, made by
// qor::nametable's kernels on the CPU and uploaded once each: the picture from the background page's
// working copy, which equals the page's surface whenever the surface updater has rebuilt the pages.
// A rebuild of a picture that still stands redraws and uploads only the cells that changed, and an
// overlay whose palettes and greys are unchanged is left as it is.

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "document/Nes.h"
#include "AppLayer/SurfaceUpload.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/FourNametables.h"
#include "nametable/kernels/Pointer.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using namespace qor::nametable;

// A surface id of the controller that exists, created at its size when it does not.
int SurfaceOfSize(QorController::Handle<krl::kind::Int> surface, int width, int height)
{
    if (!krl::surface_exists(g.get(surface)).Truthy())
        g.set(surface, krl::CallScript(SurfaceCreate, width, height).Int());
    return g.get(surface);
}

// A copy of `count` bytes from the start of a buffer; a short buffer's missing bytes read 0.
template <size_t Count>
std::vector<uint8_t> Copy(int buffer)
{
    std::vector<uint8_t> copy(Count, 0);
    krl::BufferBytes bytes = krl::bytes(buffer);
    const std::span<const uint8_t> run = std::as_const(bytes).Span(0, std::min<int>(bytes.Size(), Count));
    std::copy(run.begin(), run.end(), copy.begin());
    return copy;
}

// The palettes attr_4nams holds, known without reading its 3,840 cells back while nothing else has
// written it since this file did: an undo of a CHR edit leaves the attributes as they are, and
// comparing the cells one by one was a third of its cost.
std::optional<std::array<uint8_t, PICTURE_CELLS>> storedMap;

// attr_4nams[column][row]: 64 columns of 61 rows, the last row unused.
void StorePaletteMap(const std::array<uint8_t, PICTURE_CELLS>& palettes)
{
    krl::Value map = krl::Value::Array();
    for (int column = PICTURE_COLUMNS - 1; column >= 0; --column) {
        krl::Value rows = krl::Value::Array();
        rows.SetAt(PICTURE_ROWS, 0);
        for (int row = 0; row < PICTURE_ROWS; ++row)
            rows.SetAt(row, palettes[static_cast<size_t>(row * PICTURE_COLUMNS + column)]);
        map.SetAt(column, rows);
    }
    g.set_attr_4nams(map);
    storedMap = palettes;
}

// Whether attr_4nams holds exactly these palettes, in its full shape.
bool MapHolds(const std::array<uint8_t, PICTURE_CELLS>& palettes)
{
    const krl::Value map = g.attr_4nams();
    if (map.ArrayLength() != PICTURE_COLUMNS)
        return false;
    for (int column = 0; column < PICTURE_COLUMNS; ++column) {
        const krl::Value rows = map[column];
        if (rows.ArrayLength() != PICTURE_ROWS + 1)
            return false;
        for (int row = 0; row < PICTURE_ROWS; ++row)
            if (rows[row] != palettes[static_cast<size_t>(row * PICTURE_COLUMNS + column)])
                return false;
    }
    return true;
}

std::array<uint8_t, PICTURE_CELLS> ReadPaletteMap()
{
    if (storedMap)
        return *storedMap;
    std::array<uint8_t, PICTURE_CELLS> palettes{};
    const krl::Value map = g.attr_4nams();
    for (int column = 0; column < std::min(PICTURE_COLUMNS, map.ArrayLength()); ++column) {
        const krl::Value rows = map[column];
        for (int row = 0; row < std::min(PICTURE_ROWS, rows.ArrayLength()); ++row)
            palettes[static_cast<size_t>(row * PICTURE_COLUMNS + column)] = static_cast<uint8_t>(rows[row].Int() & 3);
    }
    return palettes;
}

// What the picture surface shows, kept so that the next rebuild draws and uploads only the cells that
// changed. It holds for that surface and staging buffer only: a surface made anew is drawn whole.
class DrawnPicture {
public:
    DrawnPicture() = default;
    DrawnPicture(int surface, int staging, std::vector<uint8_t> tiles, std::vector<uint8_t> page)
        : m_surface(surface), m_staging(staging), m_tiles(std::move(tiles)), m_page(std::move(page))
    {
    }
    bool Shows(int surface, int staging) const { return m_surface == surface && m_staging == staging && m_surface >= 0; }
    std::span<const uint8_t, qor::nes::NAMETABLES_BYTES> Tiles() const
    {
        return std::span<const uint8_t, qor::nes::NAMETABLES_BYTES>(m_tiles.data(), qor::nes::NAMETABLES_BYTES);
    }
    std::span<const uint8_t, PAGE_RGBA_BYTES> Page() const
    {
        return std::span<const uint8_t, PAGE_RGBA_BYTES>(m_page.data(), PAGE_RGBA_BYTES);
    }

private:
    int m_surface = -1, m_staging = -1;
    std::vector<uint8_t> m_tiles, m_page;
};
DrawnPicture drawn;

// One upload per block of neighbouring rows whose runs span the same columns.
void UploadRuns(const std::vector<CellRun>& runs, int staging, int picture)
{
    constexpr int CELL = qor::nes::TILE_SIZE;
    for (size_t first = 0; first < runs.size();) {
        size_t last = first;
        while (last + 1 < runs.size() && runs[last + 1].row == runs[last].row + 1
            && runs[last + 1].first == runs[first].first && runs[last + 1].end == runs[first].end)
            ++last;
        const CellRun& run = runs[first];
        krl::SetSurfaceRect(staging, picture, run.first * CELL, run.row * CELL, (run.end - run.first) * CELL,
            static_cast<int>(last - first + 1) * CELL);
        first = last + 1;
    }
}

// What the overlay surface shows: a rebuild that leaves every cell's palette and the greys as they
// were uploads nothing.
struct DrawnOverlay {
    int surface = -1;
    std::array<uint8_t, PICTURE_CELLS> palettes{};
    std::array<uint32_t, 4> greys{};
    bool operator==(const DrawnOverlay&) const = default;
};
DrawnOverlay drawnOverlay;

}  // namespace

KRL_SCRIPT(Render4Nams)
{
    using Var = QorController::Var;
    const bool pictureKept = krl::surface_exists(g.fournamssurf()).Truthy();
    const int picture = SurfaceOfSize(Var::fournamssurf, PICTURE_WIDTH, PICTURE_HEIGHT);
    const std::vector<uint8_t> nametables = Copy<qor::nes::NAMETABLES_BYTES>(g.buffer_nam_nes());
    const std::span<const uint8_t, qor::nes::NAMETABLES_BYTES> tiles(nametables.data(), qor::nes::NAMETABLES_BYTES);
    const int page = BankPage(g.bgbank()) == 0 ? g.buffer_chr0_rgba() : g.buffer_chr1_rgba();
    const std::vector<uint8_t> source = Copy<PAGE_RGBA_BYTES>(page);
    const std::span<const uint8_t, PAGE_RGBA_BYTES> pagePixels(source.data(), PAGE_RGBA_BYTES);

    const int stagingId = g.buffer_4nams_rgba();
    krl::BufferBytes staging = krl::bytes(stagingId);
    const std::span<uint8_t> pixels = staging.Span(0, PICTURE_BYTES);
    if (pixels.size() == static_cast<size_t>(PICTURE_BYTES)) {
        const std::span<uint8_t, PICTURE_BYTES> image(pixels.data(), PICTURE_BYTES);
        if (pictureKept && drawn.Shows(picture, stagingId)) {
            const std::vector<CellRun> runs = ChangedRuns(drawn.Tiles(), tiles, drawn.Page(), pagePixels);
            DrawRuns(tiles, pagePixels, runs, image);
            UploadRuns(runs, stagingId, picture);
        } else {
            DrawPicture(tiles, pagePixels, image);
            krl::buffer_set_surface(stagingId, picture, 0);
        }
        drawn = {picture, stagingId, nametables, source};
    } else {
        drawn = {};
    }

    // A picture made anew belongs to a document set up anew, whose map this file has not stored.
    if (!pictureKept)
        storedMap.reset();
    std::array<uint8_t, PICTURE_CELLS> palettes{};
    PaletteMap(tiles, palettes);
    // An edit of tiles alone leaves the palette map as it is.
    if (storedMap ? *storedMap != palettes : !MapHolds(palettes))
        StorePaletteMap(palettes);
    else
        storedMap = palettes;
    // Where reading the four nametables in order leaves the buffer.
    krl::buffer_seek(g.buffer_nam_nes(), buffer_seek_start, qor::nes::NAMETABLES_BYTES);
    krl::CallScript(MakeAttrSurf);
}

void ForgetStoredPaletteMap() { storedMap.reset(); }

KRL_SCRIPT(MakeAttrSurf)
{
    const bool overlayKept = krl::surface_exists(g.namattrsurf()).Truthy();
    const int overlay = SurfaceOfSize(QorController::Var::namattrsurf, PICTURE_COLUMNS, PICTURE_ROWS);
    std::array<uint32_t, 4> greys{};
    for (int palette = 0; palette < 4; ++palette)
        greys[static_cast<size_t>(palette)] = static_cast<uint32_t>(g.rawattrcolors(palette).Int());
    const std::array<uint8_t, PICTURE_CELLS> palettes = ReadPaletteMap();
    const DrawnOverlay now{overlay, palettes, greys};
    if (overlayKept && drawnOverlay == now)
        return;
    const krl::Value staging = krl::CallScript(BufferCreate, OVERLAY_BYTES, buffer_fixed, 1);
    krl::BufferBytes bytes = krl::bytes(staging.Int());
    const std::span<uint8_t> pixels = bytes.Span(0, OVERLAY_BYTES);
    if (pixels.size() == static_cast<size_t>(OVERLAY_BYTES)) {
        DrawOverlay(palettes, greys, std::span<uint8_t, OVERLAY_BYTES>(pixels.data(), OVERLAY_BYTES));
        // A stroke changes a few cells' palettes: only their box is given, so the views that colour
        // by the overlay redraw only those cells.
        const bool cellsOnly = overlayKept && drawnOverlay.surface == overlay && drawnOverlay.greys == greys;
        const CellBox changed = DifferingCells(drawnOverlay.palettes, palettes);
        if (cellsOnly)
            krl::SetSurfaceRect(staging.Int(), overlay, changed.left, changed.top, changed.right - changed.left,
                changed.bottom - changed.top);
        else
            krl::buffer_set_surface(staging, overlay, 0);
        drawnOverlay = now;
    }
    krl::CallScript(BufferDelete, staging);
}
