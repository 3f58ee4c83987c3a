// The file, buffer and text steps that the format scripts share.

#include "formats/FormatFiles.h"

#include <algorithm>

#include "formats/kernels/PaletteDat.h"
#include "formats/kernels/SourceText.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace qor::formats {

namespace {

constexpr int BINARY_READ = 0;
constexpr int BYTE_BUFFER = 1;
constexpr int ALIGNMENT = 1;
constexpr int SAVED = 0;  // buffer_save's result for a file written

}  // namespace

// A failed open leaves a negative handle and a log line, and the object still exists: callers ask
// IsOpen() before they use it.
ByteFile::ByteFile(const krl::Value& path, const char* script)
    : m_path(path), m_handle(krl::file_bin_open(path, BINARY_READ).Real())
{
    if (m_handle < 0) {
        krl::CallScript(log, krl::Value(script), krl::Value("cannot open"), path);
        return;
    }
    m_size = krl::file_bin_size(m_handle).Int();
}

// The file stays open as long as the object lives, so a caller that must release it early ends the
// object's scope.
ByteFile::~ByteFile()
{
    if (m_handle >= 0)
        krl::file_bin_close(m_handle);
}

// Returns fewer bytes than asked for when the file ends first: 4096 asked of a 1024-byte file
// gives 1024. A range that starts outside the file gives none.
std::vector<uint8_t> ByteFile::Read(int offset, int count) const
{
    std::vector<uint8_t> bytes;
    if (m_handle < 0 || offset < 0 || offset >= m_size || count <= 0)
        return bytes;
    // The check above keeps the difference at 1 or more, and subtracting avoids the overflow that
    // offset + count could have.
    const int length = std::min(count, m_size - offset);
    const krl::Value buffer = krl::CallScript(BufferCreate, length, BYTE_BUFFER, ALIGNMENT);
    krl::buffer_load_partial(buffer, m_path, offset, length, 0);
    const std::span<const uint8_t> block = BufferRun(buffer, 0, length);
    // The block points into the buffer, so it is copied out before the buffer is deleted.
    bytes.assign(block.begin(), block.end());
    krl::CallScript(BufferDelete, buffer);
    return bytes;
}

bool SaveBytes(const krl::Value& path, std::span<const uint8_t> bytes)
{
    const int size = static_cast<int>(bytes.size());
    const krl::Value buffer = krl::CallScript(BufferCreate, std::max(size, 1), BYTE_BUFFER, ALIGNMENT);
    CopyBytes(bytes, BufferRun(buffer, 0, size));
    // The count bounds the file: an empty text is an empty file, not the buffer's one byte.
    const bool written = krl::buffer_save_ext(buffer, path, 0, size) == SAVED;
    // Deleted before the result is looked at, so a failed write frees the buffer too.
    krl::CallScript(BufferDelete, buffer);
    if (!written)
        WarnNotWritten(path);
    return written;
}

void WarnNotWritten(const krl::Value& path)
{
    g.set_warning_txt("Error: Could not write the file " + krl::string(path).Text());
    krl::CallScript(BtScrWarning);
}

bool SaveText(const krl::Value& path, std::string_view text)
{
    const auto* first = reinterpret_cast<const uint8_t*>(text.data());
    return SaveBytes(path, std::span<const uint8_t>(first, text.size()));
}

// Copies as many bytes as the shorter side has: a long source is cut, and a short one leaves the
// rest of the target as it was.
void CopyBytes(std::span<const uint8_t> bytes, std::span<uint8_t> target)
{
    std::copy_n(bytes.begin(), std::min(bytes.size(), target.size()), target.begin());
}

// The span is a view of the buffer's memory, not a copy, so it must not be used after the buffer
// is deleted.
std::span<uint8_t> BufferRun(const krl::Value& buffer, int offset, int count)
{
    krl::BufferBytes view = krl::bytes(buffer);
    return view.Span(offset, count);
}

void StorePalette(std::span<const uint8_t> bytes, int offset, Background background)
{
    // Set before the entries, because the call below passes the shared colour on. With no bytes it
    // stays as it was.
    if (background == Background::FromFirstByte && !bytes.empty())
        g.set_bgcolor(bytes[0]);
    StorePaletteEntries(bytes, static_cast<uint8_t>(g.bgcolor()),
        BufferRun(g.buffer_dat_nes(), offset, static_cast<int>(bytes.size())));
}

// Since -1 means refused, low must not be negative. For the range 0 to 2, 2.0 gives 2, while 0.5,
// 3 and a text give -1.
int WholeNumberIn(const krl::Value& number, int low, int high)
{
    const RValue& raw = number.Raw();
    const bool numeric = raw.kind == VALUE_REAL || raw.kind == VALUE_INT32 || raw.kind == VALUE_INT64;
    if (!numeric)
        return -1;
    const double value = number.Real();
    if (value != static_cast<double>(static_cast<int64_t>(value)) || value < low || value > high)
        return -1;
    return static_cast<int>(value);
}

std::string SourceName(const krl::Value& path)
{
    return SourceIdentifier(krl::CallScript(FilenameGetName, path).Text());
}

}  // namespace qor::formats
