// The libraries' start and their clearing before every new or loaded project: each library that has
// a list keeps it (its id never changes once made), emptied and with its asset buffers deleted, and
// every slot is freed. The document keeps whatever bindings wrote into it.

#include <algorithm>
#include <vector>

#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace lib = qor::libraries;

// (): run once at start, after the document's addresses and before its buffers: no library has a
// list yet, the slot lists and their labels are made, then everything is cleared.
KRL_SCRIPT(LibraryInit)
{
    for (int kind = lib::FIRST_KIND; kind <= lib::LAST_KIND; ++kind)
        qor::SetLibraryList(kind, -1);
    g.set_assets_mtts(krl::Value::Array({krl::Value::Array(
        {lib::DEFAULT_METATILE_SET, lib::DEFAULT_METATILE_SIZE, lib::DEFAULT_METATILE_SIZE, krl::Value::Array()})}));

    krl::Value paletteLabels = krl::Value::Array();
    for (int slot = 0; slot < lib::PALETTE_SLOTS; ++slot)
        paletteLabels.SetAt(slot, lib::PALETTE_SLOT_LABELS[static_cast<size_t>(slot)]);
    g.set_slots_dats(krl::ds_list_create().Int());
    g.set_slots_dats_names(paletteLabels);
    g.set_slots_dats_size(paletteLabels.ArrayLength());

    krl::Value chrLabels = krl::Value::Array();
    for (int slot = 0; slot < lib::CHR_SLOTS; ++slot)
        chrLabels.SetAt(slot, lib::ChrSlotLabel(slot));
    g.set_slots_chrs(krl::ds_list_create().Int());
    g.set_slots_chrs_names(chrLabels);
    g.set_slots_chrs_size(chrLabels.ArrayLength());

    g.set_slots_mtts(krl::ds_list_create().Int());
    g.set_slots_mtts_size(lib::METATILE_SLOTS);

    krl::CallScript(ClearLibraries);
}

// (): the nine libraries that have lists, each followed by its slots where it has them; the cut and
// OAM libraries never get a list.
KRL_SCRIPT(ClearLibraries)
{
    for (const int kind : lib::LISTED_KINDS) {
        qor::SetLibraryList(kind, krl::CallScript(LibraryClearBuffer, qor::LibraryList(kind)).Int());
        if (lib::SlotCount(kind) >= 0)
            krl::CallScript(SlotsClear, kind);
    }
}

// (list): the id of an empty list: the list itself with the buffer of every entry deleted, or a new
// list when no list exists under the id.
KRL_SCRIPT(LibraryClearBuffer)
{
    const int list = qor::IntArgument(arg(0));
    if (!qor::IsList(list)) {
        result = krl::ds_list_create();
        return;
    }
    const int count = krl::ds_list_size(list).Int();
    for (int entry = 0; entry < count; ++entry)
        krl::CallScript(BufferDelete, krl::ds_list_find_value(list, entry));
    krl::ds_list_clear(list);
    result = list;
}

// (kind): the slot list of kind 7, 8 or 12 with every slot free; a first clearing gives a new list
// its full length.
KRL_SCRIPT(SlotsClear)
{
    const int kind = qor::IntArgument(arg(0));
    if (lib::SlotCount(kind) < 0)
        return;
    std::vector<int> entries = qor::SlotEntries(kind);
    std::ranges::fill(entries, lib::NO_SLOT);
    qor::SetSlotEntries(kind, entries);
    result = qor::SlotList(kind);
}
