// The sprite chunk read from files built by the game-data writer: both headers, the frame lists, the
// stored masks, the culling radius, and damaged entries refused with the fault named.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/Skeleton_LoadErrors.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorBodies_test.h"
#include "SpriteChunk.h"
#include "SpritePack.h"
#include "TextureChunks.h"

namespace {

using gamedata::SpriteEntry;
using gamedata::SpriteSpecialHeader;

// A finished game-data file. Loaded sprites keep pointers into bytes (page entries, stored masks),
// so the file must outlive the checks made on them.
struct BuiltFile {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> entryOffsets;  // of the "TPAG" entries
};

// Each test describes sprites, lets Build write them into a file in memory, reads that with Load
// and inspects the sprite table. Because the file is real bytes, a test can also check or
// overwrite single words of it.
class SpriteChunkTest : public ::testing::Test {
protected:
    void SetUp() override { Sprite_Init(); }
    void TearDown() override
    {
        Sprite_Free();
        // The generation flag is global state that Load changes; resetting it keeps a
        // second-generation test from affecting whatever runs next.
        GameData_State().currentGeneration = false;
    }

    // A file with four page entries and the sprites; each sprite's frames name entries by number.
    static BuiltFile Build(std::vector<std::optional<SpriteEntry>> sprites, const std::vector<std::vector<int>>& frames,
        bool secondGeneration)
    {
        gamedata::GameDataWriter writer;
        // The four page entries are identical, so a frame can be told apart only by the offset of
        // the entry it points to.
        const std::vector<gamedata::TexturePageEntry> pageEntries(4, {0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0});
        const std::vector<gamedata::RecordHandle> handles = gamedata::AddTexturePageEntryChunk(writer, pageEntries);
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (sprites[i] && i < frames.size()) {
                // A negative number adds a default handle instead of a page entry, which is
                // written as offset 0 and read back as a null frame: {0, -1} gives one real frame
                // and one empty one.
                for (const int frame : frames[i])
                    sprites[i]->frames.push_back(
                        frame >= 0 ? handles[static_cast<size_t>(frame)] : gamedata::RecordHandle{});
            }
        }
        // Comes after the page entries, because the frames refer to the handles that chunk
        // returned.
        gamedata::AddSpriteChunk(writer, sprites, secondGeneration);
        auto image = writer.Write();
        EXPECT_TRUE(image);
        BuiltFile built{image->bytes, {}};
        // Record offsets are known only once the file is written. They are kept in handle order,
        // so entryOffsets[2] belongs to the page entry a test calls frame 2.
        for (const gamedata::RecordHandle handle : handles)
            built.entryOffsets.push_back(image->recordOffsets[handle.index]);
        return built;
    }

    // Loads the file's sprite chunk; the view stays for the checks.
    bool Load(BuiltFile& file, bool secondGeneration)
    {
        // Set before loading, since Sprite_Load is given only the view, the position and the
        // length, not the generation.
        GameData_State().currentGeneration = secondGeneration;
        view = GameDataView(file.bytes.data(), file.bytes.size());
        const size_t body = gamedata_test::ChunkBody(file.bytes, "SPRT");
        // The word just before a chunk's body is its length.
        const uint32_t length = gamedata_test::ReadWord(file.bytes, body - 4);
        return Sprite_Load(view, static_cast<uint32_t>(body), length);
    }

    // Turns a pointer held by a sprite back into a file offset. It is meaningful only for pointers
    // into this file's own bytes, which page entries are: the loader points at them instead of
    // copying them.
    static uint32_t OffsetOf(const BuiltFile& file, const void* pointer)
    {
        return static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - file.bytes.data());
    }

    // A member and not a local of Load, so that a test can still read the damage text after a
    // refused load.
    GameDataView view;
};

// An entry with just a name and a size; whatever a test does not set keeps the writer's defaults.
SpriteEntry Sprite(const char* name, int width, int height)
{
    SpriteEntry entry;
    entry.name = name;
    entry.width = width;
    entry.height = height;
    return entry;
}

