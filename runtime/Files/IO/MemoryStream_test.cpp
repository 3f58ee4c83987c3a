#include "Files/IO/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Files/Base/MemoryManager.h"

namespace {

std::string HexOf(const MemoryStream& stream)
{
    char* text = nullptr;
    stream.ToHexString(&text);
    const std::string hex = text != nullptr ? text : "<null>";
    MEM_FREE(text);
    return hex;
}

// zlib.compress of the text by python3, with a 32-bit little-endian length in front.
std::string PythonZlibRecord(const std::string& text)
{
    const std::string command = "python3 -c 'import sys,zlib,struct;d=zlib.compress(sys.argv[1].encode());"
                                "sys.stdout.buffer.write(struct.pack(\"<i\",len(d))+d)' '"
        + text + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string bytes;
    char block[4096];
    size_t read = 0;
    while ((read = fread(block, 1, sizeof block, pipe)) > 0)
        bytes.append(block, read);
    pclose(pipe);
    return bytes;
}

std::unique_ptr<MemoryStream> StreamOf(const std::string& bytes)
{
    auto stream = std::make_unique<MemoryStream>(0);
    stream->WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    stream->Seek(0, 0);
    return stream;
}

}  // namespace

TEST(MemoryStream, WritesGrowByDoublingAndHexCoversWhatWasWritten)
{
    MemoryStream stream(0);
    EXPECT_EQ(HexOf(stream), "<null>") << "nothing written";
    stream.WriteInt32(1);
    EXPECT_EQ(stream.Size(), 4);
    EXPECT_EQ(HexOf(stream), "01000000");
    stream.WriteInt32(-2);
    EXPECT_EQ(stream.Size(), 8);
    stream.WriteString("");
    EXPECT_EQ(HexOf(stream), "01000000FEFFFFFF00000000") << "an empty text is its length alone";
    EXPECT_EQ(stream.Size(), 16);
}

TEST(MemoryStream, HexTextReadsLeadingCompletePairsInEitherCase)
{
    struct Case {
        const char* hex;
        std::string bytes;
    };
    const Case cases[] = {
        {"0aFFx1", std::string("\x0A\xFF", 2)},
        {"abc", std::string("\xAB", 1)},
        {"x", std::string()},
    };
    for (const Case& c : cases) {
        MemoryStream stream(0);
        stream.FromHexString(c.hex);
        EXPECT_EQ(stream.Size(), static_cast<int64_t>(c.bytes.size())) << c.hex;
        EXPECT_EQ(stream.Position(), 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size()), c.bytes) << c.hex;
    }
}

TEST(MemoryStream, ReadsStopAtTheEndAndLengthsFromTheDataAreBounded)
{
    MemoryStream stream(0);
    stream.WriteInt32(7);
    stream.WriteString("hello");
    stream.Seek(0, 0);
    EXPECT_EQ(stream.ReadInt32(), 7);
    char* text = nullptr;
    stream.ReadString(&text);
    EXPECT_STREQ(text, "hello");
    MEM_FREE(text);
    stream.Seek(0, 2);
    EXPECT_EQ(stream.ReadInt32(), 0) << "at the size";
    EXPECT_EQ(stream.ReadInt64(), 0);
    EXPECT_EQ(stream.Position(), stream.Size()) << "a read at the end leaves the position";
    stream.Seek(-5, 2);
    EXPECT_EQ(stream.ReadDouble(), 0.0) << "five bytes left";
    EXPECT_EQ(stream.Position(), stream.Size() - 5);

    // A length of two billion over three bytes: only the three bytes are taken.
    auto claimed = StreamOf(std::string("\x00\x00\x00\x7F"
                                        "abc",
        7));
    claimed->ReadString(&text);
    EXPECT_STREQ(text, "abc");
    MEM_FREE(text);
    auto empty = StreamOf(std::string("\x00\x00\x00\x00", 4));
    empty->ReadString(&text);
    EXPECT_EQ(text, nullptr);
    MemoryStream negative(0);
    negative.Seek(-5, 0);
    EXPECT_EQ(negative.ReadInt32(), 0) << "a position before the start reads nothing";
    EXPECT_EQ(negative.WriteBytes("x", 1), 0);
}

TEST(ZDecompressStream, InflatesPythonZlibAndRefusesLengthsPastTheSource)
{
    const std::string text(100000, 'N');
    auto source = StreamOf(PythonZlibRecord(text + "ES"));
    std::unique_ptr<MemoryStream> result(ZDecompressStream(source.get()));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Position(), 0);
    ASSERT_GE(result->Size(), 100002);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(result->Data()), 100002), text + "ES");
    EXPECT_EQ(source->Position(), source->Size());

    std::string record = PythonZlibRecord("short");
    record[0] = static_cast<char>(record[0] + 1);
    auto past = StreamOf(record);
    EXPECT_EQ(ZDecompressStream(past.get()), nullptr) << "one byte more than the source holds";
    auto notZlib = StreamOf(std::string("\x04\x00\x00\x00zzzz", 8));
    EXPECT_EQ(ZDecompressStream(notZlib.get()), nullptr);
    std::string cut = PythonZlibRecord(text);
    cut.resize(cut.size() - 6);
    cut[0] = static_cast<char>(cut.size() - 4);
    cut[1] = static_cast<char>((cut.size() - 4) >> 8);
    auto truncated = StreamOf(cut);
    EXPECT_EQ(ZDecompressStream(truncated.get()), nullptr) << "the input ends before the zlib stream";
}
