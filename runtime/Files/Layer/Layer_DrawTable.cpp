/*
 * Holds one draw function per element kind; a kind outside the range reads as null and is ignored
 * when set.
 */
#include "Files/Layer/Layer_DrawTable.h"

namespace {

LayerElementDraw s_draws[LAYER_ELEMENT_SEQUENCE + 1] = {};

bool IsKind(int32_t kind) { return kind >= LAYER_ELEMENT_BACKGROUND && kind <= LAYER_ELEMENT_SEQUENCE; }

}  // namespace

LayerElementDraw Layer_GetElementDraw(int32_t kind) { return IsKind(kind) ? s_draws[kind] : nullptr; }

void Layer_SetElementDraw(int32_t kind, LayerElementDraw draw)
{
    if (IsKind(kind))
        s_draws[kind] = draw;
}
