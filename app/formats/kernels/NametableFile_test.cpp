// Nametable files: raw from 1024 bytes on, a stream below.

#include "formats/kernels/NametableFile.h"

#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

TEST(ReadNametableFile, SizeAloneTellsRawFromStream)
{
    Bytes raw(1024);
    for (size_t at = 0; at < raw.size(); ++at)
        raw[at] = static_cast<uint8_t>(at % 251);

    // Raw: runs on into the following nametables, dropped past their end.
    Bytes nametables(2048, 0xEE);
    Bytes twice = raw;
    twice.insert(twice.end(), raw.begin(), raw.end());
    twice.push_back(1);
    ReadNametableFile(twice, nametables);
    EXPECT_EQ(nametables, Bytes(twice.begin(), twice.begin() + 2048));

    // 1023 bytes are a stream: tag 9, 5 then four more, end.
    Bytes stream{9, 5, 9, 4, 9, 0};
    stream.resize(1023, 0);
    Bytes target(8, 0xEE);
    ReadNametableFile(stream, target);
    EXPECT_EQ(target, (Bytes{5, 5, 5, 5, 5, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
