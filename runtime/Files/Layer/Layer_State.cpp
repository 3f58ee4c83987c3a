#include "Files/Layer/Layer_State.h"

#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Layer/Layer_Saved.h"

namespace {

// The shortest saved layer: its 4-byte values, its name's terminator and four empty element counts.
constexpr int LAYER_BYTES = 4 * 16 + 1;

}  // namespace

void Layer_WriteState(const RoomLayers* room, IBuffer* buffer)
{
    BufferTypedWriter{buffer}.S32(room->list.count);
    for (const CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
        Layer_SaveLayer(layer, buffer);
}

bool Layer_ReadState(BufferCheckedReader& read, RoomLayers* room)
{
    for (int32_t count = read.Count(LAYER_BYTES); count > 0 && read.ok; --count) {
        if (!Layer_ReadLayer(room, read, false)) {
            read.ok = false;
            return false;
        }
    }
    return read.ok;
}
