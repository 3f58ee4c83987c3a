// The install routines of the assets record (the sprite entries the step's image animation and the
// collision tests ask, the tileset animation tilemaps advance by, the paths instances follow, and the
// layer a changed depth moves an instance to) and of the animation record's sequence, time-line and motion-planning entries.

#include "Files/Background/Background_Main.h"
#include "Files/Font/Text.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Timing.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Planners.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Path/Path_Main.h"
#include "Files/BuiltInVariable/PhysicsVariables.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_SequenceMessages.h"
#include "Files/Run/Run_Services.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/Skeleton_InstanceServices.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Sprite/Sprite_CollisionServices.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sequence/Sequence_SpriteFrames.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/TimeLine/TimeLine_Main.h"

namespace {

bool SpriteExists(int32_t sprite) { return Sprite_Exists(sprite); }

// A missing sprite counts as one with 0 frames, so a caller that divides or wraps by the count has
// to handle 0.
int SpriteFrameCount(int32_t sprite)
{
    const CSprite* record = Sprite_Get(sprite);
    return record != nullptr ? record->frameCount : 0;
}

// A sprite's own speed counts per game frame when its speed type says so; a missing sprite plays at 1.
float SpriteSpeed(int32_t sprite, bool* perGameFrame)
{
    // The flag is written on every call, so perGameFrame must not be null. A missing sprite gives
    // true with 1.0, which is one image per game frame; a sprite whose type is not 1 and whose
    // speed is 15 gives false with 15.
    const CSprite* record = Sprite_Get(sprite);
    *perGameFrame = record == nullptr || record->playbackSpeedType == 1;
    return record != nullptr ? record->playbackSpeed : 1.0f;
}

// The sprite keeps ownership: the caller gets a borrowed pointer that is good while the sprite
// holds this sequence. Null stands both for a missing sprite and for one without a sequence of its
// own.
const SpriteSequence* SpriteOwnSequenceOf(int32_t sprite)
{
    const CSprite* record = Sprite_Get(sprite);
    return record != nullptr ? record->ownSequence.get() : nullptr;
}

bool TilesetAnimation(int32_t tileset, int32_t* frameCount, int64_t* frameLengthMicroseconds)
{
    const CBackground* record = Background_Get(tileset);
    // On false neither output has been written, so the caller must test the result before reading
    // them.
    if (record == nullptr)
        return false;
    *frameCount = record->frameCount;
    *frameLengthMicroseconds = record->frameLengthMicroseconds;
    return true;
}

// The room being run scrolls and animates its layers at the game's speed.
void AdvanceLayerTimings()
{
    if (g_RunRoom != nullptr)
        Layer_UpdateLayers(&g_RunRoom->layers, static_cast<float>(g_FrameTiming.gameSpeed));
}

// Depth changes are followed in the room being run.
void UpdateInstanceDepth(CInstance* instance)
{
    if (g_RunRoom != nullptr)
        Layer_UpdateInstanceDepth(&g_RunRoom->layers, instance);
}

// A library's sprite download: a new empty sprite, cut as the library asks once its data arrives.
void* PrepareSpriteLoad(int32_t* sprite, int32_t xorigin, int32_t yorigin, int32_t frames, int32_t flags)
{
    // The sprite is made before any data arrives, so its index is known at once and can be given
    // to the script while the download runs.
    const int index = Sprite_CreateEmpty();
    // A caller that has no use for the index may pass null; the context below carries it anyway.
    if (sprite != nullptr)
        *sprite = index;
    // The context takes the frame count before the origins, unlike the parameter list, so keep
    // this order when adding a field. It is allocated here and returned as an untyped pointer, and
    // nothing in this function frees it: it has to outlive the call until the load is completed or
    // cleaned up.
    return new SpriteAsyncContext{index, frames, xorigin, yorigin, flags};
}

// A missing path has length 0, so a caller that divides by the length must check for it.
float PathLength(int32_t path)
{
    const CPath* record = Path_Get(path);
    return record != nullptr ? record->GetLength() : 0.0f;
}

// A missing path reads as a path without points.
void PathPoint(int32_t path, float fraction, float* x, float* y, float* speed)
{
    const CPath* record = Path_Get(path);
    // An empty temporary path supplies the answer for a missing one, so both cases go through
    // GetPosition and share its rules. The temporary dies at the end of this statement, which is
    // harmless because the sample is held by value.
    const PathSample sample = record != nullptr ? record->GetPosition(fraction) : CPath{}.GetPosition(fraction);
    *x = sample.x;
    *y = sample.y;
    *speed = sample.speed;
}

}  // namespace

