#pragma once
// What the format scripts share: reading a file's bytes without going past its end, writing bytes or
// a text as a whole file, the document's buffers as byte views, and the name a source text declares.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AppLayer/Krl.h"

namespace qor::formats {

// A file open for byte reads, closed when the object goes. A file that cannot be opened is logged
// once, under the reading script's name, and reads as empty.
class ByteFile {
public:
    ByteFile(const krl::Value& path, const char* script);
    ~ByteFile();
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    int Size() const { return m_size; }
    // Up to `count` bytes from `offset`, read in one block: never a byte past the end of the file.
    std::vector<uint8_t> Read(int offset, int count) const;

private:
    krl::Value m_path;
    double m_handle;
    int m_size = 0;
};

// The bytes become the whole file at path, through a temporary file renamed over it, so a full or
// read-only disk keeps the old file whole; false, after the warning popup naming the path, when it
// was not written.
bool SaveBytes(const krl::Value& path, std::span<const uint8_t> bytes);
// The warning popup for an export that could not be written, naming its path.
void WarnNotWritten(const krl::Value& path);
// The text becomes the whole file at path, as it stands, written as SaveBytes writes.
bool SaveText(const krl::Value& path, std::string_view text);

// As many of the bytes as the target holds, from its start.
void CopyBytes(std::span<const uint8_t> bytes, std::span<uint8_t> target);

// Bytes [offset, offset + count) of a buffer; empty (after the view's report) when they are not all there.
std::span<uint8_t> BufferRun(const krl::Value& buffer, int offset, int count);

// Where the universal background colour of a palette import comes from.
enum class Background {
    FromFirstByte,  // the bytes' first one becomes `bgcolor`
    Kept,           // `bgcolor` keeps its value
};

// The bytes into the palette memory from `offset`, as StorePaletteEntries (kernels/PaletteDat.h)
// puts them with `bgcolor` as the background.
void StorePalette(std::span<const uint8_t> bytes, int offset, Background background);

// The number as a whole number from low to high, or -1 when it is not one (another kind, a fraction,
// out of range).
int WholeNumberIn(const krl::Value& number, int low, int high);

// The name a source text declares for the file at path: its name without folder and extension, as
// SourceIdentifier (kernels/SourceText.h) makes it.
std::string SourceName(const krl::Value& path);

}  // namespace qor::formats
