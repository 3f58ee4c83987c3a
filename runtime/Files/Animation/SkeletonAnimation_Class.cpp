/*
 * Loads a skeleton and its atlas from files or from scrambled game data, answers queries about it
 * and draws it. Both loaders go through Read and differ in the callback that gives every atlas
 * page its texture and size. The draw calls pose a CSkeletonInstance, either the one kept for a
 * game instance or a temporary one, then pass it to Render, which needs the pose already updated.
 * Textures made from files belong to the sprite; those named by texture entries do not.
 */
#include "Files/Animation/SkeletonAnimation_Class.h"

#include <cmath>
#include <cstring>

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/Skeleton_Json.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Instance/Instance.h"
#include "Files/IO/Sandbox.h"

namespace {

// A file from the save area, else the bundle; empty when in neither.
bool ReadText(const std::string& path, std::string& out)
{
    // The save area wins: if the file exists there but cannot be read, the bundle is not tried. On
    // failure the output text is left as it was.
    int size = 0;
    char* data = nullptr;
    if (LoadSave_SaveFileExists(path.c_str()))
        data = LoadSave_ReadSaveFile(path.c_str(), &size);
    else if (LoadSave_BundleFileExists(path.c_str()))
        data = LoadSave_ReadBundleFile(path.c_str(), &size);
    if (data == nullptr || size < 0) {
        MEM_FREE(data);
        return false;
    }
    // The length is passed explicitly, so binary content with zero bytes survives; page images are
    // read through here too.
    out.assign(data, static_cast<size_t>(size));
    MEM_FREE(data);
    return true;
}

template <typename Names>
void ListNames(int list, const Names& names)
{
    // The lock is held from the lookup to the last add, so the list found stays the one being
    // filled.
    DsLockGuard hold;
    CDS_List* out = g_DsLists.Get(list);
    if (out == nullptr)
        return;
    for (const std::string& name : names) {
        RValue value;
        RValue::SetString(&value, name.c_str());
        out->Add(&value);
    }
}

}  // namespace

uint64_t CSkeletonSprite::NextSerial()
{
    // Counting up before returning makes the first serial 1, so 0 is not handed out.
    static uint64_t serial = 0;
    return ++serial;
}

// Undoes the scrambling in place. The key depends only on the position, not on the text, and wraps
// to one byte: a key of 3 would be followed by 12 (3 * 4) and then 156 (12 * 13). Each text must
// be passed from its first byte, and only once.
void Skeleton_Descramble(uint8_t* text, size_t length)
{
    uint8_t key = SKELETON_TEXT_SEED;
    for (size_t i = 0; i < length; ++i) {
        text[i] = static_cast<uint8_t>(text[i] - key);
        key = static_cast<uint8_t>(key * (key + 1));
    }
}

CSkeletonSprite::~CSkeletonSprite()
{
    // The skeleton data was read against the atlas, so it goes first and the atlas after it. The
    // textures are freed last, once no page can refer to them.
    skeletonData.reset();
    atlas.reset();
    for (int texture : m_ownTextures)
        GR_Texture_Free(texture);
}

// ---- Loading ----

