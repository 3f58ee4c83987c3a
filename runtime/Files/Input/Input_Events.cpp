/*
 * Turns the input state of the current frame into keyboard and mouse events on instances.
 * HandleKeyboard walks the keys and closes with the any-key or no-key events. HandleMouse first
 * samples the mouse position into s_mouse, which the under-the-mouse tests then read, and raises
 * button, enter or leave, and wheel events in a fixed order. Both expect the frame state to have
 * been updated beforehand and do not change it themselves.
 */
#include "Files/Input/Input_Events.h"

#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Input/Input_Gestures.h"
#include "Files/Input/Input_State.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Services/EngineFrameServices.h"
#include "Files/Window/Run_Window.h"

namespace {

constexpr int MOUSE_ENTER = 10;
constexpr int MOUSE_LEAVE = 11;
constexpr int MOUSE_NONE = 3;
constexpr int FIRST_KEY_EVENT = 8;  // keys 0..7 raise no numbered event
// The low two bits of an instance's mouse-over field hold one of these; the two bits above them
// mark which of the two changed in the latest test.
constexpr uint16_t OVER_INSIDE = 1;
constexpr uint16_t OVER_OUTSIDE = 2;

struct MouseRoomPosition {
    int x = 0;
    int y = 0;
    int previousX = 0;
    int previousY = 0;
};
// Room position of device 0 as of the last HandleMouse that found the window visible;
// Event_MouseOver called on its own tests against this older position.
MouseRoomPosition s_mouse;

void PerformOnAll(int type, int number)
{
    Event_PassForObjects(
        type, number, [type, number](CInstance* instance) { Event_Perform(instance, instance, type, number); });
}

bool UnderMouse(CInstance* instance)
{
    return g_EngineFrameServices.collisionPoint(
        instance, static_cast<float>(s_mouse.x), static_cast<float>(s_mouse.y), true);
}

bool WindowVisible()
{
    const platform::Window* window = Window_Handle();
    return window != nullptr && window->IsVisible();
}

// Held events of buttons 1..3 (down or pressed this frame); "no button" when none is.
void HeldPass()
{
    bool none = true;
    for (int button = 1; button <= 3; ++button) {
        // Pressed counts as well as down, so a click that begins and ends within one frame still
        // gets its held event.
        if (IO_MouseButtonDown(button, 0) || IO_MouseButtonPressed(button, 0)) {
            // Buttons 1..3 map to events 0..2 under the mouse and to 50..52 for every listener.
            Event_MouseOver(button - 1);
            Event_MouseAll(button + 49);
            none = false;
        }
    }
    if (none)
        Event_MouseOver(MOUSE_NONE);
}

// Tests every listener of enter or leave once, recording the change in its mouse-over field.
void TestMouseOver(int64_t pass)
{
    for (int number : {MOUSE_ENTER, MOUSE_LEAVE}) {
        for (int position = 0; position < ObjectLists_Count(EVENT_MOUSE, number); ++position) {
            const CObject* object = Object_GetDefinition(ObjectLists_Object(EVENT_MOUSE, number, position));
            if (object == nullptr)
                continue;
            for (auto* node = object->ownInstances.First(); node != nullptr; node = node->next) {
                CInstance* instance = node->item;
                // One comparison covers two cases: an instance stamped by this pass already, and
                // one whose step number is not older than the pass.
                if (!instance->IsLive() || instance->createStep >= pass)
                    continue;
                // Stamped with this pass, so an instance listening to both events is tested once.
                instance->createStep = pass;
                const uint16_t state = UnderMouse(instance) ? OVER_INSIDE : OVER_OUTSIDE;
                // XOR with the old state finds the changed bits. A field of 0 with the mouse
                // inside gives (0 ^ 1) << 2 | 1 = 5, an enter; inside again gives 1, no change;
                // then outside gives (1 ^ 2) << 2 | 2 = 14, a leave.
                instance->mouseOver = static_cast<uint16_t>((((instance->mouseOver & 3) ^ state) << 2) | state);
            }
        }
    }
}

// The event of the listeners whose field has both bits of the mask set.
void RaiseChanged(int number, uint16_t mask)
{
    Event_PassForObjects(EVENT_MOUSE, number, [number, mask](CInstance* instance) {
        // Both bits are needed: 14 contains the change bit 4 but not the inside bit 1, so it
        // raises leave and not enter.
        if ((instance->mouseOver & mask) == mask)
            Event_Perform(instance, instance, EVENT_MOUSE, number);
    });
}

}  // namespace

