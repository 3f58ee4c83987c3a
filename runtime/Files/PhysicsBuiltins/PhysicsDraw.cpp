// Drawing a world: the library's debug view, an instance's own outline and the particles as sprites.

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject.h"
#include "Files/Physics/PhysicsUnits.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Colours are packed with red in the lowest byte, then green, then blue, so 0xFF is pure red and
// 0xFF0000 pure blue.
constexpr int RED = 0xFF;
constexpr int BLUE = 0xFF0000;
// The length of a transform's axes, in metres.
constexpr float AXIS_LENGTH = 0.4f;

int PackColour(const b2Color& colour)
{
    // Takes a component from a fraction to a byte: 0.5 becomes 128 and 0.25 becomes 64, so the
    // colour (0.5, 0.25, 0) packs to 0x4080.
    const auto component = [](float value) { return static_cast<int>(value * 256.0f) & 0xFF; };
    return component(colour.r) | component(colour.g) << 8 | component(colour.b) << 16;
}

// The library's debug view in pixels, through the draw primitives.
class CPhysicsDebugRender : public b2Draw {
public:
    // The scale is metres per pixel and must not be zero; its reciprocal is kept so that the
    // drawing multiplies. A scale of 0.1 gives 10 pixels to a metre.
    explicit CPhysicsDebugRender(float scale) : m_pixels(1.0f / scale) { }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        // The modulo closes the outline: with four vertices the last edge runs from vertex 3 back
        // to vertex 0. A count of 0 draws nothing.
        for (int32 index = 0; index < count; ++index)
            Line(vertices[index], vertices[(index + 1) % count]);
    }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        // A fan around vertex 0, which fills a convex polygon: four vertices give the triangles
        // 0-1-2 and 0-2-3, and fewer than three give none.
        for (int32 index = 1; index + 1 < count; ++index) {
            GR_Draw_Triangle(vertices[0].x * m_pixels, vertices[0].y * m_pixels, vertices[index].x * m_pixels,
                vertices[index].y * m_pixels, vertices[index + 1].x * m_pixels, vertices[index + 1].y * m_pixels,
                false);
        }
    }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        Ellipse(centre, radius, true);
    }
    // The axis the library passes is left unnamed and unused, so a filled circle does not show how
    // its body is turned.
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        Ellipse(centre, radius, false);
    }
    void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        Line(from, to);
    }
    void DrawTransform(const b2Transform& transform) override
    {
        GR_Draw_Set_Colour(RED);
        // AXIS_LENGTH is in metres like the transform, so at a scale of 0.1 an axis is 4 pixels
        // long.
        Line(transform.p, transform.p + AXIS_LENGTH * transform.q.GetXAxis());
        GR_Draw_Set_Colour(BLUE);
        Line(transform.p, transform.p + AXIS_LENGTH * transform.q.GetYAxis());
    }
    void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override
    {
        GR_Draw_Set_Colour(PackColour(colour));
        // The size is a diameter in pixels while Ellipse takes a radius in metres, hence the half
        // and the division: size 4 at 10 pixels to a metre is a radius of 0.2 m, drawn as 2
        // pixels.
        Ellipse(point, size * 0.5f / m_pixels, true);
    }
    void DrawParticles(const ParticleSystem& particles)
    {
        const auto& colours = particles.Colours();
        for (int32_t index = 0; index < particles.Count(); ++index) {
            // Particle colours are bytes already, so they bypass PackColour; their alpha plays no
            // part in this view.
            GR_Draw_Set_Colour(colours[index].r | colours[index].g << 8 | colours[index].b << 16);
            Ellipse(particles.Positions()[index], particles.radius, true);
        }
    }

private:
    // Both helpers take metres and convert here alone, so callers must not scale beforehand. The
    // colour has to be set before the call, as neither helper sets one.
    void Line(b2Vec2 from, b2Vec2 to)
    {
        GR_Draw_Line(from.x * m_pixels, from.y * m_pixels, to.x * m_pixels, to.y * m_pixels);
    }
    void Ellipse(b2Vec2 centre, float radius, bool outline)
    {
        GR_Draw_Ellipse((centre.x - radius) * m_pixels, (centre.y - radius) * m_pixels, (centre.x + radius) * m_pixels,
            (centre.y + radius) * m_pixels, outline);
    }

    float m_pixels;
};

// Script flags to the library's: shapes, joints, centres of mass, boxes, contact pairs.
uint32 LibraryFlags(uint32_t flags)
{
    // Built bit by bit because the script's numbering is its own: contact pairs are 64 there, and
    // the bits 16 and 32 have no counterpart here and are ignored.
    uint32 library = 0;
    if ((flags & 1) != 0)
        library |= b2Draw::e_shapeBit;
    if ((flags & 2) != 0)
        library |= b2Draw::e_jointBit;
    if ((flags & 4) != 0)
        library |= b2Draw::e_centerOfMassBit;
    if ((flags & 8) != 0)
        library |= b2Draw::e_aabbBit;
    if ((flags & 64) != 0)
        library |= b2Draw::e_pairBit;
    return library;
}

