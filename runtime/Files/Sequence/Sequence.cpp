#include "Files/Sequence/Sequence.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

// The methods a sequence may be given, each starting as the real -1.
constexpr const char* EVENT_METHODS[] = {"event_create", "event_destroy", "event_clean_up", "event_step",
    "event_step_begin", "event_step_end", "event_async_system", "event_broadcast_message"};

}  // namespace

std::vector<const WZObjectBase*> g_SequencePath;

const char* Sequence_EventMethodName(int32_t number)
{
    // The game data numbers the first seven; the broadcast method has no number.
    return number >= 0 && number < 7 ? EVENT_METHODS[number] : nullptr;
}

// ---- Sequences ----

// The stores are made in the body: a collection while the second is made marks the first, and finds
// the second still null.
CSequence::CSequence()
{
    objectKind = OBJECT_KIND_SEQUENCE;
    messageEvents = new CKeyFrameStore(KEY_MESSAGE_EVENT);
    GC_WriteBarrier(this, messageEvents);
    moments = new CKeyFrameStore(KEY_MOMENT);
    GC_WriteBarrier(this, moments);
    Sequence_InstallFace(this);
    for (const char* method : EVENT_METHODS)
        AddReal(method, -1.0, 0);
}

CSequence::~CSequence()
{
    if (g_GCEnabled)
        return;
    delete messageEvents;
    delete moments;
}

bool CSequence::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    Sequence_MarkChild(messageEvents);
    Sequence_MarkChild(moments);
    for (CSequenceBaseTrack* track = firstTrack; track != nullptr; track = track->next)
        Sequence_MarkChild(track);
    return true;
}

void CSequence::AddTrackFront(CSequenceBaseTrack* track)
{
    Track_PushFront(firstTrack, lastTrack, track);
    GC_WriteBarrier(this, track);
}

void CSequence::SetTracks(const std::vector<CSequenceBaseTrack*>& tracks)
{
    if (!g_GCEnabled) {
        for (CSequenceBaseTrack* track = firstTrack; track != nullptr;) {
            CSequenceBaseTrack* following = track->next;
            if (std::find(tracks.begin(), tracks.end(), track) == tracks.end())
                delete track;
            track = following;
        }
    }
    firstTrack = lastTrack = nullptr;
    for (CSequenceBaseTrack* track : tracks) {
        if (track != nullptr)
            AddTrackFront(track);
    }
}

// ---- The track path ----

uint32_t SequencePathKey::Hash() const
{
    uint32_t hash = 0;
    for (size_t k = 0; k < objects.size(); ++k) {
        const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(objects[k]));
        const uint32_t shift = (k + 7) % 32;
        hash ^= (address << (31 - shift)) | (address >> shift);
    }
    return hash & 0x7FFFFFFFu;
}

SequencePathKey SequencePath_Copy() { return SequencePathKey{g_SequencePath}; }

// ---- Playing instances ----

CSequenceInstance::CSequenceInstance() : CSequenceBaseClass(SequenceCounter::Stays)
{
    objectKind = OBJECT_KIND_SEQUENCE_INSTANCE;
    SequenceInstance_InstallFace(this);
}

CSequenceInstance::~CSequenceInstance()
{
    if (g_GCEnabled)
        return;
    for (TrackEvalNode* node = firstRootNode; node != nullptr;) {
        TrackEvalNode* following = node->nextSibling;
        delete node;
        node = following;
    }
}

bool CSequenceInstance::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    Sequence_MarkChild(SequenceManager::GetSequence(sequenceIndex));
    Sequence_MarkChild(firstRootNode);
    for (const auto& [path, entry] : instanceMap) {
        if (entry.instanceId >= 0)
            Sequence_MarkChild(Instance_FindById(entry.instanceId));
    }
    return true;
}

// ---- Evaluation nodes ----

TrackEvalNode::TrackEvalNode(CSequenceBaseTrack* evaluated, TrackEvalNode* parentNode)
    : CSequenceBaseClass(SequenceCounter::Stays), track(evaluated), parent(parentNode)
{
    objectKind = OBJECT_KIND_TRACK_EVAL_NODE;
    GC_WriteBarrier(this, track);
    GC_WriteBarrier(this, parent);
    EvalNode_InstallFace(this);
}

bool TrackEvalNode::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    Sequence_MarkChild(track);
    if (track != nullptr && track->type == TRACK_SEQUENCE)
        Sequence_MarkChild(sequence);
    Sequence_MarkChild(nextSibling);
    Sequence_MarkChild(parent);
    Sequence_MarkChild(firstChild);
    return true;
}

// Column-major: a point p becomes translate(pos) . rotate . scale . translate(-origin) p, with a
// positive rotation turning counter-clockwise on the screen (y grows downwards).
void TrackEvalNode::RebuildMatrix()
{
    // Most nodes keep their rotation from step to step: its cosine and sine are taken once for it
    // (compared bit for bit, so that -0 keeps the sign of its sine).
    if (std::bit_cast<uint32_t>(rotation) != std::bit_cast<uint32_t>(turnedBy)) {
        const float radians = rotation * static_cast<float>(M_PI / 180.0);
        turnedBy = rotation;
        turnCos = std::cos(radians);
        turnSin = std::sin(radians);
    }
    const float c = turnCos, s = turnSin;
    for (float& cell : matrix)
        cell = 0;
    matrix[0] = c * scalex;
    matrix[1] = -s * scalex;
    matrix[4] = s * scaley;
    matrix[5] = c * scaley;
    matrix[10] = 1;
    matrix[15] = 1;
    matrix[12] = posx - (matrix[0] * xorigin + matrix[4] * yorigin);
    matrix[13] = posy - (matrix[1] * xorigin + matrix[5] * yorigin);
}

std::vector<WZObjectBase*> EvalNode_List(TrackEvalNode* first)
{
    std::vector<WZObjectBase*> nodes;
    for (TrackEvalNode* node = first; node != nullptr; node = node->nextSibling)
        nodes.push_back(node);
    return nodes;
}
