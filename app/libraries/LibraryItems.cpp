// The library panel's item operations: adding (also the one way other parts put assets into a
// library), the default CHR assets of every project, deleting, moving, resizing and duplicating. Slot
// entries follow their assets through deletes and moves. The libraries are outside the project file
// and the undo history, so none of these marks the project changed.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace lib = qor::libraries;

namespace {

// An index argument left out or undefined as the selected asset.
int IndexOrSelected(const krl::Value& argument)
{
    return krl::is_undefined(argument).Truthy() ? g.assetlistselected() : qor::IntArgument(argument);
}

// The kind a command works on: the one given, or with -1 the current module's.
const lib::DataKind* KindGivenOrShown(int kind)
{
    return kind == lib::NO_KIND ? lib::DataKindOfModule(qor::CurrentModule()) : lib::DataKindOf(kind);
}

// The name argument: -1 or left out gives the kind's default name.
std::string NameOr(const krl::Value& name, const lib::DataKind& kind)
{
    if (krl::is_undefined(name).Truthy() || (krl::is_numeric(name).Truthy() && name == -1))
        return kind.defaultName;
    return name.Text();
}

// Selected asset moved from `index` by `step` keeps its selection.
void FollowSelection(int index, int step)
{
    if (g.assetlistselected() == index)
        g.set_assetlistselected(index + step);
}

}  // namespace

// (kind, buffer, name, size, slot), each -1 when left out: appends an asset to the CHR or palette
// library (kind -1: the current module's, at its default size) and selects the last asset shown. A
// new asset (buffer -1) is zero-filled and, given a slot, takes the document's data there; a given
// buffer is written into the document at the slot. The index of the new asset, or -1 when none was
// added.
KRL_SCRIPT(LibraryAdd)
{
    result = -1;
    const int kindArgument = qor::IntArgument(arg(0));
    const lib::DataKind* kind = KindGivenOrShown(kindArgument);
    if (kind == nullptr)
        return;
    int size = kindArgument == lib::NO_KIND ? -1 : qor::IntArgument(arg(3));
    size = lib::ClampSize(*kind, size == -1 ? kind->defaultSize : size);
    const std::string name = NameOr(arg(2), *kind);
    const int given = qor::IntArgument(arg(1));
    if (given != -1 && !krl::buffer_exists(given).Truthy())
        return;

    const int index = qor::LibrarySize(kind->kind);
    const int buffer
        = given != -1 ? given : krl::CallScript(BufferCreate, lib::AssetBytes(*kind, size), buffer_fast, 1).Int();
    krl::BufferBytes bytes = krl::bytes(buffer);
    lib::WriteName(qor::AllBytes(bytes), name);
    krl::ds_list_set(qor::LibraryList(kind->kind), index, buffer);
    krl::CallScript(AssetSetSize, kind->kind, index, size);
    krl::CallScript(LibrarySetSlot, kind->kind, qor::IntArgument(arg(4)), index, given != -1);

    g.set_assetlistsize(g.assetlistsize() + 1);
    g.set_assetviewoffset(0);
    krl::CallScript(AssetListSelectLast);
    result = index;
}

// (): an empty CHR library gets the two default assets, copies of pages 0 and 1 bound to their
// first slots, read from the document as it stands (during a load the working copies are not yet
// rebuilt). No palette asset is made.
KRL_SCRIPT(CreateDefaultLibraries)
{
    if (qor::LibrarySize(lib::CHR_KIND) == 0) {
        for (const lib::DefaultAsset& asset : lib::DEFAULT_CHR_ASSETS)
            krl::CallScript(LibraryAdd, lib::CHR_KIND, -1, asset.name, lib::DEFAULT_CHR_SIZE, asset.slot);
    }
    qor::LibrarySize(lib::PALETTE_KIND);
}

// (kind = the current module's, index = the selected asset): the asset and its buffer go; the
// assets behind it move up one place, their slots with them. The document keeps what it was given.
KRL_SCRIPT(LibraryDel)
{
    const lib::DataKind* kind = KindGivenOrShown(qor::IntArgument(arg(0)));
    const int index = IndexOrSelected(arg(1));
    if (kind == nullptr || qor::LibrarySize(kind->kind) == 0)
        return;
    const int buffer = qor::AssetBuffer(kind->kind, index);
    if (buffer < 0)
        return;
    std::vector<int> slots = qor::SlotEntries(kind->kind);
    lib::RenumberAfterDelete(slots, index);
    krl::CallScript(BufferDelete, buffer);
    krl::ds_list_delete(qor::LibraryList(kind->kind), index);
    qor::SetSlotEntries(kind->kind, slots);
}

// (): "Rename" changes nothing.
KRL_SCRIPT(LibraryRen) { }

