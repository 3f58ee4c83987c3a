/*
 * Builds up, copies and tears down a room. Clear gives a room its defaults, Instantiate fills one
 * room from another, and Free runs the clean-up events before clearing. A stored room keeps
 * instance and tile records, which Instantiate turns into live instances and tiles when asked to.
 * Live instances sit in the active or deactivated list and are also known to the id table, the
 * collector's roots and the layers, so they must leave through the list methods.
 */
#include "Files/Room/Room.h"

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Collision/Collision.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_Current.h"

CRoom::CRoom() { Clear(); }

CRoom::~CRoom()
{
    // The lists are emptied explicitly because ClearList also takes each instance out of the id
    // table and the collector's roots, which outlive the room.
    delete physicsWorld;
    ClearActive();
    ClearDeactivated();
    Layer_ClearRoom(&layers);
}

void CRoom::Clear()
{
    Layer_ClearRoom(&layers);
    caption.clear();
    hasCaption = false;
    width = 640;
    height = 480;
    speed = 30;
    persistent = false;
    colour = 0xC0C0C0;
    showColour = true;
    creationCode.reset();
    physicsEnabled = false;
    delete physicsWorld;
    physicsWorld = nullptr;
    for (RoomBackground& background : backgrounds)
        background = RoomBackground{};
    viewsEnabled = false;
    flagBit1 = false;
    clearDisplay = false;
    for (RoomView& view : views)
        view = RoomView{};
    ClearActive();
    ClearDeactivated();
    createdIds.clear();
    tiles.clear();
    lastTileIndex = -1;
    // Neither collision call takes a room, so this touches shared state: even constructing a
    // stored room resets it. The rebuild comes after the lists are emptied.
    Collision_State().queryAll = false;
    Collision_RebuildTree(true);
}

void CRoom::ScrollBackgrounds()
{
    for (RoomBackground& background : backgrounds) {
        // Each call is one step with no wrapping: x 10 with speed -2 becomes 8, and the position
        // may grow without limit.
        background.x += background.horizontalSpeed;
        background.y += background.verticalSpeed;
    }
}

int32_t CRoom::AddInstanceRecord(int32_t x, int32_t y, int32_t objectIndex)
{
    RoomInstanceRecord record;
    record.x = x;
    record.y = y;
    record.objectIndex = objectIndex;
    // The id is taken now, although no instance is made here; Instantiate later gives the instance
    // this same id.
    record.id = g_Instances.TakeNextId();
    // Records added at run time name code entry 0, as the runtime always has.
    record.creationCode = 0;
    record.preCreateCode = 0;
    record.imageIndex = 0;
    storedInstances.push_back(record);
    // Instantiate ignores the records while this is false.
    hasStoredRecord = true;
    return record.id;
}

void CRoom::ClearInstanceRecords() { storedInstances.clear(); }

// ---- Copying a stored room into a live one ----

