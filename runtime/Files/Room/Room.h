#pragma once
// CRoom: a room of the game. Each room of the game data exists as a stored room read from the
// "ROOM" chunk (the template) and, while entered, as a live room copied from it (Instantiate).
//
// Instances live in exactly one of two intrusive lists, linked through each instance's room links:
// the active list and the deactivated list (flag 0x80000 marks the latter). The lists are only
// changed between the phases of a step: destroyed instances are removed in batches
// (ProcessDeferredDestroys) and activation changes move instances between the lists
// (ApplyActivationChanges); list order is creation order, a moved instance goes to the end.
//
// Stored instance records are kept as parsed copies, so room_instance_add and room_instance_clear
// never write into the loaded game data.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Layer/Layer_Room.h"

struct CCode;
class CPhysicsWorld;
class CInstance;

constexpr int ROOM_BACKGROUND_COUNT = 8;
constexpr int ROOM_VIEW_COUNT = 8;
// Above this many removals in one batch the collision tree is rebuilt instead of updated.
constexpr int ROOM_TREE_REBUILD_THRESHOLD = 250;

struct RoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0.0f;
    float y = 0.0f;
    bool tileHorizontally = true;
    bool tileVertically = true;
    float horizontalSpeed = 0.0f;
    float verticalSpeed = 0.0f;
    float xScale = 1.0f;
    float yScale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
};

struct RoomView {
    bool visible = false;
    float x = 0.0f, y = 0.0f, width = 640.0f, height = 480.0f;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    float angle = 0.0f;
    int32_t borderHorizontal = 32, borderVertical = 32;
    int32_t horizontalSpeed = -1, verticalSpeed = -1;
    int32_t followObject = -1;
    int32_t reserved = -1;
    int32_t cameraId = -1;
    int32_t surfaceId = -1;  // the surface the view draws into; -1 the window

    // The port's right and bottom edges, held to the int range: scripts and saved games may set a
    // port anywhere, and the window is sized from these.
    int32_t PortRight() const { return SaturatedEdge(portX, portWidth); }
    int32_t PortBottom() const { return SaturatedEdge(portY, portHeight); }

private:
    static int32_t SaturatedEdge(int32_t origin, int32_t extent)
    {
        const int64_t edge = int64_t{origin} + extent;
        return static_cast<int32_t>(std::clamp<int64_t>(edge, INT32_MIN, INT32_MAX));
    }
};

// One instance record of a room, as read (code indexes: -1 none).
struct RoomInstanceRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t objectIndex = -1;
    int32_t id = 0;
    int32_t creationCode = -1;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFFu;
    float angle = 0.0f;
    int32_t preCreateCode = -1;
};

struct RoomTile {
    float x = 0.0f, y = 0.0f;
    int32_t background = -1;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float depth = 0.0f;
    int32_t id = 0;
    float xScale = 1.0f, yScale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
    bool visible = true;
};

// A room's list of instances, linked through the instances' room links.
struct RoomInstanceList {
    CInstance* first = nullptr;
    CInstance* last = nullptr;
    int32_t count = 0;
    // 1: the instances are destroyed when the list is cleared.
    int32_t ownershipMode = 1;

    void Append(CInstance* instance);
    void Remove(CInstance* instance);
    bool Contains(const CInstance* instance) const;
};

class CRoom {
public:
    CRoom();
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    void Clear();
    // Reads the "ROOM" record at offset; false when it does not lie inside the data.
    bool LoadFromChunk(const GameDataView& data, uint32_t record);
    void Instantiate(const CRoom* source, bool clearFirst, bool createInstances);
    int32_t AddInstanceRecord(int32_t x, int32_t y, int32_t objectIndex);
    void ClearInstanceRecords();
    void Free();
    void ScrollBackgrounds();

    // ---- Instances ----
    CInstance* CreateInstance(float x, float y, int32_t objectIndex);
    CInstance* CreateInstanceAtDepth(float x, float y, float depth, int32_t objectIndex);
    // On the layer with that id, at its depth.
    CInstance* CreateInstanceOnLayer(float x, float y, int32_t layerId, int32_t layerDepth, int32_t objectIndex);
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance, bool unroot);
    void DetachInstance(CInstance* instance);
    void UnlinkInstance(CInstance* instance);
    void ClearActive();
    void ClearDeactivated();
    void RemoveManagedInstances();
    void RunCleanUpPersistent();
    void ProcessDeferredDestroys(bool useRollbackFrame);
    void ApplyActivationChanges();

    std::string caption;
    bool hasCaption = false;
    int32_t speed = 30;
    int32_t width = 640;
    int32_t height = 480;
    bool persistent = false;
    int32_t colour = 0xC0C0C0;
    bool showColour = true;
    RoomBackground backgrounds[ROOM_BACKGROUND_COUNT];
    bool viewsEnabled = false;
    bool flagBit1 = false;
    bool clearDisplay = false;
    RoomView views[ROOM_VIEW_COUNT];
    std::string creationCodeText;
    // Shared by the stored room and the live rooms copied from it.
    std::shared_ptr<CCode> creationCode;
    // The room's data asks for a physics world; the live room copied from it gets one.
    bool physicsEnabled = false;
    // Owned; null when the room has no world.
    CPhysicsWorld* physicsWorld = nullptr;
    int32_t gravityX = 0;
    int32_t gravityY = 0;
    float pixelsToMetres = 0.0f;
    RoomInstanceList active;
    RoomInstanceList deactivated;
    // Ids of the instances made from the records, in record order, for the room start's events.
    std::vector<int32_t> createdIds;
    bool hasStoredRecord = false;
    std::vector<RoomTile> tiles;
    int32_t lastTileIndex = -1;
    std::vector<RoomInstanceRecord> storedInstances;
    std::vector<RoomTile> storedTiles;
    std::string name;
    bool madeAtRunTime = false;
    RoomLayers layers;

private:
    // A new instance's physics body, then the steps every instance added to the room takes.
    void RegisterNewInstance(CInstance* instance);
    void RegisterInstance(CInstance* instance);
    void ClearList(RoomInstanceList& list, bool fromActive);
    void RemoveDeletedFrom(RoomInstanceList& list);
    void TakeOut(CInstance* instance, bool unroot);
};

// ---- Room table ----
bool Room_LoadAll(const GameDataView& data, uint32_t chunk);
CRoom* Room_Get(int32_t index);
int32_t Room_Count();
void Room_FreeAll();
// Registers the "ROOM" chunk loader with the game-data loader.
bool Room_RegisterChunkLoader();

// ---- Room list: rooms added at run time take the next index and the name "__newroom<index>" ----
bool Room_Exists(int32_t index);
// "<undefined>" for an index without a room.
const char* Room_GetName(int32_t index);
// The first room of that exact name; -1 when none.
int32_t Room_Find(const char* name);
// A new empty room at the end of the list.
int32_t Room_Add();
// A copy of the room at the end of the list; -1 when there is no such room.
int32_t Room_Duplicate(int32_t source);
// The room's slot gets a fresh copy of the source; false when either is missing.
bool Room_Assign(int32_t index, int32_t source);
