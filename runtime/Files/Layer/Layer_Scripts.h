#pragma once
// A layer's begin script, end script and effect value, the collector proxy that keeps their
// objects alive, and the one instance that script-index layer scripts run with.

#include "Files/Base/Object.h"
#include "Files/Layer/Layer_Types.h"

class CInstance;

// A root of the collector that marks its layer's three values until the layer lets it go.
class Layer_GCProxy : public WZObjectBase {
public:
    explicit Layer_GCProxy(CLayer* owner);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    CLayer* layer;
};

// Numbers and methods pass; anything else raises "<name> :: invalid script reference". False then.
bool RValue_CheckScriptRef(const RValue& value, const char* name);

// False, with the error raised, when the value is no script reference.
bool Layer_SetBeginScript(CLayer* layer, const RValue& value);
bool Layer_SetEndScript(CLayer* layer, const RValue& value);
void Layer_SetEffect(CLayer* layer, const RValue& value);
bool Layer_HasBeginScript(const CLayer* layer);
bool Layer_HasEndScript(const CLayer* layer);
// The copy of a stored layer takes its three values (and a proxy when one holds an object) and
// makes the layer script instance when it has a script.
void Layer_CopyScripts(CLayer* layer, const CLayer* stored);
// Called whenever a layer goes back to the pool: the proxy lets the layer go and leaves the roots.
void Layer_ReleaseGCProxy(CLayer* layer);

// The instance script-index layer scripts run with: made on first need, null before.
CInstance* Layer_ScriptInstance();
CInstance* Layer_EnsureScriptInstance();
// Deleted when the collector is off, else left to it.
void Layer_DropScriptInstance();
