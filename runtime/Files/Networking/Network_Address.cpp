/*
 * Turns host names into IPv4 addresses and dotted text, and socket error numbers into console
 * lines. Network_ResolveText chains Network_Resolve and Network_AddressText, so text and binary
 * results come from the same look-up. Nothing here keeps state between calls, and the error table
 * is constant.
 */
#include "Files/Networking/Network_Address.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <cstring>

#include "Files/Debug/Console.h"

bool Network_Resolve(const char* host, sockaddr_in* address)
{
    // Cleared before the null check, so the port is 0 on success and a null host still leaves an
    // initialised structure.
    std::memset(address, 0, sizeof *address);
    address->sin_family = AF_INET;
    if (host == nullptr)
        return false;
    if (std::strcmp(host, "localhost") == 0)
        host = "127.0.0.1";
    // inet_pton answers 1 only for a complete dotted quad; other text goes on to getaddrinfo.
    if (inet_pton(AF_INET, host, &address->sin_addr) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    // The AF_INET hint makes this cast valid. The address is copied out before freeaddrinfo
    // releases the list that holds it.
    address->sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

std::string Network_AddressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

std::string Network_ResolveText(const char* host)
{
    sockaddr_in address;
    return Network_Resolve(host, &address) ? Network_AddressText(address) : std::string();
}

namespace {

struct ErrorLine {
    int error;
    const char* line;
};

constexpr ErrorLine ERROR_LINES[] = {
    {EINTR, "Error (EINTR): interrupted system call\n"},
    {EBADF, "Error (EBADF): bad file number\n"},
    {EACCES, "Error (EACCES): permission denied\n"},
    {EFAULT, "Error (EFAULT): bad address\n"},
    {EINVAL, "Error (EINVAL): invalid argument\n"},
    {EMFILE, "Error (EMFILE): too many open files\n"},
    {EWOULDBLOCK, "Error (EWOULDBLOCK): operation would block\n"},
    {EINPROGRESS, "Error (EINPROGRESS): operation now in progress\n"},
    {EALREADY, "Error (EALREADY): operation already in progress\n"},
    {ENOTSOCK, "Error (ENOTSOCK): socket operation on non-socket\n"},
    {EDESTADDRREQ, "Error (EDESTADDRREQ): destination address required\n"},
    {EMSGSIZE, "Error (EMSGSIZE): message too long\n"},
    {EPROTOTYPE, "Error (EPROTOTYPE): protocol wrong type for socket\n"},
    {ENOPROTOOPT, "Error (ENOPROTOOPT): protocol not available\n"},
    {EPROTONOSUPPORT, "Error (EPROTONOSUPPORT): protocol not suppported\n"},
    {EOPNOTSUPP, "Error (EOPNOTSUPP): operation not supported on socket\n"},
    {ETIMEDOUT, "Error (ETIMEDOUT): Connection timed out.\n"},
    {ECONNREFUSED, "Error (ECONNREFUSED): Connection refused.\n"},
    {EADDRINUSE, "Error (EADDRINUSE): address already in use\n"},
    {ECONNRESET, "Error (ECONNRESET): connection reset by peer\n"},
};

}  // namespace

void Network_LogError(int error)
{
    for (const ErrorLine& entry : ERROR_LINES) {
        if (entry.error == error) {
            // The line is an argument rather than the format, and it brings its own newline.
            DebugConsole->Output("%s", entry.line);
            return;
        }
    }
}