// (kind, a, b): the neighbouring assets a and b change places, each keeping its slot.
KRL_SCRIPT(LibrarySwapItem)
{
    const lib::DataKind* kind = lib::DataKindOf(qor::IntArgument(arg(0)));
    const int a = qor::IntArgument(arg(1));
    const int b = qor::IntArgument(arg(2));
    if (kind == nullptr || std::abs(a - b) != 1 || qor::AssetBuffer(kind->kind, a) < 0
        || qor::AssetBuffer(kind->kind, b) < 0)
        return;
    std::vector<int> slots = qor::SlotEntries(kind->kind);
    const int sa = lib::SlotOf(slots, a);
    const int sb = lib::SlotOf(slots, b);
    krl::CallScript(ds_list_swap, qor::LibraryList(kind->kind), a, b);
    lib::SwapSlots(slots, sa, sb, a < b);
    qor::SetSlotEntries(kind->kind, slots);
}

namespace {

// One chunk more or less at the end of the asset's data; name, data before and slot stay.
void StepAssetSize(const krl::Value& indexArgument, int step)
{
    const lib::DataKind* kind = lib::DataKindOfModule(qor::CurrentModule());
    const int index = IndexOrSelected(indexArgument);
    if (kind == nullptr || qor::LibrarySize(kind->kind) == 0)
        return;
    const int buffer = qor::AssetBuffer(kind->kind, index);
    if (buffer < 0)
        return;
    krl::BufferBytes bytes = krl::bytes(buffer);
    const std::optional<int> size = lib::StepSize(*kind, lib::ReadSize(qor::AllBytes(bytes)), step);
    if (!size)
        return;
    lib::WriteSize(qor::AllBytes(bytes), *size);
    krl::buffer_resize(buffer, lib::AssetBytes(*kind, *size));
}

// Asset `index` of the current module's library swapped with its neighbour `step` away, the
// selection following it.
void MoveAsset(const krl::Value& indexArgument, int step)
{
    const lib::DataKind* kind = lib::DataKindOfModule(qor::CurrentModule());
    const int index = IndexOrSelected(indexArgument);
    // Already first: nothing is counted.
    if (kind == nullptr || index < 0 || index + step < 0)
        return;
    const int count = qor::LibrarySize(kind->kind);
    if (index >= count || index + step >= count)
        return;
    krl::CallScript(LibrarySwapItem, kind->kind, index, index + step);
    FollowSelection(index, step);
}

}  // namespace

// (index = the selected asset).
KRL_SCRIPT(LibrarySizeUp) { StepAssetSize(arg(0), 1); }
KRL_SCRIPT(LibrarySizeDown) { StepAssetSize(arg(0), -1); }
KRL_SCRIPT(LibraryMoveUp) { MoveAsset(arg(0), -1); }
KRL_SCRIPT(LibraryMoveDown) { MoveAsset(arg(0), 1); }

// (index = the selected asset): "Duplicate": a copy of the asset, named with " copy", bound to no
// slot, appended and selected.
KRL_SCRIPT(LibraryDupli)
{
    const lib::DataKind* kind = lib::DataKindOfModule(qor::CurrentModule());
    const int index = IndexOrSelected(arg(0));
    if (kind == nullptr || g.assetlistsize() == 0)
        return;
    const int source = qor::AssetBuffer(kind->kind, index);
    if (source < 0)
        return;
    const krl::BufferBytes from = krl::bytes(source);
    const int size = lib::ReadSize(qor::AllBytes(from));
    const std::string name = lib::DupliName(lib::ReadName(qor::AllBytes(from)));
    const int copy = krl::CallScript(BufferCreate, lib::AssetBytes(*kind, size), buffer_fast, 1).Int();
    krl::BufferBytes to = krl::bytes(copy);
    const std::span<const uint8_t> sourceBytes = qor::AllBytes(from);
    const std::span<uint8_t> copyBytes = qor::AllBytes(to);
    std::copy_n(sourceBytes.begin(), std::min(sourceBytes.size(), copyBytes.size()), copyBytes.begin());
    krl::CallScript(LibraryAdd, kind->kind, copy, name, size, -1);
    krl::CallScript(AssetListSelectLast);
}

// (): the last asset of the current module's library selected, the list scrolled to show it.
KRL_SCRIPT(AssetListSelectLast)
{
    krl::CallScript(LibraryGetSize);
    const int size = g.assetlistsize();
    const int rows = g.assetlistmaxitems();
    int offset = std::max(0, size - 1 - rows);
    const int selected = size - 1;
    if (selected >= rows)
        ++offset;
    g.set_assetlistoffset(offset);
    g.set_assetlistselected(selected);
}