void CRoom::Instantiate(const CRoom* source, bool clearFirst, bool createInstances)
{
    // Without clearing, instances already in this room stay and the copies join them.
    // Room_Duplicate and Room_Assign can pass false because their target has just been
    // constructed, and the constructor clears.
    if (clearFirst)
        Clear();
    // Layers are copied before any instance is made, since registration places each instance on
    // one of them.
    Layer_CopyRoomLayers(&layers, &source->layers);
    caption = source->caption;
    hasCaption = source->hasCaption;
    width = source->width;
    height = source->height;
    speed = source->speed;
    persistent = source->persistent;
    colour = source->colour;
    showColour = source->showColour;
    creationCodeText = source->creationCodeText;
    // The code object is shared between the two rooms, not duplicated.
    creationCode = source->creationCode;
    physicsEnabled = source->physicsEnabled;
    gravityX = source->gravityX;
    gravityY = source->gravityY;
    pixelsToMetres = source->pixelsToMetres;
    // An existing world in the source is copied; otherwise one is made only if physics is enabled.
    // The physics settings are copied first because PhysicsWorld_CreateForRoom receives this room.
    delete physicsWorld;
    physicsWorld = source->physicsWorld != nullptr ? new CPhysicsWorld(*source->physicsWorld)
        : physicsEnabled                           ? PhysicsWorld_CreateForRoom(*this)
                                                   : nullptr;
    std::copy(std::begin(source->backgrounds), std::end(source->backgrounds), std::begin(backgrounds));
    viewsEnabled = source->viewsEnabled;
    flagBit1 = source->flagBit1;
    clearDisplay = source->clearDisplay;
    std::copy(std::begin(source->views), std::end(source->views), std::begin(views));
    storedInstances = source->storedInstances;
    storedTiles = source->storedTiles;
    hasStoredRecord = source->hasStoredRecord;

    if (createInstances && hasStoredRecord) {
        createdIds.clear();
        createdIds.reserve(storedInstances.size());
        for (const RoomInstanceRecord& record : storedInstances) {
            // A carried instance is still alive under this id, so making another from its record
            // would give two instances one id.
            if (record.objectIndex < 0 || Room_IsCarriedInstance(record.id))
                continue;
            auto* instance = new CInstance(
                static_cast<float>(record.x), static_cast<float>(record.y), record.id, record.objectIndex, true);
            instance->SetImageXScale(record.xScale);
            instance->SetImageYScale(record.yScale);
            instance->image_speed = record.imageSpeed;
            instance->image_index = static_cast<float>(record.imageIndex);
            // The low 24 bits are the blend and the top byte the alpha: 0x80FFFFFF gives blend
            // 0xFFFFFF and alpha 128 / 255, about 0.5.
            instance->image_blend = record.colour & 0xFFFFFFu;
            instance->image_alpha = static_cast<float>(record.colour >> 24) / 255.0f;
            instance->SetImageAngle(record.angle);
            instance->UpdateSimpleDrawFlag();
            g_EventContext.object = instance->object_index;
            RegisterNewInstance(instance);
            // Skipped records add nothing, so positions in createdIds need not match positions in
            // storedInstances.
            createdIds.push_back(instance->id);
        }
    }
    // Entering a room adds its stored tiles to the live ones. A plain copy takes the source's live
    // tiles instead, except into a room made at run time, such as Room_Duplicate's, which keeps
    // its own.
    if (createInstances) {
        for (const RoomTile& stored : storedTiles)
            tiles.push_back(stored);
    } else if (!madeAtRunTime) {
        tiles = source->tiles;
    }

    // Live instances are copied under their existing ids. AddInstance registers them without the
    // CreatePhysicsBody call that new instances get.
    for (CInstance* from = source->active.first; from != nullptr; from = from->roomNext) {
        auto* copy = new CInstance(from->x, from->y, from->id, g_Objects.internalObjectIndex, false);
        copy->CopyFrom(from, true);
        AddInstance(copy);
    }
    for (CInstance* from = source->deactivated.first; from != nullptr; from = from->roomNext) {
        auto* copy = new CInstance(from->x, from->y, from->id, g_Objects.internalObjectIndex, false);
        copy->CopyFrom(from, false);
        // ListHolding picks the list by this flag, so it must be set for any instance placed here.
        // These copies skip RegisterInstance and so are not added to collision or placed on a
        // layer.
        copy->flags |= INSTANCE_FLAG_IN_DEACTIVATED_LIST;
        GC_AddRoot(copy);
        deactivated.Append(copy);
        g_Instances.ids.Insert(copy->id, copy);
    }
}

// ---- Teardown ----

void CRoom::Free()
{
    // The clean-up events below must see this room as the current one; the previous room is put
    // back at the end.
    CRoom* previous = g_RunRoom;
    Run_SetCurrentRoom(this);
    if (GameData_State().currentGeneration) {
        auto cleanUp = [](RoomInstanceList& list, uint32_t skipped) {
            for (CInstance* instance = list.first; instance != nullptr;) {
                CInstance* next = instance->roomNext;
                if ((instance->flags & skipped) == 0) {
                    instance->flags |= INSTANCE_FLAG_DESTROYED;
                    Event_Perform(instance, instance, EVENT_CLEAN_UP, 0);
                }
                instance = next;
            }
        };
        // An instance in the active list may already be flagged deactivated while it waits for
        // ApplyActivationChanges. In the second list that flag is the normal state, so it is not a
        // reason to skip there. Persistent instances get no event in either.
        cleanUp(active, INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_PERSISTENT);
        cleanUp(deactivated, INSTANCE_FLAG_DELETED | INSTANCE_FLAG_PERSISTENT);
    }
    // Carried instances must leave before Clear, which would otherwise empty them out with the
    // rest and could delete them.
    for (RoomInstanceList* list : {&active, &deactivated}) {
        for (CInstance* instance = list->first; instance != nullptr;) {
            CInstance* next = instance->roomNext;
            if (Room_IsCarriedInstance(instance->id))
                DetachInstance(instance);
            instance = next;
        }
    }
    // A room read from the game data keeps its records, so it can be instantiated again.
    if (madeAtRunTime) {
        storedInstances.clear();
        storedTiles.clear();
    }
    caption.clear();
    creationCodeText.clear();
    Clear();
    // If this room was the current one, none is current afterwards.
    Run_SetCurrentRoom(previous == this ? nullptr : previous);
}