// The frames are listed as 2, 0, 1 so that a reader which ignored the stored offsets and took the
// page entries in file order would fail.
TEST_F(SpriteChunkTest, AnOldEntryReadsItsFramesFromOffsetSixty)
{
    SpriteEntry entry = Sprite("spr_button", 16, 16);
    // Four different margins expose a mix-up of the stored order, which is left, right, bottom,
    // top.
    entry.marginLeft = 1;
    entry.marginRight = 14;
    entry.marginBottom = 13;
    entry.marginTop = 2;
    entry.bboxMode = 2;
    entry.collisionKind = 1;
    BuiltFile file = Build({entry}, {{2, 0, 1}}, false);
    ASSERT_TRUE(Load(file, false));

    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    // The chunk body begins with the slot count, followed by one offset per slot, so the word at 4
    // leads to the first sprite's entry.
    const size_t record = gamedata_test::ReadWord(file.bytes, gamedata_test::ChunkBody(file.bytes, "SPRT") + 4);
    // A count of 3 at 56, not -1, means there is no special header: the frame offsets start at 60.
    EXPECT_EQ(gamedata_test::ReadWord(file.bytes, record + 56), 3u);
    ASSERT_EQ(sprite->frameCount, 3);
    ASSERT_EQ(sprite->entries.size(), 3u);
    EXPECT_EQ(OffsetOf(file, sprite->entries[0]), file.entryOffsets[2]);
    EXPECT_EQ(OffsetOf(file, sprite->entries[1]), file.entryOffsets[0]);
    EXPECT_EQ(OffsetOf(file, sprite->entries[2]), file.entryOffsets[1]);
    EXPECT_EQ(gamedata_test::ReadWord(file.bytes, record + 60), file.entryOffsets[2]);
    EXPECT_EQ(sprite->bboxLeft, 1.0f);
    EXPECT_EQ(sprite->bboxRight, 14.0f);
    EXPECT_EQ(sprite->bboxBottom, 13.0f);
    EXPECT_EQ(sprite->bboxTop, 2.0f);
    EXPECT_TRUE(sprite->precise);
    EXPECT_FALSE(sprite->rotatedBox);
    EXPECT_EQ(sprite->type, SPRITE_TYPE_BITMAP);
    // The name is checked by index, in the sprite itself and by search, as these are three
    // separate ways to reach it.
    EXPECT_STREQ(Sprite_GetName(0), "spr_button");
    EXPECT_STREQ(sprite->name, "spr_button");
    EXPECT_EQ(Sprite_Find("spr_button"), 0);
}

// The special header takes 60 to 75: version, type, speed and speed type. Version 1 has no
// sequence or nine-slice offset, so the body follows at 76.
TEST_F(SpriteChunkTest, ASecondGenerationSpecialVersionOneBodyStartsAtSeventySix)
{
    SpriteEntry entry = Sprite("spr_v1", 8, 8);
    entry.special = SpriteSpecialHeader{.version = 1, .type = 0, .playbackSpeed = 12.5f, .playbackSpeedType = 1};
    BuiltFile file = Build({entry}, {{0, 1, 2, 3}}, true);
    ASSERT_TRUE(Load(file, true));

    const size_t record = gamedata_test::ReadWord(file.bytes, gamedata_test::ChunkBody(file.bytes, "SPRT") + 4);
    EXPECT_EQ(gamedata_test::ReadWord(file.bytes, record + 76), 4u);  // the body's own frame count
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    // The word at 56 is -1 here, which the loader turns into 0 before it takes the real count from
    // the body.
    EXPECT_EQ(sprite->frameCount, 4);
    ASSERT_EQ(sprite->entries.size(), 4u);
    EXPECT_EQ(OffsetOf(file, sprite->entries[3]), file.entryOffsets[3]);
    EXPECT_EQ(sprite->playbackSpeed, 12.5f);
    EXPECT_EQ(sprite->playbackSpeedType, 1);
    EXPECT_FALSE(sprite->hasSequence);
}

// A sprite's sequence: a skipped word, then a sequence record without texts, tracks or keys.
std::vector<uint8_t> SequenceBody(int32_t xorigin, int32_t yorigin)
{
    // The three floats are copied in as raw bits at words 3, 5 and 8; listing them in the
    // initializer would convert 30.0f to the integer 30. Words 6 and 7 hold the origin, and -3
    // survives the unsigned cast because its bits are unchanged.
    const float speed = 30, length = 8, volume = 1;
    uint32_t words[] = {1, 0, 0, 0, 0, 0, uint32_t(xorigin), uint32_t(yorigin), 0, 0, 0, 0, 0};
    std::memcpy(&words[3], &speed, 4);
    std::memcpy(&words[5], &length, 4);
    std::memcpy(&words[8], &volume, 4);
    std::vector<uint8_t> bytes(sizeof words);
    std::memcpy(bytes.data(), words, sizeof words);
    return bytes;
}