void Event_KeyboardAll(int key) { PerformOnAll(EVENT_KEYBOARD, key); }
void Event_KeyPressAll(int key) { PerformOnAll(EVENT_KEY_PRESS, key); }
void Event_KeyReleaseAll(int key) { PerformOnAll(EVENT_KEY_RELEASE, key); }
void Event_MouseAll(int number) { PerformOnAll(EVENT_MOUSE, number); }

void Event_MouseOver(int number)
{
    Event_PassForObjects(EVENT_MOUSE, number, [number](CInstance* instance) {
        if (UnderMouse(instance))
            Event_Perform(instance, instance, EVENT_MOUSE, number);
    });
}

void HandleKeyboard()
{
    const InputFrameState& state = IO_State();
    // Seeded from the frame state, so the any-key events can come even when the walk meets no
    // numbered key.
    bool keyboardAny = state.anyKeyboard != 0 || state.anyPress != 0;
    bool pressAny = state.anyPress != 0;
    bool releaseAny = state.anyRelease != 0;
    // Most steps have no key in any state: the walk over every key is then left out.
    if (IO_AnyKeyActive()) {
        for (int key = FIRST_KEY_EVENT; key < INPUT_KEY_COUNT; ++key) {
            // A fresh press raises the held event too, ahead of its press event.
            if (IO_KeyDown(key) || IO_KeyPressed(key)) {
                keyboardAny = true;
                Event_KeyboardAll(key);
            }
            if (IO_KeyPressed(key)) {
                pressAny = true;
                Event_KeyPressAll(key);
            }
            if (IO_KeyReleased(key)) {
                releaseAny = true;
                Event_KeyReleaseAll(key);
            }
        }
    }
    // One closing event per kind, after all the numbered ones: 1 if something was active,
    // otherwise 0.
    Event_KeyboardAll(keyboardAny ? 1 : 0);
    Event_KeyPressAll(pressAny ? 1 : 0);
    Event_KeyReleaseAll(releaseAny ? 1 : 0);
}

void HandleMouse()
{
    if (!WindowVisible())
        return;
    Gestures_Update();
    s_mouse.previousX = s_mouse.x;
    s_mouse.previousY = s_mouse.y;
    s_mouse.x = Window_DeviceMouseRoomX(0);
    s_mouse.y = Window_DeviceMouseRoomY(0);
    // Decides whether the held events come before or after the press events; they run once either
    // way.
    const bool pressedFirst = GameData_State().currentGeneration;
    if (!pressedFirst)
        HeldPass();
    for (int button = 1; button <= 3; ++button) {
        if (IO_MouseButtonPressed(button, 0)) {
            // Button 1 gives 4 under the mouse, then the shared 12, then 53 for every listener;
            // buttons 2 and 3 follow with 5, 54 and 6, 55.
            Event_MouseOver(button + 3);
            Event_MouseAll(12);
            Event_MouseAll(button + 52);
        }
    }
    if (pressedFirst)
        HeldPass();
    for (int button = 1; button <= 3; ++button) {
        if (IO_MouseButtonReleased(button, 0)) {
            // Releases mirror this with 7..9 under the mouse, the shared 13, and 56..58.
            Event_MouseOver(button + 6);
            Event_MouseAll(13);
            Event_MouseAll(button + 55);
        }
    }
    Event_MouseEnterLeave();
    if (IO_WheelUp(0))
        Event_MouseAll(60);
    if (IO_WheelDown(0))
        Event_MouseAll(61);
}

void Event_MouseEnterLeave()
{
    // All instances are tested before any event is raised, so a handler that moves instances
    // cannot alter the outcome for the others.
    TestMouseOver(Run_TakePassNumber());
    RaiseChanged(MOUSE_ENTER, 4 | OVER_INSIDE);
    RaiseChanged(MOUSE_LEAVE, 8 | OVER_OUTSIDE);
}
