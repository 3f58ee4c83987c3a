// The project readers on files laid out by hand (ProjectFixtures.h): where each format's blocks
// are, what a short or damaged file gives, and the version digit.

#include "document/kernels/ProjectReader.h"

#include <gtest/gtest.h>

#include "document/ProjectFixtures.h"
#include "document/kernels/ProjectLayout.h"
#include "document/kernels/ProjectWriter.h"

namespace {

using namespace qor::document;
using namespace qor::fixtures;
using Bytes = std::vector<uint8_t>;

// The braces pick the iterator-range constructor, so zero bytes inside the text are kept. The
// vector owns its bytes; when it is passed straight into a reader, the blocks' views are good only
// until that statement ends.
Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// `substr` stops `count` at the end of the file and throws when `at` lies past it, so a slice of a
// short file comes out short too.
Bytes Slice(const std::string& file, size_t at, size_t count) { return AsBytes(file.substr(at, count)); }

// Copies the view into a vector because std::span has no == for EXPECT_EQ; the file's bytes must
// still be alive at the call.
Bytes Of(const ProjectBlock& block) { return {block.bytes.begin(), block.bytes.end()}; }

std::vector<ProjectBlockKind> Kinds(const ProjectRead& read)
{
    // Keeps the read's order and its repeats, so one comparison checks which blocks came, how many
    // and in what order.
    std::vector<ProjectBlockKind> kinds;
    for (const ProjectBlock& block : read.blocks)
        kinds.push_back(block.kind);
    return kinds;
}

// The blocks view the file's bytes: each test keeps them for as long as it looks at the blocks.

// A format-3 file: the writer's magic text, the table of (type, offset, size) and each chunk at the
// end of the table plus its offset.
std::string Format3File(const std::vector<Chunk>& chunks, size_t minimumSize = 0)
{
    // The magic text is 31 bytes, so the digit lands on byte 31, the count on byte 32 and the
    // first entry on byte 36.
    std::string file = std::string(PROJECT_MAGIC) + '3' + U32(static_cast<uint32_t>(chunks.size()));
    for (const Chunk& chunk : chunks)
        file += U32(chunk.type) + U32(chunk.offset) + U32(static_cast<uint32_t>(chunk.bytes.size()));
    // Taken once the table is complete and before any chunk is put: 36 + 12 per entry, so 96 for
    // five chunks and 108 for six.
    const size_t base = file.size();
    for (const Chunk& chunk : chunks)
        Put(file, base + chunk.offset, chunk.bytes);
    // Only grows the file. The added zeros count as bytes after the last asset, which format 3
    // calls damage, so a test that expects an undamaged file leaves `minimumSize` at 0.
    if (file.size() < minimumSize)
        file.resize(minimumSize, '\0');
    return file;
}

TEST(ProjectVersion, TheDigitAtByte31OfAWholeHeader)
{
    // '0' shows that the digit is returned whether or not a reader exists for it. The 31-byte
    // header stops just before its digit and gives no version, like the empty file.
    const struct {
        std::string file;
        std::optional<int> version;
    } cases[] = {{Header('1'), 1}, {Header('3') + "more", 3}, {Header('0'), 0}, {Header('x'), std::nullopt},
        {Header('3').substr(0, 31), std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ProjectVersion(AsBytes(c.file)), c.version) << c.file;
}

TEST(ProjectFormat1, AWholeFileGivesEveryBlockFromItsFixedPlace)
{
    const std::string file = RawFile("Old one", 5);
    const Bytes bytes = AsBytes(file);
    const ProjectRead read = ReadProjectFormat1(bytes);
    // Format 1 has no table, so the count is absent rather than 0.
    EXPECT_FALSE(read.entryCount);
    ASSERT_EQ(Kinds(read),
        (std::vector<ProjectBlockKind>{ProjectBlockKind::Name, ProjectBlockKind::Chr, ProjectBlockKind::Nametables,
            ProjectBlockKind::Palette, ProjectBlockKind::Registers, ProjectBlockKind::Oam, ProjectBlockKind::Map}));
    EXPECT_EQ(read.blocks[0].text, "Old one");
    // All three pages come as one block of 12288 bytes, with no ChrPage2 block. The third page is
    // PPU 0x2000-0x2FFF, the same bytes that the nametable block below views.
    EXPECT_EQ(Of(read.blocks[1]), Slice(file, RAW_PPU, 3 * 4096));
    EXPECT_EQ(Of(read.blocks[2]), Slice(file, RAW_PPU + PPU_NAMETABLES, 4096));
    EXPECT_EQ(Of(read.blocks[3]), Slice(file, RAW_PPU + PPU_PALETTES, 32));
    EXPECT_EQ(Of(read.blocks[4]), Slice(file, RAW_REG, 32));
    EXPECT_EQ(Of(read.blocks[5]), Slice(file, RAW_OAM, 256));
    EXPECT_EQ(read.blocks[6].text, Letters(5));
    EXPECT_FALSE(read.blocks[6].emptyTile);
}

TEST(ProjectFormat1, AShortFileGivesWhatItHolds)
{
    // The cut leaves 52 of the 256 OAM bytes and nothing of what follows them in the file.
    const std::string file = RawFile("Short", 2).substr(0, RAW_OAM + 52);
    const Bytes bytes = AsBytes(file);
    const ProjectRead read = ReadProjectFormat1(bytes);
    ASSERT_EQ(read.blocks.size(), 6u);  // no map
    // The registers are listed before the OAM, yet their bytes lie behind it in the file, so this
    // cut empties them while the OAM keeps its first 52.
    EXPECT_EQ(Of(read.blocks[4]), Bytes());
    EXPECT_EQ(Of(read.blocks[5]), Slice(file, RAW_OAM, 52));

    // A named vector, because the blocks checked in the loop below still view it.
    const Bytes header1 = AsBytes(Header('1'));
    const ProjectRead header = ReadProjectFormat1(header1);
    EXPECT_EQ(header.blocks[0].text, "");
    // Starts at 1 because block 0 is the name, checked above by its text. The fixed blocks are
    // still listed for a file of 32 bytes, each of them empty.
    for (size_t block = 1; block < header.blocks.size(); ++block)
        EXPECT_TRUE(header.blocks[block].bytes.empty()) << block;
}

TEST(ProjectFormat1, TheNameEndsAtItsFieldOrBeforeAnExclamationMark)
{
    // A zero byte is skipped rather than ending the name, so "a\0b" reads as "ab"; its length is
    // given because the literal would otherwise stop at the zero. Of 40 letters the 32 in the
    // field count. Bytes above 127 are character codes and come back as UTF-8: 0xE9 becomes C3 A9.
    const struct {
        std::string field;
        std::string name;
    } cases[] = {{"Plain", "Plain"}, {"Cut!here", "Cut"}, {std::string("a\0b", 3), "ab"},
        {std::string(40, 'n'), std::string(32, 'n')}, {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}};
    for (const auto& c : cases) {
        std::string file = RawFile("", 1);
        Put(file, RAW_NAME, c.field);
        // `text` is a string of its own and is compared within this statement, so the temporary
        // file bytes are enough.
        EXPECT_EQ(ReadProjectFormat1(AsBytes(file)).blocks[0].text, c.name) << c.field;
    }
}

TEST(ProjectFormat2, TypesAreOneLessAndOffsetsCountFromByte108)
{
    const std::string file = ChunkFile(FullChunks("Second", 9));
    const Bytes bytes = AsBytes(file);
    const ProjectRead read = ReadProjectFormat2(bytes);
    // Six entries become seven blocks: the PPU image splits into CHR, nametables and palette,
    // while the CHR page entry gives none.
    EXPECT_EQ(read.entryCount, 6u);
    // The CHR page chunk is not read.
    ASSERT_EQ(Kinds(read),
        (std::vector<ProjectBlockKind>{ProjectBlockKind::Name, ProjectBlockKind::Chr, ProjectBlockKind::Nametables,
            ProjectBlockKind::Palette, ProjectBlockKind::Oam, ProjectBlockKind::Registers, ProjectBlockKind::Map}));
    EXPECT_EQ(read.blocks[0].text, "Second");
    // The name takes the first 16-byte step, so the image starts 16 bytes into the data. The block
    // is 8192 bytes, CHR pages 0 and 1 only, unlike format 1's three pages.
    EXPECT_EQ(Of(read.blocks[1]), Slice(file, CHUNK_BASE + 16, 8192));
    EXPECT_EQ(Of(read.blocks[2]), Slice(file, CHUNK_BASE + 16 + PPU_NAMETABLES, 4096));
    // The fixture fills each asset from a different seed, here 9 + 1 and below 9 + 2, so blocks
    // taken from each other's place would not compare equal.
    EXPECT_EQ(Of(read.blocks[4]), AsBytes(Pattern(256, 10)));
    EXPECT_EQ(Of(read.blocks[5]), AsBytes(Pattern(32, 11)));
    EXPECT_EQ(read.blocks[6].text, Letters(9));
}

TEST(ProjectFormat2, TheMapNeedsAFileOfFormat1sSize)
{
    // Type 5 is the map here, where format 3 uses 6. The chunk is whole in both files; only the
    // total file size decides whether it is read.
    const std::vector<Chunk> chunks{{5, 0, Letters(3)}};
    EXPECT_EQ(ReadProjectFormat2(AsBytes(ChunkFile(chunks, RAW_SIZE - 1))).blocks.size(), 0u);
    // The file's bytes are gone after this statement, so the checks below may use `text` but not
    // `bytes`.
    const ProjectRead read = ReadProjectFormat2(AsBytes(ChunkFile(chunks, RAW_SIZE)));
    ASSERT_EQ(read.blocks.size(), 1u);
    EXPECT_EQ(read.blocks[0].text, Letters(3));
}

TEST(ProjectFormat3, OffsetsCountFromTheEndOfTheTable)
{
    // Two spaces, to show that the later tile is reported as the empty one, and a byte 254 to be
    // read back as the unmapped mark.
    std::string map = Letters(0);
    map[7] = ' ';
    map[9] = ' ';
    map[4] = static_cast<char>(254);
    // The types are out of numeric order on purpose: blocks must follow the table, not the type.
    // Each offset is the sum of the sizes before it, the name rounded up to 16: 16 + 4096 = 4112,
    // + 256 = 4368, + 256 = 4624.
    const std::string file = Format3File({{1, 0, "Third"}, {5, 16, Pattern(4096, 4)}, {3, 4112, Pattern(256, 6)},
                                             {6, 4368, map}, {2, 4624, Pattern(16384, 7)}},
        RAW_SIZE - 1);
    const Bytes bytes = AsBytes(file);
    const ProjectRead read = ReadProjectFormat3(bytes);
    EXPECT_EQ(read.entryCount, 5u);
    ASSERT_EQ(Kinds(read),
        (std::vector<ProjectBlockKind>{ProjectBlockKind::Name, ProjectBlockKind::ChrPage2, ProjectBlockKind::Oam,
            ProjectBlockKind::Map, ProjectBlockKind::Chr, ProjectBlockKind::Nametables, ProjectBlockKind::Palette}));
    EXPECT_EQ(read.blocks[0].text, "Third");
    EXPECT_EQ(Of(read.blocks[1]), AsBytes(Pattern(4096, 4)));
    EXPECT_EQ(Of(read.blocks[2]), AsBytes(Pattern(256, 6)));
    // The mark is three bytes in UTF-8, so the expected text is longer than the stored map.
    std::string expectedMap = map;
    expectedMap.replace(4, 1, "■");
    EXPECT_EQ(read.blocks[3].text, expectedMap);
    EXPECT_EQ(read.blocks[3].emptyTile, 9);
    // The palette is the 32 bytes at PPU address 0x3F00, counted from the start of the image and
    // not of the file.
    EXPECT_EQ(Of(read.blocks[6]), AsBytes(Pattern(16384, 7).substr(0x3F00, 32)));
    // One byte shorter and the map is not read.
    EXPECT_EQ(ReadProjectFormat3(AsBytes(file.substr(0, RAW_SIZE - 2))).blocks.size(), 6u);
}

TEST(ProjectFormat3, DamagedTablesGiveOnlyWhatTheFileHolds)
{
    // Entries are 12 bytes each from byte 36. The huge count is followed by one whole entry and a
    // stray byte, so one block comes out and the read must not loop on the count. The second entry
    // of the cut table has 8 of its 12 bytes and gives no block, nor does type 99.
    const struct {
        const char* what;
        std::string file;
        // Compared with an optional, so 0 asks for a count that is present and zero, not for an
        // absent one.
        uint32_t count;
        std::vector<ProjectBlockKind> kinds;
    } cases[] = {
        {"no count", Header('3'), 0, {}},
        {"a count far past the entries", Header('3') + U32(0xFFFFFFFF) + U32(3) + U32(0) + U32(1) + "x", 0xFFFFFFFF,
            {ProjectBlockKind::Oam}},
        {"an entry cut short", Header('3') + U32(2) + U32(3) + U32(0) + U32(1) + U32(4) + U32(0), 2,
            {ProjectBlockKind::Oam}},
        {"an unknown type", Header('3') + U32(1) + U32(99) + U32(0) + U32(1), 1, {}},
    };
    for (const auto& c : cases) {
        // The file is a temporary that ends with this statement; the count and the kinds are held
        // by the read itself, so the checks below stay valid.
        const ProjectRead read = ReadProjectFormat3(AsBytes(c.file));
        EXPECT_EQ(read.entryCount, c.count) << c.what;
        EXPECT_EQ(Kinds(read), c.kinds) << c.what;
    }
    // A block that starts past the end is empty; one that runs past it stops there.
    const Bytes file
        = AsBytes(Header('3') + U32(2) + U32(3) + U32(5) + U32(256) + U32(4) + U32(1000) + U32(32) + "abcdefg");
    // The two-entry table ends at 36 + 24 = 60 and seven bytes follow. Offset 5 is byte 65, which
    // leaves "fg" of the 256 asked for; offset 1000 lies past the end.
    const ProjectRead read = ReadProjectFormat3(file);
    ASSERT_EQ(read.blocks.size(), 2u);
    EXPECT_EQ(Of(read.blocks[0]), AsBytes("fg"));
    EXPECT_TRUE(read.blocks[1].bytes.empty());
}

}  // namespace

namespace {

// Every cut of a whole file of each format, and tables that promise more than the file holds, are
// damaged; the whole files are not.
TEST(ProjectDamage, AFileHoldingLessThanItPromisesIsDamaged)
{
    using Reader = ProjectRead (*)(std::span<const uint8_t>);
    const std::string raw = RawFile("Whole", 3);
    const std::string chunks = ChunkFile(FullChunks("Whole", 4));
    // The fixture numbers its chunks for format 2, so each type goes up by one to suit format 3.
    std::vector<Chunk> format3 = FullChunks("Whole", 5);
    for (Chunk& chunk : format3)
        ++chunk.type;
    const std::string third = Format3File(format3);
    const struct {
        const char* what;
        Reader reader;
        std::string file;
    } wholeFiles[] = {
        {"format 1", ReadProjectFormat1, raw},
        {"format 2", ReadProjectFormat2, chunks},
        {"format 3", ReadProjectFormat3, third},
    };
    for (const auto& whole : wholeFiles) {
        EXPECT_FALSE(whole.reader(AsBytes(whole.file)).damaged) << whole.what;
        // 32 keeps the header alone, and 37 keeps one byte of the first entry in formats 2 and 3.
        // The last cut drops a single byte, which must be noticed as well.
        for (const size_t cut : {size_t{32}, size_t{37}, size_t{1000}, size_t{21000}, whole.file.size() - 1}) {
            const Bytes bytes = Slice(whole.file, 0, cut);
            EXPECT_TRUE(whole.reader(bytes).damaged) << whole.what << " cut at " << cut;
        }
    }

    // A count of fewer is no damage here because format 2's offsets start at byte 108 whatever the
    // count. The offset 0xFFFFFFF0 plus 108 does not fit 32 bits and would wrap to 92. The
    // registers entry holds the 4 bytes it declares, but the block itself is 32 bytes long.
    const struct {
        const char* what;
        std::string file;
        bool damaged;
    } tables[] = {
        {"no entries", ChunkFile({}), false},
        {"a count past the table", ChunkFile(FullChunks("n", 1), 0, 0xFFFFFFFF), true},
        {"a count of fewer", ChunkFile(FullChunks("n", 1), 0, 1), false},
        {"a size past the end", ChunkFile({{0, 0, "name", 0xFFFFFFFF}}), true},
        {"an offset past the end", Header('2') + U32(1) + U32(2) + U32(0xFFFFFFF0) + U32(0), true},
        {"a fixed block past the end", ChunkFile({{3, 0, "regs", 4}}), true},
        {"zero fields", ChunkFile({{0, 0, "", 0}}), false},
        {"a type past the six", ChunkFile({{0, 0, "n"}, {6, 16, "skipped"}}), true},
    };
    for (const auto& table : tables)
        EXPECT_EQ(ReadProjectFormat2(AsBytes(table.file)).damaged, table.damaged) << table.what;
}

// A whole file from the writer, then one change to each part of its layout that a reader can see:
// every one is damaged, whatever it still gives.
TEST(ProjectDamage, EveryInconsistencyOfTheWritersLayoutIsDamaged)
{
    const std::string name = "Layout", ppu = Pattern(16384, 1), oam = Pattern(256, 2), registers = Pattern(32, 3),
                      page2 = Pattern(4096, 4), map = Letters(5);
    // Ordered by asset type, so type 1 is at index 0. Pointers to the named strings let the
    // assets' spans view bytes that live until the file is written.
    const std::string* const bodies[] = {&name, &ppu, &oam, &registers, &page2, &map};
    std::vector<ProjectAssetBytes> assets;
    for (uint32_t type = PROJECT_NAME; type <= TBL_MAP; ++type) {
        const std::string& body = *bodies[type - 1];
        assets.push_back({type, {reinterpret_cast<const uint8_t*>(body.data()), body.size()}});
    }
    const std::vector<uint8_t> written = WriteProjectFile('3', assets);
    const std::string whole(written.begin(), written.end());
    // Stops the test if the unchanged file is already damaged, since the cases below would then
    // prove nothing.
    ASSERT_FALSE(ReadProjectFormat3(written).damaged);

    constexpr size_t TABLE = 36;
    // Field 0 is the type, 1 the offset and 2 the size. The OAM's offset, entry 2 and field 1, is
    // at 36 + 24 + 4 = 64.
    const auto entryField = [](size_t entry, size_t field) { return TABLE + entry * 12 + field * 4; };
    const auto with = [&](size_t at, const std::string& bytes) {
        std::string file = whole;
        Put(file, at, bytes);
        return file;
    };
    // Flipping one bit always changes the byte, and it turns a zero fill byte into 0x40.
    const auto flipped = [&](size_t at) {
        std::string file = whole;
        file[at] = static_cast<char>(file[at] ^ 0x40);
        return file;
    };
    // A wrong count also moves the base that offsets count from: one entry puts it at 48 and seven
    // at 120, where the assets start at 108. The name is 6 bytes, so byte 114 is the first of its
    // fill. A trailing byte is damage even when it is zero.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"a count of 0", with(32, U32(0))},
        {"a count of 1", with(32, U32(1))},
        {"a count of 7", with(32, U32(7))},
        {"a flipped magic byte", flipped(3)},
        {"a flipped fill byte after the name", flipped(108 + name.size())},
        {"a byte after the last asset", whole + '\0'},
        {"the PPU image at offset 0", with(entryField(1, 1), U32(0))},
        {"the OAM at offset 1", with(entryField(2, 1), U32(1))},
        {"the OAM over the PPU image", with(entryField(2, 1), U32(16))},
        {"a PPU image of size 0", with(entryField(1, 2), U32(0))},
        {"an OAM of size 1", with(entryField(2, 2), U32(1))},
        {"a map of size 255", with(entryField(5, 2), U32(255))},
    };
    // Each entry gets ten wrong types: the five that belong to the other entries make an asset
    // appear twice, and the other five are types no writer stores.
    for (size_t entry = 0; entry < 6; ++entry)
        for (const uint32_t type : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 18u, 19u, 0xFFFFFFFFu})
            if (type != entry + 1)
                cases.emplace_back("entry " + std::to_string(entry) + " of type " + std::to_string(type),
                    with(entryField(entry, 0), U32(type)));
    for (const auto& [what, file] : cases)
        EXPECT_TRUE(ReadProjectFormat3(AsBytes(file)).damaged) << what;

