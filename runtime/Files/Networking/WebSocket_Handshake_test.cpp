// The opening handshake: the server's reading of requests, the accept value, the client's check.

#include <gtest/gtest.h>

#include <string>

#include "Files/Networking/WebSocket_Handshake.h"
#include "Files/Networking/WebSocket_URL.h"

namespace {

// Key and result are the worked example printed in RFC 6455, so a slip in the hashing or the
// encoding shows here without a peer.
TEST(WebSocketHandshake, TheAcceptValueOfTheProtocolsSample)
{
    EXPECT_EQ(WebSocket_AcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketHandshake, TheServerAcceptsARequestOrNamesWhatIsWrong)
{
    // The key line ends in a single line break, so the rows that append it alone have no blank
    // line at their end. The reader must still name the wrong header in them.
    const std::string key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    struct Case {
        std::string request;
        const char* failure;
    };
    // The first row passes because 'Connection' may be a list that contains 'Upgrade'. The fourth
    // fails on letter case alone: 'WebSocket' is not taken for 'websocket'.
    const Case cases[] = {
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n" + key + "\r\n", ""},
        {"POST / HTTP/1.1\r\n", "first packet isn't a HTTP request"},
        {"GE", "first packet isn't a HTTP request"},
        {"GET / HTTP/1.1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\n" + key, "'Upgrade' is not 'websocket'"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: close\r\n" + key, "'Connection' does not contain 'Upgrade'"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n", "'Sec-WebSocket-Key' was not sent"},
        {"GET / HTTP/1.1\r\nUpgrade: websocket\r\n" + key, "'Connection' was not sent"},
        {"GET / HTTP/1.1\r\nConnection: Upgrade\r\n" + key, "'Upgrade' was not sent"},
    };
    for (const Case& entry : cases) {
        const WebSocketUpgradeRequest read = WebSocket_ReadUpgradeRequest(entry.request.data(), entry.request.size());
        EXPECT_EQ(read.failure, entry.failure) << entry.request;
        // An empty expected text marks the accepted row, which ties the accepted flag to the
        // failure text in both directions.
        EXPECT_EQ(read.accepted, entry.failure[0] == '\0');
    }
}

TEST(WebSocketHandshake, TheClientChecksTheServersAnswer)
{
    const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
    // The server's own answer is the good input, so the two sides are checked against each other
    // for one key.
    const std::string good = WebSocket_UpgradeAnswer(key);
    std::string failure;
    EXPECT_TRUE(WebSocket_CheckAnswer(good.data(), good.size(), key, &failure));
    // A whole header block gives its length. With the last byte missing the result is 0, which
    // stands for a block not yet complete.
    EXPECT_EQ(WebSocket_HeaderBlockLength(good.data(), good.size()), good.size());
    EXPECT_EQ(WebSocket_HeaderBlockLength(good.data(), good.size() - 1), 0u);
    // Another key leads to another accept value, so an answer made for the first key must not
    // pass.
    EXPECT_FALSE(WebSocket_CheckAnswer(good.data(), good.size(), "another key", &failure));
    const std::string refused = "HTTP/1.1 403 Forbidden\r\n\r\n";
    EXPECT_FALSE(WebSocket_CheckAnswer(refused.data(), refused.size(), key, &failure));
    // The text quotes the status line without its line break.
    EXPECT_EQ(failure, "the server did not switch protocols: HTTP/1.1 403 Forbidden");
}

TEST(WebSocketHandshake, AddressesAndTheirDefaults)
{
    struct Case {
        const char* url;
        bool secureByDefault;
        bool valid;
        bool secure;
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"ws://example.org", false, true, false, "example.org", 80, "/"},
        {"wss://example.org", false, true, true, "example.org", 443, "/"},
        {"example.org:9000/chat", false, true, false, "example.org", 9000, "/chat"},
        {"ws://example.org:8080", false, true, false, "example.org", 8080, "/"},
        {"example.org/a?b=c", true, true, true, "example.org", 443, "/a?b=c"},
        {"http://example.org", false, false, false, "", 0, ""},
        {"ws://:80/", false, false, false, "", 0, ""},
        {"ws://example.org:/", false, false, false, "", 0, ""},
        {"ws://example.org:70000/", false, false, false, "", 0, ""},
        {"WS://example.org", false, false, false, "", 0, ""},
        {"ws://example.org:80x", false, false, false, "", 0, ""},
    };
    for (const Case& entry : cases) {
        const std::optional<WebSocketURL> url = WebSocketURL_Parse(entry.url, entry.secureByDefault);
        // A wrong verdict ends the whole test here, so the rows after it are not run.
        ASSERT_EQ(url.has_value(), entry.valid) << entry.url;
        // Rows for refused addresses stop here, so their host, port and path columns are only
        // fillers.
        if (!url)
            continue;
        EXPECT_EQ(url->secure, entry.secure) << entry.url;
        EXPECT_EQ(url->host, entry.host) << entry.url;
        EXPECT_EQ(url->port, entry.port) << entry.url;
        EXPECT_EQ(url->path, entry.path) << entry.url;
    }
}

}  // namespace
