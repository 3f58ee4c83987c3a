#pragma once
// Sequence assets (kind 8), their playing instances (kind 9) and the evaluation nodes of a playing
// instance (kind 18), as collected objects with their script faces ("Sequence", "SequenceInstance",
// "SequenceEvalNode"). A sequence's top-level tracks form a doubly linked list; its message events and
// moments are two keyframe stores of their own. Playback fills an instance's maps; this file only
// holds them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Files/Sequence/Sequence_Track.h"

class CSequence : public CSequenceBaseClass {
public:
    CSequence();
    ~CSequence() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    // Replaces the top-level tracks: each goes to the front in turn, so the list reverses the order.
    void SetTracks(const std::vector<CSequenceBaseTrack*>& tracks);
    void AddTrackFront(CSequenceBaseTrack* track);
    // The loop mode applied to a head that has just moved (Sequence_Playback.cpp): finished starts
    // false and is set when a play-once head runs off an end in its direction; wrapped is only ever set.
    void ApplyLoopMode(float& head, float& direction, bool& finished, bool& wrapped) const;

    int32_t id = 0;
    SequenceText name;
    int32_t loopMode = 0;  // 0 play once, 1 loop, 2 ping-pong
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    float length = 0;
    float xorigin = 0, yorigin = 0;
    float volume = 1.0f;
    bool fromGameData = false;
    CKeyFrameStore* messageEvents = nullptr;
    CKeyFrameStore* moments = nullptr;
    CSequenceBaseTrack* firstTrack = nullptr;
    CSequenceBaseTrack* lastTrack = nullptr;
    int32_t eventFunctionCount = 0;
    std::unordered_map<int32_t, int32_t> eventFunctions;  // event-function number -> function index
};

// The name of a sequence's event method by its number in the game data ("event_create" 0 to
// "event_async_system" 6); null for another number.
const char* Sequence_EventMethodName(int32_t number);

// The track path: the sequence objects a walk of the track tree has entered, outermost first. A path
// key is a copy of it that names one key of one track inside one nesting of sequences.
struct SequencePathKey {
    std::vector<const WZObjectBase*> objects;
    uint32_t Hash() const;
    bool operator==(const SequencePathKey& other) const { return objects == other.objects; }
};
struct SequencePathHash {
    size_t operator()(const SequencePathKey& key) const { return key.Hash(); }
};
// The path itself; only the three functions below touch it. Pushed and popped inline: every node of
// every evaluation enters it.
extern std::vector<const WZObjectBase*> g_SequencePath;
inline void SequencePath_Push(const WZObjectBase* object) { g_SequencePath.push_back(object); }
inline void SequencePath_Pop()
{
    if (!g_SequencePath.empty())
        g_SequencePath.pop_back();
}
SequencePathKey SequencePath_Copy();
// Pops what it pushed when it goes, also when the walk ends by an exception.
class SequencePathGuard {
public:
    explicit SequencePathGuard(const WZObjectBase* object) { SequencePath_Push(object); }
    ~SequencePathGuard() { SequencePath_Pop(); }
    SequencePathGuard(const SequencePathGuard&) = delete;
    SequencePathGuard& operator=(const SequencePathGuard&) = delete;
};

struct SequenceInstanceEntry {
    CInstanceTrackKey* key = nullptr;
    int32_t objectToCreate = -1;
    int32_t instanceId = -1;
    bool createdBySequence = false;
};

// One audio key's emitter and the voice playing it, started in the direction the head then moved.
struct SequenceAudioEntry {
    int32_t voice = -1;
    int32_t startDirection = 1;
    int32_t emitter = -1;
};

class TrackEvalNode;

class CSequenceInstance : public CSequenceBaseClass {
public:
    CSequenceInstance();
    ~CSequenceInstance() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    // Pause stops the head (the step still re-places a paused instance a script changed) and pauses
    // its voices; Play lets it move on and resumes them (Sequence_AudioTrack.cpp).
    void Pause();
    void Play();
    // Every voice stopped and every emitter freed, as the instance goes.
    void StopAudio();
    // An instance the collector frees stops its sounds before its weak references are cleared.
    void DropWeakRefs() override;

    int32_t id = -1;
    TrackEvalNode* firstRootNode = nullptr;
    int32_t sequenceIndex = -1;
    float headPosition = 0, previousHeadPosition = 0;
    float headDirection = 1.0f;
    float speedScale = 1.0f;
    float volume = 1.0f;
    bool paused = false, finished = false, started = false, wrapped = false;
    int32_t elementId = -1;
    std::unordered_map<SequencePathKey, SequenceInstanceEntry, SequencePathHash> instanceMap;
    std::unordered_map<SequencePathKey, SequenceAudioEntry, SequencePathHash> audioMap;
    std::unordered_map<int32_t, int32_t> particleMap;  // particle track id -> particle system
    std::unordered_map<int32_t, int32_t> particleAssetMap;  // particle track id -> its system's asset
    std::unordered_map<const void*, void*> objectMap;
};

// The evaluated state of one track of one playing instance, in a tree that mirrors the track tree.
class TrackEvalNode : public CSequenceBaseClass {
public:
    // parent is set only when the owner is itself a node.
    TrackEvalNode(CSequenceBaseTrack* track, TrackEvalNode* parent);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    // The transform from position, rotation (degrees), scale and origin.
    void RebuildMatrix();

    CSequenceBaseTrack* track;
    float matrix[16] = {};
    float lastHead = -1;
    uint8_t overrideFlags = 0;  // 1 x origin, 2 y origin, 4 image speed, 8 image index written by a script
    int32_t onceMask = 0;
    int32_t parameterMask = 0;  // bit k: a value of parameter kind k was written
    float posx = 0, posy = 0, rotation = 0, scalex = 1, scaley = 1;
    float colourMultiply[4] = {1, 1, 1, 1};
    float colourAdd[4] = {0, 0, 0, 0};
    float xorigin = 0, yorigin = 0;
    float gain = 1, pitch = 1, falloff = 0;
    float imageIndex = 0, imageSpeed = 1, integratedImageIndex = 0;
    // The kind's own data: graphic sprite, audio emitter and sound, instance id, nested sequence and
    // its id, text frame size and spacings.
    int32_t spriteIndex = -1, emitterIndex = -1, soundIndex = -1, instanceId = -1, sequenceId = -1;
    CSequence* sequence = nullptr;
    float frameSizeX = 0, frameSizeY = 0, characterSpacing = 0, lineSpacing = 0, paragraphSpacing = 0;
    // The rotation the matrix was last built for, with its cosine and sine.
    float turnedBy = 0, turnCos = 1, turnSin = 0;
    TrackEvalNode* nextSibling = nullptr;
    TrackEvalNode* parent;
    TrackEvalNode* firstChild = nullptr;
};

std::vector<WZObjectBase*> EvalNode_List(TrackEvalNode* first);

// ---- Faces (Sequence_Faces.cpp, Sequence_EvalNodeFace.cpp) ----
void Sequence_InstallFace(CSequence* sequence);
void SequenceInstance_InstallFace(CSequenceInstance* instance);
void EvalNode_InstallFace(TrackEvalNode* node);
