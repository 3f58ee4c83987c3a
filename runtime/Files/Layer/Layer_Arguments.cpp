/*
 * Shared steps for functions that work on layers: choosing the room, finding the layer an argument
 * means, checking the argument count and returning ids as an array. A caller gets the room's
 * layers first and passes them to the layer lookup.
 */
#include "Files/Layer/Layer_Arguments.h"

#include "Files/Code/Arguments.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

// The result points inside the room, so it is valid only as long as the room is. It is null when
// there is neither a target room nor a current one.
RoomLayers* Layer_TargetRoom()
{
    CRoom* room = Room_Get(Layer_Globals().targetRoom);
    if (room == nullptr)
        room = g_RunRoom;
    return room != nullptr ? &room->layers : nullptr;
}

bool Layer_IsCurrentRoom(const RoomLayers* room) { return g_RunRoom != nullptr && room == &g_RunRoom->layers; }

CLayer* Layer_FromArgument(RoomLayers* room, RValue* args, int index)
{
    // A string is looked up as a name, even if it holds digits; other kinds are read as an id.
    if (args[index].Kind() == VALUE_STRING)
        return Layer_FindByName(room, RValue::GetText(&args[index]));
    return Layer_FindByID(room, WZGI32(args, index));
}

bool Layer_CountIs(int argc, int expected, const char* name, const char* ending)
{
    if (argc == expected)
        return true;
    Error_Raise("%s() - wrong number of arguments%s", name, ending);
    return false;
}

void Layer_IdArray(RValue& result, const std::vector<int32_t>& ids)
{
    result.pRefArray = Array_Create();
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    // Grown once to the full size before the elements are written; no ids give an empty array.
    if (!ids.empty())
        Array_Grow(result.pRefArray, static_cast<int>(ids.size()));
    for (size_t index = 0; index < ids.size(); ++index)
        *Array_ElementPtr(result.pRefArray, static_cast<int>(index)) = static_cast<double>(ids[index]);
}

bool Layer_FirstWithIdIs(const CLayer* layer, int32_t id, int32_t kind)
{
    // The first element with the id decides: if its kind differs, the answer is false even when a
    // later one would match.
    for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (element->id == id)
            return element->kind == kind;
    return false;
}
