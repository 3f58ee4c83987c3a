// The nine draw operations of a sprite. Each wraps the frame number into range, skips sprites whose
// bounding sphere lies outside the view (where it culls), and hands the frame to its drawer: the
// page-entry quads for frames with entries, the texture quads otherwise; vector sprites draw their
// display lists. A frame that cannot be drawn
// prints the operation's line with the sprite's name and nothing else happens. Runs of frames
// (Sprite_FrameRun.h) draw as the first operation does.

#include <algorithm>
#include <cmath>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_FrameRun.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Value/Error.h"

// When set, Visible and SpriteFrameRun::Draw skip the sphere test. Sprite_IsVisible does not read
// it and still gives the geometric answer.
bool Draw_CullingOff = false;

namespace {

constexpr float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;
constexpr const char* NINE_SLICE_REFUSED
    = "This function can't be used to draw sprites that have nine-slice drawing enabled";

// The remainder takes the sign of the frame, so a negative one is moved up by the count: with 4
// frames, 9 gives 1 and -1 gives -1 + 4 = 3. The count must be above zero, which is why the
// operations test frameCount before they wrap.
int Wrap(int frame, int count)
{
    const int wrapped = frame % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

// Truncated toward zero (float frames of every form but Draw), then wrapped.
int WrapTruncated(float frame, int count) { return Wrap(static_cast<int>(frame), count); }

bool Visible(float x, float y, float radius)
{
    if (Draw_CullingOff)
        return true;
    // Sprites are tested at depth 0 in their own space; the world matrix is applied inside the
    // test.
    const float point[3] = {x, y, 0.0f};
    return Sprite_IsVisible(point, radius);
}

float Radians(float degrees) { return degrees * DEGREES_TO_RADIANS; }

}  // namespace

// Fetches the matrix, scale and planes anew for each call. A run of frames keeps one SpriteCulling
// instead, to spare that work.
bool Sprite_IsVisible(const float point[3], float radius) { return SpriteCulling().Contains(point, radius); }

// Matrices lie in the block as 16 floats each, and m_world points at the world one there rather
// than holding a copy.
SpriteCulling::SpriteCulling()
    : m_world(Graphics_MatrixBlock() + MATRIX_WORLD * 16), m_scale(GR_D3D_GetWorldScale()),
      m_planes(GR_D3D_GetFrustumPlanes())
{
}

bool SpriteCulling::Contains(const float point[3], float radius) const
{
    const float* m = m_world;
    // The point is a row vector, so the translation sits in elements 12 to 14.
    const float x = point[0] * m[0] + point[1] * m[4] + point[2] * m[8] + m[12];
    const float y = point[0] * m[1] + point[1] * m[5] + point[2] * m[9] + m[13];
    const float z = point[0] * m[2] + point[1] * m[6] + point[2] * m[10] + m[14];
    for (int plane = 0; plane < 6; ++plane) {
        const float* p = m_planes + plane * 4;
        // The left side is the signed distance from the plane, and the radius is scaled because
        // the point is already in world space. With radius 10 and scale 2, a distance of -20 is
        // still kept and -21 is outside. One such plane is enough to reject the sphere.
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < -(m_scale * radius))
            return false;
    }
    // A sphere near a corner of the view can pass all six planes and still be out of sight; that
    // costs a needless draw but hides nothing.
    return true;
}

// ---- Helpers of the record ----

