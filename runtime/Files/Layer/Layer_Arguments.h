#pragma once
// What every layer built-in shares: the room it works on (the target room when that names a room,
// else the current room) and how its arguments name a layer or an element. Main thread only.

#include <cstdint>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Value/Value.h"

// False, with the runtime error "<name>() - wrong number of arguments<ending>", for another count.
bool Layer_CountIs(int argc, int expected, const char* name, const char* ending = "");

// The result becomes a new array of these ids as reals.
void Layer_IdArray(RValue& result, const std::vector<int32_t>& ids);

// The target room's layers, else the current room's; null when there is no room at all.
RoomLayers* Layer_TargetRoom();
// True when the layers are those of the room that runs (elements made there are built at once).
bool Layer_IsCurrentRoom(const RoomLayers* room);

// A string names a layer (first match ignoring case, in depth order); any other kind is an id.
CLayer* Layer_FromArgument(RoomLayers* room, RValue* args, int index);

// The element of that id when it has the kind, else null (the element cache is refreshed either way).
template <typename Element>
Element* Layer_ElementOfKind(RoomLayers* room, int32_t id, int32_t kind)
{
    CLayerElement* element = Layer_FindElement(room, id, nullptr);
    return element != nullptr && element->kind == kind ? static_cast<Element*>(element) : nullptr;
}

// The element of that kind named by the int32 of the first argument in the target room, or null.
template <typename Element>
Element* Layer_ElementArgument(RValue* args, int32_t kind)
{
    return Layer_ElementOfKind<Element>(Layer_TargetRoom(), WZGI32(args, 0), kind);
}

// Walks the layer's elements from the head to the first with that id: true when it has the kind.
bool Layer_FirstWithIdIs(const CLayer* layer, int32_t id, int32_t kind);
