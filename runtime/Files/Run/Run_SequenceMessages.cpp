/*
 * Turns queued message keyframes into broadcast events. For each text a map is built and its id
 * published in the shared async_load slot, where handlers look it up while the events run; the
 * slot is emptied before the next text is sent. Because handlers can run scripts that change the
 * queue or the keys, the loop works on copies.
 */
#include "Files/Run/Run_SequenceMessages.h"

#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Services/AnimationServices.h"

namespace {

void Deliver(const char* eventType, int32_t elementId, const char* message)
{
    // A destructor does the cleanup, so it also runs when an event throws.
    struct Reset {
        ~Reset()
        {
            if (Async_CurrentMapIds.asyncLoad >= 0) {
                DsLockGuard containers;
                DsMap_Destroy(Async_CurrentMapIds.asyncLoad);
            }
            Async_CurrentMapIds.asyncLoad = -1;
        }
    } reset;
    const DsMapPair pairs[] = {
        {"event_type", 0.0, eventType},
        {"element_id", static_cast<double>(elementId), nullptr},
        {"message", 0.0, message},
    };
    Async_CurrentMapIds.asyncLoad = DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs);
    g_AnimationServices.sequenceRoomEvent(EVENT_OTHER, OTHER_BROADCAST_MESSAGE);
    Event_PassForObjects(EVENT_OTHER, OTHER_BROADCAST_MESSAGE,
        [](CInstance* instance) { Event_Perform(instance, instance, EVENT_OTHER, OTHER_BROADCAST_MESSAGE); });
}

}  // namespace

void Run_DispatchSequenceMessages(const std::vector<SequenceQueuedKeyframe>& queue, const char* eventType)
{
    // By index: a delivery may queue more.
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied, since a growing queue may move its elements.
        const SequenceQueuedKeyframe entry = queue[i];
        // Checked at the entry's own turn, because earlier deliveries may have changed the store.
        if (entry.store == nullptr || entry.index >= entry.store->GetKeyframeCount())
            continue;
        const auto* key = static_cast<const CMessageEventKey*>(
            entry.store->Keyframes()[static_cast<size_t>(entry.index)]->FirstChannelKey());
        if (key == nullptr)
            continue;
        // Copies: a method may change the key's texts.
        const std::vector<SequenceText> events = key->events;
        for (const SequenceText& event : events)
            Deliver(eventType, entry.elementId, event.Get() != nullptr ? event.Get() : "");
    }
}
