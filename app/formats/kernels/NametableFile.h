#pragma once
// Nametable files: raw (the 1024 bytes as in PPU memory, tiles then attributes) or the run-length
// stream (kernels/Rle.h). Below 1024 bytes a file is a stream; from 1025 to 2047 bytes it is one
// when it is a whole stream of one nametable (a packed nametable of many values outgrows 1024);
// any other file is raw.

#include <cstdint>
#include <span>

namespace qor::formats {

// The file into the nametables from their start: a raw file runs on as far as they reach, a stream
// is unpacked. Bytes past their end are dropped.
void ReadNametableFile(std::span<const uint8_t> file, std::span<uint8_t> nametables);

}  // namespace qor::formats