// Version 3 adds both offsets, the sequence at 76 and the nine-slice at 80, so the frame count
// moves to 84. Reading two frames proves that the body was found there.
TEST_F(SpriteChunkTest, LaterSpecialVersionsCarrySequenceAndNineSliceSettings)
{
    SpriteEntry entry = Sprite("spr_panel", 8, 8);
    // The nine-slice words are the four margins, the enabled flag and five tile modes. Different
    // margins and modes show a swapped field.
    entry.special = SpriteSpecialHeader{
        .version = 3, .sequence = SequenceBody(12, -3), .nineSlice = {2, 3, 4, 5, 1, 0, 1, 2, 3, 4}};
    BuiltFile file = Build({entry}, {{0, 1}}, true);
    ASSERT_TRUE(Load(file, true));
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameCount, 2);
    EXPECT_TRUE(sprite->hasSequence);
    EXPECT_NE(sprite->sequenceOffset, 0u);
    ASSERT_NE(sprite->sequence, nullptr);
    EXPECT_EQ(sprite->sequence->length, 8.0f);
    // The entry's own origin is read first and then replaced, since the sequence is loaded after
    // the body.
    EXPECT_EQ(sprite->xOrigin, 12) << "the sprite takes its sequence's origin";
    EXPECT_EQ(sprite->yOrigin, -3);
    EXPECT_FALSE(SequenceManager::ContainsSequence(sprite->sequence)) << "a sprite's sequence is in no table";
    ASSERT_NE(sprite->nineSlice, nullptr);
    const CNineSliceData& settings = *sprite->nineSlice;
    EXPECT_EQ((std::vector<int32_t>{settings.left, settings.top, settings.right, settings.bottom}),
        (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(std::vector<int32_t>(settings.tileMode, settings.tileMode + NINE_SLICE_MODES),
        (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // Reading the settings works out no geometry, so it must start out marked stale.
    EXPECT_TRUE(settings.geometry.stale);
    EXPECT_EQ(settings.objectKind, OBJECT_KIND_NINE_SLICE);
    EXPECT_TRUE(sprite->NineSliceEnabled());
}

// One mask for four frames is shared; two masks for two frames are one each. The loader decides
// this by comparing the mask count with the frame count.
TEST_F(SpriteChunkTest, StoredMasksAreSharedUnlessThereIsOnePerFrame)
{
    // A row is rounded up to whole bytes: (9 + 7) >> 3 = 2, times 3 rows makes the 6 bytes of a
    // mask.
    const std::vector<uint8_t> mask(2 * 3, 0xA5);  // 9 x 3: two bytes a row
    SpriteEntry shared = Sprite("spr_shared", 9, 3);
    shared.masks = {mask};
    SpriteEntry perFrame = Sprite("spr_each", 9, 3);
    perFrame.masks = {mask, mask};
    BuiltFile file = Build({shared, perFrame}, {{0, 1, 2, 3}, {0, 1}}, false);
    ASSERT_TRUE(Load(file, false));

    const CSprite* one = Sprite_Get(0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->storedMaskCount, 1);
    EXPECT_FALSE(one->maskPerFrame);
    ASSERT_NE(one->storedMasks, nullptr);
    EXPECT_EQ(one->storedMasks[0], 0xA5);
    // The leftmost pixel is the highest bit of a byte. 0xA5 is 10100101 in binary, so pixel 0 is
    // set and pixel 1 is clear.
    EXPECT_TRUE(CSprite::MaskBitSet(0, 0, one->storedMasks, 9));
    EXPECT_FALSE(CSprite::MaskBitSet(1, 0, one->storedMasks, 9));
    const CSprite* each = Sprite_Get(1);
    ASSERT_NE(each, nullptr);
    EXPECT_TRUE(each->maskPerFrame);
}

TEST_F(SpriteChunkTest, TheCullingRadiusReachesTheFarthestCorner)
{
    struct Case {
        int width, height, xOrigin, yOrigin, radius;
    };
    // The radius is the distance from the origin to the farthest corner, rounded up: sqrt(512) =
    // 22.6 gives 23, sqrt(128) = 11.3 gives 12, sqrt(116) = 10.8 gives 11 and sqrt(2) = 1.4 gives
    // 2. In the third case the origin is the bottom right corner, so the farthest one is the top
    // left.
    const Case cases[] = {{16, 16, 0, 0, 23}, {16, 16, 8, 8, 12}, {10, 4, 10, 4, 11}, {1, 1, 0, 0, 2}};
    for (const Case& c : cases) {
        // Starts a new table for each case, so that index 0 is the sprite just loaded.
        Sprite_Init();
        SpriteEntry entry = Sprite("spr", c.width, c.height);
        entry.xOrigin = c.xOrigin;
        entry.yOrigin = c.yOrigin;
        BuiltFile file = Build({entry}, {{0}}, false);
        ASSERT_TRUE(Load(file, false));
        EXPECT_EQ(Sprite_Get(0)->cullRadius, c.radius) << c.width << "x" << c.height << " at " << c.xOrigin;
    }
}

// Scripts and rooms refer to sprites by index, so an empty slot must not shift the ones after it;
// the same holds for an empty frame within a sprite.
TEST_F(SpriteChunkTest, EmptySlotsAndFramesKeepTheirPlaces)
{
    BuiltFile file = Build({Sprite("a", 8, 8), std::nullopt, Sprite("c", 8, 8)}, {{0, -1}, {}, {1}}, false);
    ASSERT_TRUE(Load(file, false));
    // The table size counts the empty slot, while the sprite count leaves it out.
    EXPECT_EQ(Sprite_TableSize(), 3);
    EXPECT_EQ(Sprite_Count(), 2);
    EXPECT_FALSE(Sprite_Exists(1));
    EXPECT_STREQ(Sprite_GetName(1), "<undefined>");
    EXPECT_EQ(Sprite_Find("c"), 2);
    ASSERT_EQ(Sprite_Get(0)->entries.size(), 2u);
    // The empty frame stays in the list as null, so code that walks the entries has to expect
    // null.
    EXPECT_EQ(Sprite_Get(0)->entries[1], nullptr);
}

// A lookup that trusted the hash alone would return the wrong sprite for one of the two names.
TEST_F(SpriteChunkTest, NamesOfOneHashFindAndDeleteOnlyTheirOwnSprite)
{
    // These two names share their 31-bit hash.
    BuiltFile file = Build({Sprite("spr_64232", 8, 8), Sprite("spr_73307", 8, 8)}, {{0}, {1}}, false);
    ASSERT_TRUE(Load(file, false));
    EXPECT_EQ(Sprite_Find("spr_64232"), 0);
    EXPECT_EQ(Sprite_Find("spr_73307"), 1);
    ASSERT_TRUE(Sprite_Delete(0));
    // The remaining sprite still has the same hash, so this search fails only if the name itself
    // is compared as well.
    EXPECT_EQ(Sprite_Find("spr_64232"), -1);
    EXPECT_EQ(Sprite_Find("spr_73307"), 1);
}

// The packer stores just the opaque part of a frame, and the page entry records where that part
// sits in the full frame.
TEST_F(SpriteChunkTest, APackedSpriteDrawsFromItsTrimmedEntries)
{
    gamedata::SpriteSource source;
    source.fields.name = "spr_packed";
    source.fields.xOrigin = source.fields.yOrigin = 8;
    gamedata::SpriteImage frame{16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)};
    // Rows 7 to 10 and columns 5 to 10 get full alpha, the fourth byte of a pixel. The trimmed
    // part is therefore 6 x 4 at (5, 7), as checked below.
    for (int y = 7; y < 11; ++y)
        for (int x = 5; x < 11; ++x)
            frame.pixels[(static_cast<size_t>(y) * 16 + x) * 4 + 3] = 255;
    source.frames = {frame, frame};
    gamedata::GameDataWriter writer;
    std::string error;
    ASSERT_TRUE(gamedata::AddPackedSprites(writer, std::vector{source}, 64, false, error)) << error;
    auto image = writer.Write();
    ASSERT_TRUE(image);
    BuiltFile file{image->bytes, {}};
    ASSERT_TRUE(Load(file, false));
    const CSprite* sprite = Sprite_Get(Sprite_Find("spr_packed"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 16);
    EXPECT_EQ(sprite->frameCount, 2);
    // Worked out from the full 16 x 16 size with the origin at 8, 8, sqrt(128) rounded up, and not
    // from the trimmed 6 x 4.
    EXPECT_EQ(sprite->cullRadius, 12);
    for (const TPAGEntry* entry : sprite->entries) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->targetX, 5);
        EXPECT_EQ(entry->targetY, 7);
        EXPECT_EQ(entry->width, 6);
        EXPECT_EQ(entry->height, 4);
        // Trimming must not lose the full frame width, which the entry keeps beside the trimmed
        // one.
        EXPECT_EQ(entry->boundingWidth, 16);
    }
}

// Covers the way from source pixels through the packer and the chunk to GetMask, with nine-slice
// settings in the same entry.
TEST_F(SpriteChunkTest, APackedPreciseNineSliceSpriteReadsBackItsSettingsAndMasks)
{
    gamedata::SpriteSource source;
    source.fields.name = "spr_frame";
    source.fields.collisionKind = 1;
    source.fields.special = SpriteSpecialHeader{.version = 3, .nineSlice = {4, 5, 6, 7, 1, 1, 2, 3, 4, 0}};
    // Frame f is opaque only in column f of its 10 x 2 pixels.
    for (int f = 0; f < 2; ++f) {
        gamedata::SpriteImage frame{10, 2, std::vector<uint8_t>(10 * 2 * 4, 0)};
        // Pixel index 10 + 9 * f is in row 1: 10 is (0, 1) for frame 0, and 19 is (9, 1) for frame
        // 1.
        frame.pixels[(10 + 9 * f) * 4 + 3] = 255;
        source.frames.push_back(frame);
    }
    gamedata::GameDataWriter writer;
    std::string error;
    ASSERT_TRUE(gamedata::AddPackedSprites(writer, std::vector{source}, 64, true, error)) << error;
    auto image = writer.Write();
    ASSERT_TRUE(image);
    BuiltFile file{image->bytes, {}};
    ASSERT_TRUE(Load(file, true));
    const CSprite* sprite = Sprite_Get(Sprite_Find("spr_frame"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->nineSlice, nullptr);
    EXPECT_EQ(sprite->nineSlice->left, 4);
    EXPECT_EQ(sprite->nineSlice->bottom, 7);
    EXPECT_EQ(std::vector<int32_t>(sprite->nineSlice->tileMode, sprite->nineSlice->tileMode + NINE_SLICE_MODES),
        (std::vector<int32_t>{1, 2, 3, 4, 0}));
    EXPECT_TRUE(sprite->NineSliceEnabled());
    // Two masks for two frames, so GetMask must give a different one for each.
    EXPECT_EQ(sprite->storedMaskCount, 2);
    EXPECT_TRUE(sprite->maskPerFrame);
    // Rows of two bytes: frame 0 holds (0, 1), frame 1 holds (9, 1).
    const uint8_t* masks[2] = {sprite->GetMask(0), sprite->GetMask(1)};
    ASSERT_NE(masks[0], nullptr);
    ASSERT_NE(masks[1], nullptr);
    // The first two bytes are the empty row 0. In row 1, pixel 0 is the top bit of the first byte,
    // 0x80.
    EXPECT_EQ(std::vector<uint8_t>(masks[0], masks[0] + 4), (std::vector<uint8_t>{0, 0, 0x80, 0}));
    // Pixel 9 falls in the second byte of its row, where pixel 8 is 0x80 and pixel 9 is 0x40.
    EXPECT_EQ(std::vector<uint8_t>(masks[1], masks[1] + 4), (std::vector<uint8_t>{0, 0, 0, 0x40}));

    // Other collision kinds store none.
    for (const int32_t kind : {0, 2}) {
        // A name per kind keeps the search below from matching a sprite of an earlier load.
        source.fields.name = "spr_box" + std::to_string(kind);
        source.fields.collisionKind = kind;
        gamedata::GameDataWriter boxWriter;
        ASSERT_TRUE(gamedata::AddPackedSprites(boxWriter, std::vector{source}, 64, true, error)) << error;
        auto boxImage = boxWriter.Write();
        ASSERT_TRUE(boxImage);
        BuiltFile boxFile{boxImage->bytes, {}};
        ASSERT_TRUE(Load(boxFile, true));
        const CSprite* box = Sprite_Get(Sprite_Find(source.fields.name.c_str()));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->storedMaskCount, 0) << kind;
        EXPECT_EQ(box->GetMask(0), nullptr) << kind;
    }
}

// Word positions inside the first entry (from its start) and the value planted there.
TEST_F(SpriteChunkTest, DamagedEntriesAreRefusedWithTheFaultNamed)
{
    // One planted fault: the byte offset of the word to overwrite, its new value, and the text
    // that the damage report must contain.
    struct Case {
        const char* what;
        size_t word;  // byte offset inside the entry
        uint32_t value;
        const char* named;
    };
    // The offsets hold for an old entry with one frame: count at 56, frame offset at 60, mask
    // count at 64. 0xFFFFFFFE is -2, because -1 would select the special header instead of being
    // refused. 5000 masks of 6 bytes would need 30000 bytes, more than the file has.
    const Case cases[] = {
        {"a frame count past the file", 56, 0x10000000u, "SPRT frame entries"},
        {"a negative frame count", 56, 0xFFFFFFFEu, "SPRT frame count"},
        {"a frame entry past the file", 60, 0x7FFFFFF0u, "SPRT texture-page entry"},
        {"a mask count past the file", 64, 5000u, "SPRT masks"},
        {"a name past the file", 0, 0x7FFFFFF0u, "SPRT name"},
    };
    for (const Case& c : cases) {
        Sprite_Init();
        SpriteEntry entry = Sprite("spr", 9, 3);
        // One full mask for 9 x 3 pixels, so that the undamaged entry is valid and the planted
        // word is the sole fault.
        entry.masks = {std::vector<uint8_t>(6, 0xFF)};
        BuiltFile file = Build({entry}, {{0}}, false);
        const size_t record = gamedata_test::ReadWord(file.bytes, gamedata_test::ChunkBody(file.bytes, "SPRT") + 4);
        // Damage is done after writing, since the writer builds a consistent file.
        gamedata_test::WriteWord(file.bytes, record + c.word, c.value);
        EXPECT_FALSE(Load(file, false)) << c.what;
        EXPECT_NE(view.DamageText().find(c.named), std::string::npos) << c.what << ": " << view.DamageText();
    }
}

TEST_F(SpriteChunkTest, AVectorEntryReadsItsDataAndADamagedOneIsRefused)
{
    SpriteEntry entry = Sprite("spr_vector", 4, 4);
    // In older data the special header is just version and type, so the vector body starts at 68
    // with its own version word.
    entry.special = SpriteSpecialHeader{.version = 1, .type = SPRITE_TYPE_VECTOR};
    entry.marginRight = 3;
    gamedata::Record body;
    // Frame entries follow the version word from vector version 8 on; with 6 the vector data comes
    // directly after it.
    body.S32(6).Bytes(VectorBody({}));  // vector version 6: no frame entries
    entry.vectorBody = body.Bytes();
    BuiltFile file = Build({entry}, {}, false);
    ASSERT_TRUE(Load(file, false)) << view.DamageText();
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->type, SPRITE_TYPE_VECTOR);
    ASSERT_NE(sprite->vector, nullptr);
    EXPECT_EQ(sprite->frameCount, 1);
    // The entry says 4, but loading the vector data replaces the size.
    EXPECT_EQ(sprite->width, 10) << "from the timeline";
    EXPECT_EQ(sprite->bboxRight, 3) << "stored settings that are not precise keep their box";

    // The item count (the fourth word of the vector data at 68) made impossible.
    const size_t record = gamedata_test::ReadWord(file.bytes, gamedata_test::ChunkBody(file.bytes, "SPRT") + 4);
    // Offset 80 is 68 + 12, counted with the version word at 68 as the first of the four.
    gamedata_test::WriteWord(file.bytes, record + 80, 0x7FFFFFFFu);
    // Clears the sprite of the first load, so the same file can be read again into a fresh table.
    Sprite_Init();
    EXPECT_FALSE(Load(file, false));
    EXPECT_NE(view.DamageText().find("SPRT vector data"), std::string::npos) << view.DamageText();
}

