// Header texts in both directions: a response's raw block into its headers map, and a script's
// header map into the request's lines.

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Request.h"

namespace {

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// The block is cut by moving a view forward, so nothing is copied until a line proves to hold a
// header.
void Http_ParseResponseHeaders(const char* raw, size_t length, int map)
{
    // Taken before the lookup and held to the end, because the map pointer is used for each add.
    DsLockGuard containers;
    CDS_Map* headers = DsMap_Get(map);
    if (!headers)
        return;
    std::string_view rest(raw, length);
    while (!rest.empty()) {
        // With no break left, npos is clamped to the remaining size, so an unterminated last line
        // still counts.
        const size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = rest.substr(0, end);
        // Steps over one break character only: "A: b\r\nC: d" gives "A: b", then an empty line,
        // which has no separator and is skipped, then "C: d".
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t separator = line.find(": ");
        if (separator == std::string_view::npos)
            continue;
        const std::string key(line.substr(0, separator));
        const std::string value(line.substr(separator + 2));
        headers->AddKeyValue(key.c_str(), 0.0, value.c_str());
    }
}

// *hasCookie is only ever set, never cleared, so the caller initialises it; *bodyLength must come
// in at 0 or more, as it is the clamp's upper bound.
std::vector<std::string> Http_HeadersFromMap(int map, int* bodyLength, bool* hasCookie)
{
    std::vector<std::string> lines;
    DsLockGuard containers;
    const CDS_Map* headers = DsMap_Get(map);
    if (!headers)
        return lines;
    // A full pass of its own, so the length is final before any line is written, whatever the
    // map's order.
    for (const DsMapNode* node = headers->FindFirst(); node; node = headers->Next(node)) {
        if (node->key.Kind() != VALUE_STRING)
            continue;
        const char* key = RValue::GetText(&node->key);
        // The limit only shrinks: from 10, values 7 and 4 leave 4 in either order. Text that is no
        // number reads as 0.
        if (strcasecmp(key, "Content-Length") == 0)
            *bodyLength = std::clamp(std::atoi(WZGS(const_cast<RValue*>(&node->value), 0)), 0, *bodyLength);
        else if (strcasecmp(key, "Cookie") == 0)
            *hasCookie = true;
    }
    for (const DsMapNode* node = headers->FindFirst(); node; node = headers->Next(node)) {
        const std::string key = WZGS(const_cast<RValue*>(&node->key), 0);
        const std::string value
            = key == "Content-Length" ? std::to_string(*bodyLength) : WZGS(const_cast<RValue*>(&node->value), 0);
        // A line break would end this header and start one the script never named.
        if (HasLineBreak(key) || HasLineBreak(value)) {
            // The key is cut at its first break, which keeps the message on one line.
            DebugConsole->Output("http_request: header \"%s\" dropped: a key or value holds a line break\n",
                std::string(key.substr(0, key.find_first_of("\r\n"))).c_str());
            continue;
        }
        lines.push_back(key + ": " + value);
    }
    return lines;
}