namespace {

TPAGEntry* EntryOf(const CSprite& sprite, int frame)
{
    // The cast turns a negative frame into a huge number, so a single comparison covers both ends
    // of the list. A null result goes on to the page-entry drawer.
    return static_cast<size_t>(frame) < sprite.entries.size() ? sprite.entries[static_cast<size_t>(frame)] : nullptr;
}

int TextureOf(const CSprite& sprite, int frame)
{
    // A frame without a texture yields -1 as its id.
    return static_cast<size_t>(frame) < sprite.textureIds.size() ? sprite.textureIds[static_cast<size_t>(frame)] : -1;
}

void Report(const CSprite& sprite, const char* format)
{
    // A null pointer must not reach a %s format, so an unnamed sprite prints an empty name.
    DebugConsole->Output(format, sprite.name != nullptr ? sprite.name : "");
}

// The radius of the culling sphere at a scale.
float ScaledCullRadius(const CSprite& sprite, float xscale, float yscale)
{
    // Negative scales mirror the sprite, so the sizes are taken without sign, and the larger axis
    // wins: radius 10 at scales -3 and 2 gives 30.
    return std::fmax(std::fabs(sprite.cullRadius * xscale), std::fabs(sprite.cullRadius * yscale));
}

// The four transform-free operations draw bitmap frames only and refuse nine-slice sprites.
bool RefusedNineSlice(const CSprite& sprite)
{
    // Raises the error as a side effect, so callers put it after their frame tests: a sprite with
    // no frames returns quietly, without a message.
    if (sprite.NineSliceEnabled()) {
        Error_Raise("%s", NINE_SLICE_REFUSED);
        return true;
    }
    return false;
}

}  // namespace

// ---- The operations ----

void CSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle, int colour, float alpha)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_SPRITE_DRAW);
    // A sprite with a sequence draws nothing for a negative frame, while others wrap it round to
    // the end.
    if (frameCount <= 0 || (hasSequence && frame < 0))
        return;
    // Floors, so -0.25 becomes -1 and shows the last frame; the forms that truncate would show
    // frame 0.
    const int wrapped = Wrap(static_cast<int>(std::floor(frame)), frameCount);
    // Skeleton sprites are not culled by cullRadius and go on to their own drawer.
    if (type != SPRITE_TYPE_SKELETON && !Visible(x, y, ScaledCullRadius(*this, xscale, yscale)))
        return;
    if (type == SPRITE_TYPE_VECTOR) {
        DrawVector(wrapped, static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, xscale, yscale, angle,
            colour, alpha);
        return;
    }
    if (type == SPRITE_TYPE_SKELETON) {
        // The skeleton gets the frame as passed in, neither floored nor wrapped, and no instance.
        if (skeleton != nullptr)
            skeleton->Draw(frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
        return;
    }
    // Types other than the three handled draw nothing and print nothing.
    if (type != SPRITE_TYPE_BITMAP)
        return;
    if (NineSliceEnabled()) {
        // The nine-slice drawer takes a final size instead of scales: a 64 wide sprite at 1.5 is
        // passed as 96.
        NineSlice_Draw(*this, x, y, width * xscale, height * yscale, angle, colour, alpha, wrapped, false);
        return;
    }
    // The choice rests on the whole list, not on the frame. If the list has entries but this
    // frame's is null, the page-entry drawer gets the null and the texture is not tried.
    const bool drawn = !entries.empty()
        ? GR_TPAGEntry_Draw_Ext(EntryOf(*this, wrapped), static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y,
            xscale, yscale, Radians(angle), colour, alpha)
        : GR_Texture_Draw_Ext(TextureOf(*this, wrapped), static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y,
            xscale, yscale, Radians(angle), colour, alpha);
    if (!drawn)
        Report(*this, "Error attempting to draw sprite %s\n");
}

