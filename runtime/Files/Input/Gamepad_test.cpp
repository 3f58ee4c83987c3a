// The pad table over SDL's virtual joysticks: controllers at pads 0..3 in the controller layout, raw
// joysticks at pads 4..11, the connection events, and the built-ins that read them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Gamepad_Builtins.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "platform/gamepads.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;

// Compared by value, so a whole list of expected events can be checked at once, order included.
struct PadEvent {
    std::string type;
    int pad;
    friend bool operator==(const PadEvent&, const PadEvent&) = default;
};

// Lets a failed comparison print events as "gamepad lost@4".
std::ostream& operator<<(std::ostream& out, const PadEvent& event) { return out << event.type << "@" << event.pad; }

// The callback receives only a subtype and returns nothing, so it leaves its results here for
// TakeEvents.
std::vector<PadEvent> s_events;

void RecordEvent(int subtype)
{
    ASSERT_EQ(subtype, 75);
    // The event's map is reached through the current async id while the callback runs.
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    ASSERT_NE(map, nullptr);
    // Starts with values no real event has, so a missing key makes the comparison fail.
    PadEvent event{"", -1};
    for (const DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
        const std::string key = RValue::GetText(&node->key);
        if (key == "event_type")
            event.type = RValue::GetText(&node->value);
        else if (key == "pad_index")
            event.pad = static_cast<int>(node->value.val);
    }
    s_events.push_back(event);
}

class GamepadTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        DS_InitLock();
        Gamepad_Init(platform::OpenSdlGamepadSource());
        ASSERT_TRUE(Gamepad_IsSupported()) << SDL_GetError();
        // Drops whatever the start-up queued, so that a test sees only its own events.
        TakeEvents();
    }

    void TearDown() override
    {
        // The pads go first: their slots may point to database mappings, which the next line
        // frees.
        Gamepad_Shutdown();
        GamepadMappings_Clear();
        TakeEvents();
        ErrorRecorder::TearDown();
    }

    // Attaches a virtual device and rescans; its SDL instance id.
    static SDL_JoystickID Attach(bool controller, int buttons = 4, int axes = 2, int hats = 1)
    {
        SDL_VirtualJoystickDesc description;
        // Fields not set below must be zero, and SDL checks the version to know the layout of the
        // struct.
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        // A controller gets SDL's full set of axes and buttons, so the enum constants serve
        // directly as raw indexes. Its d-pad is made of buttons, hence no hats.
        description.naxes = static_cast<Uint16>(controller ? SDL_CONTROLLER_AXIS_MAX : axes);
        description.nbuttons = static_cast<Uint16>(controller ? SDL_CONTROLLER_BUTTON_MAX : buttons);
        description.nhats = static_cast<Uint16>(controller ? 0 : hats);
        description.name = controller ? "virtual controller" : "virtual stick";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        EXPECT_GE(index, 0) << SDL_GetError();
        // A device index can shift when another device goes away; the instance id stays with the
        // device, so tests hold on to that.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        Gamepad_Rescan();
        return id;
    }

    // Looks up the device's present index by its id, because earlier detaches may have moved it.
    static void Detach(SDL_JoystickID id)
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id)
                SDL_JoystickDetachVirtual(index);
        Gamepad_Rescan();
    }

    // SDL finds only opened joysticks this way, so the pad table must have opened the device,
    // which the rescan in Attach gives it the chance to do.
    static SDL_Joystick* Stick(SDL_JoystickID id) { return SDL_JoystickFromInstanceID(id); }

    static std::vector<PadEvent> TakeEvents()
    {
        s_events.clear();
        // Handles everything queued so far; the exchange then returns the list and leaves an empty
        // one behind.
        Async_ProcessRequests(RecordEvent);
        return std::exchange(s_events, {});
    }

    static double Builtin(BuiltinFunction function, std::vector<RValue> args)
    {
        return RealOf(Call(function, std::move(args)));
    }
};

TEST_F(GamepadTest, TheTableHasFourControllerPadsAndEightRawOnes)
{
    EXPECT_EQ(Builtin(F_GamepadGetDeviceCount, {}), 12.0);
    EXPECT_EQ(Builtin(F_GamepadIsSupported, {}), 1.0);
    // Pads -1 and 12 lie outside the table; 0 and 4 are the first pad of each kind, with nothing
    // attached.
    for (int pad : {-1, 0, 4, 12})
        EXPECT_EQ(Builtin(F_GamepadIsConnected, {pad}), 0.0) << pad;
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetGuid, {12})), "device index out of range");
}

