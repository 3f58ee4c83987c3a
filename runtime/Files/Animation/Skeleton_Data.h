#pragma once
// Skeleton data: the setup pose and the shared lists of a skeletal animation, read once and shared by
// every posed skeleton made from it (Skeleton_Pose.h).
//
// Layout and invariants:
// - bones: parents come before their children (the reader refuses anything else, which also rules out
//   cycles), so one pass in index order poses the whole tree; bone 0 is the root.
// - slots: in setup draw order; each names a bone by index.
// - skins own their attachments through shared pointers, so a skin built from other skins shares them.
// - angles are degrees, counter-clockwise in the data's y-up space; colours are four channels 0-1.
// - animations hold timelines that each drive one property of one bone or slot (or the draw order, or
//   the events); keys are in increasing time, times in seconds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skeleton {

class Skeleton;
struct AtlasRegion;
struct AtlasPage;

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

// Which parts of its parent's world transform a bone takes. The plain reading of "does not inherit":
// onlyTranslation takes the parent's position only; noRotationOrReflection keeps the lengths of the
// parent's axes but not their direction; noScale keeps their direction (reflection included) with unit
// lengths; noScaleOrReflection as noScale, turned back where the parent mirrors what the skeleton does not.
enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Colour colour;
    bool hasDark = false;
    Colour dark{0, 0, 0, 1};
    std::string attachment;  // setup attachment, empty for none
    BlendMode blend = BlendMode::Normal;
};

// ---- Attachments ----

enum class AttachmentKind { Region, Mesh, BoundingBox, Clipping, Point, Path };

struct Attachment {
    explicit Attachment(AttachmentKind kind) : kind(kind) { }
    virtual ~Attachment() = default;
    AttachmentKind kind;
    std::string name;
    Colour colour;
};

// A textured quad placed by its own offset, then carried by its bone.
struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentKind::Region) { }
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 32, height = 32;
    const AtlasRegion* region = nullptr;
    // The corners in bone space and their texture coordinates, in the order bottom-left, top-left,
    // top-right, bottom-right of the image.
    float offsets[8] = {};
    float uvs[8] = {};
    void SetRegion(const AtlasRegion* atlasRegion);
    void UpdateOffsets();
    void ComputeWorldVertices(const Skeleton& skeleton, int bone, float out[8]) const;
};

// Vertices either in their bone's space (unweighted: bones empty, vertices x, y pairs) or weighted:
// bones holds for each vertex its count n then n bone indices; vertices holds one bind x, bind y and
// weight triple per bone of each vertex.
struct VertexAttachment : Attachment {
    using Attachment::Attachment;
    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // twice the vertex count
    // deform: the slot's vertex offsets applied (same length as vertices), or empty.
    void ComputeWorldVertices(const Skeleton& skeleton, int slotBone, const std::vector<float>& deform, float* out)
        const;
    bool Weighted() const { return !bones.empty(); }
    // Deform offsets: one x, y pair per vertex (unweighted) or per bind position (weighted).
    size_t DeformLength() const { return Weighted() ? vertices.size() / 3 * 2 : vertices.size(); }
    // The attachment whose deform timelines move this one's vertices: a linked mesh may take its
    // parent's (null: its own).
    const VertexAttachment* deformSource = nullptr;
    const VertexAttachment* DeformSource() const { return deformSource != nullptr ? deformSource : this; }
};

// Mesh, bounding box, clipping polygon and path carry vertices.
inline bool HasVertices(AttachmentKind kind) { return kind != AttachmentKind::Region && kind != AttachmentKind::Point; }

struct MeshAttachment : VertexAttachment {
    MeshAttachment() : VertexAttachment(AttachmentKind::Mesh) { }
    std::vector<float> regionUVs;  // 0-1 inside the region, as read
    std::vector<float> uvs;        // on the page
    std::vector<uint16_t> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    const AtlasRegion* region = nullptr;
    void SetRegion(const AtlasRegion* atlasRegion);
};

struct BoundingBoxAttachment : VertexAttachment {
    BoundingBoxAttachment() : VertexAttachment(AttachmentKind::BoundingBox) { }
};

// A polygon that clips what the slots after its own draw, up to and including its end slot (the plain
// reading of "until the end slot"; -1: to the end of the draw order). It draws nothing itself.
struct ClippingAttachment : VertexAttachment {
    ClippingAttachment() : VertexAttachment(AttachmentKind::Clipping) { }
    int endSlot = -1;
};

// A place and a direction on the slot's bone, shown by its slot like any attachment; it draws nothing.
struct PointAttachment : Attachment {
    PointAttachment() : Attachment(AttachmentKind::Point) { }
    float x = 0, y = 0, rotation = 0;
};