// Takes the same path as Draw with the values read from the instance, but image_index is
// truncated: -0.5 shows frame 0 here and the last frame in Draw. Negative frames of a sequence
// sprite are wrapped, not skipped.
void CSprite::DrawInstance(CInstance* instance)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_SPRITE_DRAW);
    if (frameCount <= 0)
        return;
    const int wrapped = WrapTruncated(instance->image_index, frameCount);
    const float xscale = instance->image_xscale, yscale = instance->image_yscale;
    if (type != SPRITE_TYPE_SKELETON && !Visible(instance->x, instance->y, ScaledCullRadius(*this, xscale, yscale)))
        return;
    const int colour = static_cast<int>(instance->image_blend);
    const float angle = instance->image_angle, alpha = instance->image_alpha;
    if (type == SPRITE_TYPE_VECTOR) {
        DrawVector(wrapped, static_cast<float>(xOrigin), static_cast<float>(yOrigin), instance->x, instance->y, xscale,
            yscale, angle, colour, alpha);
        return;
    }
    if (type == SPRITE_TYPE_SKELETON) {
        // The instance goes along with its unwrapped image_index, where Draw passes null.
        if (skeleton != nullptr)
            skeleton->Draw(
                instance->image_index, instance->x, instance->y, xscale, yscale, angle, colour, alpha, instance);
        return;
    }
    if (type != SPRITE_TYPE_BITMAP)
        return;
    if (NineSliceEnabled()) {
        NineSlice_Draw(
            *this, instance->x, instance->y, width * xscale, height * yscale, angle, colour, alpha, wrapped, false);
        return;
    }
    if (!entries.empty()) {
        // The number in each message tells the operation and the drawer apart: here 3 is the page
        // entry and 4 the texture.
        if (!GR_TPAGEntry_Draw_Ext(EntryOf(*this, wrapped), static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                instance->x, instance->y, xscale, yscale, Radians(angle), colour, alpha))
            Report(*this, "Error attempting to draw sprite (3) %s\n");
    } else if (!GR_Texture_Draw_Ext(TextureOf(*this, wrapped), static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                   instance->x, instance->y, xscale, yscale, Radians(angle), colour, alpha)) {
        Report(*this, "Error attempting to draw sprite (4) %s\n");
    }
}

void CSprite::DrawSimple(float frame, float x, float y)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_SPRITE_DRAW_SIMPLE);
    if (frameCount <= 0 || (hasSequence && frame < 0))
        return;
    // Scale is fixed at 1 in this form, so the stored radius serves unchanged.
    if (type != SPRITE_TYPE_SKELETON && !Visible(x, y, static_cast<float>(cullRadius)))
        return;
    if (type == SPRITE_TYPE_VECTOR) {
        // A colour of -1 has all bits set, so its low 24 bits are the same 0xFFFFFF the skeleton
        // call below spells out.
        DrawVector(WrapTruncated(frame, frameCount), static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, 1,
            1, 0, -1, 1.0f);
        return;
    }
    if (type == SPRITE_TYPE_SKELETON) {
        if (skeleton != nullptr)
            skeleton->Draw(frame, x, y, 1, 1, 0, 0xFFFFFF, 1.0f, nullptr);
        return;
    }
    if (type != SPRITE_TYPE_BITMAP)
        return;
    if (NineSliceEnabled()) {
        // The nine-slice drawer wraps the frame itself.
        NineSlice_Draw(*this, x, y, static_cast<float>(width), static_cast<float>(height), 0, -1, 1.0f,
            static_cast<int>(frame), false);
        return;
    }
    const int wrapped = WrapTruncated(frame, frameCount);
    // The unscaled drawers take the top left corner and know no origin, so it is subtracted first:
    // x 100 with origin 8 starts at 92.
    const float left = x - static_cast<float>(xOrigin), top = y - static_cast<float>(yOrigin);
    if (!entries.empty()) {
        if (!GR_TPAGEntry_Draw(EntryOf(*this, wrapped), left, top))
            Report(*this, "Error attempting to draw sprite (7) %s\n");
    } else if (!GR_Texture_Draw(TextureOf(*this, wrapped), left, top)) {
        Report(*this, "Error attempting to draw sprite (6) %s\n");
    }
}

