#pragma once
// The undo history's 18 parallel lists, one entry per level in each (level 0 the oldest), named
// once here for the scripts that create, fill, read and trim them.
//
// How a level's entry is owned, per list: a string held by value, a buffer always, or a buffer
// unless the entry is -1 (an empty tile list, a stamp surface that did not exist).

#include <array>

#include "base/Controller.h"
#include "shell/kernels/RestorePlan.h"

namespace qor {

enum class HistoryEntry { Text, Buffer, BufferOrNone };

struct HistoryList {
    QorController::Handle<krl::kind::Int> variable;  // the list's id
    HistoryEntry entry;
};

#define QOR_HISTORY_LIST(name, entry)                                                                                  \
    HistoryList { QorController::Var::name, HistoryEntry::entry }

// In the order in which a level is discarded.
inline constexpr std::array<HistoryList, 18> HISTORY_LISTS{
    QOR_HISTORY_LIST(actionhistory, Text),
    QOR_HISTORY_LIST(history_chr0buffer, Buffer),
    QOR_HISTORY_LIST(history_chr1buffer, Buffer),
    QOR_HISTORY_LIST(history_chr2buffer, Buffer),
    QOR_HISTORY_LIST(history_datbuffer, Buffer),
    QOR_HISTORY_LIST(history_nambuffer, Buffer),
    QOR_HISTORY_LIST(history_oambuffer, Buffer),
    QOR_HISTORY_LIST(history_regbuffer, Buffer),
    QOR_HISTORY_LIST(history_projname, Text),
    QOR_HISTORY_LIST(history_chrmapping, Text),
    QOR_HISTORY_LIST(history_misc, Buffer),
    QOR_HISTORY_LIST(history_stamptiles, BufferOrNone),
    QOR_HISTORY_LIST(history_allnamtiles, BufferOrNone),
    QOR_HISTORY_LIST(history_allchrtiles, BufferOrNone),
    QOR_HISTORY_LIST(history_stampsdimensions, Buffer),
    QOR_HISTORY_LIST(history_proceduralstamps, BufferOrNone),
    QOR_HISTORY_LIST(history_bitmapstamps, BufferOrNone),
    QOR_HISTORY_LIST(history_syspal, BufferOrNone),
};

#undef QOR_HISTORY_LIST

// The part of the document a copied buffer holds: what a restore that finds it changed redraws
// (shell/kernels/RestorePlan.h).
using DocumentPart = shell::DocumentPart;

// A document buffer a level copies: the history list of its copies, the buffer, and how many of its
// first bytes a copy keeps. SaveState appends a copy of each, LoadState copies each back.
struct BufferCopy {
    QorController::Handle<krl::kind::Int> list;
    QorController::Handle<krl::kind::Int> buffer;
    int (*size)();
    DocumentPart part;
};

inline constexpr std::array<BufferCopy, 7> BUFFER_COPIES{{
    {QorController::Var::history_chr0buffer, QorController::Var::buffer_chr0_rgba, [] { return g.rgbasize(); },
        DocumentPart::Page0},
    {QorController::Var::history_chr1buffer, QorController::Var::buffer_chr1_rgba, [] { return g.rgbasize(); },
        DocumentPart::Page1},
    {QorController::Var::history_chr2buffer, QorController::Var::buffer_chr2_rgba, [] { return g.rgbasize(); },
        DocumentPart::Page2},
    {QorController::Var::history_nambuffer, QorController::Var::buffer_nam_nes, [] { return g.ppu_size_nam() * 4; },
        DocumentPart::Nametables},
    {QorController::Var::history_datbuffer, QorController::Var::buffer_dat_nes, [] { return g.ppu_size_pal() * 2; },
        DocumentPart::Palettes},
    {QorController::Var::history_oambuffer, QorController::Var::buffer_oam_nes, [] { return g.oam_size(); },
        DocumentPart::Sprites},
    {QorController::Var::history_regbuffer, QorController::Var::buffer_reg_nes, [] { return g.reg_size(); },
        DocumentPart::Registers},
}};

// The entry of the list at the level `historypos` names.
inline krl::Value AtHistoryPosition(int list) { return krl::ds_list_find_value(list, g.historypos()); }

}  // namespace qor
