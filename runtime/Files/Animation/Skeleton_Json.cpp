/*
 * Turns the text of a skeleton file into a SkeletonData: json-c parses the text to a tree, and a
 * Reader walks that tree section by section. Bones, slots, skins, linked meshes, events and
 * animations are read in that order, because the later ones look up names in the earlier ones and
 * keep indices or pointers to what they find. Every value is checked for type and range as it is
 * read. The first failure throws a ReadError, which ReadSkeletonJson catches and turns into an
 * error text and a null result, so a half-read skeleton never reaches the caller.
 */
#include "Files/Animation/Skeleton_Json.h"

#include <json-c/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Animation/Skeleton_Atlas.h"

namespace skeleton {
namespace {

// A failure climbs out of the reader as this; its text becomes the error line.
struct ReadError {
    std::string text;
};

// Being noreturn lets functions that must return a value end in a call to this, as ParseInherit
// and ParseBlend do.
[[noreturn]] void Fail(const std::string& text) { throw ReadError{text}; }

// Null comes back for an absent key, for an object that is null or of another type, and for a JSON
// null, which json-c holds as a null pointer. The result is borrowed from the tree and must not be
// released.
json_object* Member(json_object* object, const char* key)
{
    json_object* value = nullptr;
    if (object == nullptr || !json_object_is_type(object, json_type_object)
        || !json_object_object_get_ex(object, key, &value))
        return nullptr;
    return value;
}

// Gives the fallback for an absent or null member but fails on a wrong type, so a misspelt value
// is reported rather than replaced.
float Number(json_object* object, const char* key, float fallback)
{
    json_object* value = Member(object, key);
    if (value == nullptr || json_object_is_type(value, json_type_null))
        return fallback;
    // json_object_get_double would convert a string quietly, so the type is checked first.
    if (!json_object_is_type(value, json_type_double) && !json_object_is_type(value, json_type_int))
        Fail(std::string("\"") + key + "\" is not a number");
    const double number = json_object_get_double(value);
    // The bound of 1e9 also keeps Integer's later cast within a 32-bit int, whose largest value is
    // about 2.1e9.
    if (!std::isfinite(number) || std::fabs(number) > 1e9)
        Fail(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(number);
}

int Integer(json_object* object, const char* key, int fallback)
{
    const float number = Number(object, key, static_cast<float>(fallback));
    return static_cast<int>(number);
}


// A string member; fallback when absent or null.
std::string Text(json_object* object, const char* key, const char* fallback)
{
    json_object* value = Member(object, key);
    if (value == nullptr || json_object_is_type(value, json_type_null))
        return fallback;
    if (!json_object_is_type(value, json_type_string))
        Fail(std::string("\"") + key + "\" is not a string");
    return json_object_get_string(value);
}

// A boolean member; fallback when absent or null.
bool Flag(json_object* object, const char* key, bool fallback)
{
    json_object* value = Member(object, key);
    if (value == nullptr || json_object_is_type(value, json_type_null))
        return fallback;
    if (!json_object_is_type(value, json_type_boolean))
        Fail(std::string("\"") + key + "\" is not true or false");
    return json_object_get_boolean(value) != 0;
}

// True only for a string, so a number or null under the key counts as absent here. Callers use it
// to leave a default alone when the key gives no text.
bool HasText(json_object* object, const char* key)
{
    json_object* value = Member(object, key);
    return value != nullptr && json_object_is_type(value, json_type_string);
}

// Hands the object back so that the check can be nested inside another call. A null pointer fails
// too, so an absent member needs no test of its own.
json_object* Need(json_object* object, json_type type, const std::string& what)
{
    if (object == nullptr || !json_object_is_type(object, type))
        Fail(what + (type == json_type_array ? " is not an array" : " is not an object"));
    return object;
}

// The caller must have checked that this is an array, as json_object_array_length expects one. The
// count is capped here before a vector is sized or a loop is run from it.
size_t Length(json_object* array, const std::string& what)
{
    const size_t length = json_object_array_length(array);
    if (length > SKELETON_JSON_COUNT_LIMIT)
        Fail(what + " has too many entries");
    return length;
}

// Walks an object's members in order, refusing more than the count limit.
template <typename Visit>
void EachMember(json_object* object, const std::string& what, Visit visit)
{
    Need(object, json_type_object, what);
    if (static_cast<size_t>(json_object_object_length(object)) > SKELETON_JSON_COUNT_LIMIT)
        Fail(what + " has too many entries");
    // The json-c macro declares key and value itself. A name repeated within one object arrives
    // once, with its last value, since json-c replaces the earlier entry while parsing.
    json_object_object_foreach(object, key, value) visit(std::string(key), value);
}

// Reads a whole array of numbers or fails; nothing is skipped or replaced, so the result has as
// many entries as the array and callers can rely on its size.
std::vector<float> Numbers(json_object* array, const std::string& what)
{
    Need(array, json_type_array, what);
    const size_t length = Length(array, what);
    std::vector<float> out(length);
    for (size_t i = 0; i < length; ++i) {
        json_object* item = json_object_array_get_idx(array, i);
        // A null entry fails here as well, since it is neither a double nor an int.
        if (!json_object_is_type(item, json_type_double) && !json_object_is_type(item, json_type_int))
            Fail(what + " holds something that is not a number");
        const double number = json_object_get_double(item);
        if (!std::isfinite(number) || std::fabs(number) > 1e9)
            Fail(what + " holds a number out of range");
        out[i] = static_cast<float>(number);
    }
    return out;
}

// Gives 0 to 15, or -1 for any other character, which ParseColour takes as the sign of a damaged
// colour.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" (or "rrggbb", alpha 1).
Colour ParseColour(const std::string& text, const std::string& what)
{
    if (text.size() != 8 && text.size() != 6)
        Fail(what + " is not a colour \"rrggbbaa\"");
    // Alpha starts at 1 and stays so when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            Fail(what + " is not a colour \"rrggbbaa\"");
        // Two digits make one channel: in "ff800040" the pairs are 255, 128, 0 and 64, giving
        // about 1, 0.502, 0 and 0.251.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Names are matched exactly, case included, and an unknown one fails instead of falling back to
// normal, which the caller supplies itself when the key is absent.
Inherit ParseInherit(const std::string& text)
{
    static const std::pair<const char*, Inherit> names[] = {{"normal", Inherit::Normal},
        {"onlyTranslation", Inherit::OnlyTranslation}, {"noRotationOrReflection", Inherit::NoRotationOrReflection},
        {"noScale", Inherit::NoScale}, {"noScaleOrReflection", Inherit::NoScaleOrReflection}};
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    Fail("unknown transform \"" + text + "\"");
}

BlendMode ParseBlend(const std::string& text)
{
    static const std::pair<const char*, BlendMode> names[] = {{"normal", BlendMode::Normal},
        {"additive", BlendMode::Additive}, {"multiply", BlendMode::Multiply}, {"screen", BlendMode::Screen}};
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    Fail("unknown blend mode \"" + text + "\"");
}

// Fills one SkeletonData from one tree. It borrows both the data and the atlas, and keeps two
// pieces of state between its steps: the linked meshes still waiting for their parent and the
// longest key time of the animation being read.
class Reader {
public:
    // The atlas may be null; reading then fails at the first attachment that needs a region, while
    // a skeleton without such attachments still reads.
    Reader(SkeletonData& data, const Atlas* atlas) : m_data(data), m_atlas(atlas) { }

    void Read(json_object* root)
    {
        Need(root, json_type_object, "the skeleton file");
        if (json_object* header = Member(root, "skeleton")) {
            m_data.version = Text(header, "spine", "");
            m_data.hash = Text(header, "hash", "");
            m_data.x = Number(header, "x", 0);
            m_data.y = Number(header, "y", 0);
            m_data.width = Number(header, "width", 0);
            m_data.height = Number(header, "height", 0);
        }
        // Passed on even when absent, because ReadBones reports the missing list itself; the other
        // sections are optional and are skipped when absent.
        ReadBones(Member(root, "bones"));
        if (json_object* slots = Member(root, "slots"))
            ReadSlots(slots);
        if (json_object* skins = Member(root, "skins"))
            ReadSkins(skins);
        // Must come after all the skins, as a linked mesh may name a parent in a skin further down
        // the file, and before the animations, as a deform timeline sizes its offsets by the
        // mesh's vertices, which a linked mesh gets only here.
        ResolveLinkedMeshes();
        // Events come before animations because event keys look them up by name and keep a
        // pointer. Each is held by its own unique_ptr, so that pointer stays good while the list
        // grows.
        if (json_object* events = Member(root, "events"))
            EachMember(events, "events", [&](const std::string& name, json_object* value) {
                auto event = std::make_unique<EventData>();
                event->name = name;
                event->intValue = Integer(value, "int", 0);
                event->floatValue = Number(value, "float", 0);
                event->stringValue = Text(value, "string", "");
                event->audioPath = Text(value, "audio", "");
                m_data.events.push_back(std::move(event));
            });
        if (json_object* animations = Member(root, "animations"))
            EachMember(animations, "animations",
                [&](const std::string& name, json_object* value) { ReadAnimation(name, value); });
    }

private:
    // Reads the bones in file order, and the order is the guarantee: a bone joins the list only at
    // the end of its turn, so a name lookup sees just the bones before it and each parent index is
    // smaller than the child's own.
    void ReadBones(json_object* bones)
    {
        if (bones == nullptr)
            Fail("the skeleton has no bones");
        Need(bones, json_type_array, "bones");
        const size_t count = Length(bones, "bones");
        if (count == 0)
            Fail("the skeleton has no bones");
        for (size_t i = 0; i < count; ++i) {
            json_object* entry = json_object_array_get_idx(bones, i);
            BoneData bone;
            bone.name = Text(entry, "name", "");
            bone.index = static_cast<int>(i);
            if (bone.name.empty())
                Fail("bone " + std::to_string(i) + " has no name");
            if (m_data.FindBone(bone.name) >= 0)
                Fail("bone \"" + bone.name + "\" is named twice");
            // The first bone cannot name a parent either: the list is still empty when it is
            // looked up, so the lookup fails.
            if (HasText(entry, "parent")) {
                const std::string parent = Text(entry, "parent", "");
                bone.parent = m_data.FindBone(parent);
                // Parents come first: a parent named later (or the bone itself) would be a cycle.
                if (bone.parent < 0)
                    Fail("bone \"" + bone.name + "\": parent \"" + parent
                        + "\" is missing or does not come before it (a cycle in the bone tree?)");
            } else if (i != 0) {
                // Any bone after the first must have a parent, which leaves a single root at index
                // 0.
                Fail("bone \"" + bone.name + "\" has no parent; only the first bone is the root");
            }
            bone.length = Number(entry, "length", 0);
            bone.x = Number(entry, "x", 0);
            bone.y = Number(entry, "y", 0);
            bone.rotation = Number(entry, "rotation", 0);
            bone.scaleX = Number(entry, "scaleX", 1);
            bone.scaleY = Number(entry, "scaleY", 1);
            bone.shearX = Number(entry, "shearX", 0);
            bone.shearY = Number(entry, "shearY", 0);
            bone.inherit = ParseInherit(Text(entry, "transform", "normal"));
            m_data.bones.push_back(std::move(bone));
        }
    }

    // Needs the bones already read, since each slot stores its bone as an index. The slot's place
    // in the array becomes its index and with it its setup draw order.
    void ReadSlots(json_object* slots)
    {
        Need(slots, json_type_array, "slots");
        const size_t count = Length(slots, "slots");
        for (size_t i = 0; i < count; ++i) {
            json_object* entry = json_object_array_get_idx(slots, i);
            SlotData slot;
            slot.name = Text(entry, "name", "");
            slot.index = static_cast<int>(i);
            if (slot.name.empty())
                Fail("slot " + std::to_string(i) + " has no name");
            if (m_data.FindSlot(slot.name) >= 0)
                Fail("slot \"" + slot.name + "\" is named twice");
            const std::string bone = Text(entry, "bone", "");
            slot.bone = m_data.FindBone(bone);
            if (slot.bone < 0)
                Fail("slot \"" + slot.name + "\": bone \"" + bone + "\" not found");
            if (HasText(entry, "color"))
                slot.colour = ParseColour(Text(entry, "color", ""), "slot \"" + slot.name + "\" color");
            // hasDark records that the key was there, as the dark colour alone could not tell a
            // given black from the default.
            if (HasText(entry, "dark")) {
                slot.hasDark = true;
                slot.dark = ParseColour(Text(entry, "dark", ""), "slot \"" + slot.name + "\" dark");
                // Drops any alpha given with the dark colour; only its three colour channels
                // count.
                slot.dark.a = 1;
            }
            // Kept as a name and not checked, because the skins that hold the attachments are read
            // after the slots.
            slot.attachment = Text(entry, "attachment", "");
            slot.blend = ParseBlend(Text(entry, "blend", "normal"));
            m_data.slots.push_back(std::move(slot));
        }
    }

    // Accepts both layouts: an array of objects that carry "name" and "attachments", or one object
    // whose keys are the skin names and whose values are the attachments directly.
    void ReadSkins(json_object* skins)
    {
        if (json_object_is_type(skins, json_type_array)) {
            const size_t count = Length(skins, "skins");
            for (size_t i = 0; i < count; ++i) {
                json_object* entry = json_object_array_get_idx(skins, i);
                ReadSkin(Text(entry, "name", ""), Member(entry, "attachments"));
            }
        } else {
            EachMember(skins, "skins", [&](const std::string& name, json_object* value) { ReadSkin(name, value); });
        }
        // Looked up once all skins are in. It points into a skin owned by m_data.skins and stays
        // null when no skin is called "default".
        m_data.defaultSkin = m_data.FindSkin("default");
    }

    void ReadSkin(const std::string& name, json_object* slots)
    {
        if (name.empty())
            Fail("a skin has no name");
        // Needed for the array layout, where two entries can carry the same name; lookups by skin
        // name would otherwise be ambiguous.
        if (m_data.FindSkin(name) != nullptr)
            Fail("skin \"" + name + "\" is named twice");
        auto skin = std::make_unique<Skin>();
        skin->name = name;
        // A skin without attachments is kept as an empty skin, so its name can still be found.
        if (slots != nullptr)
            EachMember(slots, "skin \"" + name + "\"", [&](const std::string& slotName, json_object* attachments) {
                const int slot = m_data.FindSlot(slotName);
                if (slot < 0)
                    Fail("skin \"" + name + "\": slot \"" + slotName + "\" not found");
                EachMember(attachments, "skin \"" + name + "\" slot \"" + slotName + "\"",
                    [&](const std::string& attachmentName, json_object* value) {
                        // Filed under the key used in the skin, which may differ from the
                        // attachment's own "name". Linked meshes and deform timelines look
                        // attachments up by this key.
                        skin->Add(slot, attachmentName, ReadAttachment(slot, attachmentName, value));
                    });
            });
        m_data.skins.push_back(std::move(skin));
    }

    // Never returns null: a missing atlas and a missing region both end in the same error. The
    // region stays owned by the atlas, so the atlas must outlive the skeleton data.
    const AtlasRegion* Region(const std::string& path, const std::string& attachment)
    {
        const AtlasRegion* region = m_atlas != nullptr ? m_atlas->FindRegion(path) : nullptr;
        if (region == nullptr)
            Fail("region \"" + path + "\" of attachment \"" + attachment + "\" not found in the atlas");
        return region;
    }

    // vertexCount (at least fewest) vertices, plain or weighted.
    void ReadPolygon(json_object* entry, VertexAttachment& attachment, const std::string& what, int fewest)
    {
        // An absent count reads as 0 and so fails the test for the fewest vertices.
        const int vertexCount = Integer(entry, "vertexCount", 0);
        if (vertexCount < fewest || vertexCount > 0xFFFF)
            Fail(what + ": needs " + std::to_string(fewest) + " or more vertices");
        ReadVertices(entry, attachment, static_cast<size_t>(vertexCount), what);
    }

    // The file does not say which layout it uses; the amount of numbers decides. Plain vertices
    // take 2 numbers each, while a weighted vertex takes at least 5 (a count and one group of
    // four), so the two cannot be confused: four vertices give 8 numbers plain and 20 or more
    // weighted.
    void ReadVertices(json_object* entry, VertexAttachment& attachment, size_t vertexCount, const std::string& what)
    {
        const std::vector<float> numbers = Numbers(Need(Member(entry, "vertices"), json_type_array, what + " vertices"),
            what + " vertices");
        // Counts the world coordinates, two per vertex in both layouts, not the numbers stored in
        // vertices.
        attachment.worldVerticesLength = static_cast<int>(vertexCount * 2);
        if (numbers.size() == vertexCount * 2) {
            attachment.vertices = numbers;
            return;
        }
        // Weighted: per vertex a bone count, then bone index, bind x, bind y, weight for each.
        size_t at = 0;
        for (size_t v = 0; v < vertexCount; ++v) {
            if (at >= numbers.size())
                Fail(what + ": weighted vertices end early");
            const int count = static_cast<int>(numbers[at++]);
            // Checks the whole vertex at once, so the loop below can read its groups of four
            // without testing the end each time.
            if (count <= 0 || count > 64 || at + size_t(count) * 4 > numbers.size())
                Fail(what + ": weighted vertex " + std::to_string(v) + " is damaged");
            attachment.bones.push_back(count);
            for (int i = 0; i < count; ++i, at += 4) {
                const int bone = static_cast<int>(numbers[at]);
                // The index came in as a float, so a fraction such as 1.5 is refused rather than
                // cut to 1.
                if (bone < 0 || bone >= static_cast<int>(m_data.bones.size()) || numbers[at] != std::floor(numbers[at]))
                    Fail(what + ": weighted vertex names bone " + std::to_string(bone) + ", which does not exist");
                attachment.bones.push_back(bone);
                // Bones and vertices grow together in the layout VertexAttachment describes. A
                // vertex on two bones uses 9 numbers of the file and adds 3 entries to bones (the
                // count and two indices) and 6 to vertices (two triples).
                attachment.vertices.insert(attachment.vertices.end(), {numbers[at + 1], numbers[at + 2], numbers[at + 3]});
            }
        }
        // Numbers left over mean that the vertex count and the list disagree, even if each vertex
        // read well by itself.
        if (at != numbers.size())
            Fail(what + ": vertices do not match the vertex count");
    }

    // A linked mesh takes its geometry from its parent once every skin is read.
    struct LinkedMesh {
        // Shared with the skin that holds the attachment, so filling it in here completes the mesh
        // the skin already lists.
        std::shared_ptr<MeshAttachment> mesh;
        std::string skin, parent, what;
        // The parent is looked up in this same slot of the named skin.
        int slot;
        bool deform;
    };

    // Works through the waiting list in passes until it is empty. With A a plain mesh, B linked to
    // A and C linked to B, a list of C, B resolves B in the first pass while C waits, and C in the
    // second.
    void ResolveLinkedMeshes()
    {
        // A parent may itself be linked: each pass resolves those whose parent is whole.
        while (!m_linked.empty()) {
            const size_t before = m_linked.size();
            for (auto link = m_linked.begin(); link != m_linked.end();) {
                const Skin* skin = m_data.FindSkin(link->skin);
                if (skin == nullptr)
                    Fail(link->what + ": skin \"" + link->skin + "\" not found");
                const Attachment* found = skin->Get(link->slot, link->parent);
                if (found == nullptr || found->kind != AttachmentKind::Mesh)
                    Fail(link->what + ": parent mesh \"" + link->parent + "\" not found");
                const auto* parent = static_cast<const MeshAttachment*>(found);
                // A parent still in the list has no geometry to copy yet. A mesh that names itself
                // is caught by the same test: it waits in every pass until the circle check below.
                const bool waiting = std::any_of(m_linked.begin(), m_linked.end(),
                    [&](const LinkedMesh& other) { return other.mesh.get() == parent; });
                if (waiting) {
                    ++link;
                    continue;
                }
                MeshAttachment& mesh = *link->mesh;
                // The geometry is copied, not shared. Width, height, colour and region stay the
                // linked mesh's own, as read from its entry.
                mesh.bones = parent->bones;
                mesh.vertices = parent->vertices;
                mesh.worldVerticesLength = parent->worldVerticesLength;
                mesh.regionUVs = parent->regionUVs;
                mesh.triangles = parent->triangles;
                mesh.hullLength = parent->hullLength;
                // Takes the parent's source, not the parent itself, so a chain leads straight to
                // the mesh whose keys count: if B follows A, then C linked to B follows A too.
                // Left null, the mesh answers only to its own deform keys.
                if (link->deform)
                    mesh.deformSource = parent->DeformSource();
                // The region was only stored when the entry was read; it is applied now that
                // regionUVs has been copied in, so the page coordinates can be worked out.
                mesh.SetRegion(mesh.region);
                // Erasing gives the next entry, which is why only the waiting branch advances the
                // iterator.
                link = m_linked.erase(link);
            }
            // Each pass must resolve at least one mesh. If none was, those left wait on one
            // another and further passes would never end.
            if (m_linked.size() == before)
                Fail(m_linked.front().what + ": linked meshes name each other in a circle");
        }
    }

    // The colour a key names, else white.
    Colour OptionalColour(json_object* entry, const std::string& what)
    {
        return HasText(entry, "color") ? ParseColour(Text(entry, "color", ""), what + " color") : Colour{};
    }

    // Builds the attachment its "type" names, a region when no type is given. Every branch returns
    // a finished attachment except the linked mesh, which is returned without geometry and queued
    // in m_linked. The slot is needed only for that queue.
    std::shared_ptr<Attachment> ReadAttachment(int slot, const std::string& name, json_object* entry)
    {
        Need(entry, json_type_object, "attachment \"" + name + "\"");
        const std::string type = Text(entry, "type", "region");
        const std::string what = "attachment \"" + name + "\"";
        const std::string attachmentName = Text(entry, "name", name.c_str());
        // Each name falls back to the one before it: for the key "arm" with neither "name" nor
        // "path" the region looked up is "arm"; with the name "arm2" it is "arm2"; a path wins
        // over both.
        const std::string path = Text(entry, "path", attachmentName.c_str());
        if (type == "region") {
            auto region = std::make_shared<RegionAttachment>();
            region->name = attachmentName;
            region->x = Number(entry, "x", 0);
            region->y = Number(entry, "y", 0);
            region->rotation = Number(entry, "rotation", 0);
            region->scaleX = Number(entry, "scaleX", 1);
            region->scaleY = Number(entry, "scaleY", 1);
            region->width = Number(entry, "width", 32);
            region->height = Number(entry, "height", 32);
            region->colour = OptionalColour(entry, what);
            region->SetRegion(Region(path, name));
            // The corner offsets are worked out last, once the placement, size and region are all
            // set.
            region->UpdateOffsets();
            return region;
        }
        if (type == "mesh") {
            auto mesh = std::make_shared<MeshAttachment>();
            mesh->name = attachmentName;
            mesh->regionUVs = Numbers(Need(Member(entry, "uvs"), json_type_array, what + " uvs"), what + " uvs");
            // The pair count is the vertex count of the mesh, and it is capped so that every
            // vertex index fits the 16-bit triangle list.
            if (mesh->regionUVs.size() % 2 != 0 || mesh->regionUVs.size() / 2 > 0xFFFF)
                Fail(what + ": uvs do not come in pairs");
            const size_t vertexCount = mesh->regionUVs.size() / 2;
            // The uvs are read before the vertices because they supply the vertex count on which
            // the choice between plain and weighted rests.
            ReadVertices(entry, *mesh, vertexCount, what);
            const std::vector<float> triangles
                = Numbers(Need(Member(entry, "triangles"), json_type_array, what + " triangles"), what + " triangles");
            if (triangles.size() % 3 != 0)
                Fail(what + ": triangles do not come in threes");
            for (float index : triangles) {
                // Tested while still a float: the cast to 16 bits below would turn a negative or
                // too large index into some other vertex without notice. For a mesh of 4 vertices
                // only 0, 1, 2 and 3 pass.
                if (index < 0 || index >= static_cast<float>(vertexCount) || index != std::floor(index))
                    Fail(what + ": a triangle names a vertex that does not exist");
                mesh->triangles.push_back(static_cast<uint16_t>(index));
            }
            mesh->hullLength = Integer(entry, "hull", 0);
            mesh->width = Number(entry, "width", 0);
            mesh->height = Number(entry, "height", 0);
            mesh->colour = OptionalColour(entry, what);
            // Comes after regionUVs is filled, since the page coordinates are made from those.
            mesh->SetRegion(Region(path, name));
            return mesh;
        }
        if (type == "linkedmesh") {
            auto mesh = std::make_shared<MeshAttachment>();
            mesh->name = attachmentName;
            mesh->width = Number(entry, "width", 0);
            mesh->height = Number(entry, "height", 0);
            mesh->colour = OptionalColour(entry, what);
            // Set directly rather than through SetRegion, as there are no regionUVs yet;
            // ResolveLinkedMeshes makes that call.
            mesh->region = Region(path, name);
            // Where the format leaves it open: the parent sits in the named skin, else the default one,
            // and the linked mesh follows the parent's deform keys unless "deform" (or the later
            // "timelines") is false.
            const bool deform = Member(entry, "timelines") != nullptr ? Flag(entry, "timelines", true)
                                                                       : Flag(entry, "deform", true);
            const std::string parent = Text(entry, "parent", "");
            if (parent.empty())
                Fail(what + ": a linked mesh names no parent");
            // The same mesh goes to the queue and to the skin. The names are kept as text because
            // the parent's skin may not have been read yet.
            m_linked.push_back({mesh, Text(entry, "skin", "default"), parent, what, slot, deform});
            return mesh;
        }
        if (type == "clipping") {
            auto clipping = std::make_shared<ClippingAttachment>();
            clipping->name = attachmentName;
            ReadPolygon(entry, *clipping, what, 3);
            // Without an end slot, endSlot keeps its -1 and the clipping runs to the end of the
            // draw order. A name that is given must exist, and can be looked up because slots are
            // read before skins.
            if (HasText(entry, "end")) {
                const std::string end = Text(entry, "end", "");
                clipping->endSlot = m_data.FindSlot(end);
                if (clipping->endSlot < 0)
                    Fail(what + ": end slot \"" + end + "\" not found");
            }
            clipping->colour = OptionalColour(entry, what);
            return clipping;
        }
        if (type == "point") {
            auto point = std::make_shared<PointAttachment>();
            point->name = attachmentName;
            point->x = Number(entry, "x", 0);
            point->y = Number(entry, "y", 0);
            point->rotation = Number(entry, "rotation", 0);
            point->colour = OptionalColour(entry, what);
            return point;
        }
        if (type == "path") {
            auto pathAttachment = std::make_shared<PathAttachment>();
            pathAttachment->name = attachmentName;
            ReadPolygon(entry, *pathAttachment, what, 2);
            pathAttachment->closed = Flag(entry, "closed", false);
            pathAttachment->constantSpeed = Flag(entry, "constantSpeed", true);
            if (json_object* lengths = Member(entry, "lengths"))
                pathAttachment->lengths = Numbers(lengths, what + " lengths");
            pathAttachment->colour = OptionalColour(entry, what);
            return pathAttachment;
        }
        if (type == "boundingbox") {
            auto box = std::make_shared<BoundingBoxAttachment>();
            box->name = attachmentName;
            // Three vertices are the fewest that enclose an area; a path, being a line, is content
            // with two.
            ReadPolygon(entry, *box, what, 3);
            return box;
        }
        Fail(what + ": unknown type \"" + type + "\"");
    }

    // ---- Animations ----

    // time and curve of one key; keys must not go back in time.
    void ReadKey(json_object* key, Timeline& timeline, const std::string& what)
    {
        // Adds exactly one time and one curve per key, which keeps both lists in step. Each caller
        // then adds the key's own value or values, so one index serves all the lists of a
        // timeline.
        Need(key, json_type_object, what + " key");
        const float time = Number(key, "time", 0);
        // Equal times are allowed, so 0, 0.5, 0.5 passes and 0.5, 0.4 fails. A key without a time
        // counts as time 0, which suits only keys at the start.
        if (time < 0 || (!timeline.times.empty() && time < timeline.times.back()))
            Fail(what + ": keys go back in time");
        timeline.times.push_back(time);
        // Starts out linear, and stays so when "curve" is absent or null.
        Curve curve;
        json_object* value = Member(key, "curve");
        if (value != nullptr && json_object_is_type(value, json_type_string)) {
            if (std::strcmp(json_object_get_string(value), "stepped") != 0)
                Fail(what + ": unknown curve \"" + json_object_get_string(value) + "\"");
            curve.kind = Curve::Kind::Stepped;
        } else if (value != nullptr && json_object_is_type(value, json_type_array)) {
            const std::vector<float> points = Numbers(value, what + " curve");
            // The two time fractions must lie within 0 to 1, so that the curve does not run
            // backwards in time. The value fractions are free, which lets a curve overshoot its
            // keys.
            if (points.size() != 4 || points[0] < 0 || points[0] > 1 || points[2] < 0 || points[2] > 1)
                Fail(what + ": a curve is four numbers with times 0 to 1");
            curve = {Curve::Kind::Bezier, points[0], points[1], points[2], points[3]};
        } else if (value != nullptr && !json_object_is_type(value, json_type_null)) {
            Fail(what + ": a curve is \"stepped\" or four numbers");
        }
        timeline.curves.push_back(curve);
        // Gathered over all timelines of the animation, so its duration is the time of its latest
        // key of any kind.
        m_duration = std::max(m_duration, time);
    }

    // Checks the list and hands its length back through count. Callers size their loops by it and
    // drop a timeline that has no keys.
    json_object* Keys(json_object* keys, const std::string& what, size_t& count)
    {
        Need(keys, json_type_array, what);
        count = Length(keys, what);
        return keys;
    }

    // Walks bone name, then timeline kind, then keys. Bone and kind must both be known, even when
    // the key list is empty.
    void ReadBoneTimelines(Animation& animation, json_object* bones)
    {
        EachMember(bones, animation.name + " bones", [&](const std::string& boneName, json_object* timelines) {
            const int bone = m_data.FindBone(boneName);
            if (bone < 0)
                Fail("animation \"" + animation.name + "\": bone \"" + boneName + "\" not found");
            EachMember(timelines, "animation \"" + animation.name + "\" bone \"" + boneName + "\"",
                [&](const std::string& kindName, json_object* keys) {
                    static const std::pair<const char*, TimelineKind> kinds[] = {{"rotate", TimelineKind::Rotate},
                        {"translate", TimelineKind::Translate}, {"scale", TimelineKind::Scale},
                        {"shear", TimelineKind::Shear}};
                    const auto* found = std::find_if(
                        std::begin(kinds), std::end(kinds), [&](const auto& kind) { return kindName == kind.first; });
                    const std::string what = "animation \"" + animation.name + "\" bone \"" + boneName + "\" " + kindName;
                    if (found == std::end(kinds))
                        Fail(what + ": unknown timeline");
                    auto timeline = std::make_unique<BoneTimeline>(found->second, bone);
                    size_t count = 0;
                    Keys(keys, what, count);
                    // An omitted component means no change: 1 for scale, which multiplies, and 0
                    // for translate and shear.
                    const float fallback = found->second == TimelineKind::Scale ? 1.0f : 0.0f;
                    for (size_t i = 0; i < count; ++i) {
                        json_object* key = json_object_array_get_idx(keys, i);
                        ReadKey(key, *timeline, what);
                        // Rotate stores one value per key and the others two, so key 3 sits at
                        // index 3 for rotate and at 6 and 7 for the rest.
                        if (found->second == TimelineKind::Rotate) {
                            timeline->values.push_back(Number(key, "angle", 0));
                        } else {
                            timeline->values.push_back(Number(key, "x", fallback));
                            timeline->values.push_back(Number(key, "y", fallback));
                        }
                    }
                    // An empty timeline is dropped, so each timeline in the animation has at least
                    // one key.
                    if (count > 0)
                        animation.timelines.push_back(std::move(timeline));
                });
        });
    }

    void ReadSlotTimelines(Animation& animation, json_object* slots)
    {
        EachMember(slots, animation.name + " slots", [&](const std::string& slotName, json_object* timelines) {
            const int slot = m_data.FindSlot(slotName);
            if (slot < 0)
                Fail("animation \"" + animation.name + "\": slot \"" + slotName + "\" not found");
            EachMember(timelines, "animation \"" + animation.name + "\" slot \"" + slotName + "\"",
                [&](const std::string& kindName, json_object* keys) {
                    const std::string what = "animation \"" + animation.name + "\" slot \"" + slotName + "\" " + kindName;
                    size_t count = 0;
                    Keys(keys, what, count);
                    // Leaves before the kind is looked at, so an empty list is ignored whatever
                    // its name.
                    if (count == 0)
                        return;
                    if (kindName == "attachment") {
                        auto timeline = std::make_unique<AttachmentTimeline>(slot);
                        for (size_t i = 0; i < count; ++i) {
                            json_object* key = json_object_array_get_idx(keys, i);
                            ReadKey(key, *timeline, what);
                            // Replaces whatever curve the key gave: there is nothing between two
                            // attachment names, so each holds until the next key.
                            timeline->curves.back() = Curve{Curve::Kind::Stepped};
                            // Tells a key that names an attachment from one that clears the slot.
                            timeline->hasName.push_back(HasText(key, "name"));
                            timeline->names.push_back(Text(key, "name", ""));
                        }
                        animation.timelines.push_back(std::move(timeline));
                    } else if (kindName == "color" || kindName == "rgba") {
                        auto timeline = std::make_unique<ColourTimeline>(slot);
                        for (size_t i = 0; i < count; ++i) {
                            json_object* key = json_object_array_get_idx(keys, i);
                            ReadKey(key, *timeline, what);
                            // The colour sits in the key under the same name as the timeline,
                            // "color" or "rgba". A key without one means opaque white.
                            timeline->colours.push_back(ParseColour(Text(key, kindName.c_str(), "ffffffff"), what));
                        }
                        animation.timelines.push_back(std::move(timeline));
                    } else {
                        Fail(what + ": unknown timeline");
                    }
                });
        });
    }

    // Walks skin, slot, attachment, then keys. The attachment is found by its key in the skin, and
    // the timeline keeps a plain pointer to it, which the skin in the data keeps alive.
    void ReadDeformTimelines(Animation& animation, json_object* deform)
    {
        EachMember(deform, animation.name + " deform", [&](const std::string& skinName, json_object* slots) {
            const Skin* skin = m_data.FindSkin(skinName);
            if (skin == nullptr)
                Fail("animation \"" + animation.name + "\": deform skin \"" + skinName + "\" not found");
            EachMember(slots, "deform", [&](const std::string& slotName, json_object* attachments) {
                const int slot = m_data.FindSlot(slotName);
                if (slot < 0)
                    Fail("animation \"" + animation.name + "\": deform slot \"" + slotName + "\" not found");
                EachMember(attachments, "deform", [&](const std::string& attachmentName, json_object* keys) {
                    const std::string what = "animation \"" + animation.name + "\" deform \"" + attachmentName + "\"";
                    // The cast gives null for a region or a point, which have no vertices, and
                    // also when the skin holds nothing under that name, so one test covers both.
                    const auto* attachment = dynamic_cast<const VertexAttachment*>(skin->Get(slot, attachmentName));
                    if (attachment == nullptr)
                        Fail(what + ": no mesh or box of that name in slot \"" + slotName + "\"");
                    auto timeline = std::make_unique<DeformTimeline>(slot, attachment);
                    size_t count = 0;
                    Keys(keys, what, count);
                    for (size_t i = 0; i < count; ++i) {
                        json_object* key = json_object_array_get_idx(keys, i);
                        ReadKey(key, *timeline, what);
                        // Each key gets a full-length list that starts at zero, so a key without
                        // "vertices" returns the attachment to its undeformed shape.
                        std::vector<float> offsets(attachment->DeformLength(), 0.0f);
                        if (json_object* vertices = Member(key, "vertices")) {
                            const std::vector<float> given = Numbers(vertices, what + " vertices");
                            const int start = Integer(key, "offset", 0);
                            // With 8 offsets in all, a start of 2 and 3 numbers fill entries 2, 3
                            // and 4 and leave the others 0; a start of 6 with 3 numbers would
                            // reach 9 and fails. The sign is tested first because the cast to
                            // size_t would make a negative start huge.
                            if (start < 0 || size_t(start) + given.size() > offsets.size())
                                Fail(what + ": vertices run past the attachment's");
                            std::copy(given.begin(), given.end(), offsets.begin() + start);
                        }
                        timeline->offsets.push_back(std::move(offsets));
                    }
                    if (count > 0)
                        animation.timelines.push_back(std::move(timeline));
                });
            });
        });
    }

    // A key lists only the slots that move, each with its offset from its setup place; the others keep
    // their setup order in the places left.
    void ReadDrawOrder(Animation& animation, json_object* keys)
    {
        const std::string what = "animation \"" + animation.name + "\" drawOrder";
        size_t count = 0;
        Keys(keys, what, count);
        auto timeline = std::make_unique<DrawOrderTimeline>();
        const int slotCount = static_cast<int>(m_data.slots.size());
        for (size_t i = 0; i < count; ++i) {
            json_object* key = json_object_array_get_idx(keys, i);
            ReadKey(key, *timeline, what);
            // Draw orders cannot be blended, so each holds until the next key whatever curve was
            // given.
            timeline->curves.back() = Curve{Curve::Kind::Stepped};
            // Stays empty when the key has no "offsets", which DrawOrderTimeline takes as the
            // setup order.
            std::vector<int> order;
            if (json_object* offsets = Member(key, "offsets")) {
                // Here -1 marks a place not yet taken.
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<bool> moved(static_cast<size_t>(slotCount), false);
                size_t changes = 0;
                Keys(offsets, what + " offsets", changes);
                for (size_t c = 0; c < changes; ++c) {
                    json_object* change = json_object_array_get_idx(offsets, c);
                    const std::string slotName = Text(change, "slot", "");
                    const int slot = m_data.FindSlot(slotName);
                    if (slot < 0)
                        Fail(what + ": slot \"" + slotName + "\" not found");
                    const int place = slot + Integer(change, "offset", 0);
                    // Refuses a place outside the order, a place another moved slot already holds,
                    // and a slot listed twice. The first two tests must precede the lookup in
                    // order, since they prove the index valid.
                    if (place < 0 || place >= slotCount || order[size_t(place)] >= 0 || moved[size_t(slot)])
                        Fail(what + ": slot \"" + slotName + "\" moves out of the order or onto another");
                    order[size_t(place)] = slot;
                    moved[size_t(slot)] = true;
                }
                // Fills the free places with the unmoved slots in rising order. With four slots
                // and slot 0 moved by 2, the order starts as -1, -1, 0, -1 and ends as 1, 2, 0, 3.
                int next = 0;
                for (int& entry : order) {
                    if (entry >= 0)
                        continue;
                    // Cannot run past the end: each moved slot took exactly one place, so there
                    // are as many unmoved slots as free places.
                    while (moved[size_t(next)])
                        ++next;
                    entry = next++;
                }
            }
            timeline->orders.push_back(std::move(order));
        }
        if (count > 0)
            animation.timelines.push_back(std::move(timeline));
    }

    void ReadEvents(Animation& animation, json_object* keys)
    {
        const std::string what = "animation \"" + animation.name + "\" events";
        size_t count = 0;
        Keys(keys, what, count);
        auto timeline = std::make_unique<EventTimeline>();
        for (size_t i = 0; i < count; ++i) {
            json_object* key = json_object_array_get_idx(keys, i);
            ReadKey(key, *timeline, what);
            const std::string name = Text(key, "name", "");
            // Every key must name a declared event, whose values then serve as defaults for what
            // the key leaves out.
            const EventData* data = m_data.FindEvent(name);
            if (data == nullptr)
                Fail(what + ": event \"" + name + "\" not found");
            Event event;
            event.data = data;
            // The time is repeated in the event itself, so a collected Event carries it without
            // its timeline.
            event.time = timeline->times.back();
            event.intValue = Integer(key, "int", data->intValue);
            event.floatValue = Number(key, "float", data->floatValue);
            // Recorded apart, because stringValue is filled from the event's default when the key
            // has no string of its own.
            event.hasString = HasText(key, "string");
            event.stringValue = Text(key, "string", data->stringValue.c_str());
            timeline->events.push_back(std::move(event));
        }
        if (count > 0) {
            // The plain pointer is taken before the move empties the unique_ptr; the timeline
            // itself stays where it is. Without keys, events remains null.
            animation.events = timeline.get();
            animation.timelines.push_back(std::move(timeline));
        }
    }

    // Each part is optional, and an animation without any keys is kept with a duration of 0. It
    // joins the data only when all its parts have been read.
    void ReadAnimation(const std::string& name, json_object* entry)
    {
        Need(entry, json_type_object, "animation \"" + name + "\"");
        if (m_data.FindAnimation(name) != nullptr)
            Fail("animation \"" + name + "\" is named twice");
        auto animation = std::make_unique<Animation>();
        animation->name = name;
        // Must be reset for each animation, or a short one would inherit the length of a longer
        // one read before it.
        m_duration = 0;
        if (json_object* bones = Member(entry, "bones"))
            ReadBoneTimelines(*animation, bones);
        if (json_object* slots = Member(entry, "slots"))
            ReadSlotTimelines(*animation, slots);
        if (json_object* deform = Member(entry, "deform"))
            ReadDeformTimelines(*animation, deform);
        if (json_object* order = Member(entry, "drawOrder"))
            ReadDrawOrder(*animation, order);
        if (json_object* events = Member(entry, "events"))
            ReadEvents(*animation, events);
        animation->duration = m_duration;
        m_data.animations.push_back(std::move(animation));
    }

    SkeletonData& m_data;
    // Borrowed, and may be null.
    const Atlas* m_atlas;
    std::vector<LinkedMesh> m_linked;
    float m_duration = 0;
};

}  // namespace

// Returns the data, or null with the reason in error; on success error is left untouched. The JSON
// tree lives only within this call, as the reader copies out the strings and numbers it keeps.
std::unique_ptr<SkeletonData> ReadSkeletonJson(std::string_view text, const Atlas* atlas, std::string& error)
{
    if (text.size() > SKELETON_JSON_TEXT_LIMIT) {
        error = "the skeleton file is larger than " + std::to_string(SKELETON_JSON_TEXT_LIMIT) + " bytes";
        return nullptr;
    }
    // The depth limit makes json-c stop with a depth error on deeply nested text; the message
    // below then names the limit.
    json_tokener* tokener = json_tokener_new_ex(SKELETON_JSON_DEPTH_LIMIT);
    if (tokener == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    json_object* root = json_tokener_parse_ex(tokener, text.data(), static_cast<int>(text.size()));
    // The end and the error code must both be fetched before the tokener is freed.
    size_t end = json_tokener_get_parse_end(tokener);
    // The tokener was given a length and cannot know that no more text follows, so for a bare
    // number or a cut-off object it asks for more. Feeding it the terminating zero byte says that
    // the text is over: the number is completed and the cut-off object becomes an error.
    if (root == nullptr && json_tokener_get_error(tokener) == json_tokener_continue) {
        root = json_tokener_parse_ex(tokener, "", 1);
        // The parse end now refers to the one-byte second call, so it is set to the end of the
        // text, all of which was consumed.
        end = text.size();
    }
    const json_tokener_error parseError = json_tokener_get_error(tokener);
    json_tokener_free(tokener);
    // White space after the JSON is fine, anything else is not. The cast to unsigned char is
    // needed because isspace is undefined for negative values.
    const bool trailing = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(end, text.size())), text.end(),
        [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; });
    if (root != nullptr && parseError == json_tokener_success && trailing) {
        error = "the skeleton file has text after its JSON";
        json_object_put(root);
        return nullptr;
    }
    // A document that is just null ends here too, since json-c gives it a null root.
    if (root == nullptr || parseError != json_tokener_success) {
        error = std::string("the skeleton file is not JSON: ") + json_tokener_error_desc(parseError)
            + (parseError == json_tokener_error_depth
                    ? " (more than " + std::to_string(SKELETON_JSON_DEPTH_LIMIT) + " levels)"
                    : std::string());
        // The root may be null here, which json_object_put accepts.
        json_object_put(root);
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    try {
        Reader(*data, atlas).Read(root);
    } catch (const ReadError& failure) {
        error = failure.text;
        // Drops whatever had been read before the failure, so the function returns null.
        data.reset();
    }
    // Reached after success and after a ReadError alike, so the tree is released either way.
    json_object_put(root);
    return data;
}

}  // namespace skeleton
