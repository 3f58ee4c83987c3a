// The pencil's sprite grid: per tile cell of the screen, indexed [x][y], the sprite of the current
// palette that fills it as [entry, tile, attributes], or -1. A rebuild resets only the cells the
// last one wrote (`spritesgridcells`, x * 240 + y each) rather than all 61,440.

#include "document/Nes.h"
#include "oam/Oam.h"
#include "base/Controller.h"

namespace {

constexpr int NO_SPRITE = -1;
constexpr int WIDTH = qor::nes::SCREEN_WIDTH;
constexpr int HEIGHT = qor::nes::SCREEN_HEIGHT;

// The column is the grid's own array, not a copy, so the write lands in the grid.
void SetCell(const krl::Value& grid, int column, int row, const krl::Value& cell)
{
    krl::Value cells = grid[column];
    cells.SetAt(row, cell);
}

void ResetWrittenCells(const krl::Value& grid)
{
    const krl::Value written = g.spritesgridcells();
    for (int i = 0; i < written.ArrayLength(); ++i) {
        const int code = written[i].Int();
        if (code >= 0 && code < WIDTH * HEIGHT)
            SetCell(grid, code / HEIGHT, code % HEIGHT, NO_SPRITE);
    }
}

}  // namespace

KRL_SCRIPT(InitSpritesGrid)
{
    krl::Value grid;
    for (int x = 0; x < WIDTH; ++x) {
        krl::Value column;
        for (int y = 0; y < HEIGHT; ++y)
            column.SetAt(y, NO_SPRITE);
        grid.SetAt(x, column);
    }
    g.set_spritesgrid(grid);
    g.set_spritesgridcells(krl::Value::Array());
}

// (palette 0-7, row height 8 or 16) -> true when a sprite of the palette is off the grid.
KRL_SCRIPT(UpdateSpritesGrid)
{
    if (g.spritesgrid().ArrayLength() != WIDTH)
        krl::CallScript(InitSpritesGrid);
    const krl::Value grid = g.spritesgrid();
    ResetWrittenCells(grid);
    const std::optional<qor::oam::Oam> table = qor::DocumentOam();
    const qor::oam::SpriteGridCells found = table
        ? qor::oam::SpritesGrid(*table, krl::Value(arg(0)).Int(), krl::Value(arg(1)).Int())
        : qor::oam::SpriteGridCells{{}, false};
    krl::Value written = krl::Value::Array();
    for (size_t i = 0; i < found.cells.size(); ++i) {
        const qor::oam::GridCell& cell = found.cells[i];
        SetCell(grid, cell.column, cell.row, krl::Value::Array({cell.entry, cell.tile, cell.attributes}));
        written.SetAt(static_cast<int>(i), cell.column * HEIGHT + cell.row);
    }
    g.set_spritesgridcells(written);
    result = found.misaligned;
}
