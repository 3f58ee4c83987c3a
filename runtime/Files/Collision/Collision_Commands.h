#pragma once
// Instance commands that find their instances by place: change or destroy what holds a point, and
// activate or deactivate by region.

#include <cstdint>

class CInstance;

// Every active instance holding the point (precise test) changes into the object.
void Instance_ChangeAtPosition(float x, float y, int32_t objectIndex, bool performEvents);
// Every active instance holding the point (precise test) is destroyed with its events.
void Instance_DestroyAtPosition(float x, float y);
// The region is [left, left + width] x [top, top + height], edges inclusive. inside true takes the
// instances touching it, false those wholly outside; an instance without a sprite is its position.
void Instance_ActivateRegion(float left, float top, float width, float height, bool inside);
void Instance_DeactivateRegion(
    CInstance* caller, float left, float top, float width, float height, bool inside, bool notMe);
