// Tracked and aligned blocks: the headers and markers that let the manager recognise its own heap blocks.

#include "Files/Base/MemoryManager_Internal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t TrackedMarker = 0xDEADC0DE;
constexpr uint32_t TrackedSecondMarker = 0xBAADB00B;
constexpr uint32_t AlignedMarker = 0x1234ABCD;
constexpr uint32_t AlignedDistanceFlag = 0x80000000;

struct TrackedHeader {
    uint64_t zero;
    uint32_t sizeLow;
    uint32_t marker;
    uint32_t secondMarker;
    uint32_t sizeHigh;
    uint64_t unused;
};
static_assert(sizeof(TrackedHeader) == 32);

// Distances back from the caller's pointer to the two markers.
constexpr uintptr_t MarkerOffset = sizeof(TrackedHeader) - offsetof(TrackedHeader, marker);
constexpr uintptr_t SecondMarkerOffset = sizeof(TrackedHeader) - offsetof(TrackedHeader, secondMarker);
constexpr uintptr_t AlignedMarkerOffset = 8;
constexpr uintptr_t AlignedDistanceOffset = 4;

int64_t g_trackedBytes = 0;
int64_t g_peakBytes = 0;

TrackedHeader* HeaderOf(const void* block)
{
    return reinterpret_cast<TrackedHeader*>(reinterpret_cast<uintptr_t>(block) - sizeof(TrackedHeader));
}

// ---- Reading before a pointer that may not be ours ----
// A foreign block can start right after a page that is unmapped or not readable, and under
// AddressSanitizer the bytes before it are a poisoned redzone: the words are read byte by byte without
// instrumentation (the thread checker would also see a freed neighbour), and only from pages that can be read.

uintptr_t PageOf(uintptr_t address)
{
    static const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return address & ~(pageSize - 1);
}

// A futex compare-and-requeue reads one word, compares it and wakes or moves nobody, so it never
// sleeps (a wait with no time to wait does sleep when the word matches, giving up the processor on a
// free); the kernel answers EFAULT when the word cannot be read. Straight through syscall(), so no
// sanitizer inspects the probed bytes.
bool PageIsReadable(uintptr_t page)
{
    auto* word = reinterpret_cast<uint32_t*>(page);
    const long result = syscall(SYS_futex, word, FUTEX_CMP_REQUEUE_PRIVATE, 0L, 0L, word, 0L);
    return result >= 0 || errno != EFAULT;
}

// [from, to) is readable when each page it touches is the known page or can be read. The ranges read
// here are at most 20 bytes long, so they touch at most two pages.
bool IsReadable(uintptr_t from, uintptr_t to, uintptr_t knownAddress)
{
    const uintptr_t knownPage = PageOf(knownAddress);
    for (uintptr_t page : {PageOf(from), PageOf(to - 1)}) {
        if (page != knownPage && !PageIsReadable(page)) {
            return false;
        }
    }
    return true;
}

__attribute__((no_sanitize("address", "thread", "undefined"))) uint32_t ReadWord(uintptr_t address)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(address);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool HasTrackedMarkers(uintptr_t address, uintptr_t knownAddress)
{
    return address >= MarkerOffset && IsReadable(address - MarkerOffset, address, knownAddress)
        && ReadWord(address - MarkerOffset) == TrackedMarker
        && ReadWord(address - SecondMarkerOffset) == TrackedSecondMarker;
}

}  // namespace

// ---- Tracked blocks ----

void* TrackedBlock_Make(size_t size, bool clear)
{
    if (size > SIZE_MAX - sizeof(TrackedHeader)) {
        return nullptr;
    }
    const size_t total = size + sizeof(TrackedHeader);
    auto* header = static_cast<TrackedHeader*>(clear ? std::calloc(1, total) : std::malloc(total));
    if (!header) {
        return nullptr;
    }
    *header = TrackedHeader{0, static_cast<uint32_t>(size), TrackedMarker, TrackedSecondMarker,
        static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32), 0};
    return header + 1;
}

void TrackedBlock_Count(const void* block)
{
    g_trackedBytes += static_cast<int64_t>(TrackedBlock_Size(block));
    g_peakBytes = g_trackedBytes > g_peakBytes ? g_trackedBytes : g_peakBytes;
}

void* TrackedBlock_Uncount(void* block)
{
    g_trackedBytes -= static_cast<int64_t>(TrackedBlock_Size(block));
    return HeaderOf(block);
}

void* TrackedBlock_Alloc(size_t size, bool clear)
{
    void* block = TrackedBlock_Make(size, clear);
    if (block) {
        TrackedBlock_Count(block);
    }
    return block;
}

void TrackedBlock_Free(void* block) { std::free(TrackedBlock_Uncount(block)); }

void* TrackedBlock_Resize(void* block, size_t size)
{
    if (size > SIZE_MAX - sizeof(TrackedHeader)) {
        return nullptr;
    }
    const size_t oldSize = TrackedBlock_Size(block);
    auto* header = static_cast<TrackedHeader*>(TrackedBlock_Uncount(block));
    auto* resized = static_cast<TrackedHeader*>(std::realloc(header, size + sizeof(TrackedHeader)));
    if (!resized) {
        TrackedBlock_Count(block);
        return nullptr;
    }
    resized->sizeLow = static_cast<uint32_t>(size);
    resized->sizeHigh = static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32);
    auto* bytes = reinterpret_cast<unsigned char*>(resized + 1);
    if (size > oldSize) {
        std::memset(bytes + oldSize, 0, size - oldSize);
    }
    TrackedBlock_Count(bytes);
    return bytes;
}

size_t TrackedBlock_Size(const void* block)
{
    const TrackedHeader* header = HeaderOf(block);
    return static_cast<size_t>(static_cast<uint64_t>(header->sizeHigh) << 32 | header->sizeLow);
}

bool TrackedBlock_Is(const void* pointer)
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    return HasTrackedMarkers(address, address);
}

int64_t TrackedBlock_Bytes() { return g_trackedBytes; }

int64_t TrackedBlock_PeakBytes() { return g_peakBytes; }

// ---- Aligned blocks ----

void* AlignedBlock_Place(void* block, size_t alignment)
{
    const auto start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t aligned = (start + alignment - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    if (aligned == start) {
        return block;
    }
    // Tracked blocks start 16-aligned, so a moved address is at least 16 bytes in. The padding is
    // cleared so that no stale tracked markers can stand before the aligned address.
    auto* words = reinterpret_cast<uint32_t*>(aligned - AlignedMarkerOffset);
    std::memset(block, 0, aligned - AlignedMarkerOffset - start);
    words[0] = AlignedMarker;
    words[1] = static_cast<uint32_t>(aligned - start) | AlignedDistanceFlag;
    return reinterpret_cast<void*>(aligned);
}

void* AlignedBlock_Start(const void* pointer)
{
    const auto address = reinterpret_cast<uintptr_t>(pointer);
    if (address < AlignedMarkerOffset || !IsReadable(address - AlignedMarkerOffset, address, address)
        || ReadWord(address - AlignedMarkerOffset) != AlignedMarker) {
        return nullptr;
    }
    const uint32_t distance = ReadWord(address - AlignedDistanceOffset);
    const uintptr_t back = distance & ~AlignedDistanceFlag;
    if (!(distance & AlignedDistanceFlag) || back == 0 || back > address) {
        return nullptr;
    }
    const uintptr_t start = address - back;
    return HasTrackedMarkers(start, address) ? reinterpret_cast<void*>(start) : nullptr;
}
