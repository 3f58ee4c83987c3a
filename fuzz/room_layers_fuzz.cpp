// The stored room layers of a room record (Layer_LoadRoomLayers): the first four bytes give the
// layer list's offset in the rest, which is the game data. Whatever loads must be consistent: every
// listed layer filed under its id, every element pointing back at its layer, counts matching the
// lists; then the room is cleared back into the pools.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Stored.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 20))
        return 0;
    uint32_t listOffset = 0;
    std::memcpy(&listOffset, data, 4);
    std::vector<uint8_t> bytes(data + 4, data + size);
    GameDataView view(bytes.data(), bytes.size());
    RoomLayers room;
    Layer_LoadRoomLayers(&room, view, listOffset);

    int32_t layers = 0;
    for (CLayer* layer = room.list.head; layer != nullptr; layer = layer->next, ++layers) {
        if (Layer_FindByID(&room, layer->id) == nullptr)
            std::abort();
        if (layer->next != nullptr && layer->next->depth < layer->depth)
            std::abort();
        int32_t elements = 0;
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next, ++elements)
            if (element->layer != layer || Layer_FindElement(&room, element->id, nullptr) != element)
                std::abort();
        if (elements != layer->elements.count)
            std::abort();
    }
    if (layers != room.list.count)
        std::abort();
    Layer_ClearRoom(&room);
    return 0;
}