void AssetServices_Install()
{
    // Work starts from a copy of the current record, so entries not assigned below keep what they
    // had. Starting from an empty record would wipe them.
    AssetServices services = g_AssetServices;
    services.spriteExists = SpriteExists;
    services.spriteFrameCount = SpriteFrameCount;
    services.spriteSpeed = SpriteSpeed;
    services.spriteSequence = SpriteOwnSequenceOf;
    services.updateInstanceDepth = UpdateInstanceDepth;
    services.advanceLayerTimings = AdvanceLayerTimings;
    services.tilesetAnimation = TilesetAnimation;
    // Where a function already has the signature of its entry it is assigned directly; the
    // wrappers above exist to answer for missing assets or to supply the room being run.
    services.pathExists = Path_Exists;
    services.pathLength = PathLength;
    services.pathPoint = PathPoint;
    services.spriteCollisionShape = Sprite_CollisionShape;
    services.spritePrecisePoint = Sprite_PrecisePoint;
    services.spritePreciseRectangle = Sprite_PreciseRectangle;
    services.spritePreciseEllipse = Sprite_PreciseEllipse;
    services.spritePreciseLine = Sprite_PreciseLine;
    services.spritePreciseInstances = Sprite_PreciseInstances;
    services.spriteLoadPrepare = PrepareSpriteLoad;
    services.spriteLoadComplete = Sprite_AsyncLoadComplete;
    services.spriteLoadCleanup = Sprite_AsyncFreeContext;
    // The entry takes a position and a text, so the lambda fixes the two remaining arguments at
    // -1, as the width entry below does. Keep the two alike, or measured and drawn text could
    // differ.
    services.drawText = [](float x, float y, const char* text) { Text_Draw(x, y, text, -1, -1); };
    services.textWidth = [](const char* text) { return static_cast<float>(Text_Width(text, -1, -1)); };
    // Up to this call the changes live in the local copy alone; an entry assigned after it would
    // be lost.
    Services_Put(g_AssetServices, services);
}

