#pragma once
// Broadcast messages of sequences: each text of each queued message keyframe, one at a time, as a map
// in async_load ("event_type", "element_id", "message"), delivered to every playing sequence's
// "event_broadcast_message" method and then to every instance with a Broadcast Message event. The
// map goes after each delivery, also when a script exception unwinds out of it. Main thread only.

#include <vector>

struct SequenceQueuedKeyframe;

void Run_DispatchSequenceMessages(const std::vector<SequenceQueuedKeyframe>& queue, const char* eventType);
