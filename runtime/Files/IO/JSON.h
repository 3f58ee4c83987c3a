#pragma once
// Conversions between the runtime's values and JSON (json-c objects), in both forms scripts use:
// map containers with nested maps and lists, and plain values with structs and arrays.
//
// Values JSON has no form for travel as marker strings: NaN "@@nan$$", the infinities
// "@@infinity$$" and "@@-infinity$$", and a 64-bit integer that is neither in -2147483647 ..
// 2147483646 nor exactly a double as "@i64@<lower-case hex>$i64$". A container, array or struct met
// again inside itself is written as null, and so is anything nested deeper than JSON_DEPTH_LIMIT.
// JSON integers are read as 64-bit numbers and stored as reals.
//
// The container conversions take "DsMutex" for the whole conversion.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct json_object;
struct RValue;
class CDS_Map;
class CDS_List;

constexpr int JSON_DEPTH_LIMIT = 512;

// ---- Values to JSON (a new json-c object the caller puts; null stands for JSON null) ----
// Scalars are json-c's own objects. A map, list, array or struct is an object that writes a copy of
// the value when json-c prints it (plain, spaced or pretty), laid out as json-c lays out its own: print
// it before the containers it names change.
json_object* JSON_FromValue(const RValue* value);
// The same for the map with this id.
json_object* JSON_FromMap(int map);

// ---- JSON to containers ----
// A new map (or list) in the first free slot of its table, filled from the object (or array); its id.
int JSON_MapFromObject(json_object* object);
int JSON_ListFromArray(json_object* array);
void JSON_FillMap(CDS_Map* map, json_object* object);
void JSON_FillList(CDS_List* list, json_object* array);
// A scalar: booleans, numbers and integers as reals, the markers as their values, other strings as
// strings, null (and anything else) as a pointer value of 0.
void JSON_ToDsValue(json_object* object, RValue* out);
// A value with structs (class "___struct___") and arrays; JSON null as a pointer value of 0.
void JSON_ToValue(json_object* object, RValue* out);

// ---- Texts ----
// The whole text as one JSON value (white space around it allowed) into out (null for JSON null);
// false when it does not parse.
bool JSON_Parse(const char* text, size_t length, json_object** out);
// The text with every integer beyond the signed 64-bit range made a real (".0" after it), so it reads
// as the nearest real rather than clamped; none when a number is cut short (a "." or an exponent
// without digits). Strings and comments are left as they are.
std::optional<std::string> JSON_CheckNumbers(std::string_view text);
// json_decode of a text: a new map, or -1 (see JSON_Builtins.cpp).
int JSON_DecodeText(const char* text, size_t length);

// Replaces *text (a memory-manager text, freed first) with the map's JSON in json-c's spaced form;
// nothing for an id naming no map.
void DsMap_ToJSON(int map, char** text);
// Parses the text: for a map below 0 into a new map whose id is the result, else into that existing
// map with the result -1. -1 when the text does not parse to an object.
int DsMap_FromJSON(const char* json, int map);
