#pragma once
// The skeleton JSON reader: the text of the JSON export, with its attachments' images found by name
// (or "path") among the atlas regions. Every reference is checked as it is read: a bone's parent, a
// slot's bone, a skin's slots, a weighted vertex's bones, a mesh's triangle indices, an animation's
// bones, slots, skins, attachments and events; a failure answers null with one line saying what and
// where. The text may be at most SKELETON_JSON_TEXT_LIMIT bytes and nest at most SKELETON_JSON_DEPTH_LIMIT
// deep; the lists are capped too (SKELETON_JSON_COUNT_LIMIT entries each).
//
// Field names and defaults, where the format's description stops short, follow its samples and their plainest
// reading: bones {name, parent, length, x, y, rotation, scaleX, scaleY, shearX, shearY, transform}; slots
// {name, bone, color "rrggbbaa", dark "rrggbb", attachment, blend}; skins as an object of skins or an array
// of {name, attachments}; attachments {type, default region: region {x, y, rotation, scaleX, scaleY, width,
// height, color, path}, mesh {uvs, triangles, vertices, hull, width, height, color, path}, linkedmesh
// {parent, skin (default "default"), deform or timelines (default true), width, height, color, path},
// boundingbox {vertexCount, vertices}, clipping {end, vertexCount, vertices, color; no end: to the end of the
// draw order}, point {x, y, rotation, color}, path {closed (default false), constantSpeed (default true),
// lengths, vertexCount, vertices, color}}; events {name: {int, float, string, audio}}; animations {name:
// {bones: {bone: {rotate: [{time, angle}], translate|scale|shear: [{time, x, y}]}}, slots: {slot:
// {attachment: [{time, name}], color: [{time, color}]}}, deform: {skin: {slot: {attachment: [{time, offset,
// vertices}]}}}, drawOrder: [{time, offsets: [{slot, offset}]}], events: [{time, name, int, float,
// string}]}}; a key's curve is absent (linear), "stepped", or four numbers cx1, cy1, cx2, cy2, fractions of
// the segment. Rotation, translation and shear keys add to the setup values, scale keys multiply them.

#include <memory>
#include <string>
#include <string_view>

#include "Files/Animation/Skeleton_Data.h"

namespace skeleton {

class Atlas;

constexpr size_t SKELETON_JSON_TEXT_LIMIT = 16u << 20;
constexpr int SKELETON_JSON_DEPTH_LIMIT = 32;
constexpr size_t SKELETON_JSON_COUNT_LIMIT = 1u << 16;

std::unique_ptr<SkeletonData> ReadSkeletonJson(std::string_view text, const Atlas* atlas, std::string& error);

}  // namespace skeleton
