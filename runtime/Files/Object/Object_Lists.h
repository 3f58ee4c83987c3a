#pragma once
// Per-event object lists: for each event type and subtype, the indexes of the objects that have
// that event, in ascending order. The per-frame event passes walk them instead of every object.

#include <cstdint>

constexpr int OBJECT_LISTS_TYPES = 15;
constexpr int OBJECT_LISTS_SUBTYPES = 256;

void ObjectLists_Build();
void ObjectLists_Free();
int ObjectLists_Count(int type, int subtype);
int32_t ObjectLists_Object(int type, int subtype, int position);
