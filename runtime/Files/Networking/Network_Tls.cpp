/*
 * Runs the TLS side of a client connection as a state machine over a non-blocking handle, calling
 * OpenSSL through pointers that are filled when the first session is made. Create loads the
 * library, builds the shared context once, then sets on each session the name or address its
 * certificate must match. Handshake comes next, repeated until it returns 1, and then Read and
 * Write. All three pass their OpenSSL result through Result, which turns it into a byte count or a
 * TRANSPORT_ code.
 */
#include "Files/Networking/Network_Tls.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <mutex>

#include "Host/SystemLibrary.h"

namespace {

// OpenSSL is opened at the first wss connection: it would otherwise lengthen every start. The SSL
// library brings its crypto library with it.
#define TLS_OPENSSL_FUNCTIONS(X)                                                                                     \
    X(TLS_client_method) X(SSL_CTX_new) X(SSL_CTX_ctrl) X(SSL_CTX_set_default_verify_dir)                            \
        X(SSL_CTX_set_default_verify_file) X(SSL_CTX_load_verify_locations) X(SSL_CTX_set_verify) X(ERR_get_error)   \
            X(ERR_error_string_n) X(SSL_new) X(SSL_free) X(SSL_set_fd) X(SSL_get0_param)                             \
                X(X509_VERIFY_PARAM_set1_ip_asc) X(SSL_ctrl) X(SSL_set1_host) X(SSL_get_error) X(SSL_connect)        \
                    X(SSL_get_verify_result) X(X509_verify_cert_error_string) X(SSL_read) X(SSL_write)               \
                        X(SSL_pending)

// The list of names expands twice, here into pointers and in LoadOpenSsl into the symbols to look
// up, so a function added to the list is both declared and loaded.
struct OpenSsl {
#define TLS_OPENSSL_POINTER(name) HOST_LIBRARY_POINTER(, name)
    TLS_OPENSSL_FUNCTIONS(TLS_OPENSSL_POINTER)
#undef TLS_OPENSSL_POINTER
};

OpenSsl s_ssl;

bool LoadOpenSsl(std::string* error)
{
    static SystemLibraryOnce library;
#define TLS_OPENSSL_SYMBOL(name) HOST_LIBRARY_SYMBOL(s_ssl, , name)
    return library.Open(VORNALT_OPENSSL_SONAME, {TLS_OPENSSL_FUNCTIONS(TLS_OPENSSL_SYMBOL)}, error);
#undef TLS_OPENSSL_SYMBOL
}

// Runs only after LoadOpenSsl has succeeded. The one context serves every session; if making it
// fails, the null stays, because call_once does not run the block again.
SSL_CTX* ClientContext()
{
    static SSL_CTX* context = nullptr;
    static std::once_flag made;
    std::call_once(made, [] {
        context = s_ssl.SSL_CTX_new(s_ssl.TLS_client_method());
        if (context == nullptr)
            return;
        // SSL_CTX_set_min_proto_version, spelt out: the macro calls the library by its own name.
        s_ssl.SSL_CTX_ctrl(context, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
        // Folder and file are chosen independently: naming only a file keeps the default folder.
        // Both are read once here, so later changes to the variables do not reach wss.
        if (const char* folder = Tls_TrustedCertificateFolder())
            s_ssl.SSL_CTX_load_verify_locations(context, nullptr, folder);
        else
            s_ssl.SSL_CTX_set_default_verify_dir(context);
        if (const char* file = Tls_TrustedCertificateFile())
            s_ssl.SSL_CTX_load_verify_locations(context, file, nullptr);
        else
            s_ssl.SSL_CTX_set_default_verify_file(context);
        // With SSL_VERIFY_PEER a client's handshake fails on a certificate that does not verify;
        // the null callback leaves that verdict to OpenSSL.
        s_ssl.SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    });
    return context;
}

// What the variable names, when it names anything.
const char* NamedIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Takes the oldest error off the calling thread's queue, so a second call reports the next one.
std::string LastError()
{
    char text[256];
    s_ssl.ERR_error_string_n(s_ssl.ERR_get_error(), text, sizeof text);
    return text;
}

}  // namespace

const char* Tls_TrustedCertificateFile() { return NamedIn("SSL_CERT_FILE"); }

const char* Tls_TrustedCertificateFolder() { return NamedIn("SSL_CERT_DIR"); }

// Frees the session but leaves the handle open, since SSL_set_fd does not take ownership of it.
TlsSession::~TlsSession() { s_ssl.SSL_free(m_ssl); }

std::unique_ptr<TlsSession> TlsSession::Create(int handle, const std::string& host, std::string* error)
{
    std::string missing;
    if (!LoadOpenSsl(&missing)) {
        *error = "TLS is not available: " + missing;
        return nullptr;
    }
    SSL_CTX* context = ClientContext();
    SSL* ssl = context != nullptr ? s_ssl.SSL_new(context) : nullptr;
    if (ssl == nullptr) {
        *error = "TLS is not available: " + LastError();
        return nullptr;
    }
    // Owns ssl from here on, so the early return below frees it.
    std::unique_ptr<TlsSession> session(new TlsSession(ssl));
    s_ssl.SSL_set_fd(ssl, handle);
    in_addr numeric{};
    const bool isAddress = inet_pton(AF_INET, host.c_str(), &numeric) == 1;
    X509_VERIFY_PARAM* check = s_ssl.SSL_get0_param(ssl);
    // The server name goes out as SSL_set_tlsext_host_name sends it.
    const auto sendName = [&] {
        return s_ssl.SSL_ctrl(
                   ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str()))
            == 1;
    };
    const bool named = isAddress ? s_ssl.X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1
                                 : sendName() && s_ssl.SSL_set1_host(ssl, host.c_str()) == 1;
    if (!named) {
        *error = "TLS cannot check the name " + host;
        return nullptr;
    }
    return session;
}

