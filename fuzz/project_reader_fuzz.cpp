// The project file's three readers as kernels, without the editor, so many inputs a second reach
// them: every block a reader gives lies inside the file, and a map holds at most a character a tile.

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectReader.h"
#include "document/kernels/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qor::document;
    const std::span<const uint8_t> file(data, size);
    const auto inside = [&](std::span<const uint8_t> block) {
        return block.empty() || (block.data() >= data && block.data() + block.size() <= data + size);
    };
    for (const auto reader : {ReadProjectFormat1, ReadProjectFormat2, ReadProjectFormat3}) {
        for (const ProjectBlock& block : reader(file).blocks) {
            FuzzCheck(inside(block.bytes));
            if (block.kind == ProjectBlockKind::Map)
                FuzzCheck(CodePoints(block.text).size() <= static_cast<size_t>(TBL_MAP_BYTES));
        }
    }
    const std::optional<int> version = ProjectVersion(file);
    FuzzCheck(!version || (*version >= 0 && *version <= 9));
    return 0;
}
