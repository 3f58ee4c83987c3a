/*
 * Unpacks a zip archive into a destination folder, reading and writing through the sandbox's own
 * file functions. Run_Unzip opens the archive, lists the target names for the caller and hands
 * each entry to ExtractEntry. That drops links and names that would leave the destination, then
 * streams the data through CopyEntry into a writer whose Commit comes last. A bad entry is logged
 * or passed over and the loop goes on.
 */
#include "Files/Run/Run_Unzip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/IO/Sandbox.h"
#include "Files/Run/Run_Print.h"

namespace {

// 64 KiB: memory use per entry stays at one block, however large the entry is.
constexpr size_t READ_BLOCK = 65536;

// An entry name that stays inside the destination: relative, and no part of it "..".
bool StaysInside(const std::string& name)
{
    // Both kinds of slash count as absolute, and so does a drive prefix: "C:x" is refused for the
    // colon at index 1.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
    // Checks whole parts: "a/../b" gives "a", then ".." at 2 to 4 and is refused, while "a..b" is
    // one part and passes. After a trailing slash start equals the size, which compare still
    // accepts; one further would throw.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool IsLink(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 shifts to 0xA1FF, and
    // masked with S_IFMT leaves 0xA000, a symbolic link.
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX
        && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Streams the entry into the writer; false when it ends before its size or a read fails.
bool CopyEntry(zip_file_t* entry, zip_uint64_t size, SandboxSaveWriter* writer)
{
    std::vector<char> block(READ_BLOCK);
    zip_uint64_t copied = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry, block.data(), block.size());
        if (read < 0)
            return false;
        // A read of nothing before the size arrived ends the entry: it never arrives whole.
        if (read == 0)
            break;
        if (!writer->Write(block.data(), static_cast<size_t>(read)))
            return false;
        copied += static_cast<zip_uint64_t>(read);
    }
    if (copied < size) {
        Run_Print("read underflow detected\n");
        return false;
    }
    return true;
}

void ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& destination)
{
    const char* name = zip_get_name(archive, index, 0);
    zip_stat_t status;
    if (name == nullptr || zip_stat_index(archive, index, 0, &status) != 0)
        return;
    if (!StaysInside(name) || IsLink(archive, index)) {
        Runner_DebugOutput("UNZIP: skipping entry '%s': it would be written outside '%s'\n", name, destination.c_str());
        return;
    }
    // Entries without data, which include folder entries, create nothing.
    if (status.size == 0)
        return;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    SandboxSaveWriter writer;
    const std::string target = destination + "/" + name;
    // The chain stops at the first failure, so Commit is reached only when the whole entry was
    // copied.
    const bool written
        = entry != nullptr && writer.Open(target.c_str()) && CopyEntry(entry, status.size, &writer) && writer.Commit();
    if (entry != nullptr)
        zip_fclose(entry);
    if (!written)
        Runner_DebugOutput("UNZIP: Failed to write compressed file entry :o\n");
}

}  // namespace

// Returns the number of entries in the archive, skipped and failed ones included, or 0 when it
// cannot be opened. The count can exceed maxNames, so a caller reading names must stop at the
// smaller of the two.
int Run_Unzip(const char* archivePath, const char* destination, int maxNames, int slotSize, char* names)
{
    // Opened as every read of the sandbox is: no link below an area, only a regular file.
    const int descriptor = archivePath != nullptr ? Sandbox_OpenForReading(archivePath) : -1;
    int error = 0;
    zip_t* archive = Sandbox_IsRegularFile(descriptor) ? zip_fdopen(descriptor, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        // zip_fdopen takes over the descriptor only on success; after a failure it is still ours
        // to close.
        if (descriptor >= 0)
            close(descriptor);
        Runner_DebugOutput("Unable to open %s for decompression\n", archivePath != nullptr ? archivePath : "");
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        // Slot i starts at i * slotSize, so with 256-byte slots entry 2 is at 512. Longer paths
        // are cut to fit, with the closing zero kept.
        if (index < maxNames && names != nullptr && slotSize > 0) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), 0);
            std::snprintf(names + index * slotSize, static_cast<size_t>(slotSize), "%s/%s", destination,
                name != nullptr ? name : "");
        }
        ExtractEntry(archive, static_cast<zip_uint64_t>(index), destination);
    }
    // The archive was only read, so it is released without writing anything back.
    zip_discard(archive);
    return static_cast<int>(count);
}
