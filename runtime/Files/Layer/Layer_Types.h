#pragma once
// The records of a room's layers: the layer, its element kinds and the two intrusive lists.
//
// A layer's elements are kept in this order: instance elements whose instance is active, then every
// other element, then instance elements whose instance is deactivated; the step and the activation
// built-ins stop their walks at the first element of the wrong kind, so the order must hold.
// Every record's default state is its pool state: a node is reset by assigning a default record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Files/Value/Value.h"

class CInstance;
class Layer_GCProxy;
struct CLayer;

enum LayerElementKind : int32_t {
    LAYER_ELEMENT_BACKGROUND = 1,
    LAYER_ELEMENT_INSTANCE = 2,
    LAYER_ELEMENT_OLD_TILEMAP = 3,
    LAYER_ELEMENT_SPRITE = 4,
    LAYER_ELEMENT_TILEMAP = 5,
    LAYER_ELEMENT_PARTICLE = 6,
    LAYER_ELEMENT_TILE = 7,
    LAYER_ELEMENT_SEQUENCE = 8,
};

// An element id that stands for no instance at all: freeing its element destroys nothing.
constexpr int32_t LAYER_INSTANCE_ID_NONE = -14;

struct CLayerElement {
    int32_t kind = 0;
    int32_t id = -1;
    bool built = false;
    // Never freed by the element: it points into the game data or into the stored room.
    const char* name = nullptr;
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* previous = nullptr;
};

struct CLayerBackgroundSettings {
    bool visible = true;
    bool foreground = false;
    int32_t sprite = -1;
    bool htiled = false;
    bool vtiled = false;
    float xscale = 1.0f;
    float yscale = 1.0f;
    bool stretch = false;
    int32_t blend = -1;  // the low 24 bits are the RGB used
    float alpha = 1.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;  // 1: frames per game frame; otherwise frames per second
};

struct CLayerBackgroundElement : CLayerElement {
    CLayerBackgroundElement() { kind = LAYER_ELEMENT_BACKGROUND; }
    std::unique_ptr<CLayerBackgroundSettings> settings;
};

struct CLayerInstanceElement : CLayerElement {
    CLayerInstanceElement() { kind = LAYER_ELEMENT_INSTANCE; }
    int32_t instanceId = -1;
    CInstance* instance = nullptr;
};

// One legacy tile as the room data stores it.
struct CLayerOldTile {
    float x = 0.0f, y = 0.0f;
    int32_t background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float depth = 0.0f;
    int32_t id = 0;
    float xscale = 1.0f, yscale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
    bool visible = true;
};

struct CLayerOldTilemapElement : CLayerElement {
    CLayerOldTilemapElement() { kind = LAYER_ELEMENT_OLD_TILEMAP; }
    std::vector<CLayerOldTile> sourceTiles;
};

struct CLayerSpriteElement : CLayerElement {
    CLayerSpriteElement() { kind = LAYER_ELEMENT_SPRITE; }
    int32_t sprite = -1;
    float headPosition = 0.0f;
    float headDirection = 1.0f;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
    float xscale = 1.0f, yscale = 1.0f, angle = 0.0f;
    int32_t blend = -1;
    float alpha = 1.0f;
    float x = 0.0f, y = 0.0f;
};

struct CLayerTilemapElement : CLayerElement {
    CLayerTilemapElement() { kind = LAYER_ELEMENT_TILEMAP; }
    int32_t tileset = -1;
    float x = 0.0f, y = 0.0f;
    int32_t width = 0, height = 0;  // in cells
    float frame = 0.0f;
    // Row-major width x height cells; either a view of the loaded game data or ownedCells.
    const uint32_t* cells = nullptr;
    std::vector<uint32_t> ownedCells;
    uint32_t mask = 0x7FFFFFFFu;

    // Keeps the overlapping top-left cells, zero-fills the rest; sizes below 1 become 1.
    void Resize(int32_t newWidth, int32_t newHeight);
};

struct CLayerParticleElement : CLayerElement {
    CLayerParticleElement() { kind = LAYER_ELEMENT_PARTICLE; }
    int32_t system = -1;
    int32_t asset = -1;
    float xscale = 1.0f, yscale = 1.0f, angle = 0.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
    float x = 0.0f, y = 0.0f;
};

struct CLayerTileElement : CLayerElement {
    CLayerTileElement() { kind = LAYER_ELEMENT_TILE; }
    bool visible = false;
    int32_t sprite = -1;
    float x = 0.0f, y = 0.0f;
    int32_t width = 0, height = 0;
    float xscale = 1.0f, yscale = 1.0f, angle = 0.0f;
    int32_t blend = -1;
    float alpha = 1.0f;
    int32_t sourceLeft = 0, sourceTop = 0;
};

struct CLayerSequenceElement : CLayerElement {
    CLayerSequenceElement() { kind = LAYER_ELEMENT_SEQUENCE; }
    int32_t sequence = -1;
    int32_t instanceId = -1;
    float speedScale = 1.0f;
    int32_t speedType = 0;
    float xscale = 1.0f, yscale = 1.0f, angle = 0.0f;
    int32_t blend = -1;
    float alpha = 1.0f;
    float x = 0.0f, y = 0.0f;
    float headPosition = 0.0f;
    uint32_t setProperties = 0;
};

struct CLayerElementList {
    CLayerElement* head = nullptr;
    CLayerElement* tail = nullptr;
    int32_t count = 0;

    void PushFront(CLayerElement* element);
    void PushBack(CLayerElement* element);
    void InsertAfter(CLayerElement* after, CLayerElement* element);
    void Remove(CLayerElement* element);
    // Puts an already linked run of n elements, first..last, in front of the list.
    void PrependRun(CLayerElement* first, CLayerElement* last, int32_t n);
};

// One effect parameter: value type 1 holds floats, 4 holds texts.
struct CLayerEffectParam {
    std::string name;
    int32_t type = 1;
    std::vector<float> floats;
    std::vector<std::string> texts;
};

// The effect a layer's room data describes.
struct CLayerEffectInfo {
    std::string type;
    std::vector<CLayerEffectParam> params;
    // False on an effect layer, which affects what lies beneath it.
    bool affectsSingleLayer = true;
};

struct CLayer {
    int32_t id = -1;
    int32_t depth = 0;
    float x = 0.0f, y = 0.0f;
    float hspeed = 0.0f, vspeed = 0.0f;
    bool visible = true;
    bool beingDestroyed = false;
    bool dynamic = false;
    std::optional<std::string> name;
    bool effectEnabled = true;
    bool effectRequested = true;
    std::unique_ptr<CLayerEffectInfo> effectInfo;
    int32_t shader = -1;
    // Script-visible values, set only through Layer_SetBeginScript, Layer_SetEndScript and
    // Layer_SetEffect: a script index (-1 none) or a method; the effect may be an effect instance.
    RValue beginScript{-1.0};
    RValue endScript{-1.0};
    RValue effect{-1.0};
    // Keeps the objects of the three values alive; made when the first object is stored.
    Layer_GCProxy* proxy = nullptr;
    CLayerElementList elements;
    CLayer* next = nullptr;
    CLayer* previous = nullptr;
};

// A room's layers in ascending depth from head to tail; the draw pass walks from the tail.
struct CLayerList {
    CLayer* head = nullptr;
    CLayer* tail = nullptr;
    int32_t count = 0;

    void PushFront(CLayer* layer);
    void PushBack(CLayer* layer);
    void InsertAfter(CLayer* after, CLayer* layer);
    void InsertBefore(CLayer* before, CLayer* layer);
    void Remove(CLayer* layer);
};
