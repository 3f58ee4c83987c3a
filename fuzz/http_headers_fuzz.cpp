// A server's raw header block into a headers map (Http_ParseResponseHeaders); every entry it made
// must come back as a request line without a line break (Http_HeadersFromMap).

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Request.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    DS_InitLock();
    const int map = DsMap_CreateWithPairs(0, nullptr);
    Http_ParseResponseHeaders(reinterpret_cast<const char*>(data), size, map);
    int bodyLength = 0;
    bool hasCookie = false;
    for (const std::string& line : Http_HeadersFromMap(map, &bodyLength, &hasCookie))
        FuzzCheck(line.find_first_of("\r\n") == std::string::npos);
    FuzzCheck(bodyLength == 0);
    DsMap_Destroy(map);
    return 0;
}
