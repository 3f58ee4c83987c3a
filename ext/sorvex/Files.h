// The library's own file access: a PNG read whole with the transfer cap, and a file replaced only
// once its new bytes are all written (a temporary name in the same folder, then a rename).
#pragma once

#include <cstdint>
#include <vector>

namespace sorvex {

// False for a missing path, a folder or other non-regular file, an unreadable or over-cap file.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);

// False when any step fails; the temporary file is then removed and an old file of that name is intact.
bool ReplaceFile(const char* path, const std::vector<uint8_t>& bytes);

}  // namespace sorvex
