/*
 * Reads the process's own link under /proc; readlink adds no terminator, so the returned length
 * bounds the string.
 */
#include "Host/ExecutablePath.h"

#include <unistd.h>

#include <climits>
#include <vector>

std::string Process_ExecutablePath()
{
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", text.data(), PATH_MAX);
    if (length <= 0)
        return {};
    return std::string(text.data(), static_cast<size_t>(length));
}
