/*
 * Does both sides of the opening handshake on plain text, with no socket and no state between
 * calls. The server side reads a request's header lines into a key or a failure and builds the 101
 * answer from that key. The client side writes the request, finds where the answer's header block
 * ends and checks the answer against the same key. Both sides derive the accept value with
 * WebSocket_AcceptValue, and both read headers through ForEachLine.
 */
#include "Files/Networking/WebSocket_Handshake.h"

#include <strings.h>

#include <cstdint>
#include <string_view>

#include "Files/IO/Digest.h"
#include "Files/Support/Support_Base64.h"

namespace {

constexpr const char* WEBSOCKET_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Calls line(text) for every line of the block; a line ends at CR or LF, a CR and LF end it once.
template <typename Visit>
void ForEachLine(const char* bytes, size_t length, Visit line)
{
    // Only ended lines are visited: "a\r\nb" gives "a" and not "b". A blank line is passed on as
    // empty text.
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        line(std::string_view(bytes + start, i - start));
        if (bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
}

// The name before the first ':' and the value two characters after it.
bool SplitHeader(std::string_view line, std::string_view* name, std::string_view* value)
{
    // For "Upgrade: websocket" the value starts after the colon and one space. A line that ends at
    // its colon gets an empty value, because substr would throw for a start past the end.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return false;
    *name = line.substr(0, colon);
    *value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string_view();
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The views are not zero-terminated, so the sizes are compared first and the common size
    // bounds the comparison.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

WebSocketUpgradeRequest WebSocket_ReadUpgradeRequest(const char* request, size_t length)
{
    WebSocketUpgradeRequest result;
    if (length < 4 || std::string_view(request, 3) != "GET") {
        result.failure = "first packet isn't a HTTP request";
        return result;
    }
    bool upgrade = false;
    bool connection = false;
    bool haveKey = false;
    ForEachLine(request, length, [&](std::string_view line) {
        std::string_view name;
        std::string_view value;
        // Once a header has failed, the remaining lines are ignored, so the first reason is the
        // one reported.
        if (!result.failure.empty() || !SplitHeader(line, &name, &value))
            return;
        if (name == "Upgrade") {
            if (!value.starts_with("websocket"))
                result.failure = "'Upgrade' is not 'websocket'";
            upgrade = true;
        } else if (name == "Connection") {
            if (value.find("Upgrade") == std::string_view::npos)
                result.failure = "'Connection' does not contain 'Upgrade'";
            connection = true;
        } else if (name == "Sec-WebSocket-Key") {
            result.key = std::string(value);
            haveKey = true;
        }
    });
    if (!result.failure.empty())
        return result;
    // Reached when no header present was wrong, so only missing ones remain. If several are
    // missing, the key is named before Connection, and Connection before Upgrade.
    if (!haveKey)
        result.failure = "'Sec-WebSocket-Key' was not sent";
    else if (!connection)
        result.failure = "'Connection' was not sent";
    else if (!upgrade)
        result.failure = "'Upgrade' was not sent";
    result.accepted = result.failure.empty();
    return result;
}

std::string WebSocket_AcceptValue(const std::string& key)
{
    const std::string text = key + WEBSOCKET_GUID;
    SHA1_Context context;
    SHA1_Reset(&context);
    SHA1_Input(&context, text.data(), static_cast<int>(text.size()));
    SHA1_Result(&context);
    uint8_t digest[20];
    // Each hash word gives four bytes, highest first: byte 5 is hash[1] shifted right by 16.
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<uint8_t>(context.hash[i / 4] >> (24 - 8 * (i % 4)));
    // Twenty bytes become 28 base64 characters, which leaves room for the terminator that the
    // conversion to a string relies on.
    char encoded[32];
    Base64_EncodeToBuffer(digest, sizeof digest, encoded, sizeof encoded);
    return encoded;
}

std::string WebSocket_UpgradeAnswer(const std::string& key)
{
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
        + WebSocket_AcceptValue(key) + "\r\n\r\n";
}

std::string WebSocket_ClientRequest(
    const std::string& host, int port, const std::string& path, const std::string& key, const std::string& protocol)
{
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port)
        + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key
        + "\r\nSec-WebSocket-Version: 13\r\n";
    if (!protocol.empty())
        request += "Sec-WebSocket-Protocol: " + protocol + "\r\n";
    // The added line end makes the blank line that closes the header block, so optional headers
    // must go in before it.
    return request + "\r\n";
}

size_t WebSocket_HeaderBlockLength(const char* bytes, size_t length)
{
    // The four bytes of the blank line are counted in, so bytes behind the block start at the
    // returned length. A block found is at least 4 long, which keeps 0 free to mean not yet.
    const size_t end = std::string_view(bytes, length).find("\r\n\r\n");
    return end == std::string_view::npos ? 0 : end + 4;
}

bool WebSocket_CheckAnswer(const char* answer, size_t length, const std::string& key, std::string* failure)
{
    const std::string_view text(answer, length);
    const size_t space = text.find(' ');
    // With the prefix in place the first space is at index 8, so the status is the three
    // characters from index 9. On failure the message quotes the answer's first line.
    if (!text.starts_with("HTTP/1.1 ") || text.substr(space + 1, 3) != "101") {
        *failure = "the server did not switch protocols: " + std::string(text.substr(0, text.find('\r')));
        return false;
    }
    bool upgrade = false;
    bool accepted = false;
    const std::string expected = WebSocket_AcceptValue(key);
    ForEachLine(answer, length, [&](std::string_view line) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // Each match assigns the result, so a repeated header counts by its last line. The accept
        // value is compared exactly, since letter case carries data in base64.
        if (EqualsIgnoringCase(name, "Upgrade"))
            upgrade = EqualsIgnoringCase(value, "websocket");
        else if (EqualsIgnoringCase(name, "Sec-WebSocket-Accept"))
            accepted = value == expected;
    });
    if (!upgrade)
        *failure = "the answer does not upgrade to websocket";
    else if (!accepted)
        *failure = "the answer's Sec-WebSocket-Accept does not match the key";
    return upgrade && accepted;
}
