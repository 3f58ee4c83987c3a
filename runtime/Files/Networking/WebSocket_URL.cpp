/*
 * Splits an address from left to right into scheme, host, port and path, and gives up at the first
 * part that does not fit. The scheme, or the caller's default without one, settles the security,
 * which in turn settles the port used when none is written.
 */
#include "Files/Networking/WebSocket_URL.h"

std::optional<WebSocketURL> WebSocketURL_Parse(const std::string& url, bool secureByDefault)
{
    WebSocketURL parsed;
    parsed.secure = secureByDefault;
    size_t host = 0;
    if (url.size() >= 3) {
        // Only a colon followed by two slashes ends a scheme; the one in "example.org:9000/chat"
        // is passed over.
        for (size_t colon = url.find(':'); colon != std::string::npos; colon = url.find(':', colon + 1)) {
            if (url.compare(colon + 1, 2, "//") != 0)
                continue;
            const std::string scheme = url.substr(0, colon);
            if (scheme != "ws" && scheme != "wss")
                return std::nullopt;
            parsed.secure = scheme == "wss";
            host = url.find_first_not_of('/', colon + 1);
            if (host == std::string::npos)
                return std::nullopt;
            break;
        }
    }
    const size_t hostEnd = std::min(url.find_first_of(":/", host), url.size());
    if (hostEnd == host)
        return std::nullopt;
    parsed.host = url.substr(host, hostEnd - host);
    size_t at = hostEnd;
    parsed.port = parsed.secure ? 443 : 80;
    if (at < url.size() && url[at] == ':') {
        ++at;
        uint32_t port = 0;
        const size_t digits = at;
        while (at < url.size() && url[at] >= '0' && url[at] <= '9') {
            port = port * 10 + static_cast<uint32_t>(url[at] - '0');
            // Checked after each digit, so the value never exceeds 655359 and cannot overflow,
            // however many digits follow.
            if (port > 65535)
                return std::nullopt;
            ++at;
        }
        if (at == digits)
            return std::nullopt;
        parsed.port = static_cast<uint16_t>(port);
    }
    // Nothing after the host and port: the path keeps its default "/".
    if (at == url.size())
        return parsed;
    if (url[at] != '/')
        return std::nullopt;
    parsed.path = url.substr(at);
    return parsed;
}
