// Base64 decoding of any text: into a block of exactly the announced length (with and without the
// NUL place), into one too small, and into a buffer as buffer_base64_decode does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_Base64.h"

namespace {

// A heap block of exactly size bytes, so a write past it is caught.
void DecodeInto(const char* text, size_t size, bool terminate)
{
    const std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
    Base64_DecodeToBuffer(text, size, block.get(), terminate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int length = Base64_DecodedLength(text.c_str());
    if (length < 0 || static_cast<size_t>(length) > size)
        std::abort();  // four characters never give more than three bytes
    const size_t decoded = static_cast<size_t>(length);
    DecodeInto(text.c_str(), decoded, false);
    DecodeInto(text.c_str(), decoded + 1, true);
    DecodeInto(text.c_str(), decoded / 2, false);
    DecodeInto(text.c_str(), decoded / 2, true);

    IBuffer buffer;
    buffer.Base64Decode(text.c_str(), 0, -1);
    return 0;
}
