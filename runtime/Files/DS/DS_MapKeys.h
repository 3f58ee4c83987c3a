#pragma once
// Shared key records for the maps the runtime builds itself (event maps, extension maps): the same
// few key texts come again in every such map, so each text gets one string record, made on first
// use and kept for the run, with its map hash computed once. A value holding the record is an
// ordinary string value, since string records never change. Any thread.

#include <cstdint>

struct RefCountedString;

// The most texts shared; a text past them gets a record of its own each time.
constexpr int DS_MAP_SHARED_KEY_LIMIT = 1024;

struct DsMapKey {
    RefCountedString* record;  // holds one reference for the caller
    int32_t hash;              // DsMap_KeyHash of the text
};

// The record of the text (a null text reads as the empty one) with a new reference, and its hash.
DsMapKey DsMap_SharedKey(const char* text);