// Must directly follow the call that gave the result, on the same thread, because SSL_get_error
// also looks at that thread's error queue. A read can want a write and the reverse, hence
// wantWrite.
long TlsSession::Result(int result, bool* wantWrite)
{
    *wantWrite = false;
    if (result > 0)
        return result;
    switch (s_ssl.SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return TRANSPORT_WAIT;
    case SSL_ERROR_WANT_WRITE:
        *wantWrite = true;
        return TRANSPORT_WAIT;
    // The peer ended the session with a TLS close notice; a connection cut without one falls to
    // the default case.
    case SSL_ERROR_ZERO_RETURN:
        return TRANSPORT_CLOSED;
    default:
        return TRANSPORT_FAILED;
    }
}

long TlsSession::Handshake(bool* wantWrite, std::string* error)
{
    const long result = Result(s_ssl.SSL_connect(m_ssl), wantWrite);
    // A peer that closes before the handshake is done counts as a failure too. The certificate's
    // verdict is preferred as the reason because it is more specific.
    if (result == TRANSPORT_FAILED || result == TRANSPORT_CLOSED) {
        const long verified = s_ssl.SSL_get_verify_result(m_ssl);
        *error = verified != X509_V_OK ? std::string("certificate: ") + s_ssl.X509_verify_cert_error_string(verified)
                                       : "TLS handshake: " + LastError();
        return TRANSPORT_FAILED;
    }
    return result;
}

long TlsSession::Read(void* bytes, size_t length, bool* wantWrite)
{
    return Result(s_ssl.SSL_read(m_ssl, bytes, static_cast<int>(length)), wantWrite);
}

// After TRANSPORT_WAIT, repeat the call with the same buffer and length: the context sets no mode
// that relaxes OpenSSL's rule on retried writes.
long TlsSession::Write(const void* bytes, size_t length, bool* wantWrite)
{
    return Result(s_ssl.SSL_write(m_ssl, bytes, static_cast<int>(length)), wantWrite);
}

// Reading 4096 bytes of a 16384-byte record leaves 12288 here, while the handle may show nothing
// to read.
bool TlsSession::HasBuffered() const { return s_ssl.SSL_pending(m_ssl) > 0; }