TEST_F(SpriteChunkTest, ASlotTableLongerThanItsChunkIsRefused)
{
    BuiltFile file = Build({Sprite("a", 8, 8)}, {{0}}, false);
    // The first word of the chunk body is the slot count. At four bytes a slot, 0x01000000 slots
    // would need 64 MiB, far beyond this chunk.
    gamedata_test::WriteWord(file.bytes, gamedata_test::ChunkBody(file.bytes, "SPRT"), 0x01000000u);
    EXPECT_FALSE(Load(file, false));
    EXPECT_TRUE(view.Damaged());
}

// A skeleton entry carries its JSON and atlas scrambled; its atlas page draws from the frame entry of
// the same number. Skeleton data that does not read leaves a sprite without it, and says why.
TEST_F(SpriteChunkTest, ASkeletonEntryReadsItsDataOrStaysWithoutIt)
{
    const std::string json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"r"}],
        "skins":{"default":{"s":{"r":{"width":8,"height":8}}}},"animations":{"still":{}}})";
    const std::string atlas = "page.png\nsize: 8, 8\nr\n  bounds: 0, 0, 8, 8\n";
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        const char* says;  // empty: the data reads
    };
    std::vector<uint8_t> newer = gamedata::SkeletonBody(json, atlas, {{8, 8}});
    // The version is the first little-endian word, so changing its low byte makes it 4, one above
    // the highest the loader accepts.
    newer[0] = 4;
    std::vector<uint8_t> cut = gamedata::SkeletonBody(json, atlas, {{8, 8}});
    // Thirty bytes keep the four leading words, 16 bytes, with the full text lengths, while the
    // texts they announce are cut off.
    cut.resize(30);
    const Case cases[] = {
        {"whole", gamedata::SkeletonBody(json, atlas, {{8, 8}}), ""},
        {"a cycle", gamedata::SkeletonBody(R"({"bones":[{"name":"root"},{"name":"a","parent":"a"}]})", atlas, {{8, 8}}),
            "cycle"},
        {"a bad page size", gamedata::SkeletonBody(json, "page.png\nr\n  bounds: 0, 0, 8, 8\n", {{0, 8}}), "bad size"},
        {"a later version", newer, "version 4"},
        {"texts past the file", cut, "leave the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite_Init();
        ConsoleRecorder consoles;
        // The load-error record is global, so it is emptied for each case; otherwise the counts
        // below would add up.
        Skeleton_LoadErrors() = {};
        SpriteEntry entry = Sprite("spr_hero", 8, 8);
        entry.special = SpriteSpecialHeader{1, SPRITE_TYPE_SKELETON};
        entry.skeletonBody = c.body;
        BuiltFile file = Build({entry}, {{2}}, true);
        // Expected to succeed for the broken bodies too.
        ASSERT_TRUE(Load(file, true)) << view.DamageText();
        const CSprite& sprite = *Sprite_Get(0);
        EXPECT_EQ(sprite.type, SPRITE_TYPE_SKELETON);
        // A fixed value for skeleton sprites, not the number of page entries, which is one here.
        EXPECT_EQ(sprite.frameCount, SKELETON_FRAME_COUNT);
        const std::string log = ConsoleRecorder::Joined(consoles.Debug());
        // An empty text marks the case that must read; the others name a part of the message they
        // must cause.
        if (*c.says == '\0') {
            ASSERT_NE(sprite.skeleton, nullptr) << log;
            EXPECT_TRUE(sprite.skeleton->IsValid());
            EXPECT_EQ(sprite.skeleton->skeletonData->animations[0]->name, "still");
            // The page texture is the frame entry's (its page number, before the pages load).
            EXPECT_EQ(sprite.skeleton->GetPageTexture(0), sprite.entries[0]->texture);
            EXPECT_EQ(Skeleton_LoadErrors().count, 0);
        } else {
            EXPECT_EQ(sprite.skeleton, nullptr);
            EXPECT_NE(log.find("Spine Error Detected: spr_hero - "), std::string::npos) << log;
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
            // Counted, the message kept as the last error's text.
            EXPECT_EQ(Skeleton_LoadErrors().count, 1);
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the text begins with the prefix.
            EXPECT_EQ(Skeleton_LoadErrors().lastText.rfind("Spine Error Detected: spr_hero - ", 0), 0u);
            EXPECT_NE(log.find(Skeleton_LoadErrors().lastText), std::string::npos) << log;
        }
    }
}

}  // namespace
