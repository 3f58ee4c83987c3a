#include "Files/Layer/Layer_Scripts.h"

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Value/Error.h"

namespace {

CInstance* s_scriptInstance = nullptr;

bool IsMethod(const RValue& value)
{
    return value.Kind() == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind == OBJECT_KIND_METHOD;
}

// Stores the value with the proxy held as a temporary root, so a collection while the old value
// goes cannot take the proxy.
void Store(CLayer* layer, RValue* slot, const RValue& value)
{
    if (value.Kind() == VALUE_OBJECT && layer->proxy == nullptr)
        layer->proxy = new Layer_GCProxy(layer);
    if (layer->proxy == nullptr) {
        *slot = value;
        return;
    }
    GC_PushTempRoot(layer->proxy);
    *slot = value;
    GC_PopTempRoots(1);
}

bool HasScript(const RValue& value)
{
    if (value.Kind() == VALUE_OBJECT)
        return IsMethod(value);
    return value.ToInt32() >= 0;
}

}  // namespace

Layer_GCProxy::Layer_GCProxy(CLayer* owner) : WZObjectBase(0, VALUE_UNSET), layer(owner)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_CONTAINER;
    GC_AddRoot(this);
}

bool Layer_GCProxy::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    if (layer != nullptr) {
        GC_MarkValue(&layer->beginScript);
        GC_MarkValue(&layer->endScript);
        GC_MarkValue(&layer->effect);
    }
    return true;
}

void Layer_GCProxy::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void Layer_GCProxy::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

bool RValue_CheckScriptRef(const RValue& value, const char* name)
{
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return true;
    default:
        if (IsMethod(value))
            return true;
        Error_Raise("%s :: invalid script reference", name);
        return false;
    }
}

bool Layer_SetBeginScript(CLayer* layer, const RValue& value)
{
    if (layer == nullptr || !RValue_CheckScriptRef(value, "layer_script_begin"))
        return false;
    Store(layer, &layer->beginScript, value);
    return true;
}

bool Layer_SetEndScript(CLayer* layer, const RValue& value)
{
    if (layer == nullptr || !RValue_CheckScriptRef(value, "layer_script_end"))
        return false;
    Store(layer, &layer->endScript, value);
    return true;
}

void Layer_SetEffect(CLayer* layer, const RValue& value)
{
    if (layer != nullptr)
        Store(layer, &layer->effect, value);
}

bool Layer_HasBeginScript(const CLayer* layer) { return layer != nullptr && HasScript(layer->beginScript); }
bool Layer_HasEndScript(const CLayer* layer) { return layer != nullptr && HasScript(layer->endScript); }

void Layer_CopyScripts(CLayer* layer, const CLayer* stored)
{
    Store(layer, &layer->beginScript, stored->beginScript);
    Store(layer, &layer->endScript, stored->endScript);
    Store(layer, &layer->effect, stored->effect);
    if (Layer_HasBeginScript(layer) || Layer_HasEndScript(layer))
        Layer_EnsureScriptInstance();
}

void Layer_ReleaseGCProxy(CLayer* layer)
{
    if (layer == nullptr || layer->proxy == nullptr)
        return;
    layer->proxy->layer = nullptr;
    GC_RemoveRoot(layer->proxy);
    layer->proxy = nullptr;
}

CInstance* Layer_ScriptInstance() { return s_scriptInstance; }

CInstance* Layer_EnsureScriptInstance()
{
    if (s_scriptInstance == nullptr) {
        s_scriptInstance = new CInstance(0.0f, 0.0f, 0, g_Objects.internalObjectIndex, false);
        GC_AddRoot(s_scriptInstance);
    }
    return s_scriptInstance;
}

void Layer_DropScriptInstance()
{
    if (s_scriptInstance == nullptr)
        return;
    GC_RemoveRoot(s_scriptInstance);
    if (!g_GCEnabled)
        delete s_scriptInstance;
    s_scriptInstance = nullptr;
}
