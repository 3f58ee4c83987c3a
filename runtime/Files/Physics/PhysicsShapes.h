#pragma once
// Copies of library shapes moved by a vector: a fixture bound with an offset gets a moved copy, and the
// template keeps its own shape untouched.

#include <box2d/box2d.h>

#include <memory>

std::unique_ptr<b2Shape> Physics_MovedShape(const b2Shape& shape, b2Vec2 by);
