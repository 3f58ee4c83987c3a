#include "Files/Networking/Network_Tls.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <mutex>

namespace {

SSL_CTX* ClientContext()
{
    static SSL_CTX* context = nullptr;
    static std::once_flag made;
    std::call_once(made, [] {
        context = SSL_CTX_new(TLS_client_method());
        if (context == nullptr)
            return;
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        SSL_CTX_set_default_verify_paths(context);
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    });
    return context;
}

std::string LastError()
{
    char text[256];
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return text;
}

}  // namespace

TlsSession::~TlsSession() { SSL_free(m_ssl); }

std::unique_ptr<TlsSession> TlsSession::Create(int handle, const std::string& host, std::string* error)
{
    SSL_CTX* context = ClientContext();
    SSL* ssl = context != nullptr ? SSL_new(context) : nullptr;
    if (ssl == nullptr) {
        *error = "TLS is not available: " + LastError();
        return nullptr;
    }
    std::unique_ptr<TlsSession> session(new TlsSession(ssl));
    SSL_set_fd(ssl, handle);
    in_addr numeric{};
    const bool isAddress = inet_pton(AF_INET, host.c_str(), &numeric) == 1;
    X509_VERIFY_PARAM* check = SSL_get0_param(ssl);
    const bool named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1
                                 : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
    if (!named) {
        *error = "TLS cannot check the name " + host;
        return nullptr;
    }
    return session;
}

long TlsSession::Result(int result, bool* wantWrite)
{
    *wantWrite = false;
    if (result > 0)
        return result;
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return TRANSPORT_WAIT;
    case SSL_ERROR_WANT_WRITE:
        *wantWrite = true;
        return TRANSPORT_WAIT;
    case SSL_ERROR_ZERO_RETURN:
        return TRANSPORT_CLOSED;
    default:
        return TRANSPORT_FAILED;
    }
}

long TlsSession::Handshake(bool* wantWrite, std::string* error)
{
    const long result = Result(SSL_connect(m_ssl), wantWrite);
    if (result == TRANSPORT_FAILED || result == TRANSPORT_CLOSED) {
        const long verified = SSL_get_verify_result(m_ssl);
        *error = verified != X509_V_OK ? std::string("certificate: ") + X509_verify_cert_error_string(verified)
                                       : "TLS handshake: " + LastError();
        return TRANSPORT_FAILED;
    }
    return result;
}

long TlsSession::Read(void* bytes, size_t length, bool* wantWrite)
{
    return Result(SSL_read(m_ssl, bytes, static_cast<int>(length)), wantWrite);
}

long TlsSession::Write(const void* bytes, size_t length, bool* wantWrite)
{
    return Result(SSL_write(m_ssl, bytes, static_cast<int>(length)), wantWrite);
}

bool TlsSession::HasBuffered() const { return SSL_pending(m_ssl) > 0; }