// Sets raw values on the virtual device, then reads them through the built-ins after one update.
// The triggers are read as buttons 0x8007 and 0x8008, which is why the axis count is 4 although
// SDL gives a controller six axes.
TEST_F(GamepadTest, AControllerReadsInTheControllerLayout)
{
    const SDL_JoystickID id = Attach(true);
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad discovered", 0}}));
    EXPECT_EQ(Builtin(F_GamepadGetAxisDeadzone, {0}), 0.0);
    EXPECT_EQ(Builtin(F_GamepadGetButtonThreshold, {0}), 0.5);
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetGuid, {0})), "none");

    SDL_JoystickSetVirtualAxis(Stick(id), SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(Stick(id), SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(Stick(id), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    // A trigger's raw range -32768..32767 is its 0..255: 168 is 128, 0 is 127.
    SDL_JoystickSetVirtualAxis(Stick(id), SDL_CONTROLLER_AXIS_TRIGGERLEFT, 168);
    SDL_JoystickSetVirtualAxis(Stick(id), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Gamepad_Update();
    // SDL reports a stick pushed up as -32768. Plain code 1 reads that as +1, while the constant
    // 0x8012 gives -1. The tolerance is one raw step.
    EXPECT_NEAR(Builtin(F_GamepadAxisValue, {0, 1}), 1.0, 1.0 / 32768);
    EXPECT_NEAR(Builtin(F_GamepadAxisValue, {0, 0x8012}), -1.0, 1.0 / 32768);
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {0, 0x8001}), 1.0) << "a";
    EXPECT_EQ(Builtin(F_GamepadButtonCheckPressed, {0, 0x8001}), 1.0);
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {0, 0x8010}), 1.0) << "d-pad right";
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {0, 0x8002}), 0.0) << "b";
    // 128 / 256 is exactly the threshold of 0.5 and counts as down; 127 / 256 is just below it and
    // does not.
    EXPECT_EQ(Builtin(F_GamepadButtonValue, {0, 0x8007}), 128.0 / 256);
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {0, 0x8007}), 1.0);
    EXPECT_EQ(Builtin(F_GamepadButtonValue, {0, 0x8008}), 127.0 / 256);
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {0, 0x8008}), 0.0);
    EXPECT_EQ(Builtin(F_GamepadButtonCount, {0}), 16.0);
    EXPECT_EQ(Builtin(F_GamepadAxisCount, {0}), 4.0);

    // With nothing changed on the device, this update makes the previous frame equal to the
    // current one.
    Gamepad_Update();
    EXPECT_EQ(Builtin(F_GamepadButtonCheckPressed, {0, 0x8001}), 0.0) << "held, not pressed again";
}

TEST_F(GamepadTest, ARawJoystickReadsItsHatsAsMasks)
{
    const SDL_JoystickID id = Attach(false);
    Gamepad_Update();
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    EXPECT_EQ(Builtin(F_GamepadHatCount, {4}), 1.0);
    EXPECT_EQ(Builtin(F_GamepadButtonCount, {4}), 4.0);
    // Sixteen bytes as two hex digits each.
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetGuid, {4})).size(), 32u);
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetMapping, {4})), "no mapping");
    // Right is bit 2 and down is bit 4, so the diagonal reads as 6.
    SDL_JoystickSetVirtualHat(Stick(id), 0, SDL_HAT_RIGHTDOWN);
    SDL_JoystickSetVirtualAxis(Stick(id), 1, -32768);
    Gamepad_Update();
    EXPECT_EQ(Builtin(F_GamepadHatValue, {4, 0}), 6.0);
    EXPECT_EQ(Builtin(F_GamepadAxisValue, {4, 0x8012}), -1.0) << "constant 0x8012 is raw axis 1 here";
    SDL_JoystickSetVirtualHat(Stick(id), 0, SDL_HAT_CENTERED);
    Gamepad_Update();
    EXPECT_EQ(Builtin(F_GamepadHatValue, {4, 0}), 0.0);
}

// Raw pads are numbered from 4 in the order they attach. A lost pad leaves its number free without
// moving the others, and the next device attached takes it.
TEST_F(GamepadTest, APadLostWhileHeldReportsNoEdgesAndGetsItsSlotBack)
{
    const SDL_JoystickID first = Attach(false);
    const SDL_JoystickID second = Attach(false);
    Gamepad_Update();
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}, {"gamepad discovered", 5}}));
    SDL_JoystickSetVirtualButton(Stick(first), 0, 1);
    Gamepad_Update();
    // The second update makes the button held in both frames, the state in which a loss could be
    // mistaken for a release.
    Gamepad_Update();
    ASSERT_EQ(Builtin(F_GamepadButtonCheck, {4, 0}), 1.0);

    Detach(first);
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad lost", 4}}));
    Gamepad_Update();
    EXPECT_EQ(Builtin(F_GamepadButtonCheckPressed, {4, 0}), 0.0);
    EXPECT_EQ(Builtin(F_GamepadButtonCheckReleased, {4, 0}), 0.0);
    EXPECT_EQ(Builtin(F_GamepadButtonValue, {4, 0}), 0.0);
    EXPECT_EQ(Builtin(F_GamepadIsConnected, {5}), 1.0) << "the other pad keeps its number";

    // Pad 5 is still in use, so the new device goes to the freed pad 4.
    Attach(false);
    Gamepad_Update();
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad discovered", 4}}));
    Detach(second);
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad lost", 5}}));
}

