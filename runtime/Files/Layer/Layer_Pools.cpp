#include "Files/Layer/Layer_Pools.h"

#include <algorithm>

#include "Files/Layer/Layer_Scripts.h"

// Neither is ever destroyed: after a fatal error the process's exit handlers free the rooms, whose
// elements still come back here, in whatever order those handlers run.
LayerGlobals& Layer_Globals()
{
    static LayerGlobals& globals = *new LayerGlobals;
    return globals;
}

LayerPools& Layer_Pools()
{
    static LayerPools& pools = *new LayerPools;
    return pools;
}

void Layer_InitPools()
{
    Layer_Pools();
    Layer_Globals().tilemapMask = 0x7FFFFFFFu;
    Layer_DropScriptInstance();
}

int32_t Layer_NextLayerId()
{
    LayerGlobals& globals = Layer_Globals();
    globals.layerIdCounter = std::max(globals.layerIdCounter, globals.highestStoredLayerId) + 1;
    return globals.layerIdCounter;
}

int32_t Layer_NextElementId() { return Layer_Globals().elementIdCounter++; }

void Layer_ReturnLayer(CLayer* layer)
{
    Layer_ReleaseGCProxy(layer);
    Layer_Pools().layers.Return(layer);
}

void Layer_ReturnElement(CLayerElement* element)
{
    LayerPools& pools = Layer_Pools();
    switch (element->kind) {
    case LAYER_ELEMENT_BACKGROUND:
        pools.backgrounds.Return(static_cast<CLayerBackgroundElement*>(element));
        break;
    case LAYER_ELEMENT_INSTANCE:
        pools.instances.Return(static_cast<CLayerInstanceElement*>(element));
        break;
    case LAYER_ELEMENT_OLD_TILEMAP:
        pools.oldTilemaps.Return(static_cast<CLayerOldTilemapElement*>(element));
        break;
    case LAYER_ELEMENT_SPRITE:
        pools.sprites.Return(static_cast<CLayerSpriteElement*>(element));
        break;
    case LAYER_ELEMENT_TILEMAP:
        pools.tilemaps.Return(static_cast<CLayerTilemapElement*>(element));
        break;
    case LAYER_ELEMENT_PARTICLE:
        pools.particles.Return(static_cast<CLayerParticleElement*>(element));
        break;
    case LAYER_ELEMENT_TILE:
        pools.tiles.Return(static_cast<CLayerTileElement*>(element));
        break;
    case LAYER_ELEMENT_SEQUENCE:
        pools.sequences.Return(static_cast<CLayerSequenceElement*>(element));
        break;
    default:
        break;
    }
}
