#pragma once
// Layers and elements come from per-type pools and go back to them, so play never allocates one by
// one. A pool that runs dry grows by its growth count, which then doubles; nodes are only released
// when the program ends. The most recently returned node is the next one taken.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Layer/Layer_Types.h"

template <typename Node>
class CLayerPool {
public:
    explicit CLayerPool(int32_t initial) : m_growth(static_cast<size_t>(initial)) { Grow(); }
    CLayerPool(const CLayerPool&) = delete;
    CLayerPool& operator=(const CLayerPool&) = delete;

    Node* Take()
    {
        if (m_free == 0)
            Grow();
        Node* node = m_head;
        m_head = static_cast<Node*>(node->next);
        node->next = nullptr;
        --m_free;
        return node;
    }

    void Return(Node* node)
    {
        *node = Node{};
        node->next = m_head;
        m_head = node;
        ++m_free;
    }

    int32_t FreeCount() const { return m_free; }
    int32_t GrowthCount() const { return static_cast<int32_t>(m_growth); }

private:
    void Grow()
    {
        m_blocks.push_back(std::make_unique<Node[]>(m_growth));
        Node* block = m_blocks.back().get();
        for (size_t i = 0; i < m_growth; ++i) {
            block[i].next = m_head;
            m_head = &block[i];
        }
        m_free += static_cast<int32_t>(m_growth);
        m_growth *= 2;
    }

    std::vector<std::unique_ptr<Node[]>> m_blocks;
    Node* m_head = nullptr;
    int32_t m_free = 0;
    size_t m_growth;
};

struct LayerPools {
    CLayerPool<CLayer> layers{32};
    CLayerPool<CLayerBackgroundElement> backgrounds{32};
    CLayerPool<CLayerInstanceElement> instances{256};
    CLayerPool<CLayerOldTilemapElement> oldTilemaps{32};
    CLayerPool<CLayerSpriteElement> sprites{64};
    CLayerPool<CLayerTilemapElement> tilemaps{32};
    CLayerPool<CLayerParticleElement> particles{32};
    CLayerPool<CLayerTileElement> tiles{1024};
    CLayerPool<CLayerSequenceElement> sequences{32};
};

// The global layer state: one set for the whole program.
struct LayerGlobals {
    // The game data is of the layer-based kind: instances are placed on layers only then.
    bool usesLayers = false;
    int32_t layerIdCounter = 0;
    int32_t highestStoredLayerId = 0;
    int32_t elementIdCounter = 0;
    int32_t targetRoom = -1;
    bool forceDrawDepth = false;
    int32_t forcedDrawDepth = 0;
    uint32_t tilemapMask = 0x7FFFFFFFu;
};

LayerGlobals& Layer_Globals();

// Creates the pools once; every call sets the global tilemap mask back to 0x7FFFFFFF.
void Layer_InitPools();
// The pools, created on first use.
LayerPools& Layer_Pools();

// The next run-time layer id: one above both the counter and the highest stored id.
int32_t Layer_NextLayerId();
int32_t Layer_NextElementId();

// Lets the layer's collector proxy go and puts the layer back on the pool.
void Layer_ReturnLayer(CLayer* layer);
// Resets an element to its pool state and puts it back on the pool of its kind.
void Layer_ReturnElement(CLayerElement* element);
