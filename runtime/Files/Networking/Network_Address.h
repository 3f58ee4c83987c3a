#pragma once
// Host names to IPv4 addresses, and the lines that name a socket call's failure.

#include <netinet/in.h>

#include <string>

// The IPv4 address of a host, port 0: "localhost" is 127.0.0.1, a dotted quad is read as it is, any
// other name goes through getaddrinfo (its first IPv4 result). False when the name does not resolve.
bool Network_Resolve(const char* host, sockaddr_in* address);
// The dotted quad of the host's address, or empty when it does not resolve.
std::string Network_ResolveText(const char* host);
// The dotted quad of an address.
std::string Network_AddressText(const sockaddr_in& address);

// Writes the debug-console line for a failed socket call's error (errno), when it is one of the
// common ones; others write nothing.
void Network_LogError(int error);
