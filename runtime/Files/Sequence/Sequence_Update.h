#pragma once
// Sequence elements of room layers and the sequence pass of the step: an element's playing instance
// is made when the element is built and freed when it is released; each step every built element of the
// running room advances its instance in the order the elements were built, then the moments it
// crossed run. The sequences' event methods ("event_step", "event_create", ...) are called from here.
// Main thread only.

#include <cstdint>

struct CLayerSequenceElement;
struct RoomLayers;
class CSequenceInstance;

// The element's instance: its sequence, head and speed scale from the element; the room lists the
// element and the sequence's "event_create" runs.
void SequenceElement_Build(RoomLayers* room, CLayerSequenceElement* element);
// The element's instance goes ("event_clean_up" first); the element keeps no instance id.
void SequenceElement_Release(CLayerSequenceElement* element);

// One element's update: the head's step unless fromDraw (the draw pass only re-places an element a
// script changed), the loop mode, and the crossed keyframes queued. Changed properties are cleared.
void SequenceElement_Update(CLayerSequenceElement* element, bool fromDraw, double fps);
// The sequence pass of the step over the room's built sequence elements (nothing for a null room):
// the queues emptied, every element updated, then the queued messages delivered by the frame's
// broadcast, then the queued moments run.
void Sequences_UpdateRoom(RoomLayers* room, double fps, void (*deliverMessages)());
// The method of the pair (event type 3 with subtype 0, 1, 2: "event_step", "_begin", "_end"; type 7
// with 75 or 76: "event_async_system", "event_broadcast_message") of every playing element's sequence.
void Sequences_PerformRoomEvent(RoomLayers* room, int type, int subtype);
// The method of the instance's sequence for type 0 "event_create", 1 "event_destroy", 3 (subtype 0-2)
// the step methods, 12 "event_clean_up"; paused or finished instances too.
void SequenceInstance_PerformEvent(CSequenceInstance* instance, int type, int subtype);

// At game start, once every sequence is loaded: each sequence's event functions become its event
// methods, and each moment naming a function gets it as the method of its "event" variable (the name
// is dropped, found or not). Always true.
bool Sequences_Prepare();
