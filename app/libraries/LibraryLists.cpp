/*
 * Maps a kind number to the controller variables that hold its asset list and slot list, and reads
 * and writes those lists as plain ints. Two constant tables drive the lookups; a kind missing from
 * them yields -1, an empty result or no effect. Values from the script side pass through one
 * numeric check, so an undefined or non-numeric entry becomes -1 instead of a wrong index or
 * buffer id.
 */
#include "libraries/LibraryLists.h"

#include <algorithm>
#include <optional>

#include "libraries/Libraries.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"

namespace {

// The script language's constant ds_type_list, the kind ds_exists asks about.
constexpr int DS_TYPE_LIST = 2;

using IntVariable = QorController::Handle<krl::kind::Int>;
using Var = QorController::Var;

struct LibraryVariable {
    int kind;
    IntVariable list;
};
constexpr LibraryVariable LIBRARIES[] = {{7, Var::library_chrs}, {8, Var::library_dats}, {9, Var::library_nams},
    {10, Var::library_scrs}, {11, Var::library_maps}, {12, Var::library_mtts}, {13, Var::library_mtss},
    {14, Var::library_anis}, {15, Var::library_objs}, {16, Var::library_cuts}, {17, Var::library_oams}};

// The number of slots is a variable of its own, and it, not the list's length, decides how many
// entries are read.
struct SlotVariable {
    int kind;
    IntVariable list;
    IntVariable size;
};
constexpr SlotVariable SLOT_LISTS[] = {{qor::libraries::CHR_KIND, Var::slots_chrs, Var::slots_chrs_size},
    {qor::libraries::PALETTE_KIND, Var::slots_dats, Var::slots_dats_size},
    {qor::libraries::METATILE_KIND, Var::slots_mtts, Var::slots_mtts_size}};

std::optional<IntVariable> LibraryVariableOf(int kind)
{
    for (const LibraryVariable& library : LIBRARIES) {
        if (library.kind == kind)
            return library.list;
    }
    return std::nullopt;
}

const SlotVariable* SlotVariableOf(int kind)
{
    for (const SlotVariable& slots : SLOT_LISTS) {
        if (slots.kind == kind)
            return &slots;
    }
    return nullptr;
}

int WholeNumberOr(const krl::Value& value, int fallback)
{
    return krl::is_numeric(value).Truthy() ? value.Int() : fallback;
}

}  // namespace

int qor::IntArgument(const krl::Value& argument) { return WholeNumberOr(argument, -1); }

int qor::CurrentModule() { return g.currentmodule(); }

int qor::LibraryList(int kind)
{
    const std::optional<IntVariable> variable = LibraryVariableOf(kind);
    return variable ? g.get(*variable) : -1;
}

// A kind without a variable is ignored.
void qor::SetLibraryList(int kind, int list)
{
    if (const std::optional<IntVariable> variable = LibraryVariableOf(kind))
        g.set(*variable, list);
}

bool qor::IsList(int list) { return krl::ds_exists(list, DS_TYPE_LIST).Truthy(); }

// Runs the script, which can change `assetlistsize`; AssetCount is the way to count without that
// effect.
int qor::LibrarySize(int kind) { return IntArgument(krl::CallScript(LibraryGetSize, kind)); }

int qor::AssetCount(int kind)
{
    // Kinds 9 to 17 have a list variable but no data kind, so they count as 0 here.
    if (libraries::DataKindOf(kind) == nullptr)
        return 0;
    const int list = LibraryList(kind);
    return IsList(list) ? krl::ds_list_size(list).Int() : 0;
}

int qor::AssetBuffer(int kind, int index)
{
    if (index < 0 || index >= AssetCount(kind))
        return -1;
    // The entry may be no number, or the id of a buffer that is gone; both come back as -1, so
    // callers need only test for a negative result.
    const int buffer = WholeNumberOr(krl::ds_list_find_value(LibraryList(kind), index), -1);
    return krl::buffer_exists(buffer).Truthy() ? buffer : -1;
}

std::span<uint8_t> qor::AllBytes(krl::BufferBytes& bytes)
{
    // A span is asked for only when there is at least one byte.
    const int size = bytes.Size();
    return size > 0 ? bytes.Span(0, size) : std::span<uint8_t>();
}

std::span<const uint8_t> qor::AllBytes(const krl::BufferBytes& bytes)
{
    const int size = bytes.Size();
    return size > 0 ? bytes.Span(0, size) : std::span<const uint8_t>();
}

int qor::SlotList(int kind)
{
    const SlotVariable* slots = SlotVariableOf(kind);
    return slots != nullptr ? g.get(slots->list) : -1;
}

std::vector<int> qor::SlotEntries(int kind)
{
    const SlotVariable* slots = SlotVariableOf(kind);
    if (slots == nullptr)
        return {};
    const int list = g.get(slots->list);
    // A negative size is raised to 0 first, as the cast to size_t would turn it into a huge count.
    std::vector<int> entries(static_cast<size_t>(std::max(g.get(slots->size), 0)), -1);
    for (size_t slot = 0; slot < entries.size(); ++slot)
        entries[slot] = WholeNumberOr(krl::ds_list_find_value(list, static_cast<int>(slot)), -1);
    return entries;
}

void qor::SetSlotEntries(int kind, const std::vector<int>& entries)
{
    // Writes as many slots as there are entries and leaves the size variable alone. For a kind
    // without slots SlotEntries returns nothing, so handing its result back writes nothing.
    const int list = SlotList(kind);
    for (size_t slot = 0; slot < entries.size(); ++slot)
        krl::ds_list_set(list, static_cast<int>(slot), entries[slot]);
}
