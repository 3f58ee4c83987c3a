/*
 * Lays out game data by hand, loads it through Layer_LoadRoomLayers and checks the layers that
 * come out. Bytes collects words and texts and returns their offsets, Layer and List build records
 * and lists from them, and the fixture owns the room that most tests load into. The cases cover
 * list order and ids, effect parameters, the elements of each layer type, counts that do not fit,
 * repeated ids, and rooms loaded from a whole room record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Stored.h"
#include "Files/Room/Room.h"

namespace {

// Game-data bytes laid out by hand: words and texts appended, offsets handed back.
class Bytes {
public:
    Bytes() : m_bytes(4, 0) { }  // offset 0 stays "none"

    uint32_t Words(const std::vector<uint32_t>& words)
    {
        // The offset is taken before the bytes go in. Nothing is aligned: after the 4 leading
        // bytes and the text "a" with its terminator, the next record starts at offset 10 - 4 = 6.
        const auto at = static_cast<uint32_t>(m_bytes.size());
        for (uint32_t word : words)
            for (int shift = 0; shift < 32; shift += 8)
                m_bytes.push_back(static_cast<uint8_t>(word >> shift));
        return at;
    }
    uint32_t Text(const std::string& text)
    {
        const auto at = static_cast<uint32_t>(m_bytes.size());
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
        return at;
    }
    static uint32_t Float(float value)
    {
        uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        return word;
    }
    // The view holds the vector's present buffer and size. Appending afterwards may move the
    // buffer, and the new bytes would lie outside the view anyway.
    GameDataView View() { return GameDataView(m_bytes.data(), m_bytes.size()); }
    std::vector<uint8_t>& Raw() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

struct Property {
    uint32_t type;
    const char* name;
    const char* value;
};

// A layer record: the fixed part, the properties and the type part.
uint32_t Layer(Bytes& bytes, const char* name, int32_t id, int32_t type, int32_t depth,
    const std::vector<Property>& properties, const std::vector<uint32_t>& typePart, const char* effect = nullptr)
{
    std::vector<uint32_t> words;
    // The texts are appended while the property words are still gathered apart, so the record
    // itself goes in as one unbroken run.
    for (const Property& property : properties)
        words.insert(words.end(), {property.type, bytes.Text(property.name), bytes.Text(property.value)});
    const uint32_t nameAt = name != nullptr ? bytes.Text(name) : 0;
    const uint32_t effectAt = effect != nullptr ? bytes.Text(effect) : 0;
    // Twelve words, matching the loader's 48-byte fixed part. Every layer gets the position 1.5,
    // -2, no speed, and both flags set.
    std::vector<uint32_t> record
        = {nameAt, static_cast<uint32_t>(id), static_cast<uint32_t>(type), static_cast<uint32_t>(depth),
            Bytes::Float(1.5f), Bytes::Float(-2.0f), 0, 0, 1, 1, effectAt, static_cast<uint32_t>(properties.size())};
    record.insert(record.end(), words.begin(), words.end());
    record.insert(record.end(), typePart.begin(), typePart.end());
    return bytes.Words(record);
}

uint32_t List(Bytes& bytes, const std::vector<uint32_t>& records)
{
    std::vector<uint32_t> words = {static_cast<uint32_t>(records.size())};
    words.insert(words.end(), records.begin(), records.end());
    return bytes.Words(words);
}

class StoredLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Layer_InitPools();
        // The highest stored id lives in these globals, so without the reset one test's ids would
        // shift the ids made in the next.
        Layer_Globals() = LayerGlobals{};
    }
    void TearDown() override
    {
        Layer_ClearRoom(&m_room);
        Layer_Globals() = LayerGlobals{};
    }

    RoomLayers m_room;
};

TEST_F(StoredLayerTest, LayersKeepTheirIdsAndRecordOrderAndRunTimeIdsComeAfterThem)
{
    Bytes bytes;
    // The loader has no case for type 5, so these layers have no elements and only the fixed part
    // matters.
    const uint32_t list = List(bytes,
        {Layer(bytes, "a", 3, 5, 100, {}, {}), Layer(bytes, "b", 12, 5, 100, {}, {}),
            Layer(bytes, "c", 7, 5, -10, {}, {})});
    ASSERT_TRUE(Layer_LoadRoomLayers(&m_room, bytes.View(), list));
    ASSERT_EQ(m_room.list.count, 3);
    // The lowest depth leads, so id 7 at -10 comes first. Ids 3 and 12 share depth 100 and keep
    // their record order.
    EXPECT_EQ(m_room.list.head->id, 7);
    EXPECT_EQ(m_room.list.head->next->id, 3);
    EXPECT_EQ(m_room.list.tail->id, 12);
    EXPECT_EQ(m_room.list.head->x, 1.5f);
    // The layer is stored as "b", so the lookup by name ignores case.
    EXPECT_EQ(Layer_FindByName(&m_room, "B")->id, 12);
    // One above the highest stored id, 12, although the last record read had id 7.
    EXPECT_EQ(Layer_Create(nullptr, 0, nullptr)->id, 13);
}

TEST_F(StoredLayerTest, PropertiesBecomeEffectParametersPerRunOfNames)
{
    Bytes bytes;
    // Six properties make four parameters: the two gIntensity values merge and the .png value is
    // dropped.
    const uint32_t record = Layer(bytes, "fx", 1, 6, 0,
        {{0, "gIntensity", "0.25"}, {0, "gIntensity", "2"}, {1, "gTint", "#FF8000FF"}, {2, "gTexture", "noise.png"},
            {1, "gShade", "red"}, {2, "gMode", "soft"}},
        {}, "effect_wobble");
    // The list is written before the view of the bytes is taken.
    const uint32_t list = List(bytes, {record});
    ASSERT_TRUE(Layer_LoadRoomLayers(&m_room, bytes.View(), list));
    const CLayerEffectInfo* info = m_room.list.head->effectInfo.get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, "effect_wobble");
    EXPECT_FALSE(info->affectsSingleLayer);
    ASSERT_EQ(info->params.size(), 4u);
    EXPECT_EQ(info->params[0].floats, (std::vector<float>{0.25f, 2.0f}));
    EXPECT_EQ(info->params[1].name, "gTint");
    // The bytes of 0xFF8000FF from the lowest up: FF, 00, 80, FF.
    EXPECT_EQ(info->params[1].floats, (std::vector<float>{1.0f, 0.0f, 128.0f / 255.0f, 1.0f}));
    // "red" has no '#', so it counts as the colour value 0.
    EXPECT_EQ(info->params[2].floats, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(info->params[3].type, 4);
    EXPECT_EQ(info->params[3].texts, (std::vector<std::string>{"soft"}));
}

TEST_F(StoredLayerTest, EachLayerTypeMakesItsElements)
{
    Bytes bytes;
    const uint32_t sprites = List(bytes,
        {bytes.Words({bytes.Text("tree"), 4, 10, 20, Bytes::Float(2.0f), Bytes::Float(1.0f), 0x80FF0000u,
            Bytes::Float(1.0f), 1, Bytes::Float(3.0f), Bytes::Float(90.0f)})});
    // The two zeros after the height fill the words at 28 and 32, which the loader does not read.
    const uint32_t tiles = List(
        bytes, {bytes.Words({5, 6, 2, 0, 16, 16, 16, 0, 0, Bytes::Float(1.0f), Bytes::Float(1.0f), 0xFFFFFFFFu})});
    const uint32_t list = List(bytes,
        {Layer(bytes, "sky", 1, 1, 500, {}, {1, 0, 9, 1, 0, 0, 0xFF336699u, Bytes::Float(0.0f), Bytes::Float(1.0f), 0}),
            Layer(bytes, "things", 2, 2, 0, {}, {2, 100001, 100002}),
            Layer(bytes, "assets", 3, 3, 10, {}, {tiles, sprites, 0, 0}),
            Layer(bytes, "ground", 4, 4, 20, {}, {0, 2, 2, 1, 2, 3, 4}),
            Layer(bytes, "none", 5, 4, 30, {}, {static_cast<uint32_t>(-1), 0, 0})});
    ASSERT_TRUE(Layer_LoadRoomLayers(&m_room, bytes.View(), list));

    const auto* background = static_cast<CLayerBackgroundElement*>(Layer_FindByID(&m_room, 1)->elements.head);
    ASSERT_EQ(background->kind, LAYER_ELEMENT_BACKGROUND);
    EXPECT_EQ(background->settings->sprite, 9);
    // 0xFF336699 splits into blend 0x336699 and alpha 255/255.
    EXPECT_EQ(background->settings->blend, 0x336699);
    EXPECT_EQ(background->settings->alpha, 1.0f);
    EXPECT_STREQ(background->name, "sky");

    EXPECT_EQ(Layer_FindByID(&m_room, 2)->elements.count, 2);
    EXPECT_EQ(Layer_GetInstanceLayerID(&m_room, 100002), 2);

    CLayer* assets = Layer_FindByID(&m_room, 3);
    ASSERT_EQ(assets->elements.count, 2);
    const auto* sprite = static_cast<CLayerSpriteElement*>(assets->elements.head);
    ASSERT_EQ(sprite->kind, LAYER_ELEMENT_SPRITE);
    EXPECT_EQ(sprite->sprite, 4);
    EXPECT_EQ(sprite->headPosition, 3.0f);
    EXPECT_EQ(sprite->blend, 0xFF0000);
    EXPECT_NEAR(sprite->alpha, 128.0f / 255.0f, 1e-6);
    // Tiles are read before sprites, yet the tile sits at the tail: the element linked later ends
    // up in front.
    EXPECT_EQ(assets->elements.tail->kind, LAYER_ELEMENT_TILE);

    const auto* tilemap = static_cast<CLayerTilemapElement*>(Layer_FindByID(&m_room, 4)->elements.head);
    ASSERT_EQ(tilemap->kind, LAYER_ELEMENT_TILEMAP);
    EXPECT_EQ(std::vector<uint32_t>(tilemap->cells, tilemap->cells + 4), (std::vector<uint32_t>{1, 2, 3, 4}));
    // Its tileset is -1, so the layer loads without an element.
    EXPECT_EQ(Layer_FindByID(&m_room, 5)->elements.count, 0);
}

TEST_F(StoredLayerTest, CountsBeyondTheDataAreRefusedWithoutAllocating)
{
    struct Case {
        const char* what;
        int32_t type;
        std::vector<uint32_t> typePart;
    };
    // The first two would wrap to 0 in 32-bit arithmetic: 0x40000000 words of 4 bytes, and 0x10000
    // by 0x10000 cells. The negative size is caught by its sign, the asset list lies far beyond
    // the data, and the last part has two of the ten words a background needs.
    const Case cases[] = {
        {"instance count", 2, {0x40000000u}},
        {"tilemap size", 4, {0, 0x10000, 0x10000}},
        {"negative tilemap size", 4, {0, static_cast<uint32_t>(-4), static_cast<uint32_t>(-4)}},
        {"asset list offset", 3, {0x7FFFFFF0u, 0, 0, 0}},
        {"type part cut off", 1, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        // The list is written behind the record, so a part cut short runs on into these 8 bytes
        // before the data ends. For the background that makes 16 bytes of the 40 it needs.
        const uint32_t list = List(bytes, {Layer(bytes, "x", 1, c.type, 0, {}, c.typePart)});
        EXPECT_FALSE(Layer_LoadRoomLayers(&m_room, bytes.View(), list));
        // The layer is linked before its elements fail. Left in the room, its id 1 would make the
        // next case fail as a repeated id instead of for its own reason.
        Layer_ClearRoom(&m_room);
    }
    Bytes bytes;
    EXPECT_FALSE(Layer_LoadRoomLayers(&m_room, bytes.View(), bytes.Words({0x20000000u})));
    EXPECT_TRUE(Layer_LoadRoomLayers(&m_room, bytes.View(), 0));
}

TEST_F(StoredLayerTest, ASecondLayerOfOneIdIsDamageAndTheRoomStillClears)
{
    Bytes bytes;
    // The load ends at the second record, so the third is not read although its id is free.
    const uint32_t list = List(bytes,
        {Layer(bytes, "a", 7, 5, 0, {}, {}), Layer(bytes, "b", 7, 5, 10, {}, {}), Layer(bytes, "c", 8, 5, 0, {}, {})});
    EXPECT_FALSE(Layer_LoadRoomLayers(&m_room, bytes.View(), list));
    ASSERT_EQ(m_room.list.count, 1) << "the layers before the damage stay";
    EXPECT_EQ(*m_room.list.head->name, "a");
    // Clearing goes by the list, so even a list the id map does not cover empties.
    CLayer* stray = Layer_Pools().layers.Take();
    stray->id = 7;
    // Pushed straight onto the list, past Layer_LinkLayer, so the id map does not learn of this
    // layer.
    m_room.list.PushBack(stray);
    Layer_ClearRoom(&m_room);
    EXPECT_EQ(m_room.list.count, 0);
    EXPECT_EQ(Layer_FindByID(&m_room, 7), nullptr);
}

TEST_F(StoredLayerTest, RoomRecordsFromVersionTwoCarryTheirLayersAndClearingReturnsThem)
{
    for (const uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        Bytes bytes;
        const uint32_t list = List(bytes, {Layer(bytes, "Ground", 4, 5, 0, {}, {})});
        std::vector<uint32_t> record
            = {bytes.Text("room0"), 0, 640, 480, 30, 0, 0xC0C0C0, 1, static_cast<uint32_t>(-1), version << 16};
        // Pads the record to 19 words. Three floats follow, which puts the layer list offset in
        // word 22, at byte 88.
        record.resize(19, 0);
        record.insert(record.end(), {Bytes::Float(0.0f), Bytes::Float(10.0f), Bytes::Float(0.1f), list, 0});
        const uint32_t at = bytes.Words(record);
        CRoom room;
        ASSERT_TRUE(room.LoadFromChunk(bytes.View(), at));
        // Both records carry the list offset; only the version, held in the upper half of word 9,
        // decides whether it is followed.
        EXPECT_EQ(room.layers.list.count, version >= 2 ? 1 : 0);
        room.Clear();
        EXPECT_EQ(room.layers.list.count, 0);
        EXPECT_EQ(room.layers.byId.Used(), 0);
    }
}

}  // namespace
