// The context of error reports, read from the event-run context.

#include "Files/Debug/ErrorReport.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/GraphicsServices.h"

// Classifies what is running by type first and by depth last, since the types outside the object
// events are recognised whatever the depth. The output is reset before the tests, so a false
// result leaves it at its defaults.
bool Event_ErrorContext(ErrorEventContext* out)
{
    const EventContext& running = g_EventContext;
    *out = ErrorEventContext{};
    if (running.type == EVENT_TYPE_OUTSIDE_OBJECTS && running.number == EVENT_NUMBER_ROOM_CREATION) {
        // Room creation code runs with type -1 as shader reports do; its number tells it apart.
        out->source = ErrorSource::RoomCreation;
        // The name is borrowed from the room, not copied, so it must be used while the room keeps
        // it.
        out->ownerName = g_RunRoom != nullptr ? g_RunRoom->name.c_str() : nullptr;
    } else if (running.type == EVENT_TYPE_OUTSIDE_OBJECTS) {
        out->source = ErrorSource::Shader;
        out->ownerName = g_GraphicsServices.failedShaderName(&out->fragmentStage);
    } else if (running.type == EVENT_TYPE_TIME_LINE) {
        out->source = ErrorSource::TimeLine;
        out->eventNumber = running.number;
        out->ownerName = g_AnimationServices.timelineName(running.object);
    } else if (running.depth > 0) {
        // Without the depth test an idle context, whose type is 0, would be reported as a create
        // event.
        out->eventType = running.type;
        out->eventNumber = running.number;
        out->ownerName = Object_GetName(running.object);
    } else {
        return false;
    }
    return true;
}
