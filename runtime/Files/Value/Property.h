#pragma once
// Named property operations of structs: get, put, define and delete through an object's property
// hooks, with the attribute bits of each member value's flags word.
//
// Hooks: each operation takes the nearest hook along the object's prototype chain and calls it with
// the object the operation started on. Array and arguments objects (class text exactly "Array" or
// "Arguments") keep their elements in an element object held in variable slot 1: its dense slots are
// the elements and its slot count the length; names made only of decimal digits address elements.
//
// Values read out of members are counted copies: the caller owns them.

#include <cstdint>

#include "Files/Value/Value.h"

class WZObjectBase;

constexpr uint32_t PROPERTY_ENUMERABLE = 0x1;
constexpr uint32_t PROPERTY_CONFIGURABLE = 0x2;
constexpr uint32_t PROPERTY_WRITABLE = 0x4;
constexpr uint32_t PROPERTY_FLAGS_DATA = 7;    // an ordinary data member
constexpr uint32_t PROPERTY_FLAGS_METHOD = 6;  // installed methods, element stores of array objects

// Define answers.
constexpr int PROPERTY_REFUSED = 0;
constexpr int PROPERTY_DONE = 1;
constexpr int PROPERTY_REFUSED_THROW = 2;

// ---- The plain hooks ----
void Struct_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name);
int Struct_DefineOwnProperty(WZObjectBase* object, const char* name, RValue* value, bool throwOnRefusal);
// `out` becomes a bool: whether the member is gone.
void Struct_DeleteProperty(WZObjectBase* object, RValue* out, const char* name, bool strict);
// Calls the nearest get-own-property hook once; unset when there is none.
void Struct_CallGetOwnHook(WZObjectBase* object, RValue* out, const char* name);

// ---- Operations ----
// The first own property along the chain; answers its kind (unset when absent).
uint32_t JS_GetProperty(WZObjectBase* object, RValue* out, const char* name);
// As JS_GetProperty, with an accessor pair answered by its getter.
void JS_Get(WZObjectBase* object, RValue* out, const char* name);
bool JS_HasProperty(WZObjectBase* object, const char* name);
bool JS_CanPut(WZObjectBase* object, const char* name);
// Refused puts raise "NoMessage" when throwOnRefusal is set, else do nothing.
void JS_Put(WZObjectBase* object, const RValue* value, const char* name, bool throwOnRefusal);
// obj[key]: elements of array objects, members named by the key's text on other objects.
bool JS_GetIndexedValue(const RValue* objectValue, const RValue* key, RValue* out);

// ---- Array and arguments objects ----
void Arguments_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name);
void Arguments_Put(WZObjectBase* object, const RValue* value, const char* name);
void Array_Put(WZObjectBase* object, const RValue* value, const char* name);
bool ArrayObject_DefineIndex(WZObjectBase* elements, int index, const RValue* value);