bool CSkeletonSprite::Read(std::string_view json, std::string_view atlasText, const skeleton::AtlasPageCallback& onPage)
{
    std::string error;
    // The callback runs while the atlas is read and can refuse a page by returning false with an
    // error text. Textures it made before a failure stay in m_ownTextures until the destructor
    // frees them.
    atlas = skeleton::Atlas::Read(atlasText, onPage, error);
    if (atlas == nullptr) {
        m_lastError = error;
        DebugConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    if (!atlas->Regions().empty()) {
        const skeleton::AtlasRegion& first = *atlas->Regions()[0];
        DebugConsole->Output("First region name: %s, x: %d, y: %d\n", first.name.c_str(), first.x, first.y);
    }
    const skeleton::AtlasPage& page = *atlas->Pages()[0];
    DebugConsole->Output("First page name: %s, size: %d, %d\n", page.name.c_str(), page.width, page.height);
    skeletonData = skeleton::ReadSkeletonJson(json, atlas.get(), error);
    if (skeletonData == nullptr) {
        m_lastError = error;
        DebugConsole->Output("Error: %s\n", error.c_str());
        // An atlas without its skeleton is dropped, so a failed read does not leave half of the
        // pair behind.
        atlas.reset();
        return false;
    }
    premultiplied = false;
    DebugConsole->Output(
        "Default skin name: %s\n", skeletonData->defaultSkin != nullptr ? skeletonData->defaultSkin->name.c_str() : "");
    return true;
}

// Splits a path into folder and bare name, since the atlas and the JSON share one base name.
// "art/hero.json" gives "art/" and "hero". The dot is searched in the name alone, so a dot in a
// folder name does no harm, and a null path counts as empty.
bool CSkeletonSprite::LoadFromFile(const char* path)
{
    const std::string whole = path != nullptr ? path : "";
    const size_t slash = whole.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : whole.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return LoadFiles(name.c_str(), folder.c_str());
}

bool CSkeletonSprite::LoadFiles(const char* name, const char* folder)
{
    // The folder must bring its own trailing slash, because the two parts are simply joined.
    const std::string base = std::string(folder) + name;
    std::string atlasText, json;
    // A pair that cannot be read is no skeleton that failed: it leaves no error.
    if (!ReadText(base + ".atlas", atlasText) || !ReadText(base + ".json", json))
        return false;
    const std::string pageFolder = folder;
    // A page image is a PNG beside the JSON; the page takes the image's size. Page names are file names
    // inside that folder: one that climbs out of it is refused.
    return Read(json, atlasText, [this, &pageFolder](skeleton::AtlasPage& page, std::string& error) {
        // Two dots anywhere in the name are enough to refuse it, so "a..b.png" is turned down as
        // well.
        if (page.name.find("..") != std::string::npos || page.name.find_first_of("/\\") == 0) {
            error = "atlas page \"" + page.name + "\" names a file outside the skeleton's folder";
            return false;
        }
        std::string image;
        int width = 0, height = 0;
        uint8_t* pixels = nullptr;
        // A file that is missing and one that does not decode both leave pixels null and share the
        // error below.
        if (ReadText(pageFolder + page.name, image))
            pixels = PNG_DecodePixels(image.data(), static_cast<int>(image.size()), &width, &height, 0);
        if (pixels == nullptr) {
            error = "atlas page \"" + page.name + "\" is not a PNG image that can be read";
            return false;
        }
        if (width > skeleton::ATLAS_PAGE_SIDE_LIMIT || height > skeleton::ATLAS_PAGE_SIDE_LIMIT) {
            MEM_FREE(pixels);
            error = "atlas page \"" + page.name + "\" is larger than " + std::to_string(skeleton::ATLAS_PAGE_SIDE_LIMIT)
                + " pixels a side";
            return false;
        }
        const int texture = GR_Texture_Create_From_Data(width, height, pixels, width * height * 4);
        // The decoded pixels are released right after the texture is made, before its result is
        // checked, so both outcomes free them.
        MEM_FREE(pixels);
        if (texture < 0) {
            error = "atlas page \"" + page.name + "\" makes no texture";
            return false;
        }
        m_ownTextures.push_back(texture);
        // The page keeps a raw pointer to this object. Holding it by unique_ptr keeps its address
        // fixed when m_pages grows.
        m_pages.push_back(std::make_unique<SkeletonPageTexture>());
        m_pages.back()->texture = texture;
        page.rendererObject = m_pages.back().get();
        page.width = width;
        page.height = height;
        return true;
    });
}

bool CSkeletonSprite::LoadFromData(std::string jsonText, std::string atlasText, const std::vector<TPAGEntry*>& entries,
    const std::vector<SkeletonPageSize>& pages)
{
    // The texts are taken by value, so descrambling changes this function's own strings and not
    // the caller's.
    Skeleton_Descramble(reinterpret_cast<uint8_t*>(jsonText.data()), jsonText.size());
    Skeleton_Descramble(reinterpret_cast<uint8_t*>(atlasText.data()), atlasText.size());
    // Counts the pages served so far. With 2 sizes and 3 entries the highest position is min(2, 3)
    // - 1 = 1, so three atlas pages take positions 0, 1 and 1.
    size_t next = 0;
    return Read(jsonText, atlasText, [&](skeleton::AtlasPage& page, std::string& error) {
        // Without this check the subtraction below would wrap around on an empty list and index
        // far outside it.
        if (pages.empty() || entries.empty()) {
            error = "the skeleton's atlas has more pages than its sprite has frames";
            return false;
        }
        // The queue stops at its last entry.
        const size_t at = std::min(next++, std::min(pages.size(), entries.size()) - 1);
        m_pages.push_back(std::make_unique<SkeletonPageTexture>());
        m_pages.back()->entry = entries[at];
        page.rendererObject = m_pages.back().get();
        page.width = pages[at].width;
        page.height = pages[at].height;
        return true;
    });
}

// ---- Queries ----

int CSkeletonSprite::GetPageCount() const { return atlas != nullptr ? static_cast<int>(atlas->Pages().size()) : 0; }

// A page number outside the atlas falls back to page 0; -1 means there is no atlas, no page or no
// texture source.
int CSkeletonSprite::GetPageTexture(int page) const
{
    if (atlas == nullptr || atlas->Pages().empty())
        return -1;
    if (page <= 0 || page >= static_cast<int>(atlas->Pages().size()))
        page = 0;
    const auto* source = static_cast<const SkeletonPageTexture*>(atlas->Pages()[size_t(page)]->rendererObject);
    return source != nullptr ? source->TextureNumber() : -1;
}

// Like the other list queries, this needs a loaded skeleton, as skeletonData is used without a
// test. The names are appended in the skeleton's order to whatever the list already holds.
void CSkeletonSprite::ListAnimations(int list) const
{
    std::vector<std::string> names;
    for (const auto& animation : skeletonData->animations)
        names.push_back(animation->name);
    ListNames(list, names);
}

void CSkeletonSprite::ListBones(int list) const
{
    std::vector<std::string> names;
    for (const skeleton::BoneData& bone : skeletonData->bones)
        names.push_back(bone.name);
    ListNames(list, names);
}

// Unlike defaultSkin, which names a single skin, this walks all skins of the data.
void CSkeletonSprite::ListSkins(int list) const
{
    std::vector<std::string> names;
    for (const auto& skin : skeletonData->skins)
        names.push_back(skin->name);
    ListNames(list, names);
}

void CSkeletonSprite::ListSlots(int list) const
{
    std::vector<std::string> names;
    for (const skeleton::SlotData& slot : skeletonData->slots)
        names.push_back(slot.name);
    ListNames(list, names);
}

// Describes each slot in a new map and appends the map's id to the list. If the list does not
// exist, the early return comes before any map is made, so none is left without an owner.
void CSkeletonSprite::SlotData(int list) const
{
    DsLockGuard hold;
    CDS_List* out = g_DsLists.Get(list);
    if (out == nullptr)
        return;
    for (const skeleton::SlotData& slot : skeletonData->slots) {
        const int id = g_DsMaps.Add(new CDS_Map());
        CDS_Map* map = g_DsMaps.Get(id);
        map->AddKeyValue("name", 0, slot.name.c_str());
        // A slot stores its bone as an index into the skeleton's bones, translated to a name here.
        map->AddKeyValue("bone", 0, skeletonData->bones[size_t(slot.bone)].name.c_str());
        map->AddKeyValue("attachment", 0, slot.attachment.empty() ? "(none)" : slot.attachment.c_str());
        const RValue value(id);
        out->Add(&value);
    }
}

// ---- Drawing ----

void CSkeletonSprite::Render(CSkeletonInstance& instance, int colour, float alpha) const
{
    if (instance.skeleton == nullptr)
        return;
    SkeletonRenderOptions options;
    options.colour = colour;
    options.alpha = alpha;
    options.premultiplied = premultiplied;
    // The blend setting is read from the draw state at each call, so a change applies from the
    // next draw on.
    options.blendModes = Draw_State().skeletonBlendModes;
    options.tint = &m_tint;
    options.clipper = &m_clipper;
    Skeleton_Render(*instance.skeleton, options, instance.scratch);
}

// Uses the game instance's own state only if that state was made for this sprite. Otherwise the
// call goes on to DrawSkeleton without an instance, which draws from a temporary state.
void CSkeletonSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle, int colour,
    float alpha, CInstance* instance)
{
    CSkeletonInstance* state = instance != nullptr ? Skeleton_GetInstance(instance) : nullptr;
    if (state == nullptr || state->Sprite() != this) {
        DrawSkeleton(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
        return;
    }
    state->Update(frame, x, y, xscale, yscale, angle, instance, nullptr);
    Render(*state, colour, alpha);
    if (state->drawCollision)
        DrawBounds(*state);
}

void CSkeletonSprite::DrawSkeleton(const char* animation, const char* skin, float frame, float x, float y,
    float xscale, float yscale, float angle, int colour, float alpha, CInstance* instance)
{
    CSkeletonInstance* state = instance != nullptr ? Skeleton_GetInstance(instance) : nullptr;
    std::unique_ptr<CSkeletonInstance> temporary;
    // A state made for another sprite has different bones and slots, so it is replaced. Clearing
    // instance also keeps the temporary state from being updated with, or drawing collision for, a
    // game instance it does not belong to.
    if (state == nullptr || state->Sprite() != this) {
        temporary = std::make_unique<CSkeletonInstance>(this);
        state = temporary.get();
        instance = nullptr;
    }
    if (state->skeleton == nullptr)
        return;
    // Remembered before any change, so that the state is marked dirty only if the animation really
    // became another one.
    const skeleton::Animation* before = state->currentAnimation;
    // Without a name the first animation shows; it is set again only when another one shows.
    const bool first = !skeletonData->animations.empty() && state->currentAnimation == skeletonData->animations[0].get();
    // Setting an animation only when it differs spares the one already playing from being set anew
    // on every draw.
    if (animation != nullptr ? std::strcmp(animation, state->GetAnimationName(0)) != 0 : !first)
        state->SetAnimation(animation, true, nullptr);
    // A null skin is passed on each time, while a named one is set only if it differs from the
    // current skin.
    if (skin == nullptr || std::strcmp(skin, state->GetSkinName()) != 0)
        state->SetSkinByName(skin);
    if (state->currentAnimation != before)
        state->MarkDirty();
    state->Update(frame, x, y, xscale, yscale, angle, instance, owner);
    Render(*state, colour, alpha);
    if (instance != nullptr && state->drawCollision)
        DrawBounds(*state);
}

// Draws the pose at a time in seconds with a state that lives for this call only, so nothing
// carries over to the next.
void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float seconds, float x, float y,
    float xscale, float yscale, float angle, int colour, float alpha)
{
    CSkeletonInstance state(this);
    if (state.skeleton == nullptr)
        return;
    state.SetAnimation(animation, true, nullptr);
    state.SetSkinByName(skin);
    // The frame and the pose both count at the game's rate, whatever the sprite's own speed.
    const float duration = state.currentAnimation != nullptr ? state.currentAnimation->duration : 0.0f;
    const float count = state.GetFrameCount(nullptr, 0);
    // Rounds to the nearest frame: 0.5 seconds of a 2 second animation with 60 frames gives
    // floor(15 + 0.5) = 15. A duration of 0 gives frame 0 instead of a division by zero.
    const float frame = duration > 0 ? std::floor(seconds / duration * count + 0.5f) : 0.0f;
    state.Update(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    Render(state, colour, alpha);
}

void CSkeletonSprite::DrawInstance(const CSkeletonInstance& source, const char* animation, const char* skin,
    float frame, float x, float y, float xscale, float yscale, float angle, int colour, float alpha)
{
    // Working on a copy lets the animation, skin and pose change without touching the source. The
    // source must have a skeleton with the same slots as this sprite, because the loop below pairs
    // them by index.
    CSkeletonInstance copy(this);
    copy.Copy(source);
    copy.SetAnimation(animation, true, nullptr);
    if (skin == nullptr || std::strcmp(skin, copy.GetSkinName()) != 0)
        copy.SetSkinByName(skin);
    copy.Update(frame, x, y, xscale, yscale, angle, nullptr, owner);
    // The attachments are matched after Update, so they have the last word before rendering. Slots
    // empty in the source are emptied here, and custom attachments are carried over; other slots
    // keep what the animation and skin gave them.
    for (size_t i = 0; i < source.skeleton->slots.size(); ++i) {
        const skeleton::Attachment* shown = source.skeleton->slots[i].attachment;
        const char* slot = copy.skeleton->slots[i].data->name.c_str();
        if (shown == nullptr)
            copy.SetAttachment(slot, nullptr, false);
        else if (copy.HasCustomAttachment(shown->name.c_str()))
            copy.SetAttachment(slot, shown->name.c_str(), true);
    }
    Render(copy, colour, alpha);
}

// Poses a temporary state only to draw its bounds; the skeleton itself is not rendered and no skin
// is chosen.
void CSkeletonSprite::DrawCollision(
    const char* animation, float frame, float x, float y, float xscale, float yscale, float angle)
{
    CSkeletonInstance state(this);
    if (state.skeleton == nullptr)
        return;
    state.SetAnimation(animation, true, nullptr);
    state.Update(frame, x, y, xscale, yscale, angle, nullptr, owner);
    DrawBounds(state);
}

// Draws the four sides of the enclosing box first, then the outline of each bounding polygon
// inside it.
void CSkeletonSprite::DrawBounds(const CSkeletonInstance& instance)
{
    const skeleton::SkeletonBounds& bounds = instance.bounds;
    GR_Draw_Line(bounds.minX, bounds.minY, bounds.minX, bounds.maxY);
    GR_Draw_Line(bounds.minX, bounds.maxY, bounds.maxX, bounds.maxY);
    GR_Draw_Line(bounds.maxX, bounds.maxY, bounds.maxX, bounds.minY);
    GR_Draw_Line(bounds.maxX, bounds.minY, bounds.minX, bounds.minY);
    for (int i = 0; i < bounds.Count(); ++i) {
        const std::vector<float>& polygon = bounds.Polygon(i);
        // Points are stored as x, y pairs, so 8 floats make 4 corners.
        const size_t count = polygon.size() / 2;
        for (size_t k = 0; k < count; ++k) {
            // The remainder closes the outline: with 4 corners, corner 3 connects back to (3 + 1)
            // % 4 = 0.
            const size_t next = (k + 1) % count;
            GR_Draw_Line(polygon[k * 2], polygon[k * 2 + 1], polygon[next * 2], polygon[next * 2 + 1]);
        }
    }
}
