/*
 * Runs one draw event over the current room: Draw_EventPass stores the view bounds, then either
 * handles a single candidate instance on its own layer or walks the visible layers from the list's
 * tail. Both ways wrap the instances in BeginLayer and EndLayer and share one EventRunner, which
 * remembers whether the target was cleared. Layer scripts run with g_EventContext describing the
 * layer, and the previous context is put back afterwards.
 */
#include "Files/Draw/Draw_Events.h"

#include <algorithm>

#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Script/Script.h"
#include "Files/Shader/EffectsManager.h"
#include "Files/Value/Struct.h"

namespace {

// Compared as a whole with INSTANCE_FLAG_VISIBLE, so one test demands the visible bit set and the
// other three clear.
constexpr uint32_t DRAWABLE_MASK
    = INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_VISIBLE | INSTANCE_FLAG_DESTROY_PENDING;

// Hidden and deactivated instances are not gone: they still count as live in SingleCandidate.
bool Gone(const CInstance* instance)
{
    return instance == nullptr || (instance->flags & (INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DESTROY_PENDING)) != 0;
}

bool Defines(const CInstance* instance, int type, int number)
{
    return instance->object != nullptr && instance->object->HasEvent(type, number);
}

// One pass's running of events, clearing first when asked.
struct EventRunner {
    int type;
    int number;
    bool clearFirst;
    bool cleared = false;

    void Perform(CInstance* instance)
    {
        // The clear waits for the first event to run, so a pass without one does not clear here
        // and returns false.
        if (clearFirst && !cleared) {
            GR_Draw_Clear(Window_GetColour());
            cleared = true;
        }
        Event_Perform(instance, instance, type, number);
    }
};

void BeginLayer(const CLayer* layer, int type, int number)
{
    Layer_RunEffectCallback(layer, Layer_EffectHost(layer), "layer_begin", type, number);
    // The shader covers both layer scripts and the instances; the effect callbacks run outside it,
    // as EndLayer takes the steps in reverse.
    if (layer->shader != -1)
        Shader_Set(layer->shader);
    Layer_RunScript(layer, layer->beginScript, type, number);
}

void EndLayer(const CLayer* layer, int type, int number)
{
    Layer_RunScript(layer, layer->endScript, type, number);
    if (layer->shader != -1)
        Shader_Set(-1);
    Layer_RunEffectCallback(layer, Layer_EffectHost(layer), "layer_end", type, number);
}

// The one live instance of the only object that defines the event, when that is how things stand;
// false when the full walk is needed. *none: no object had a live instance.
bool SingleCandidate(int type, int number, CInstance** candidate, bool* none)
{
    *candidate = nullptr;
    *none = true;
    const int count = ObjectLists_Count(type, number);
    for (int position = 0; position < count; ++position) {
        const CObject* object = Object_GetDefinition(ObjectLists_Object(type, number, position));
        if (object == nullptr)
            continue;
        auto* first = object->ownInstances.First();
        if (first == nullptr || Gone(first->item))
            continue;
        // With two objects in the list, the first live instance found already forces the full
        // walk, even if the other object has none.
        if (count > 1 || first->next != nullptr || *candidate != nullptr)
            return false;
        *candidate = first->item;
        *none = false;
    }
    // With *none still true, the caller ends the pass without running any layer's scripts.
    return true;
}

void RunOnLayer(RoomLayers* layers, CInstance* instance, EventRunner& runner)
{
    const CLayer* layer = Layer_FindByID(layers, instance->layer);
    if (layer == nullptr || !layer->visible)
        return;
    BeginLayer(layer, runner.type, runner.number);
    // Tested after BeginLayer, so an instance hidden by the begin script is not drawn; EndLayer
    // still runs.
    if ((instance->flags & DRAWABLE_MASK) == INSTANCE_FLAG_VISIBLE && Defines(instance, runner.type, runner.number)) {
        Draw_SetLayerDepth(layer);
        runner.Perform(instance);
    }
    EndLayer(layer, runner.type, runner.number);
}

}  // namespace

bool Draw_IsDrawable(const CInstance* instance) { return (instance->flags & DRAWABLE_MASK) == INSTANCE_FLAG_VISIBLE; }

void Draw_SetViewBounds(const float clip[4]) { std::copy(clip, clip + 4, Graphics_ViewState().bounds); }

void Draw_SetLayerDepth(const CLayer* layer)
{
    const LayerGlobals& globals = Layer_Globals();
    Draw_SetCurrentDepth(globals.forceDrawDepth ? globals.forcedDrawDepth : layer->depth);
}

// A depth of 20000 is stored as 16000. Whole numbers in this range are exact in a float, so
// reading one back loses nothing.
void Draw_SetCurrentDepth(int32_t depth) { Draw_State().depth = static_cast<float>(std::clamp(depth, -16000, 16000)); }

int32_t Draw_GetCurrentDepth() { return static_cast<int32_t>(Draw_State().depth); }

bool Draw_EventPass(const float clip[4], int type, int number, bool clearFirst)
{
    Draw_SetViewBounds(clip);
    CRoom* room = g_RunRoom;
    if (room == nullptr)
        return false;
    EventRunner runner{type, number, clearFirst};
    // Once the layer script instance exists the shortcuts are off, so layer scripts run even when
    // no object defines the event.
    if (Layer_ScriptInstance() == nullptr) {
        if (ObjectLists_Count(type, number) < 1)
            return false;
        CInstance* candidate = nullptr;
        bool none = true;
        if (SingleCandidate(type, number, &candidate, &none)) {
            if (!none)
                RunOnLayer(&room->layers, candidate, runner);
            return runner.cleared;
        }
    }
    for (CLayer* layer = room->layers.list.tail; layer != nullptr; layer = layer->previous) {
        if (!layer->visible)
            continue;
        BeginLayer(layer, type, number);
        Draw_SetLayerDepth(layer);
        // Instance elements must stand at the head of the list, since the walk stops at the first
        // of another kind. The next pointer is read after the event, so the element must outlive
        // it.
        for (CLayerElement* element = layer->elements.head;
             element != nullptr && element->kind == LAYER_ELEMENT_INSTANCE; element = element->next) {
            CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
            if (instance == nullptr)
                continue;
            // Ends the layer's walk rather than skipping one instance: active instances must come
            // before deactivated ones to be drawn.
            if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
                break;
            if (Draw_IsDrawable(instance) && Defines(instance, type, number))
                runner.Perform(instance);
        }
        EndLayer(layer, type, number);
    }
    return runner.cleared;
}

void Layer_RunScript(const CLayer* layer, const RValue& script, int type, int number)
{
    const bool method = script.Kind() == VALUE_OBJECT;
    const int32_t index = method ? -1 : script.ToInt32();
    // A method has no index, so only a script index can mean that nothing runs.
    if (!method && index < 0)
        return;
    const EventContext saved = g_EventContext;
    g_EventContext.object = layer->id;
    g_EventContext.type = type;
    g_EventContext.number = number;
    RValue result;
    if (method) {
        Method_CallValueOnSelf(CameraManager_ScriptInstance(), &result, &script, 0, nullptr);
    } else {
        CInstance* instance = Layer_EnsureScriptInstance();
        instance->flags |= INSTANCE_FLAG_ON_LAYER;
        instance->layer = layer->id;
        Script_Call(index, instance, instance, 0, &result, nullptr);
        // The instance is shared between layers, so it leaves this one once the script returns.
        instance->flags &= ~INSTANCE_FLAG_ON_LAYER;
        instance->layer = -1;
    }
    g_EventContext = saved;
}