void CSprite::DrawInstanceSimple(CInstance* instance)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_SPRITE_DRAW_SIMPLE);
    if (type != SPRITE_TYPE_SKELETON && !Visible(instance->x, instance->y, static_cast<float>(cullRadius)))
        return;
    // Has to stay ahead of the wrap, which divides by the count.
    if (frameCount <= 0)
        return;
    const int wrapped = WrapTruncated(instance->image_index, frameCount);
    if (type == SPRITE_TYPE_VECTOR) {
        DrawVector(wrapped, static_cast<float>(xOrigin), static_cast<float>(yOrigin), instance->x, instance->y, 1, 1, 0,
            -1, 1.0f);
        return;
    }
    if (type == SPRITE_TYPE_SKELETON) {
        if (skeleton != nullptr)
            skeleton->Draw(instance->image_index, instance->x, instance->y, 1, 1, 0, 0xFFFFFF, 1.0f, instance);
        return;
    }
    if (type != SPRITE_TYPE_BITMAP)
        return;
    if (NineSliceEnabled()) {
        NineSlice_Draw(*this, instance->x, instance->y, static_cast<float>(width), static_cast<float>(height), 0, -1,
            1.0f, wrapped, false);
        return;
    }
    const float left = instance->x - static_cast<float>(xOrigin), top = instance->y - static_cast<float>(yOrigin);
    if (!entries.empty()) {
        if (!GR_TPAGEntry_Draw(EntryOf(*this, wrapped), left, top))
            Report(*this, "Error attempting to draw sprite (9) %s\n");
    } else if (!GR_Texture_Draw(TextureOf(*this, wrapped), left, top)) {
        Report(*this, "Error attempting to draw sprite (8) %s\n");
    }
}

