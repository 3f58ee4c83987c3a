#pragma once
// Library shapes built and checked here rather than by the library, which asserts on what scripts may
// give: copies moved by a vector (a fixture bound with an offset gets a moved copy, and the template
// keeps its own shape untouched), polygons made from points, the limits of places and masses.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

// Null when the moved shape is one the library would assert on: floats far from the origin are coarse,
// so points the script kept apart may land at one place: a polygon whose moved points make no area, and
// a chain or an edge with two following points at one place, are refused as the script's own are.
std::unique_ptr<b2Shape> Physics_MovedShape(const b2Shape& shape, b2Vec2 by);

// Places and sizes the library keeps well within floats: farther from the origin than this many metres,
// its broad phase and solver overflow.
constexpr float PHYSICS_COORDINATE_LIMIT = 1.0e6f;
constexpr const char* PHYSICS_TOO_FAR = "a place farther than a million metres from the origin is refused";

// The shape placed by the transform lies within the limit.
bool Physics_ShapeIsWithinLimit(const b2Shape& shape, const b2Transform& transform);

// The body's mass stays one the library accepts once the shape of that density joins its fixtures (no
// shape: its fixtures as they are): finite, and a rotational inertia about the centre of mass above 0
// whenever there is one at all. The library asserts on anything else.
bool Physics_MassIsSound(b2Body& body, const b2Shape* added, float density);

constexpr int32_t PHYSICS_POLYGON_POINTS = 8;

// The library's polygon of the hull of the points, built here: the library's own building asserts on
// points that make no polygon, and these come from scripts. False, the polygon untouched, unless there
// are 3 to 8 points within reach whose hull has an area.
bool Physics_MakePolygon(const b2Vec2* points, int32_t count, b2PolygonShape* polygon);
bool Physics_PolygonIsSound(const b2Vec2* points, int32_t count);
