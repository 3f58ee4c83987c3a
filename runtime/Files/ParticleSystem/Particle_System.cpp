/*
 * Holds the global table of particle systems and keeps each system's layer element in step with
 * the current room. The link runs both ways: the system stores its element's id, the element
 * stores the system's index. Depth changes are queued, and ParticleSystem_ApplyDepthChanges later
 * swaps the old element for a new one at the new depth. ParticleSystem_RoomEnd has to run while
 * the old room is still current and ParticleSystem_RoomStart once the new one is, because both
 * reach the room through g_RunRoom.
 */
#include "Files/ParticleSystem/Particle_System.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

namespace {

// A destroyed system leaves a null slot, so the indices of the others do not shift.
std::vector<std::unique_ptr<CParticleSystem>> s_systems;
// Systems waiting for a new element. An index may outlast its system here, so it is looked up
// again when the queue is worked off.
std::vector<int32_t> s_depthChanges;
// Per system index, the name of the layer a persistent system left at the last room end.
std::vector<std::optional<std::string>> s_savedLayerNames;

bool UsesLayers() { return Layer_Globals().usesLayers; }

RoomLayers* CurrentRoom() { return g_RunRoom != nullptr ? &g_RunRoom->layers : nullptr; }

int32_t LayerDepth(float depth) { return Particle_IntegerPart(depth); }

CLayerParticleElement* NewElement(int32_t system)
{
    CLayerParticleElement* element = Layer_Pools().particles.Take();
    element->system = system;
    return element;
}

// The element's id once linked; an element that could not be linked goes back to its pool.
int32_t Placed(CLayerParticleElement* element, int32_t id)
{
    if (id == -1)
        Layer_ReturnElement(element);
    return id;
}

// A new element of the system on a dynamic layer of that depth in the current room.
int32_t AddAtDepth(int32_t system, int32_t depth)
{
    CLayerParticleElement* element = NewElement(system);
    return Placed(element, Layer_AddElementAtDepth(CurrentRoom(), depth, element, true));
}

// Forgotten before it is deleted: an element the system deletes itself is not one the layers took.
void DeleteElement(CParticleSystem& system)
{
    // With the id already -1, a ParticleSystem_ElementFreed call for the old id no longer matches
    // and returns without queueing a replacement.
    const int32_t elementId = system.elementId;
    system.elementId = -1;
    if (elementId != -1)
        Layer_DeleteElement(CurrentRoom(), elementId, true, false);
}

CLayer* ElementLayer(const CParticleSystem& system)
{
    CLayer* layer = nullptr;
    // An id whose element is not found in the current room counts as having no layer.
    if (system.elementId == -1 || Layer_FindElement(CurrentRoom(), system.elementId, &layer) == nullptr)
        return nullptr;
    return layer;
}

// Needs an index whose slot is filled, which both callers check. The element and diesWithRoom are
// left alone, so a cleared system keeps its place and its lifetime.
void ResetAt(int32_t index)
{
    ParticleEmitter_DestroyAll(index);
    CParticleSystem& system = *s_systems[static_cast<size_t>(index)];
    system.oldToNew = true;
    system.depth = 0;
    system.x = system.y = 0;
    system.automaticUpdate = system.automaticDraw = true;
}

// The layer named by id in the target room, when that room exists; the target room goes out.
CLayer* TargetLayer(int32_t layerId, RoomLayers** room)
{
    *room = Layer_TargetRoom();
    return Layer_FindByID(*room, layerId);
}

}  // namespace

int32_t ParticleSystem_Create(int32_t layerId, bool persistent)
{
    if (!UsesLayers())
        return -1;
    // The element is placed before the system exists, so a failed placement returns without using
    // up a slot. Its system stays -1 until ParticleSystem_Add writes the index.
    CLayerParticleElement* element = NewElement(-1);
    if (layerId == -1) {
        if (Layer_AddElementAtDepth(CurrentRoom(), 0, element, true) == -1) {
            // No room to place it in: the system waits for the next room start to get an element.
            Layer_ReturnElement(element);
            element = nullptr;
        }
    } else {
        RoomLayers* room = nullptr;
        CLayer* layer = TargetLayer(layerId, &room);
        if (layer == nullptr) {
            Layer_ReturnElement(element);
            return -1;
        }
        // The element has to live in the current room. When the target room is another one, the
        // layer only proves that the id exists, and the system starts on a dynamic layer at depth
        // 0.
        const int32_t id = Layer_IsCurrentRoom(room) ? Layer_AddElement(room, layer, element)
                                                     : Layer_AddElementAtDepth(CurrentRoom(), 0, element, true);
        if (Placed(element, id) == -1)
            return -1;
    }
    return ParticleSystem_Add(layerId, persistent, element);
}