// The counting pass and the writing pass of DrawParticleQuads both rely on this test giving the
// same answer for a particle.
bool ParticleIsDrawn(const ParticleSystem& particles, int32_t index, uint32_t typeMask, int32_t category)
{
    const uint32_t flags = particles.Flags()[index];
    // A particle without flags passes whatever the type mask is, so a mask of 0 still draws plain
    // particles. Category 0 stands for any category.
    return (flags == 0 || (flags & typeMask) != 0) && (category == 0 || particles.UserData()[index] == category);
}

}  // namespace

void CPhysicsWorld::DrawDebug(uint32_t flags)
{
    // The renderer lives on the stack, so the world must let go of it before this method returns;
    // otherwise it would keep a dangling pointer.
    CPhysicsDebugRender render(scale);
    render.SetFlags(LibraryFlags(flags));
    world.SetDebugDraw(&render);
    world.DebugDraw();
    world.SetDebugDraw(nullptr);
    // The particles are held outside the library's world, so DebugDraw does not reach them; they
    // follow the same bit as the shapes.
    if ((flags & 1) != 0)
        render.DrawParticles(particles);
}

void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage)
{
    // At scale 1 and angle 0, with the colour looked up per particle and its own alpha placed in
    // the top byte.
    DrawParticleQuads(typeMask, category, sprite, subimage, 1.0f, 1.0f, 0.0f, [&](int32_t index) {
        const ParticleColour colour = particles.Colours()[index];
        return static_cast<uint32_t>(colour.r) | static_cast<uint32_t>(colour.g) << 8
            | static_cast<uint32_t>(colour.b) << 16 | static_cast<uint32_t>(colour.a) << 24;
    });
}

void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage,
    float xscale, float yscale, float angle, int32_t colour, float alpha)
{
    // The mask keeps stray high bits of the colour out of the alpha byte. The alpha is truncated,
    // so 0.5 gives 127 (0x7F), and values outside 0 to 1 are clamped.
    const uint32_t packed = (static_cast<uint32_t>(colour) & 0xFFFFFF)
        | static_cast<uint32_t>(std::clamp(static_cast<int32_t>(alpha * 255.0f), 0, 255)) << 24;
    DrawParticleQuads(typeMask, category, sprite, subimage, xscale, yscale, Physics_DegreesToRadians(angle),
        [packed](int32_t) { return packed; });
}

template <typename ColourOf>
void CPhysicsWorld::DrawParticleQuads(uint32_t typeMask, int32_t category, int32_t sprite, int32_t subimage,
    float xscale, float yscale, float angle, ColourOf colourOf)
{
    // Works in two passes: the first counts the chosen particles, the second fills vertex blocks
    // of exactly that many quads. colourOf is called with the particle's index, once per quad.
    CSprite* drawn = Sprite_Get(sprite);
    if (drawn == nullptr || drawn->frameCount <= 0)
        return;
    // Wraps in both directions, since % keeps the sign of a negative subimage: with two frames, 3
    // gives 1, and -1 gives (-1 + 2) % 2 = 1.
    const int32_t frame = ((subimage % drawn->frameCount) + drawn->frameCount) % drawn->frameCount;
    // The entry list can be shorter than frameCount, so the index is checked against the list as
    // well.
    TPAGEntry* entry = static_cast<size_t>(frame) < drawn->entries.size() ? drawn->entries[frame] : nullptr;
    PageEntryQuad quad;
    // The box relative to a particle, with origin, frame offset and scale worked in, is the same
    // for every particle and so is made once.
    if (!GR_TPAGEntry_Quad(
            entry, static_cast<float>(drawn->xOrigin), static_cast<float>(drawn->yOrigin), xscale, yscale, &quad))
        return;
    int32_t left = 0;
    // The count has to be known first, because a block is allocated at its full size before any of
    // its quads is written.
    for (int32_t index = 0; index < particles.Count(); ++index)
        left += ParticleIsDrawn(particles, index, typeMask, category);
    const QuadTurn turn = GR_Quad_Turn(angle, QUAD_ROTATION_THRESHOLD);
    // As many whole quads as the batch takes at once, until every particle drawn has its quad.
    int32_t index = 0;
    while (left > 0) {
        // The integer division leaves no quad split between two blocks. Ten particles more than
        // one block holds make a full block and then one of ten quads.
        const int32_t quads = std::min(left, BATCH_VERTEX_LIMIT / QUAD_VERTICES);
        auto* vertices = static_cast<uint8_t*>(Graphics::AllocVertices(
            PRIMITIVE_TRIANGLE_LIST, quad.texture, VERTEX_FORMAT_TEXTURED, quads * QUAD_VERTICES));
        // Blocks filled before a failed allocation stay in the batch; the remaining particles are
        // not drawn.
        if (vertices == nullptr)
            return;
        // index carries on from one block to the next and also moves past particles that are not
        // drawn, while written counts quads. No check against Count() is needed as long as the
        // particles do not change between the passes, since left came from the same test.
        for (int32_t written = 0; written < quads; ++index) {
            if (!ParticleIsDrawn(particles, index, typeMask, category))
                continue;
            // Positions are in metres; dividing by the scale gives pixels, so 5 m at 0.1 is 50.
            const b2Vec2 place = (1.0f / scale) * particles.Positions()[index];
            float corners[8];
            GR_Quad_PlaceTurned(place.x, place.y, quad.box, turn.sine, turn.cosine, corners);
            const uint32_t colour = colourOf(index);
            const uint32_t colours[4] = {colour, colour, colour, colour};
            // The vertex format doubles as the size of a vertex in bytes, so quad n starts n *
            // QUAD_VERTICES vertices into the block.
            GR_Quad_Write(vertices + static_cast<size_t>(written) * QUAD_VERTICES * VERTEX_FORMAT_TEXTURED, corners,
                quad.u0, quad.v0, quad.u1, quad.v1, colours);
            ++written;
        }
        left -= quads;
    }
}

