#pragma once
// Extraction of a zip archive into a folder of the save area. Each entry with content is streamed
// into destination/name through the save area's temporary-and-rename save, so an entry that cannot
// be read whole writes nothing. Entries whose names are absolute or climb out of the destination
// ("..") and symbolic-link entries are skipped with a line on the debug output; empty entries are
// listed but create no file.
//
// An archive is bounded: one with more entries than the limit is refused whole; an entry larger
// than its compressed size allows (past a small floor) is skipped, and the extraction stops where
// the bytes written would pass the total. Each refusal is a line on the debug output. The entries
// reach the disk with one sync at the end, not one each.

#include <cstdint>

struct UnzipLimits {
    int64_t entries;
    uint64_t totalBytes;
    // Bytes out per byte in, for entries larger than the floor.
    uint64_t ratio;
    uint64_t ratioFloor;
};

// Deflate expands at most about 1032 times, so no real deflated entry meets the ratio.
constexpr UnzipLimits UNZIP_LIMITS = {100000, uint64_t{1} << 30, 1100, uint64_t{1} << 20};

// The number of entries in the archive (0 when it cannot be opened or is refused). The first
// maxNames entries' "destination/name" texts go to names, in slots of slotSize bytes (at most
// slotSize - 1 characters).
int Run_Unzip(const char* archivePath, const char* destination, int maxNames, int slotSize, char* names,
    const UnzipLimits& limits = UNZIP_LIMITS);