namespace {

// The name is looked up only after the existence test, so a missing time line gives null.
const char* TimelineName(int32_t timeline) { return TimeLine_Exists(timeline) ? TimeLine_GetName(timeline) : nullptr; }

// The pointer leads into the room itself, so it must not be kept across a room change; the callers
// below fetch it anew on each call.
RoomLayers* RunningRoomLayers() { return g_RunRoom != nullptr ? &g_RunRoom->layers : nullptr; }

// This is handed to Sequences_UpdateRoom as a callback, so that function decides at which point of
// its update the messages go out. Unlike the sprite variant below, it leaves the queue as it is.
void DeliverSequenceMessages() { Run_DispatchSequenceMessages(Sequence_MessageQueue(), "sequence event"); }

// The sprites' messages queued through the step go out after the step events, as sprite events.
void DeliverSpriteMessages()
{
    // Dispatch has to come before the clear: the other way round the messages would be lost, and
    // without the clear they would be delivered again on the next call.
    Run_DispatchSequenceMessages(Sequence_SpriteMessageQueue(), "sprite event");
    Sequence_ClearSpriteMessages();
}

void UpdateSequences()
{
    // Without a running room the layers are passed as null, and the update is still called.
    Sequences_UpdateRoom(RunningRoomLayers(), GameClock_GetFPS(&g_GameClock), DeliverSequenceMessages);
}

void SequenceRoomEvent(int type, int subtype) { Sequences_PerformRoomEvent(RunningRoomLayers(), type, subtype); }

bool PlannerStep(
    MotionPlanner planner, CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll)
{
    // Without an instance there is nothing to move, and the false result is the same type of
    // answer a planner gives.
    if (instance == nullptr)
        return false;
    // Any planner value other than Linear takes the potential branch, so a new enumerator would
    // land there until it gets its own case.
    return planner == MotionPlanner::Linear ? Motion_LinearStep(instance, x, y, stepSize, target, checkAll)
                                            : Motion_PotentialStep(instance, x, y, stepSize, target, checkAll);
}

bool PlannerPath(MotionPlanner planner, CInstance* instance, int32_t path, float x, float y, float stepSize,
    float factor, int32_t target, bool checkAll)
{
    if (instance == nullptr)
        return false;
    // The factor reaches the potential planner alone: with Linear, a factor of 1 and a factor of 4
    // give the same call.
    return planner == MotionPlanner::Linear
        ? Motion_LinearPath(instance, path, x, y, stepSize, target, checkAll)
        : Motion_PotentialPath(instance, path, x, y, stepSize, factor, target, checkAll);
}

}  // namespace

void AnimationServices_Install()
{
    AnimationServices services = g_AnimationServices;
    services.timelineName = TimelineName;
    services.updateSequences = UpdateSequences;
    services.sequenceRoomEvent = SequenceRoomEvent;
    // This entry delivers the sprites' queue, despite its general name. The sequences' own queue
    // goes out during updateSequences, through the callback passed there.
    services.deliverSequenceMessages = DeliverSpriteMessages;
    services.updateParticleSystems = ParticleSystem_UpdateAll;
    services.destroyParticleSystem = ParticleSystem_Destroy;
    services.stepSequenceParticles = ParticleSystem_UpdateFromTrack;
    services.buildParticleElement = ParticleAssets_BuildElement;
    services.particleElementFreed = ParticleSystem_ElementFreed;
    services.gridCreate = Grid_Create;
    services.gridDestroy = Grid_Destroy;
    services.gridClearAll = Grid_ClearAll;
    services.gridDraw = Grid_Draw;
    services.gridMarkCell = Grid_MarkCell;
    services.gridMarkRectangle = Grid_MarkRectangle;
    services.gridGetCell = Grid_GetCell;
    services.gridAddInstance = Grid_AddInstance;
    services.gridFindPath = Grid_FindPath;
    services.gridToDsGrid = Grid_ToDsGrid;
    services.plannerStep = PlannerStep;
    services.plannerPath = PlannerPath;
    services.potentialSettings = Motion_PotentialSettings;
    // The physics world takes a whole frame rate, so the cast drops the fraction: 59.94 becomes
    // 59.
    services.updatePhysicsWorld
        = [](float frameRate, bool anyPath) { PhysicsWorldUpdate(static_cast<int32_t>(frameRate), anyPath); };
    services.physicsVariable = Physics_Variable;
    // The skeleton is destroyed here, so the caller must own it and drop its pointer afterwards.
    // Null is accepted, since delete ignores it.
    services.releaseSkeleton = [](CSkeletonInstance* skeleton) { delete skeleton; };
    services.copySkeleton = Skeleton_CopyState;
    services.skeletonBoundingBox = Skeleton_InstanceBoundingBox;
    services.skeletonCollidePoint = Skeleton_InstanceCollidePoint;
    services.skeletonCollideRectangle = Skeleton_InstanceCollideRectangle;
    services.skeletonCollideEllipse = Skeleton_InstanceCollideEllipse;
    services.skeletonCollideLine = Skeleton_InstanceCollideLine;
    services.skeletonCollideInstance = Skeleton_InstanceCollideInstance;
    Services_Put(g_AnimationServices, services);
}
