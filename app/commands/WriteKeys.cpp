// The write tool's keyboard: in key-assignment mode the keys move the tile whose character is
// assigned and a typed key assigns it; otherwise the keys move the text cursor (the one selected
// cell, or a cursor inside the write area), erase, or type the tiles that carry the typed character.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/Commands.h"
#include "base/Controller.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "tools/WriteTool.h"
#include "tools/kernels/ToolTable.h"
#include "tools/kernels/WriteModel.h"
#include "ui/kernels/MarkedText.h"

namespace {

using qor::tools::WriteCell;
namespace key = qor::key;

constexpr char32_t SPACE = U' ';

bool RepeatCheck(int code) { return krl::CallScript(KeyRepeatCheck, code).Truthy(); }

using Keys = std::array<int, qor::tools::CURSOR_KEYS.size()>;

// The first of `keys` that went down this frame, or 0; `plainDelete` reads Delete without touching
// the repeat counter, as the write area does.
int CursorKey(const Keys& keys, bool plainDelete)
{
    for (const int code : keys) {
        const bool plain = plainDelete && code == key::DELETE;
        if (plain ? krl::keyboard_check_pressed(code).Truthy() : RepeatCheck(code))
            return code;
    }
    return 0;
}

// The character a key typed: the last one of the text typed so far; none when nothing was typed.
std::optional<char32_t> TypedCharacter()
{
    const std::u32string typed = qor::ui::FromUtf8(krl::BuiltinGlobal<"keyboard_string">().Text());
    if (typed.empty())
        return std::nullopt;
    return typed.back();
}

std::u32string Map() { return qor::ui::FromUtf8(g.tblchrs()); }

void Changed()
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

void Rebuild() { g.set_surfneedsupdate(qor::surface::NAMETABLES, true); }

void Erase(int column, int row) { qor::tools::PlaceTile(column, row, g.emptytilenam()); }

bool Assign()
{
    const int tile = g.tbltile();
    if (const int code = CursorKey(qor::tools::CURSOR_KEYS, false)) {
        const int next = *qor::tools::AssignCursor(tile, code);
        g.set_tbltile(next);
        if (code == key::BACKSPACE || code == key::DELETE)
            g.set_tblchrs(qor::ui::ToUtf8(qor::tools::ClearCharacter(Map(), next)));
        return false;
    }
    if (!krl::CallScript(ValidWriteKey).Truthy())
        return false;
    const std::optional<char32_t> ch = TypedCharacter();
    if (!ch)
        return false;
    if (*ch == SPACE)
        g.set_emptytilenam(tile);
    g.set_tblchrs(qor::ui::ToUtf8(qor::tools::AssignCharacter(Map(), tile, *ch)));
    g.set_tbltile((tile + 1) % qor::nes::PAGE_TILES);
    Changed();
    return true;
}

// The tiles carrying the typed character written from `cell` on, inside w x h cells whose top-left
// is (left, up); whether any was written. `cell` ends after the last one.
bool Type(WriteCell& cell, int left, int up, int w, int h)
{
    const std::optional<char32_t> ch = TypedCharacter();
    if (!ch)
        return false;
    bool typed = false;
    for (const int tile : qor::tools::TypedTiles(Map(), *ch)) {
        qor::tools::PlaceTile(left + cell.x, up + cell.y, tile);
        cell = qor::tools::TypedNext(cell, w, h);
        Changed();
        Rebuild();
        typed = true;
    }
    return typed;
}

// One frame of keys on the cursor `cell` inside w x h cells from (left, up); whether a tile was typed.
bool WriteKeys(const Keys& keys, bool plainDelete, WriteCell& cell, int left, int up, int w, int h)
{
    if (const int code = CursorKey(keys, plainDelete)) {
        if (code == key::BACKSPACE || code == key::DELETE)
            Rebuild();
        cell = *qor::tools::MultiCellCursor(cell, code, w, h);
        if (code == key::BACKSPACE || code == key::DELETE)
            Erase(left + cell.x, up + cell.y);
        return false;
    }
    return krl::CallScript(ValidWriteKey).Truthy() && Type(cell, left, up, w, h);
}

bool SingleCell()
{
    WriteCell cell{g.namtileselection(0).Int(), g.namtileselection(1).Int()};
    const bool typed
        = WriteKeys(qor::tools::CURSOR_KEYS, false, cell, 0, 0, qor::nes::NAMETABLE_COLUMNS, qor::nes::NAMETABLE_ROWS);
    g.set_namtileselection(krl::Value::Array({cell.x, cell.y, cell.x, cell.y}));
    krl::CallScript(GetAllSelectedNamTiles);
    return typed;
}

// A cursor not placed yet (the area made by another tool) takes no key, so no cell outside the
// area is touched.
bool MultiCell()
{
    WriteCell cell{g.namwritecursor(0).Int(), g.namwritecursor(1).Int()};
    if (cell.x == -1 || cell.y == -1)
        return false;
    const bool typed
        = WriteKeys(qor::tools::AREA_CURSOR_KEYS, true, cell, g.namsell(), g.namselu(), g.namselw(), g.namselh());
    g.set_namwritecursor(krl::Value::Array({cell.x, cell.y}));
    return typed;
}

}  // namespace

// (code) -> whether the key went down this frame; a press restarts the shared key-repeat wait.
KRL_SCRIPT(KeyRepeatCheck)
{
    const bool pressed = krl::keyboard_check_pressed(arg(0)).Truthy();
    if (pressed)
        g.set_repeatcounter(-g.writerepeatmax());
    result = pressed;
}

// () -> a key went down this frame and none of those that type nothing did; only such a press
// restarts the shared key-repeat wait.
KRL_SCRIPT(ValidWriteKey)
{
    const auto pressed = [](int code) { return krl::keyboard_check_pressed(code).Truthy(); };
    const qor::tools::WritePress press = qor::tools::ReadWritePress(pressed(qor::key::ANY),
        std::ranges::any_of(qor::tools::NOT_TYPING, pressed), g.repeatcounter(), g.writerepeatmax());
    g.set_repeatcounter(press.counter);
    result = press.types;
}

// () -> whether a character was typed and written.
KRL_SCRIPT(HKWrite)
{
    result = false;
    if (g.activetool() != qor::tool::WRITE)
        return;
    if (g.tblmapmode()) {
        result = Assign();
        return;
    }
    const int selected = g.allselectednamtiles().ArrayLength();
    if (selected == 1)
        result = SingleCell();
    else if (selected > 1)
        result = MultiCell();
}
