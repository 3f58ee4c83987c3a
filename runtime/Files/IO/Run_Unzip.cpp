#include "Files/IO/Run_Unzip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/IO/Run_Print.h"
#include "Files/IO/Sandbox.h"
#include "Host/SystemLibrary.h"

namespace {

// libzip is opened at the first archive: it and the crypto library it links would otherwise
// lengthen every start.
#define UNZIP_LIBZIP_FUNCTIONS(X)                                                                                    \
    X(fdopen) X(get_num_entries) X(get_name) X(stat_index) X(file_get_external_attributes) X(fopen_index) X(fread)  \
        X(fclose) X(discard)

struct Libzip {
#define UNZIP_LIBZIP_POINTER(name) HOST_LIBRARY_POINTER(zip_, name)
    UNZIP_LIBZIP_FUNCTIONS(UNZIP_LIBZIP_POINTER)
#undef UNZIP_LIBZIP_POINTER
};

Libzip s_zip;

bool LoadLibzip(std::string* error)
{
    static SystemLibraryOnce library;
#define UNZIP_LIBZIP_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_zip, zip_, name)
    return library.Open(VORNALT_LIBZIP_SONAME, {UNZIP_LIBZIP_FUNCTIONS(UNZIP_LIBZIP_SYMBOL)}, error);
#undef UNZIP_LIBZIP_SYMBOL
}

constexpr size_t READ_BLOCK = 65536;

// An entry name that stays inside the destination: relative, and no part of it "..".
bool StaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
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
    return s_zip.file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX
        && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Streams the entry into the writer; false when it ends before its size, runs past it, or a read
// fails. At most its size plus one byte is read, so a lying header costs nothing more.
bool CopyEntry(zip_file_t* entry, zip_uint64_t size, SandboxSaveWriter* writer)
{
    std::vector<char> block(READ_BLOCK);
    zip_uint64_t copied = 0;
    while (copied <= size) {
        const zip_uint64_t want = std::min<zip_uint64_t>(block.size(), size + 1 - copied);
        const zip_int64_t read = s_zip.fread(entry, block.data(), want);
        if (read < 0)
            return false;
        // A read of nothing before the size arrived ends the entry: it never arrives whole.
        if (read == 0)
            break;
        copied += static_cast<zip_uint64_t>(read);
        if (copied > size || !writer->Write(block.data(), static_cast<size_t>(read)))
            return false;
    }
    if (copied < size) {
        Run_Print("read underflow detected\n");
        return false;
    }
    return true;
}

// The extraction's state: where entries go, what the limits still allow.
struct Extraction {
    zip_t* archive;
    std::string destination;
    UnzipLimits limits;
    uint64_t written = 0;
    bool stopped = false;
};

// True when the entry's declared size is within the ratio and what is left of the total; a refusal
// is reported, and a total reached stops the extraction.
bool WithinLimits(Extraction& run, const char* name, const zip_stat_t& status)
{
    const bool tooDense = status.size > run.limits.ratioFloor
        && (status.comp_size == 0 || status.size / status.comp_size > run.limits.ratio);
    if (tooDense) {
        Runner_DebugOutput("UNZIP: skipping entry '%s': %llu bytes from %llu is more than an archive holds\n", name,
            static_cast<unsigned long long>(status.size), static_cast<unsigned long long>(status.comp_size));
        return false;
    }
    if (status.size > run.limits.totalBytes - run.written) {
        Runner_DebugOutput("UNZIP: stopping at entry '%s': the archive unpacks to more than %llu bytes\n", name,
            static_cast<unsigned long long>(run.limits.totalBytes));
        run.stopped = true;
        return false;
    }
    return true;
}

void ExtractEntry(Extraction& run, zip_uint64_t index)
{
    const char* name = s_zip.get_name(run.archive, index, 0);
    zip_stat_t status;
    if (name == nullptr || s_zip.stat_index(run.archive, index, 0, &status) != 0)
        return;
    if (!StaysInside(name) || IsLink(run.archive, index)) {
        Runner_DebugOutput(
            "UNZIP: skipping entry '%s': it would be written outside '%s'\n", name, run.destination.c_str());
        return;
    }
    if (status.size == 0 || !WithinLimits(run, name, status))
        return;
    zip_file_t* entry = s_zip.fopen_index(run.archive, index, 0);
    SandboxSaveWriter writer;
    const std::string target = run.destination + "/" + name;
    const bool written = entry != nullptr && writer.Open(target.c_str()) && CopyEntry(entry, status.size, &writer)
        && writer.Commit(false);
    if (entry != nullptr)
        s_zip.fclose(entry);
    if (written)
        run.written += status.size;
    else
        Runner_DebugOutput("UNZIP: Failed to write compressed file entry :o\n");
}

}  // namespace

int Run_Unzip(const char* archivePath, const char* destination, int maxNames, int slotSize, char* names,
    const UnzipLimits& limits)
{
    std::string missing;
    if (!LoadLibzip(&missing)) {
        Runner_DebugOutput("Unable to open %s for decompression: %s\n", archivePath != nullptr ? archivePath : "",
            missing.c_str());
        return 0;
    }
    // Opened as every read of the sandbox is: no link below an area, only a regular file.
    const int descriptor = archivePath != nullptr ? Sandbox_OpenForReading(archivePath) : -1;
    int error = 0;
    zip_t* archive = Sandbox_IsRegularFile(descriptor) ? s_zip.fdopen(descriptor, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        if (descriptor >= 0)
            close(descriptor);
        Runner_DebugOutput("Unable to open %s for decompression\n", archivePath != nullptr ? archivePath : "");
        return 0;
    }
    const zip_int64_t count = s_zip.get_num_entries(archive, 0);
    if (count > limits.entries) {
        Runner_DebugOutput("UNZIP: %s holds %lld entries, more than %lld; nothing is unpacked\n", archivePath,
            static_cast<long long>(count), static_cast<long long>(limits.entries));
        s_zip.discard(archive);
        return 0;
    }
    Extraction run{archive, destination, limits};
    for (zip_int64_t index = 0; index < count && !run.stopped; ++index) {
        if (index < maxNames && names != nullptr && slotSize > 0) {
            const char* name = s_zip.get_name(archive, static_cast<zip_uint64_t>(index), 0);
            std::snprintf(names + index * slotSize, static_cast<size_t>(slotSize), "%s/%s", destination,
                name != nullptr ? name : "");
        }
        ExtractEntry(run, static_cast<zip_uint64_t>(index));
    }
    s_zip.discard(archive);
    if (run.written > 0 && !Sandbox_SyncFolder(destination))
        Runner_DebugOutput("UNZIP: the unpacked files of %s could not be synced\n", archivePath);
    return static_cast<int>(count);
}