void CPhysicsObject::DebugDraw(float metresToPixels) const
{
    // Sets no colour of its own: the outline and the joints appear in the current draw colour.
    // Fixtures that are neither circles nor polygons leave no mark.
    const b2Vec2 origin = body->GetPosition();
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetType() == b2Shape::e_circle) {
            const float radius = fixture->GetShape()->m_radius;
            GR_Draw_Ellipse((origin.x - radius) * metresToPixels, (origin.y - radius) * metresToPixels,
                (origin.x + radius) * metresToPixels, (origin.y + radius) * metresToPixels, true);
        } else if (fixture->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
            for (int32 index = 0; index < polygon->m_count; ++index) {
                // Polygon vertices are local to the body; GetWorldPoint applies its position and
                // rotation before the change to pixels.
                const b2Vec2 from = body->GetWorldPoint(polygon->m_vertices[index]);
                const b2Vec2 to = body->GetWorldPoint(polygon->m_vertices[(index + 1) % polygon->m_count]);
                GR_Draw_Line(
                    from.x * metresToPixels, from.y * metresToPixels, to.x * metresToPixels, to.y * metresToPixels);
            }
        }
    }
    DebugDrawJoints(metresToPixels);
}

void CPhysicsObject::DebugDrawJoints(float metresToPixels) const
{
    auto line = [&](b2Vec2 from, b2Vec2 to) {
        GR_Draw_Line(from.x * metresToPixels, from.y * metresToPixels, to.x * metresToPixels, to.y * metresToPixels);
    };
    // The library lists a joint with both bodies it connects, so when both instances draw
    // themselves the joint is drawn twice.
    for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) {
        b2Joint* joint = edge->joint;
        const CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint);
        // A joint without a record has no kind to choose a drawing by and is passed over.
        if (record == nullptr)
            continue;
        switch (record->kind) {
        case PhysicsJointKind::Revolute: {
            // A cross whose arms are offset in pixels after the conversion, so it stays the same
            // size at any scale: an anchor at (100, 50) is crossed between 98 and 102, 48 and 52.
            const float ax = joint->GetAnchorA().x * metresToPixels, ay = joint->GetAnchorA().y * metresToPixels;
            GR_Draw_Line(ax - 2.0f, ay - 2.0f, ax + 2.0f, ay + 2.0f);
            GR_Draw_Line(ax - 2.0f, ay + 2.0f, ax + 2.0f, ay - 2.0f);
            break;
        }
        case PhysicsJointKind::Prismatic:
            line(joint->GetAnchorA(), body->GetPosition());
            break;
        case PhysicsJointKind::Distance:
            line(joint->GetAnchorA(), joint->GetAnchorB());
            break;
        case PhysicsJointKind::Pulley: {
            // The cast relies on the record's kind agreeing with the library's joint type. Of the
            // two hanging ropes only the one on this body's side is drawn, plus the stretch
            // between the ground anchors.
            auto* pulley = static_cast<b2PulleyJoint*>(joint);
            if (joint->GetBodyA() == body)
                line(pulley->GetAnchorA(), pulley->GetGroundAnchorA());
            else
                line(pulley->GetAnchorB(), pulley->GetGroundAnchorB());
            line(pulley->GetGroundAnchorA(), pulley->GetGroundAnchorB());
            break;
        }
        default:
            break;
        }
    }
}
