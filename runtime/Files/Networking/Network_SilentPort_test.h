#pragma once
// A loopback port nothing answers on, held for as long as the object lives: a socket bound to a port
// of the system's choice that never listens nor reads. A TCP connect there is refused and a datagram
// sent there is read by no one; no other socket can bind the port meanwhile, so no server that
// another test starts side by side takes it and answers (as it can a port bound and closed again).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

class SilentPort {
public:
    explicit SilentPort(int type = SOCK_STREAM) : m_handle(socket(AF_INET, type | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_handle, reinterpret_cast<const sockaddr*>(&address), length) != 0
            || getsockname(m_handle, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback port to hold";
        m_number = ntohs(address.sin_port);
    }
    ~SilentPort() { close(m_handle); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int Number() const { return m_number; }

private:
    const int m_handle;
    int m_number = 0;
};
