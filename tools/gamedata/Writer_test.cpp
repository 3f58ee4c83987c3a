#include "Writer.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace gamedata {
namespace {

// Expected bytes, spelt out one little-endian word or letter run at a time.
struct Bytes {
    std::vector<uint8_t> bytes;
    Bytes& Word(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        return *this;
    }
    Bytes& Letters(std::string_view text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Raw(std::initializer_list<uint8_t> values)
    {
        bytes.insert(bytes.end(), values);
        return *this;
    }
};

TEST(GameDataWriter, EmptyFileIsFormWithLengthZero)
{
    const auto image = GameDataWriter().Write();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes, Bytes().Letters("FORM").Word(0).bytes);
}

// Two chunks whose records point at each other forwards and backwards, a shared text and
// a record that needs padding. Offsets worked out by hand:
//   0 FORM, 8 "AAAA" header, 16 r0 (12 bytes), 28 r1 (1 byte + 3 padding),
//   32 "BBBB" header, 40 r2 (12 bytes), 52 "STRG" header, 60 count, 64/68 table,
//   72 {2, "hi", NUL, pad}, 80 {2, "yo", NUL, pad}, 88 end.
TEST(GameDataWriter, RelocatesRecordsAndPoolsTextsByHand)
{
    GameDataWriter writer;
    const ChunkHandle first = writer.AddChunk("AAAA");
    const RecordHandle r0 = writer.AddRecord(first);
    const RecordHandle r1 = writer.AddRecord(first);
    const RecordHandle r2 = writer.AddRecord(writer.AddChunk("BBBB"));
    writer.Edit(r0).U32(0x11).Offset(r2).Text(writer.Text("hi"));
    writer.Edit(r1).U8(7);
    writer.Edit(r2).Offset(r0, 4).Text(writer.Text("hi")).Text(writer.Text("yo"));

    const auto image = writer.Write();
    ASSERT_TRUE(image);
    const Bytes expected = Bytes()
                               .Letters("FORM")
                               .Word(80)
                               .Letters("AAAA")
                               .Word(16)
                               .Word(0x11)
                               .Word(40)
                               .Word(76)
                               .Raw({7, 0, 0, 0})
                               .Letters("BBBB")
                               .Word(12)
                               .Word(20)
                               .Word(76)
                               .Word(84)
                               .Letters("STRG")
                               .Word(28)
                               .Word(2)
                               .Word(72)
                               .Word(80)
                               .Word(2)
                               .Letters("hi")
                               .Raw({0, 0})
                               .Word(2)
                               .Letters("yo")
                               .Raw({0, 0});
    EXPECT_EQ(image->bytes, expected.bytes);
    EXPECT_EQ(image->recordOffsets, (std::vector<uint32_t>{16, 28, 40}));
    EXPECT_EQ(image->textOffsets, (std::vector<uint32_t>{76, 84}));
}

TEST(GameDataWriter, AbsentTextsAndRecordsAreZeroAndPoolNothing)
{
    GameDataWriter writer;
    const RecordHandle record = writer.AddRecord(writer.AddChunk("NONE"));
    writer.Edit(record)
        .Text(writer.OptionalText(std::nullopt))
        .Offset(RecordHandle{})
        .OffsetList(std::vector<RecordHandle>{RecordHandle{}, record});
    const auto image = writer.Write();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes,
        Bytes().Letters("FORM").Word(28).Letters("NONE").Word(20).Word(0).Word(0).Word(2).Word(0).Word(16).bytes);
}

TEST(GameDataWriter, EqualTextsShareOneHandleAndEmptyTextIsStillAText)
{
    GameDataWriter writer;
    const TextHandle first = writer.Text("name");
    EXPECT_EQ(writer.Text("name").index, first.index);
    EXPECT_NE(writer.Text("other").index, first.index);
    EXPECT_FALSE(writer.Text("").IsNone());
}

// A distance field keeps the bits outside its mask, so a chain word can share a word with flags.
TEST(GameDataWriter, DistanceFixupFillsOnlyItsMaskedBits)
{
    GameDataWriter writer;
    const ChunkHandle chunk = writer.AddChunk("LINK");
    const RecordHandle from = writer.AddRecord(chunk);
    const RecordHandle to = writer.AddRecord(chunk);
    writer.Edit(from).U32(0).U32(0xA0000000u);
    writer.Edit(from).AddFixup({.position = 4,
        .target = Fixup::Target::Record,
        .targetIndex = to.index,
        .addend = 4,
        .form = Fixup::Form::Distance,
        .anchor = 0,
        .mask = 0x0FFFFFFFu});
    writer.Edit(to).U32(0).U32(0);
    const auto image = writer.Write();
    ASSERT_TRUE(image);
    // from at 16, to at 24: distance from 16 + 0 to 24 + 4 is 12.
    EXPECT_EQ(image->bytes[20 + 0], 12);
    EXPECT_EQ(image->bytes[20 + 3], 0xA0);
}

TEST(GameDataWriter, FieldNamingAMissingRecordFailsTheWrite)
{
    GameDataWriter writer;
    const RecordHandle record = writer.AddRecord(writer.AddChunk("LOST"));
    writer.Edit(record).Offset(RecordHandle{41});
    EXPECT_FALSE(writer.Write());
}

}  // namespace
}  // namespace gamedata