TEST_F(GamepadTest, ARestartAnnouncesTheConnectedPadsAgain)
{
    Attach(true);
    Attach(false);
    Gamepad_Update();
    // Discards the events of the first connection, so the list below comes from the new
    // announcement alone.
    TakeEvents();
    Gamepad_AnnounceConnected();
    EXPECT_EQ(TakeEvents(), (std::vector<PadEvent>{{"gamepad discovered", 0}, {"gamepad discovered", 4}}));
}

// The mapping names raw button 2 and raw axis 1, so three of four buttons and one of two axes
// follow the layout: 17 + 3 and 4 + 1. The hat is named as d-pad down and is read as a button.
TEST_F(GamepadTest, ARawJoystickWithAMappingReadsInTheMappedLayout)
{
    const SDL_JoystickID id = Attach(false, 4, 2, 1);
    const std::string guid = builtin_calls::TextOf(Call(F_GamepadGetGuid, {4}));
    Call(F_GamepadTestMapping, {4, builtin_calls::Text(guid + ",Stick,a:b2,dpdown:h0.4,leftx:a1,platform:Linux")});
    SDL_JoystickSetVirtualButton(Stick(id), 2, 1);
    SDL_JoystickSetVirtualHat(Stick(id), 0, SDL_HAT_DOWN);
    // Half of 32768, so the axis reads 0.5.
    SDL_JoystickSetVirtualAxis(Stick(id), 1, 16384);
    Gamepad_Update();
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {4, 0x8001}), 1.0) << "a";
    EXPECT_EQ(Builtin(F_GamepadButtonCheck, {4, 0x800E}), 1.0) << "d-pad down";
    EXPECT_NEAR(Builtin(F_GamepadAxisValue, {4, 0x8011}), 0.5, 1.0 / 32768);
    EXPECT_EQ(Builtin(F_GamepadButtonCount, {4}), 17.0 + 3);
    EXPECT_EQ(Builtin(F_GamepadAxisCount, {4}), 4.0 + 1);
    // The text form puts the platform third, in lower case, whatever its place and spelling in the
    // record.
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetMapping, {4})),
        guid + ",Stick,platform:linux,a:b2,dpdown:h0.4,leftx:a1,");
    Call(F_GamepadRemoveMapping, {4});
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetMapping, {4})), "no mapping");
}

TEST_F(GamepadTest, TheNewestDatabaseMappingIsTakenWhenAPadAttaches)
{
    // The GUID SDL gives a virtual stick with two axes, four buttons and a hat.
    SDL_JoystickID probe = Attach(false, 4, 2, 1);
    const std::string guid = builtin_calls::TextOf(Call(F_GamepadGetGuid, {4}));
    // This device served only to learn the GUID. The mapping is looked up when a GUID is assigned,
    // so the records are added before a device attaches again.
    Detach(probe);
    Call(F_GamepadAddHardwareMappingFromString, {builtin_calls::Text(guid + ",Older,a:b0,platform:Linux")});
    Call(F_GamepadAddHardwareMappingFromString, {builtin_calls::Text(guid + ",Newer,a:b1,platform:LINUX")});
    Call(F_GamepadAddHardwareMappingFromString, {builtin_calls::Text(guid + ",Windows,a:b3")});
    Attach(false, 4, 2, 1);
    // The pad takes its description from the mapping. The Windows record is newer still but is not
    // of this platform.
    EXPECT_EQ(builtin_calls::TextOf(Call(F_GamepadGetDescription, {4})), "Newer");
    const std::string all = builtin_calls::TextOf(Call(F_GamepadGetHardwareMappings, {}));
    // The full list runs newest first and includes other platforms, so the Windows record leads.
    // The 9 is the length of ",Windows,".
    EXPECT_EQ(all.substr(0, guid.size() + 9), guid + ",Windows,");
}

TEST_F(GamepadTest, ThresholdsAndDeadZonesOutsideZeroToOneAreErrors)
{
    struct Case {
        BuiltinFunction setter, getter;
        double value;
        bool accepted;
    };
    const Case cases[] = {
        {F_GamepadSetButtonThreshold, F_GamepadGetButtonThreshold, 0.75, true},
        {F_GamepadSetButtonThreshold, F_GamepadGetButtonThreshold, 1.5, false},
        {F_GamepadSetAxisDeadzone, F_GamepadGetAxisDeadzone, 0.25, true},
        {F_GamepadSetAxisDeadzone, F_GamepadGetAxisDeadzone, -0.1, false},
    };
    for (const Case& c : cases) {
        const double before = Builtin(c.getter, {1});
        // Clears earlier reports, so the count below belongs to this setter call alone.
        Reports().clear();
        Call(c.setter, {1, c.value});
        EXPECT_EQ(Reports().size(), c.accepted ? 0u : 1u) << c.value;
        EXPECT_EQ(Builtin(c.getter, {1}), c.accepted ? c.value : before) << c.value;
    }
}

}  // namespace
