// Reaching the libraries: the kind of the current module, an asset's buffer, name, size and slot, and
// the count of a library, which every call that finds a list leaves in `assetlistsize`.

#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "libraries/kernels/LibraryModel.h"
#include "base/Controller.h"

namespace lib = qor::libraries;

// (): the library kind of the current module, -1 for a module without one.
KRL_SCRIPT(LibraryGetTypeByModule) { result = lib::KindOfModule(qor::CurrentModule()); }

// (kind, index): the buffer id at that place of the CHR or palette library, as the list answers for
// it (undefined past its end); -1 for any other kind.
KRL_SCRIPT(LibraryGetAsset)
{
    const int kind = qor::IntArgument(arg(0));
    if (lib::DataKindOf(kind) == nullptr) {
        result = -1;
        return;
    }
    const int list = qor::LibraryList(kind);
    if (qor::IsList(list))
        result = krl::ds_list_find_value(list, arg(1));
}

// (kind, index): the asset's name; "" for an asset that does not exist.
KRL_SCRIPT(LibraryGetName)
{
    const int buffer = qor::AssetBuffer(qor::IntArgument(arg(0)), qor::IntArgument(arg(1)));
    if (buffer < 0) {
        result = "";
        return;
    }
    const krl::BufferBytes bytes = krl::bytes(buffer);
    result = lib::ReadName(qor::AllBytes(bytes));
}

// (kind = the current module's): the number of assets. A kind without a list counts 0 and leaves
// `assetlistsize` alone; a module without a library gives undefined.
KRL_SCRIPT(LibraryGetSize)
{
    int kind = qor::IntArgument(arg(0));
    if (kind == lib::NO_KIND)
        kind = lib::KindOfModule(qor::CurrentModule());
    if (kind == lib::NO_KIND)
        return;
    const int list = qor::LibraryList(kind);
    if (!qor::IsList(list)) {
        result = 0;
        return;
    }
    const int count = krl::ds_list_size(list).Int();
    g.set_assetlistsize(count);
    result = count;
}

// (kind, index): the lowest slot that holds the asset, -1 for none; undefined for a kind without
// slots.
KRL_SCRIPT(AssetGetSlot)
{
    const int kind = qor::IntArgument(arg(0));
    if (lib::SlotCount(kind) < 0)
        return;
    const int index = qor::IntArgument(arg(1));
    result = index < 0 ? lib::NO_SLOT : lib::SlotOf(qor::SlotEntries(kind), index);
}

// (kind, index): the asset's size in chunks (0 for an asset that does not exist); undefined for a
// kind other than CHR and palette.
KRL_SCRIPT(AssetGetSize)
{
    const int kind = qor::IntArgument(arg(0));
    if (lib::DataKindOf(kind) == nullptr)
        return;
    const int buffer = qor::AssetBuffer(kind, qor::IntArgument(arg(1)));
    if (buffer < 0) {
        result = 0;
        return;
    }
    const krl::BufferBytes bytes = krl::bytes(buffer);
    result = lib::ReadSize(qor::AllBytes(bytes));
}

// (kind, index, size): writes the asset's size field; the buffer keeps its length.
KRL_SCRIPT(AssetSetSize)
{
    const int buffer = qor::AssetBuffer(qor::IntArgument(arg(0)), qor::IntArgument(arg(1)));
    if (buffer < 0)
        return;
    krl::BufferBytes bytes = krl::bytes(buffer);
    lib::WriteSize(qor::AllBytes(bytes), qor::IntArgument(arg(2)));
}
