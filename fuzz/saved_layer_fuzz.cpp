// One layer of a saved room state (Layer_ReadLayer) over the bytes as a buffer. A layer that reads is
// filed under its id with every element pointing back at it; one that does not leaves no layer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Saved.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Layer_InitPools();
    std::vector<uint8_t> bytes(data, data + size);
    IBuffer state(bytes.data(), static_cast<int>(bytes.size()), buffer_fixed, 1, false);
    RoomLayers room;
    BufferCheckedReader reader{&state};
    const bool read = Layer_ReadLayer(&room, reader, false);
    FuzzCheck(room.list.count == (read ? 1 : 0));
    if (read) {
        CLayer* layer = room.list.head;
        FuzzCheck(Layer_FindByID(&room, layer->id) == layer);
        int32_t elements = 0;
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next, ++elements)
            FuzzCheck(element->layer == layer && Layer_FindElement(&room, element->id, nullptr) == element);
        FuzzCheck(elements == layer->elements.count);
    }
    Layer_ClearRoom(&room);
    return 0;
}
