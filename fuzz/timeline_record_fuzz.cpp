// A time-line record of the game data (CTimeLine::Load): the first four bytes give the record's
// offset in the rest, which is the game data. A record that reads keeps a moment count the bytes can
// hold and an event for every moment; a refused one leaves the time line empty. Then the moments are
// cleared one by one, as timeline_moment_clear does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/TimeLine/TimeLine_Class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 20))
        return 0;
    uint32_t record = 0;
    std::memcpy(&record, data, 4);
    std::vector<uint8_t> bytes(data + 4, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    CTimeLine line;
    if (!line.Load(view, record)) {
        if (line.Count() != 0)
            std::abort();
        return 0;
    }
    if (uint64_t(line.Count()) * 8 > bytes.size())
        std::abort();
    for (int moment = 0; moment < line.Count(); ++moment) {
        if (line.GetMomentEvent(moment) == 0 || TimeLine_IsScriptEntry(line.GetMomentEvent(moment)))
            std::abort();
    }
    for (int moment = line.Count() - 1; moment >= 0; --moment)
        line.ClearMoment(line.GetMomentTime(0));
    return 0;
}
