// Value deserialisation (game saves, instance state) over any bytes: values are read one after
// another until the buffer is used up, then written out again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Value/Value.h"
#include "FuzzCollector.h"
#include "FuzzQuiet.h"

namespace {

bool SetUp()
{
    FuzzQuiet_Start();
    FuzzCollector_Start();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    if (size > INT32_MAX)
        return 0;
    {
        IBuffer input(const_cast<uint8_t*>(data), static_cast<int>(size), buffer_fixed, 1, false);
        input.usedSize = input.size;
        std::vector<RValue> values;
        while (input.position < input.size) {
            const int32_t before = input.position;
            values.emplace_back();
            RValue::Deserialise(&values.back(), &input);
            if (input.position == before)
                break;
        }
        IBuffer output;
        for (const RValue& value : values)
            RValue::Serialise(&value, &output);
    }
    FuzzCollector_FreeGarbage();
    return 0;
}
