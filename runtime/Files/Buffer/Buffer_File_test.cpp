#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/IO/Sandbox_TestAreas.h"

using BufferFiles = SandboxTestAreas;

TEST_F(BufferFiles, SaveWritesUpToTheHighestWrittenByte)
{
    Buffer_Standard buffer(64, buffer_fixed, 1);
    buffer.Poke(9, buffer_u8, RValue(0x41));
    buffer.WriteRaw(buffer_u8, "xyz", 3);
    ASSERT_TRUE(buffer.Save("chr\\page.chr", 0, -1));
    EXPECT_EQ(ReadFile(root + "/save/chr/page.chr"), std::string("xyz\0\0\0\0\0\0A", 10));
    ASSERT_TRUE(buffer.Save("part.bin", 1, 2));
    EXPECT_EQ(ReadFile(root + "/save/part.bin"), "yz");

    Buffer_Standard unused(8, buffer_fixed, 1);
    ASSERT_TRUE(unused.Save("empty.bin", 0, 5));
    EXPECT_TRUE(std::filesystem::exists(root + "/save/empty.bin"));
    EXPECT_EQ(ReadFile(root + "/save/empty.bin"), "");
    EXPECT_FALSE(buffer.Save((root + "/outside/x.bin").c_str(), 0, -1));
}

TEST_F(BufferFiles, LoadPrefersTheSaveAreaAndGrowsToFit)
{
    WriteFile(root + "/program/tiles.bin", "bundle");
    WriteFile(root + "/save/tiles.bin", "saved!");
    WriteFile(root + "/program/pal.bin", "0123456789");

    IBuffer* loaded = new Buffer_Standard();
    ASSERT_TRUE(loaded->Load("tiles.bin", 0, -1, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded->data), loaded->size), "saved!");
    EXPECT_EQ(loaded->usedSize, 6);
    EXPECT_EQ(loaded->position, 0);
    delete loaded;

    Buffer_Standard fixed(4, buffer_fixed, 1);
    ASSERT_TRUE(fixed.Load("pal.bin", 3, -1, 1));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed.data), 4),
        std::string("\0"
                    "345",
            4));
    // A file read whose bytes cannot land anywhere is still a successful load.
    EXPECT_TRUE(fixed.Load("pal.bin", 0, -1, 9));

    EXPECT_FALSE(fixed.Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(fixed.Load("http://example.invalid/x.bin", 0, -1, 0));
    EXPECT_FALSE(fixed.Load("https://example.invalid/x.bin", 0, -1, 0));
}