// Fits the whole frame into a box of w by h whose top left corner is x, y. The origin is therefore
// passed as 0, and no culling is done.
void CSprite::DrawStretched(int frame, float x, float y, float w, float h, int colour, float alpha)
{
    // The sprite's own width and height are divisors below, so zero must be turned away here along
    // with empty target sizes.
    if (frameCount <= 0 || (hasSequence && frame < 0) || w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;
    const int wrapped = Wrap(frame, frameCount);
    if (type == SPRITE_TYPE_VECTOR) {
        DrawVector(
            wrapped, 0, 0, x, y, w / static_cast<float>(width), h / static_cast<float>(height), 0, colour, alpha);
        return;
    }
    if (NineSliceEnabled()) {
        // The last argument is true in this operation alone; the other nine-slice calls pass
        // false.
        NineSlice_Draw(*this, x, y, w, h, 0, colour, alpha, wrapped, true);
        return;
    }
    // A 64 wide sprite stretched to 96 gets a scale of 1.5.
    const float xscale = w / static_cast<float>(width), yscale = h / static_cast<float>(height);
    if (!entries.empty()) {
        if (!GR_TPAGEntry_Draw_Ext(EntryOf(*this, wrapped), 0, 0, x, y, xscale, yscale, 0, colour, alpha))
            Report(*this, "Error attempting to draw sprite (10) %s\n");
    } else if (!GR_Texture_Draw_Ext(TextureOf(*this, wrapped), 0, 0, x, y, xscale, yscale, 0, colour, alpha)) {
        Report(*this, "Error attempting to draw sprite (11) %s\n");
    }
}

void CSprite::DrawGeneral(int frame, float left, float top, float w, float h, float x, float y, float xscale,
    float yscale, float angle, int c1, int c2, int c3, int c4, float alpha)
{
    // The refusal stands last because it raises an error; the tests before it return silently.
    if (frameCount <= 0 || (hasSequence && frame < 0) || RefusedNineSlice(*this))
        return;
    const int wrapped = Wrap(frame, frameCount);
    const float scaledWidth = w * xscale, scaledHeight = h * yscale;
    // This angle serves the culling sphere only; the drawers below get theirs from Radians.
    const auto radians = static_cast<float>(static_cast<double>(angle) * 3.1415927 / 180.0);
    const float c = std::cos(radians), s = std::sin(radians);
    // The centre is x, y plus half of the turned width and height edges. A part of 10 by 4 at 0, 0
    // turned by 90 degrees has cosine 0 and sine 1, which puts the centre at 2, -5: it stands 10
    // tall above the point.
    const float centreX = x + 0.5f * (scaledWidth * c + scaledHeight * s);
    const float centreY = y + 0.5f * (scaledHeight * c - scaledWidth * s);
    // Half the diagonal encloses the part at any angle, for example 5 for 6 by 8. The sprite's own
    // cullRadius would not fit, as the part has its own size and place.
    if (!Visible(centreX, centreY, 0.5f * std::sqrt(scaledWidth * scaledWidth + scaledHeight * scaledHeight)))
        return;
    if (type != SPRITE_TYPE_BITMAP)
        return;
    if (!entries.empty()) {
        if (!GR_TPAGEntry_Draw_General(
                EntryOf(*this, wrapped), left, top, w, h, x, y, xscale, yscale, Radians(angle), c1, c2, c3, c4, alpha))
            Report(*this, "Error attempting to draw sprite (14) %s\n");
    } else if (!GR_Texture_Draw_General(TextureOf(*this, wrapped), left, top, w, h, x, y, xscale, yscale,
                   Radians(angle), c1, c2, c3, c4, alpha)) {
        Report(*this, "Error attempting to draw sprite (15) %s\n");
    }
}

void CSprite::DrawPart(int frame, float left, float top, float w, float h, float x, float y, float xscale, float yscale,
    int colour, float alpha)
{
    // Other types leave without a message, but a nine-slice sprite raises its error whatever its
    // type, as that test comes first. No culling takes place.
    if (frameCount <= 0 || (hasSequence && frame < 0) || RefusedNineSlice(*this) || type != SPRITE_TYPE_BITMAP)
        return;
    const int wrapped = Wrap(frame, frameCount);
    if (!entries.empty()) {
        // The page-entry side has no call of its own for parts, so the general one is used with
        // angle 0 and the same colour at all four corners.
        if (!GR_TPAGEntry_Draw_General(EntryOf(*this, wrapped), left, top, w, h, x, y, xscale, yscale, 0, colour,
                colour, colour, colour, alpha))
            Report(*this, "Error attempting to draw sprite (12) %s\n");
    } else if (!GR_Texture_Draw_Part(
                   TextureOf(*this, wrapped), left, top, w, h, x, y, xscale, yscale, 0, colour, alpha)) {
        Report(*this, "Error attempting to draw sprite (13) %s\n");
    }
}

void CSprite::DrawPos(
    int frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int colour, float alpha)
{
    // Only sprites with page entries can be drawn by corners; those with textures alone return
    // without a message. The refusal is tested before that, so a nine-slice sprite raises its
    // error even without entries.
    if (frameCount <= 0 || (hasSequence && frame < 0) || RefusedNineSlice(*this) || entries.empty())
        return;
    const float corners[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    if (!GR_TPAGEntry_Draw_Pos(EntryOf(*this, Wrap(frame, frameCount)), corners, colour, alpha))
        Report(*this, "Error attempting to draw sprite (5) %s\n");
}

void CSprite::DrawTiled(int frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
    float areaLeft, float areaTop, float areaWidth, float areaHeight, int colour, float alpha)
{
    // No sphere test is made, since tiled copies can reach into the view when the one at x, y does
    // not.
    if (frameCount <= 0 || (hasSequence && frame < 0) || RefusedNineSlice(*this))
        return;
    const int wrapped = Wrap(frame, frameCount);
    if (type == SPRITE_TYPE_VECTOR) {
        // The area bounds matter to this drawer and to the texture one; the page-entry form does
        // not take them.
        DrawVectorTiled(
            wrapped, x, y, xscale, yscale, htiled, vtiled, areaLeft, areaTop, areaWidth, areaHeight, colour, alpha);
        return;
    }
    const auto ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    if (!entries.empty()) {
        // The page-entry form covers the current view's bounds on the tiled axes.
        if (!GR_TPAGEntry_Draw_Tiled(
                EntryOf(*this, wrapped), ox, oy, x, y, xscale, yscale, htiled, vtiled, colour, alpha))
            Report(*this, "Error attempting to draw sprite (16) %s\n");
    } else if (!GR_Texture_Draw_Tiled(TextureOf(*this, wrapped), ox, oy, x, y, xscale, yscale, htiled, vtiled, areaLeft,
                   areaTop, areaWidth, areaHeight, colour, alpha)) {
        Report(*this, "Error attempting to draw sprite (17) %s\n");
    }
}

// ---- Runs of frames ----

SpriteFrameRun::SpriteFrameRun(CSprite& sprite, float xscale, float yscale, float angle, int colour, float alpha)
    : m_sprite(sprite), m_xscale(xscale), m_yscale(yscale), m_angle(angle), m_colour(colour), m_alpha(alpha),
      m_fromEntries(sprite.frameCount > 0 && sprite.type == SPRITE_TYPE_BITMAP && !sprite.entries.empty()
          && !sprite.NineSliceEnabled())
{
    // The route is chosen once, so the sprite's type, entries and nine-slice setting must not
    // change while the run is in use. On the other route the values below stay unset, as
    // CSprite::Draw works them out for each frame.
    if (!m_fromEntries)
        return;
    m_radius = ScaledCullRadius(sprite, xscale, yscale);
    // Turn, radius and corner colours are the same for every frame of the run, so they are worked
    // out once here.
    m_turn = GR_Quad_Turn(Radians(angle), QUAD_ROTATION_THRESHOLD);
    const uint32_t* colours = GR_Draw_Corner_Colours(colour, alpha);
    // The four colours are copied so the run does not depend on what later happens behind the
    // returned pointer.
    std::copy(colours, colours + 4, m_colours);
}

void SpriteFrameRun::Draw(int frame, float x, float y)
{
    if (!m_fromEntries) {
        m_sprite.Draw(static_cast<float>(frame), x, y, m_xscale, m_yscale, m_angle, m_colour, m_alpha);
        return;
    }
    const float point[3] = {x, y, 0.0f};
    // Repeats the tests of CSprite::Draw, but against the culling data held by the run. The frame
    // count needs no test, as the constructor took this route only for a count above zero.
    if ((m_sprite.hasSequence && frame < 0) || !(Draw_CullingOff || m_culling.Contains(point, m_radius)))
        return;
    TPAGEntry* entry = EntryOf(m_sprite, Wrap(frame, m_sprite.frameCount));
    // A missing entry leaves the remembered page alone and is reported below just like a page that
    // could not be had.
    const TextureEntry* page = entry != nullptr ? Page(entry->texture) : nullptr;
    if (page == nullptr) {
        Report(m_sprite, "Error attempting to draw sprite %s\n");
        return;
    }
    GR_TPAGEntry_Emit_Ext(entry, page, static_cast<float>(m_sprite.xOrigin), static_cast<float>(m_sprite.yOrigin), x,
        y, m_xscale, m_yscale, m_turn, m_colours);
}

const TextureEntry* SpriteFrameRun::Page(int texture)
{
    // m_page is set only for a page that may be reused, so a null one forces a new request even
    // for the same texture.
    if (m_page != nullptr && texture == m_texture)
        return m_page;
    const TextureEntry* page = GR_Texture_Acquire(texture, false, false, false, true);
    // A page with an object of its own is ready without asking again; a lent one is asked for at every
    // frame, as its own may arrive meanwhile.
    m_texture = texture;
    // A page that may not be kept is still returned, so the current frame draws with it and only
    // the next one asks again.
    m_page = page != nullptr && page->object != nullptr && !page->borrowed ? page : nullptr;
    return page;
}