int32_t ParticleSystem_Add(int32_t layerId, bool persistent, CLayerParticleElement* element)
{
    // The lowest empty slot is taken before the table grows: with 0 and 2 in use, the new index is
    // 1.
    auto free = std::find(s_systems.begin(), s_systems.end(), nullptr);
    if (free == s_systems.end())
        free = s_systems.insert(s_systems.end(), nullptr);
    *free = std::make_unique<CParticleSystem>();
    const auto index = static_cast<int32_t>(free - s_systems.begin());
    ParticleSystem_Clear(index, false);
    CParticleSystem& system = **free;
    system.diesWithRoom = !persistent;
    if (UsesLayers() && element != nullptr) {
        element->system = index;
        system.elementId = element->id;
        // Without a named layer the depth stays at the 0 that the clear has set.
        if (layerId != -1 && element->layer != nullptr)
            system.depth = static_cast<float>(element->layer->depth);
    }
    return index;
}

CParticleSystem* ParticleSystem_Get(int32_t system)
{
    // Null stands for an index outside the table as well as for an emptied slot, so callers need
    // one test. The pointer survives growth of the table, since the table holds pointers to the
    // systems, but not the system's destruction.
    if (system < 0 || static_cast<size_t>(system) >= s_systems.size())
        return nullptr;
    return s_systems[static_cast<size_t>(system)].get();
}

bool ParticleSystem_Exists(int32_t system) { return ParticleSystem_Get(system) != nullptr; }

void ParticleSystem_Clear(int32_t index, bool relayer)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return;
    ResetAt(index);
    if (!relayer || !UsesLayers())
        return;
    // An element already at depth 0 stays where it is, whether its layer is a named or a dynamic
    // one.
    const CLayer* layer = ElementLayer(*system);
    if (layer != nullptr && layer->depth == 0)
        return;
    DeleteElement(*system);
    system->elementId = AddAtDepth(index, 0);
}

void ParticleSystem_Destroy(int32_t index)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return;
    // The slot must still be filled here, because ResetAt reaches the system through its index.
    ResetAt(index);
    if (UsesLayers())
        DeleteElement(*system);
    s_systems[static_cast<size_t>(index)].reset();
}

void ParticleSystem_DestroyAll()
{
    for (size_t index = 0; index < s_systems.size(); ++index)
        ParticleSystem_Destroy(static_cast<int32_t>(index));
    // Dropping the slots as well makes the next system start again at index 0.
    s_systems.clear();
    s_systems.shrink_to_fit();
    s_depthChanges.clear();
}

void ParticleSystem_SetDrawOrder(int32_t index, bool oldToNew)
{
    if (CParticleSystem* system = ParticleSystem_Get(index))
        system->oldToNew = oldToNew;
}

void ParticleSystem_SetPosition(int32_t index, float x, float y)
{
    if (CParticleSystem* system = ParticleSystem_Get(index))
        system->x = x, system->y = y;
}

void ParticleSystem_SetAutomaticUpdate(int32_t index, bool on)
{
    if (CParticleSystem* system = ParticleSystem_Get(index))
        system->automaticUpdate = on;
}

void ParticleSystem_SetAutomaticDraw(int32_t index, bool on)
{
    if (CParticleSystem* system = ParticleSystem_Get(index))
        system->automaticDraw = on;
}

void ParticleSystem_SetDepth(int32_t index, float depth)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return;
    system->depth = depth;
    // An index is queued once, however often its depth changes before the queue is worked off.
    if (std::find(s_depthChanges.begin(), s_depthChanges.end(), index) == s_depthChanges.end())
        s_depthChanges.push_back(index);
}

void ParticleSystem_ElementFreed(int32_t index, int32_t elementId)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || system->elementId != elementId)
        return;
    // Placed later: the layer that frees the element may still be in the room, being destroyed.
    system->elementId = -1;
    ParticleSystem_SetDepth(index, system->depth);
}

void ParticleSystem_ApplyDepthChanges()
{
    // The queue is moved out first, so a change asked for while elements are being deleted waits
    // for the next call instead of altering the list being walked. Without layers the requests are
    // simply dropped.
    const std::vector<int32_t> changes = std::move(s_depthChanges);
    s_depthChanges.clear();
    if (!UsesLayers())
        return;
    for (int32_t index : changes) {
        if (CParticleSystem* system = ParticleSystem_Get(index)) {
            DeleteElement(*system);
            // The depth is read now, not when it was queued: setting 5 and then 9 gives one move,
            // to 9. If no element can be placed the id stays -1 and the next
            // ParticleSystem_RoomStart tries again.
            system->elementId = AddAtDepth(index, LayerDepth(system->depth));
        }
    }
}

int32_t ParticleSystem_GetLayer(int32_t index)
{
    const CParticleSystem* system = ParticleSystem_Get(index);
    const CLayer* layer = system != nullptr ? ElementLayer(*system) : nullptr;
    return layer != nullptr ? layer->id : -1;
}

