#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Layer/Layer_State.h"

namespace {

// A room with one layer holding an element of each kept kind, and an instance element (not kept).
class LayerStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLayer* layer = Layer_Create(&room, 100, "ground");
        layer->x = 5;
        layer->hspeed = -1.5f;
        layer->visible = false;
        layer->shader = 3;
        Layer_SetEffect(layer, RValue(5.0));
        LayerPools& pools = Layer_Pools();
        CLayerBackgroundElement* background = pools.backgrounds.Take();
        background->settings = std::make_unique<CLayerBackgroundSettings>();
        background->settings->sprite = 4;
        background->settings->imageSpeed = 0.5f;
        Add(layer, background);
        CLayerTilemapElement* tilemap = pools.tilemaps.Take();
        tilemap->tileset = 2;
        tilemap->frame = 7.5f;
        tilemap->ownedCells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        tilemap->width = 4;
        tilemap->height = 3;
        tilemap->cells = tilemap->ownedCells.data();
        Add(layer, tilemap);
        CLayerSpriteElement* sprite = pools.sprites.Take();
        sprite->sprite = 9;
        sprite->x = 12;
        sprite->blend = 0x00FF00;
        Add(layer, sprite);
        CLayerTileElement* tile = pools.tiles.Take();
        tile->visible = true;
        tile->sourceTop = 16;
        Add(layer, tile);
        Add(layer, pools.instances.Take());
        layerId = layer->id;
    }

    void TearDown() override
    {
        Layer_ClearRoom(&room);
        Layer_ClearRoom(&loaded);
    }

    void Add(CLayer* layer, CLayerElement* element)
    {
        element->id = Layer_NextElementId();
        Layer_LinkElement(&room, layer, element, true);
    }

    std::vector<uint8_t> Saved()
    {
        IBuffer buffer;
        Layer_WriteState(&room, &buffer);
        return std::vector<uint8_t>(buffer.data, buffer.data + buffer.position);
    }

    bool Read(const std::vector<uint8_t>& bytes)
    {
        Layer_ClearRoom(&loaded);
        std::vector<uint8_t> copy = bytes;
        IBuffer buffer(copy.data(), static_cast<int>(copy.size()), buffer_fixed, 1, false);
        BufferCheckedReader read{&buffer};
        return Layer_ReadState(read, &loaded);
    }

    template <typename Element>
    const Element* Find(const CLayer* layer, int32_t kind) const
    {
        for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
            if (element->kind == kind)
                return static_cast<const Element*>(element);
        return nullptr;
    }

    RoomLayers room;
    RoomLayers loaded;
    int32_t layerId = -1;
};

TEST_F(LayerStateTest, ALayerAndItsKeptElementsReadBackAsWritten)
{
    const std::vector<uint8_t> bytes = Saved();
    ASSERT_TRUE(Read(bytes));
    ASSERT_EQ(loaded.list.count, 1);
    const CLayer* layer = Layer_FindByID(&loaded, layerId);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, "ground");
    EXPECT_EQ(layer->depth, 100);
    EXPECT_EQ(layer->x, 5.0f);
    EXPECT_EQ(layer->hspeed, -1.5f);
    EXPECT_FALSE(layer->visible);
    EXPECT_EQ(layer->shader, 3);
    EXPECT_EQ(layer->effect.ToInt32(), 5);
    EXPECT_EQ(layer->elements.count, 4) << "the instance element is made again by the instance";
    const auto* background = Find<CLayerBackgroundElement>(layer, LAYER_ELEMENT_BACKGROUND);
    ASSERT_TRUE(background != nullptr && background->settings != nullptr);
    EXPECT_EQ(background->settings->sprite, 4);
    EXPECT_EQ(background->settings->imageSpeed, 0.5f);
    const auto* tilemap = Find<CLayerTilemapElement>(layer, LAYER_ELEMENT_TILEMAP);
    ASSERT_NE(tilemap, nullptr);
    EXPECT_EQ(tilemap->tileset, 2);
    EXPECT_EQ(tilemap->frame, 7.5f);
    ASSERT_EQ(tilemap->width * tilemap->height, 12);
    EXPECT_EQ(std::vector<uint32_t>(tilemap->cells, tilemap->cells + 12),
        (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const auto* sprite = Find<CLayerSpriteElement>(layer, LAYER_ELEMENT_SPRITE);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, 9);
    EXPECT_EQ(sprite->x, 12.0f);
    EXPECT_EQ(sprite->blend, 0x00FF00);
    const auto* tile = Find<CLayerTileElement>(layer, LAYER_ELEMENT_TILE);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->visible);
    EXPECT_EQ(tile->sourceTop, 16);
}

TEST_F(LayerStateTest, ATilemapOfFourByThreeWritesTwelveCellsAfterItsAnimationTime)
{
    const std::vector<uint8_t> bytes = Saved();
    const float frame = 7.5f;
    size_t at = 0;
    for (; at + 4 <= bytes.size(); ++at)
        if (std::memcmp(&bytes[at], &frame, 4) == 0)
            break;
    ASSERT_LT(at + 4 + 13 * 4, bytes.size());
    for (uint32_t cell = 1; cell <= 12; ++cell) {
        uint32_t stored = 0;
        std::memcpy(&stored, &bytes[at + 4 * cell], 4);
        EXPECT_EQ(stored, cell);
    }
}

TEST_F(LayerStateTest, ALayerSectionCutAnywhereOrWithDamagedCountsIsRefused)
{
    const std::vector<uint8_t> good = Saved();
    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(Read(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length))));
    }
    std::vector<uint8_t> twice = good;
    const int32_t two = 2;
    std::memcpy(twice.data(), &two, 4);
    twice.insert(twice.end(), good.begin() + 4, good.end());
    EXPECT_FALSE(Read(twice)) << "two layers with one id";
    std::vector<uint8_t> huge = good;
    const int32_t many = 1 << 28;
    std::memcpy(huge.data(), &many, 4);
    EXPECT_FALSE(Read(huge));
}

}  // namespace
