// A library asset's bytes as the CHR import hands them over, whatever the file held: the name reads as
// at most 32 characters of codes 1-255, and every range a slot would copy lies inside the asset and
// the document.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "document/kernels/Text.h"
#include "libraries/kernels/LibraryModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qor::libraries;
    const std::span<const uint8_t> asset(data, size);
    const std::vector<uint32_t> name = qor::document::CodePoints(ReadName(asset));
    FuzzCheck(name.size() <= static_cast<size_t>(NAME_BYTES));
    for (const uint32_t code : name)
        FuzzCheck(code >= 1 && code <= 255 && code != static_cast<uint32_t>(NAME_END));

    const int chunks = ReadSize(asset);
    const int assetBytes = static_cast<int>(std::min<size_t>(size, 1 << 30));
    struct Document {
        const DataKind& kind;
        int slots;
        int bytes;
    };
    for (const Document& document : {Document{CHR_DATA, CHR_SLOTS, CHR_SLOTS * CHR_CHUNK},
             Document{PALETTE_DATA, PALETTE_SLOTS, qor::nes::PALETTE_BYTES}}) {
        for (int slot = NO_SLOT; slot < document.slots; ++slot) {
            const Range range = Region(document.kind, slot, chunks, document.bytes, assetBytes);
            FuzzCheck(range.length >= 0);
            if (range.length == 0)
                continue;
            FuzzCheck(range.document >= 0 && range.document + range.length <= document.bytes);
            FuzzCheck(range.asset == DATA_OFFSET && range.asset + range.length <= assetBytes);
            const Pages pages = PagesOf(range);
            FuzzCheck(pages.first >= 0 && pages.first <= pages.last && pages.last < CHR_PAGES);
        }
    }
    return 0;
}