    // The body under an older digit: neither older layout fits it.
    EXPECT_TRUE(ReadProjectFormat1(written).damaged);
    // With six entries format 3's table also ends at byte 108, so the offsets fit format 2 as they
    // stand. The types give it away: the map's 6 is past format 2's last type, 5.
    EXPECT_TRUE(ReadProjectFormat2(written).damaged);
}

// This is separate from `damaged`. An unknown type gives no block though its four bytes are there,
// and an OAM at offset 5000 gives a block that is empty; both read nothing. Ten of the OAM's 256
// bytes are already something.
TEST(ProjectDamage, AReadThatGivesNoByteOfTheFileReadsNothing)
{
    EXPECT_TRUE(ReadsNothing(ReadProjectFormat3(AsBytes(Format3File({})))));
    EXPECT_TRUE(ReadsNothing(ReadProjectFormat3(AsBytes(Header('3') + U32(1) + U32(9) + U32(0) + U32(4) + "abcd"))));
    EXPECT_TRUE(ReadsNothing(ReadProjectFormat2(AsBytes(ChunkFile({{2, 5000, "", 256}})))));
    EXPECT_FALSE(ReadsNothing(ReadProjectFormat3(AsBytes(Format3File({{3, 0, Pattern(10, 1)}})))));
    EXPECT_FALSE(ReadsNothing(ReadProjectFormat2(AsBytes(ChunkFile({{0, 0, "n"}})))));
}

}  // namespace
