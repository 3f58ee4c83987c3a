/*
 * Chooses between unpacking and copying by the file's size, and asks IsWholeStream only where size
 * leaves it open.
 */
#include "formats/kernels/NametableFile.h"

#include <algorithm>

#include "document/Nes.h"
#include "formats/kernels/Rle.h"

namespace qor::formats {

void ReadNametableFile(std::span<const uint8_t> file, std::span<uint8_t> nametables)
{
    const auto nametable = static_cast<size_t>(nes::NAMETABLE_BYTES);
    const bool stream = file.size() < nametable
        || (file.size() > nametable && file.size() < 2 * nametable && IsWholeStream(file, nametable));
    if (stream) {
        RleUnpack(file, nametables);
        return;
    }
    // Takes the smaller size: a short file leaves the rest of the nametables as they were.
    std::copy_n(file.begin(), std::min(file.size(), nametables.size()), nametables.begin());
}

}  // namespace qor::formats
