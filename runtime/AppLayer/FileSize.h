#pragma once
// The size of a file the program may read, found as the file built-ins find it (a granted path,
// the save area, then the program's folder), without reading it: a reader can refuse a file too
// large for it before any of it is in memory.

#include <cstdint>
#include <optional>
#include <string>

namespace krl {

// The size in bytes of the regular file the name reads; none when there is none to read.
std::optional<int64_t> ReadableFileSize(const std::string& name);

}  // namespace krl