// A curve of cubic Bezier segments through its vertices, with the length of each segment up to it. No
// path constraint reads it here (the data has none), and it draws nothing.
struct PathAttachment : VertexAttachment {
    PathAttachment() : VertexAttachment(AttachmentKind::Path) { }
    bool closed = false, constantSpeed = true;
    std::vector<float> lengths;
};

const AtlasPage* AttachmentPage(const Attachment& attachment);

// Attachments by slot and name.
struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> attachments;
    Attachment* Get(int slot, const std::string& attachment) const;
    void Add(int slot, const std::string& attachment, std::shared_ptr<Attachment> value);
    void AddSkin(const Skin& other);
};

// ---- Events ----

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;  // the key gave its own string
};

// ---- Animations ----

// How a key's segment goes to the next key: straight, held until the next key, or a cubic Bezier whose
// control points (cx1, cy1), (cx2, cy2) are fractions of the segment's time and value.
struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The fraction of the value change at this fraction of the segment's time.
    float Apply(float t) const;
};

// How a timeline's value meets the pose: over the setup value (the lowest track, whose bones start from
// the setup pose each time), or in place of the current value, in both cases weighted by alpha.
enum class MixMode { OverSetup, Replace };

enum class TimelineKind { Rotate, Translate, Scale, Shear, Attachment, Colour, Deform, DrawOrder, Event };

struct Timeline {
    explicit Timeline(TimelineKind kind) : kind(kind) { }
    virtual ~Timeline() = default;
    TimelineKind kind;
    std::vector<float> times;
    std::vector<Curve> curves;  // one per key: the segment from that key to the next
    // The key at or before time, -1 before the first.
    int KeyAt(float time) const;
    // The key before time and the curved fraction towards the next one (0 past the last key).
    float Fraction(int key, float time) const;
    virtual void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const = 0;
};

// Rotate (one value), translate, scale, shear (two values per key).
struct BoneTimeline : Timeline {
    BoneTimeline(TimelineKind kind, int bone) : Timeline(kind), bone(bone) { }
    int bone;
    std::vector<float> values;  // 1 or 2 per key
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const override;
};

struct AttachmentTimeline : Timeline {
    explicit AttachmentTimeline(int slot) : Timeline(TimelineKind::Attachment), slot(slot) { }
    int slot;
    std::vector<std::string> names;  // empty: no attachment
    std::vector<bool> hasName;
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const override;
};

struct ColourTimeline : Timeline {
    explicit ColourTimeline(int slot) : Timeline(TimelineKind::Colour), slot(slot) { }
    int slot;
    std::vector<Colour> colours;
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const override;
};

// Vertex offsets from the attachment's own vertices, for the slot while it shows that attachment.
struct DeformTimeline : Timeline {
    DeformTimeline(int slot, const VertexAttachment* attachment)
        : Timeline(TimelineKind::Deform), slot(slot), attachment(attachment)
    {
    }
    int slot;
    const VertexAttachment* attachment;
    std::vector<std::vector<float>> offsets;  // each of the attachment's deform length
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const override;
};

// Each key is a whole draw order (slot indices); an empty one means the setup order.
struct DrawOrderTimeline : Timeline {
    DrawOrderTimeline() : Timeline(TimelineKind::DrawOrder) { }
    std::vector<std::vector<int>> orders;
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const override;
};

struct EventTimeline : Timeline {
    EventTimeline() : Timeline(TimelineKind::Event) { }
    std::vector<Event> events;
    void Apply(Skeleton&, float, float, MixMode) const override { }
    // The events with from < time <= to, in key order (to below from: none).
    void Collect(float from, float to, std::vector<const Event*>& out) const;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<std::unique_ptr<Timeline>> timelines;
    const EventTimeline* events = nullptr;  // among timelines, or null
    // The time inside the animation for a track time.
    float AnimationTime(float trackTime, bool loop) const;
    void Apply(Skeleton& skeleton, float time, float alpha, MixMode boneMode) const;
};

// ---- The whole ----

struct SkeletonData {
    std::string version;
    std::string hash;
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    Skin* FindSkin(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
};

// Mix durations between pairs of animations (0 when none is set).
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : m_data(data) { }
    const SkeletonData& Data() const { return m_data; }
    // False when either animation does not exist.
    bool SetMix(const std::string& from, const std::string& to, float seconds);
    void SetMix(const Animation* from, const Animation* to, float seconds);
    float GetMix(const Animation* from, const Animation* to) const;
    const std::map<std::pair<const Animation*, const Animation*>, float>& Mixes() const { return m_mixes; }

private:
    const SkeletonData& m_data;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
};

}  // namespace skeleton
