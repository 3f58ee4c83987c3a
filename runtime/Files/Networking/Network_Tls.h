#pragma once
// TLS for the WebSocket client's wss connections, over OpenSSL: TLS 1.2 or newer, the peer's
// certificate verified against the system's certificate store (its folder: /etc/ssl/certs, or the
// one SSL_CERT_DIR names) and the file of certificates, both of which https trusts too, and matched
// to the host name or address that was asked for.

#include <cstddef>
#include <memory>
#include <string>

struct ssl_st;

// What a read or write of a transport gives besides a byte count.
constexpr long TRANSPORT_CLOSED = 0;
constexpr long TRANSPORT_WAIT = -1;   // would block: poll and call again
constexpr long TRANSPORT_FAILED = -2;

// The file of PEM certificates that wss and https trust beside the system's folder: the one
// SSL_CERT_FILE names, read at each call; null when it names none (then each trusts the system's
// bundle).
const char* Tls_TrustedCertificateFile();
// The folder of hashed certificates (as `openssl rehash` links them) that wss and https trust in
// place of the system's folder: the one SSL_CERT_DIR names, read at each call; null when it names
// none (then each trusts /etc/ssl/certs).
const char* Tls_TrustedCertificateFolder();

class TlsSession {
public:
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // A session over a connected non-blocking handle, its handshake not started; null with the
    // reason when OpenSSL cannot make one.
    static std::unique_ptr<TlsSession> Create(int handle, const std::string& host, std::string* error);
    // One step of the handshake: 1 done, TRANSPORT_WAIT (wantWrite tells which way), or
    // TRANSPORT_FAILED with the reason (a certificate that does not verify among them).
    long Handshake(bool* wantWrite, std::string* error);
    long Read(void* bytes, size_t length, bool* wantWrite);
    long Write(const void* bytes, size_t length, bool* wantWrite);
    // Decrypted bytes waiting inside the session, which a poll of the handle does not see.
    bool HasBuffered() const;

private:
    explicit TlsSession(ssl_st* ssl) : m_ssl(ssl) { }
    long Result(int result, bool* wantWrite);

    ssl_st* m_ssl;
};