void ParticleSystem_SetLayer(int32_t index, int32_t layerId)
{
    CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr || !UsesLayers())
        return;
    // The old element goes before the target is known to exist, so a bad layer id still moves the
    // system, onto a dynamic layer at its own depth.
    DeleteElement(*system);
    RoomLayers* room = nullptr;
    CLayer* layer = TargetLayer(layerId, &room);
    if (layer != nullptr && Layer_IsCurrentRoom(room)) {
        CLayerParticleElement* element = NewElement(index);
        system->elementId = Placed(element, Layer_AddElement(room, layer, element));
        if (system->elementId != -1) {
            system->depth = static_cast<float>(layer->depth);
            return;
        }
    }
    // Reached when the layer is missing, belongs to another room or did not take the element. The
    // depth is unchanged in these cases.
    system->elementId = AddAtDepth(index, LayerDepth(system->depth));
}

int32_t ParticleSystem_ParticleCount(int32_t index)
{
    const CParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
        return 0;
    // Destroyed emitters count too, as their particles live on in the slot. The sum is 64 bits
    // wide and is clamped on return.
    int64_t count = 0;
    for (const std::unique_ptr<CParticleEmitter>& emitter : system->emitters)
        count += static_cast<int64_t>(emitter->particles.size());
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

void ParticleSystem_UpdateAll()
{
    // Walking by index stays valid even if the table grows during an update.
    for (size_t index = 0; index < s_systems.size(); ++index) {
        if (s_systems[index] && s_systems[index]->automaticUpdate)
            ParticleSystem_Update(static_cast<int32_t>(index));
    }
}

// The table's length includes empty slots: with 0 and 3 filled and 1 and 2 empty, the results are
// count 2, last index 3 and length 4.
int32_t ParticleSystem_Count(int32_t* lastIndex, int32_t* tableSize)
{
    int32_t count = 0, last = -1;
    for (size_t index = 0; index < s_systems.size(); ++index) {
        if (s_systems[index]) {
            ++count;
            last = static_cast<int32_t>(index);
        }
    }
    *lastIndex = last;
    *tableSize = static_cast<int32_t>(s_systems.size());
    return count;
}

void ParticleSystem_RoomEnd()
{
    if (!UsesLayers())
        return;
    // Sized to the table and emptied, so no name from an earlier room end remains.
    s_savedLayerNames.assign(s_systems.size(), std::nullopt);
    for (size_t index = 0; index < s_systems.size(); ++index) {
        CParticleSystem* system = s_systems[index].get();
        if (system == nullptr)
            continue;
        CLayer* layer = nullptr;
        auto* element = system->elementId != -1
            ? static_cast<CLayerParticleElement*>(Layer_FindElement(CurrentRoom(), system->elementId, &layer))
            : nullptr;
        // A system on a dynamic or unnamed layer saves no name and comes back by its depth alone.
        const bool named = element != nullptr && !layer->dynamic && layer->name.has_value();
        // The name is copied now, while the element still leads to its layer.
        std::optional<std::string> name = named ? layer->name : std::nullopt;
        if (system->diesWithRoom && element != nullptr && element->asset != -1) {
            // Placed by the room: the element stays for a persistent room to build again.
            element->system = -1;
            // With the id cleared, the deletion below does nothing and the element stays in the
            // room.
            system->elementId = -1;
        }
        DeleteElement(*system);
        if (system->diesWithRoom)
            ParticleSystem_Destroy(static_cast<int32_t>(index));
        else
            s_savedLayerNames[index] = std::move(name);
    }
}

void ParticleSystem_RoomStart()
{
    if (!UsesLayers())
        return;
    RoomLayers* room = CurrentRoom();
    for (size_t index = 0; index < s_systems.size(); ++index) {
        CParticleSystem* system = s_systems[index].get();
        if (system == nullptr || system->elementId != -1)
            continue;
        const auto systemIndex = static_cast<int32_t>(index);
        // A system added after the room end can have an index past the saved names, hence the size
        // test.
        if (index < s_savedLayerNames.size() && s_savedLayerNames[index] && room != nullptr) {
            const char* name = s_savedLayerNames[index]->c_str();
            CLayer* layer = Layer_FindByName(room, name);
            if (layer == nullptr)
                layer = Layer_Create(room, LayerDepth(system->depth), name);
            CLayerParticleElement* element = NewElement(systemIndex);
            system->elementId = Placed(element, Layer_AddElement(room, layer, element));
        }
        // Still -1 for systems without a saved name and for those whose named layer did not take
        // the element.
        if (system->elementId == -1)
            system->elementId = AddAtDepth(systemIndex, LayerDepth(system->depth));
    }
    // The names serve one room change; kept longer, they could reach a different system that has
    // since taken the index.
    s_savedLayerNames.clear();
}

void ParticleSystem_Shutdown()
{
    ParticleSystem_Reset();
    Particle_FreeTextures();
}

void ParticleSystem_Reset()
{
    ParticleType_FreeAll();
    ParticleSystem_DestroyAll();
    // ParticleSystem_DestroyAll leaves the names alone. Without this, the next room start could
    // put a new system on the layer of an old one with the same index.
    s_savedLayerNames.clear();
}
