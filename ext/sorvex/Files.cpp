/*
 * Moves whole byte buffers between memory and disk with plain POSIX calls. Reading takes the size
 * from the open descriptor, then loops until that many bytes have arrived. Replacing goes through
 * WriteAll into a temporary sibling, which is renamed over the target last.
 */
#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Pixels.h"

namespace sorvex {

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (path == nullptr || *path == '\0')
        return false;
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the file type is only
    // checked afterwards.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info { };
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0
        && static_cast<uint64_t>(info.st_size) <= kMaxTransferBytes;
    bool ok = regular;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes here mean the file shrank after fstat, so the read fails instead of
            // looping forever.
            ok = got > 0;
            if (ok)
                done += static_cast<size_t>(got);
        }
    }
    close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

bool ReplaceFile(const char* path, const std::vector<uint8_t>& bytes)
{
    if (path == nullptr || *path == '\0')
        return false;
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fchmod(fd, 0644) == 0;
    // close stands first in the condition so that the descriptor is released even when ok is
    // already false.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

}  // namespace sorvex
